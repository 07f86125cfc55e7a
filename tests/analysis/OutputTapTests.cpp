/*
 * Tests a tap that copies the audio output, averaged to mono, into a ring of OutputTap::capacity
 * samples that another thread pulls from. push copies whole stereo or mono blocks, but only while
 * the tap is active. pull hands samples out oldest first, and getNumReady tells how many are
 * waiting. Samples that find the ring full are dropped and counted, and turning the tap on again
 * starts it empty.
 */
#include "analysis/OutputTap.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
/** A stereo block whose mono mean counts up from `first`: left first + i + 0.25, right first + i - 0.25. */
juce::AudioBuffer<float> countingBlock (int first, int size)
{
    // Left and right sit 0.25 either side of first + i, so their mean is exactly first + i; for
    // first 10 and i 2 the channels are 12.25 and 11.75, and the mean is 12.
    juce::AudioBuffer<float> block (2, size);
    for (int i = 0; i < size; ++i)
    {
        block.setSample (0, i, (float) (first + i) + 0.25f);
        block.setSample (1, i, (float) (first + i) - 0.25f);
    }
    return block;
}

std::vector<float> pullAll (OutputTap& tap)
{
    std::vector<float> all, chunk (1000);
    // Pulls until a call returns zero, which happens only once the ring is empty.
    while (const int count = tap.pull (chunk.data(), (int) chunk.size()))
        all.insert (all.end(), chunk.begin(), chunk.begin() + count);
    return all;
}
} // namespace

TEST (OutputTap, HandsTheMonoMeanOverInOrderAcrossManyTurnsOfTheRing)
{
    struct Case
    {
        int blockSize, pullSize;
    };
    for (const auto& c : {Case{1, 7}, Case{37, 100}, Case{512, 333}, Case{4096, 5000}})
    {
        OutputTap tap;
        tap.setActive (true);
        std::vector<float> received, chunk ((size_t) c.pullSize);
        int sent = 0;
        // Sends over three capacities plus 123 samples, so reads and writes wrap the ring several
        // times at offsets that differ from case to case.
        while (sent < 3 * OutputTap::capacity + 123)
        {
            tap.push (countingBlock (sent, c.blockSize), c.blockSize);
            sent += c.blockSize;
            // Whole chunks only: what stays behind moves the read position against the write position.
            while (tap.getNumReady() >= c.pullSize)
            {
                const int count = tap.pull (chunk.data(), c.pullSize);
                received.insert (received.end(), chunk.begin(), chunk.begin() + count);
            }
        }
        const auto rest = pullAll (tap);
        received.insert (received.end(), rest.begin(), rest.end());

        SCOPED_TRACE (c.blockSize);
        EXPECT_EQ (tap.getNumDropped(), 0);
        // With no drops, every sample sent comes back, each equal to its own index.
        ASSERT_EQ ((int) received.size(), sent);
        for (int i = 0; i < sent; ++i)
            ASSERT_EQ (received[(size_t) i], (float) i) << i;
    }
}

TEST (OutputTap, AFullRingDropsTheRestOfABlockKeepsTheOldestAndTakesNewSamplesOnceRead)
{
    OutputTap tap;
    tap.setActive (true);
    const int overflow = 100;
    // This leaves 50 free slots, so the next 150-sample block fills them and drops its last 100.
    tap.push (countingBlock (0, OutputTap::capacity - 50), OutputTap::capacity - 50);
    tap.push (countingBlock (OutputTap::capacity - 50, 50 + overflow), 50 + overflow);

    EXPECT_EQ (tap.getNumReady(), OutputTap::capacity);
    EXPECT_EQ (tap.getNumDropped(), overflow);
    const auto kept = pullAll (tap);
    ASSERT_EQ ((int) kept.size(), OutputTap::capacity);
    EXPECT_EQ (kept.front(), 0.0f);
    // The oldest samples stay: the first kept is 0 and the last is capacity - 1.
    EXPECT_EQ (kept.back(), (float) (OutputTap::capacity - 1));

    tap.push (countingBlock (7, 3), 3);
    EXPECT_EQ (pullAll (tap), (std::vector<float>{7.0f, 8.0f, 9.0f}));
}

TEST (OutputTap, CopiesNothingWhileOffAndStartsFromFreshSamplesWhenTurnedOnAgain)
{
    OutputTap tap;
    EXPECT_FALSE (tap.isActive());
    tap.push (countingBlock (0, 64), 64);
    EXPECT_EQ (tap.getNumReady(), 0);

    tap.setActive (true);
    tap.push (countingBlock (0, 64), 64);
    // While the tap is off, the block 64..127 is ignored, but the 64 samples already taken stay
    // ready.
    tap.setActive (false);
    tap.push (countingBlock (64, 64), 64);
    EXPECT_EQ (tap.getNumReady(), 64);

    // A window that opens later must not see what an earlier one left behind.
    tap.setActive (true);
    EXPECT_EQ (tap.getNumReady(), 0);
    tap.push (countingBlock (500, 2), 2);
    EXPECT_EQ (pullAll (tap), (std::vector<float>{500.0f, 501.0f}));
}

TEST (OutputTap, AMonoBlockIsCopiedAsItIs)
{
    OutputTap tap;
    tap.setActive (true);
    juce::AudioBuffer<float> mono (1, 3);
    for (int i = 0; i < 3; ++i)
        mono.setSample (0, i, 0.5f * (float) i);
    tap.push (mono, 3);
    EXPECT_EQ (pullAll (tap), (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

// The audio thread and the window on their own threads, the reader sometimes too slow: every sample
// arrives once, in order, or is counted as dropped; none is torn or repeated.
TEST (OutputTap, AWriterAndAReaderOnTwoThreadsLoseNothingUncountedAndReorderNothing)
{
    OutputTap tap;
    tap.setActive (true);
    constexpr int blockSize = 256, blocks = 2000;
    std::atomic<bool> writing{true};
    std::thread audio (
        [&]
        {
            for (int b = 0; b < blocks; ++b)
            {
                tap.push (countingBlock (b * blockSize, blockSize), blockSize);
                if (b % 16 == 0)
                    std::this_thread::sleep_for (std::chrono::microseconds (50)); // blocks arrive over time
            }
            writing = false;
        });

    std::vector<float> received, chunk (3000);
    // The writing flag is checked before the ready count, so the loop drains whatever arrived
    // before the writer finished.
    while (writing || tap.getNumReady() > 0)
    {
        const int count = tap.pull (chunk.data(), (int) chunk.size());
        received.insert (received.end(), chunk.begin(), chunk.begin() + count);
        if (received.size() % 7 == 0)
            std::this_thread::sleep_for (std::chrono::microseconds (300)); // now and then too late: the ring fills
    }
    audio.join();

    ASSERT_FALSE (received.empty());
    // Each sample is either received or counted as dropped, never both and never neither.
    EXPECT_EQ ((int) received.size() + tap.getNumDropped(), blocks * blockSize);
    // Each value is its own index, so the gaps count the drops: those before the first sample
    // received, those between neighbours (4 then 8 skips 5, 6 and 7), and those after the last.
    long long skipped = (long long) received.front();
    for (size_t i = 1; i < received.size(); ++i)
    {
        ASSERT_GT (received[i], received[i - 1]) << i;
        skipped += (long long) (received[i] - received[i - 1]) - 1;
    }
    skipped += (long long) (blocks * blockSize - 1) - (long long) received.back();
    EXPECT_EQ (skipped, tap.getNumDropped());
}
