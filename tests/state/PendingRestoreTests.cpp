/*
 * Tests PendingRestore, which takes a state from a host thread and restores it later on the
 * message thread. The first test blocks the message thread: two host threads each wait the fixed
 * time, the later state replaces the earlier, a save sees that later state, and one pass of the
 * message loop restores it exactly once. The second test pumps the loop, so the host thread
 * returns well before the fixed wait ends.
 */
#include "state/PendingRestore.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

// A host thread hands its state over; while the message thread has not restored it, a save returns
// it as given, and the host thread waits no longer than the fixed time.
TEST (PendingRestore, AStateHandedOverIsWhatASaveReturnsUntilTheMessageThreadRestoresIt)
{
    std::vector<juce::String> restored;
    PendingRestore pending ([&restored] (const juce::MemoryBlock& state) { restored.push_back (state.toString()); });

    const juce::String first ("first state"), second ("second state");
    const auto start = juce::Time::getMillisecondCounter();
    std::thread firstHost ([&] { pending.restoreSoon (first.toRawUTF8(), first.getNumBytesAsUTF8()); });
    // The second host starts only after the first state is seen waiting, so its state is certain
    // to be the later one.
    while (! pending.getWaiting().has_value())
        std::this_thread::yield();
    std::thread secondHost ([&] { pending.restoreSoon (second.toRawUTF8(), second.getNumBytesAsUTF8()); });
    firstHost.join(); // the message thread dispatches nothing meanwhile
    secondHost.join();
    const auto waited = juce::Time::getMillisecondCounter() - start;

    // Both hosts wait at the same time, so the total lies near one wait rather than two; the
    // bounds allow 20 ms early and 500 ms late.
    EXPECT_GE (waited, (juce::uint32) (PendingRestore::waitMilliseconds - 20));
    EXPECT_LT (waited, (juce::uint32) (PendingRestore::waitMilliseconds + 500));
    ASSERT_TRUE (pending.getWaiting().has_value());
    EXPECT_EQ (pending.getWaiting()->toString(), second) << "the later state replaced the earlier";
    EXPECT_TRUE (restored.empty());

    // Only now does the message thread run, and the restore callback fires with the state that is
    // still waiting.
    test_support::runMessageLoop (20);
    EXPECT_EQ (restored, std::vector<juce::String> ({second})) << "restored once, the latest";
    EXPECT_FALSE (pending.getWaiting().has_value());
}

TEST (PendingRestore, AHostThreadReturnsAsSoonAsTheMessageThreadHasRestored)
{
    int restores = 0;
    PendingRestore pending ([&restores] (const juce::MemoryBlock&) { ++restores; });
    std::atomic<bool> returned{false};
    std::thread hostThread (
        [&]
        {
            pending.restoreSoon ("x", 1);
            returned = true;
        });
    const auto start = juce::Time::getMillisecondCounter();
    // The loop is pumped 1 ms at a time until the host returns, with a 5 s limit so a failure
    // cannot hang the test.
    while (! returned.load() && juce::Time::getMillisecondCounter() - start < 5000)
        test_support::runMessageLoop (1);
    hostThread.join();

    EXPECT_EQ (restores, 1);
    // Returning in under half the fixed wait shows the restore released the host rather than the
    // timeout.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, (juce::uint32) PendingRestore::waitMilliseconds / 2);
}
