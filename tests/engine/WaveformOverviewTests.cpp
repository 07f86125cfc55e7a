#include "SamplerTestSupport.h"

#include "engine/SamplerInstrument.h"
#include "engine/WaveformOverview.h"
#include "support/BlockedLoad.h"
#include "support/GeneratedReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace sampler_test;
using test_support::GeneratedReader;

namespace
{
constexpr int columns = SamplerInstrument::waveformColumns;

/** A 0.5 sine with one spike up and one down, in different buckets. */
struct SineWithSpikes
{
    static constexpr juce::int64 up = 40000, down = 70001;

    float operator() (juce::int64 i) const
    {
        if (i == up)
            return 0.9f;
        if (i == down)
            return -0.95f;
        return 0.5f * (float) std::sin (twoPi * (double) i / 5000.0);
    }
};

/** Every bucket against the samples it covers, counted out one by one. */
void expectBucketsOf (const WaveformOverview& overview, const std::function<float (juce::int64)>& signal)
{
    const auto step = overview.getSamplesPerBucket();
    for (size_t k = 0; k < overview.getBuckets().size(); ++k)
    {
        const auto begin = (juce::int64) k * step, end = juce::jmin (begin + step, overview.getSourceLength());
        float low = signal (begin), high = low;
        for (auto i = begin; i < end; ++i)
            low = juce::jmin (low, signal (i)), high = juce::jmax (high, signal (i));
        const auto& bucket = overview.getBuckets()[k];
        ASSERT_EQ (bucket.first, signal (begin)) << "bucket " << k;
        ASSERT_EQ (bucket.minimum, low) << "bucket " << k;
        ASSERT_EQ (bucket.maximum, high) << "bucket " << k;
    }
}
} // namespace

TEST (WaveformOverview, BucketsFollowTheViewsStepAndStaySmallForAnyLength)
{
    struct Case
    {
        const char* name;
        juce::int64 length, samplesPerBucket;
        size_t buckets;
    };
    const Case cases[] = {
        {"nothing", 0, 1, 0},
        {"shorter than the view: a bucket per sample", 100, 1, 100},
        {"exactly the view", 313, 1, 313},
        {"just under twice the view", 625, 1, 625},
        {"twice the view", 626, 2, 313},
        {"10 s at 44.1 kHz", 441000, 1408, 314},
        {"5 minutes at 48 kHz", 14400000, 46006, 314},
        {"the longest the view shows, 2^25 samples", juce::int64 (1) << 25, 107202, 314},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        GeneratedReader reader (c.length, [] (juce::int64 i) { return (float) (i % 1000) / 1000.0f; });
        const auto overview = WaveformOverview::read (reader, c.length, columns);
        EXPECT_EQ (overview->getSourceLength(), c.length);
        EXPECT_EQ (overview->getSamplesPerBucket(), c.samplesPerBucket);
        EXPECT_EQ (overview->getBuckets().size(), c.buckets);
        EXPECT_LT (overview->getMemorySize(), (size_t) 8192) << "bytes, however long the file";
    }
}

TEST (WaveformOverview, EachBucketHoldsItsFirstSampleItsMinimumAndItsMaximum)
{
    // A ramp: bucket k of 31 samples runs from 31 k to 31 k + 30 (the last one stops at 9999).
    const auto ramp = [] (juce::int64 i) { return (float) i; };
    GeneratedReader rampReader (10000, ramp);
    const auto rampOverview = WaveformOverview::read (rampReader, 10000, columns);
    ASSERT_EQ (rampOverview->getSamplesPerBucket(), 31);
    ASSERT_EQ (rampOverview->getBuckets().size(), 323u);
    for (size_t k = 0; k < 323; ++k)
    {
        const auto& bucket = rampOverview->getBuckets()[k];
        EXPECT_EQ (bucket.first, 31.0f * (float) k);
        EXPECT_EQ (bucket.minimum, 31.0f * (float) k);
        EXPECT_EQ (bucket.maximum, juce::jmin (31.0f * (float) k + 30.0f, 9999.0f));
    }

    // A sine with a spike up and one down, its buckets (319 samples) across the blocks it is read in,
    // read from a file and made from memory.
    const SineWithSpikes signal;
    constexpr int length = 100000;
    GeneratedReader reader (length, signal);
    std::vector<float> samples (length);
    for (int i = 0; i < length; ++i)
        samples[(size_t) i] = signal (i);

    for (const auto& overview :
         {WaveformOverview::read (reader, length, columns), WaveformOverview::fromSamples (samples.data(), length, columns)})
    {
        ASSERT_EQ (overview->getSamplesPerBucket(), 319);
        expectBucketsOf (*overview, signal);
        EXPECT_EQ (overview->bucketAt (SineWithSpikes::up).maximum, 0.9f);
        EXPECT_EQ (overview->bucketAt (SineWithSpikes::down).minimum, -0.95f);
        EXPECT_LE (overview->bucketAt (SineWithSpikes::up + 319).maximum, 0.5f) << "the spike stays in its bucket";
    }
}

TEST (WaveformOverview, NaNAndInfinityCountAsZeroAndAFailedReadAsSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const auto damaged = [=] (juce::int64 i) { return i == 10 ? nan : i == 20 ? inf : i == 30 ? -inf : i == 31 * 5 ? nan : 0.5f; };

    for (const juce::int64 length : {100, 10000})
    {
        SCOPED_TRACE (length);
        GeneratedReader reader (length, damaged);
        const auto overview = WaveformOverview::read (reader, length, columns);
        expectBucketsOf (*overview, [&] (juce::int64 i) { return std::isfinite (damaged (i)) ? damaged (i) : 0.0f; });
    }

    GeneratedReader failing (10000, [] (juce::int64) { return 0.5f; });
    failing.failing = true;
    const auto overview = WaveformOverview::read (failing, 10000, columns);
    expectBucketsOf (*overview, [] (juce::int64) { return 0.0f; });
}

// The view reads what a load published without the loading lock: a host thread inside a load (here
// one that waits for its file's bytes) does not hold it up.
// A read stalled on a hung drive holds no lock: the view gets what the last finished load published,
// and another load's install does not wait for it.
TEST (WaveformOverview, AStalledReadKeepsNeitherTheViewNorAnotherLoadWaiting)
{
    TemporaryFolder temp;
    SamplerInstrument instrument;
    instrument.loadCustomInst (writeWav (temp.root.getChildFile ("sine.wav"), sine (55.0, 48000.0, 48000), 48000.0), 0);
    const auto shown = instrument.getWaveformOverview();
    ASSERT_NE (shown, nullptr);

    test_support::BlockedLoad load (instrument);
    ASSERT_TRUE (load.isHolding());
    const auto start = std::chrono::steady_clock::now();
    const auto got = instrument.getWaveformOverview();
    instrument.getNumRetiredSounds(); // takes the install lock
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ (got, shown);
    EXPECT_TRUE (load.isHolding()) << "returned while the read still waited";
    EXPECT_LT (elapsed.count(), 100.0) << "ms";
    ::testing::Test::RecordProperty ("read_microseconds", (int) (elapsed.count() * 1000.0));
    load.release();
    EXPECT_EQ (instrument.getWaveformOverview(), shown) << "a load that read no audio leaves the view as it was";
}
