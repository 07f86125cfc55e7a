#include "EditorTestSupport.h"
#include "support/BlockedLoad.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using EditorConcurrency = EditorFixture;
}

// The host's audio thread renders and its automation thread moves "Current Instrument" while the
// message thread opens and closes editors: no editor may be touched after it closed, and none from
// a thread other than the message thread.
TEST_F (EditorConcurrency, EditorsOpenAndCloseWhileAnotherThreadRendersAndChangesInstruments)
{
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0}, changes{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            int note = 0;
            while (running)
            {
                juce::MidiBuffer midi;
                if (++note % 8 == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 36 + note % 12, 0.8f), 0);
                buffer.clear();
                processor().processBlock (buffer, midi);
                ++blocks;
            }
        });
    std::thread automation (
        [&]
        {
            const float codes[] = {0.0f, 1.0f, 100.0f, 104.0f, 200.0f, 150.0f, 1000.0f};
            for (int i = 0; running; ++i)
            {
                setHost ("Current Instrument", codes[i % 7]);
                ++changes;
                std::this_thread::sleep_for (std::chrono::milliseconds (3));
            }
        });

    // A fixed number of editors (sanitizer builds open them many times slower), and enough automation
    // to overlap them.
    int opened = 0;
    while (opened < 24 || changes < 50)
    {
        auto& e = openEditor();
        ++opened;
        find<BrowserList> (e, "list-1").listBox.selectRow (opened % 5);
        runMessageLoop (opened % 3 == 0 ? 45 : 10); // sometimes past the 37 ms refresh, sometimes not
        if (opened % 6 == 0)
            (void) snapshot();
        editor.reset();
        runMessageLoop (2);
    }
    running = false;
    audio.join();
    automation.join();
    runMessageLoop (100);

    EXPECT_GT (blocks.load(), 100);
    EXPECT_GE (changes.load(), 50);

    // The processor is whole afterwards: a new editor picks and shows an instrument as before.
    auto& e = openEditor();
    find<BrowserList> (e, "list-2").listBox.selectRow (0);
    waitForInstrumentChange();
    EXPECT_EQ (raw ("ID Num"), 8.0f);
    EXPECT_NEAR (loadedLevel(), 0.18f, 1.0e-3f) << "the sampler plays instrument 8";
    // The window hears of the install through a queued message, which the backlog the stress left
    // behind can hold up under a sanitizer.
    test_support::runMessageLoopUntil ([&] { return std::abs (shownLevel (e) - 0.18f) < 1.0e-3f; }, 5000);
    EXPECT_NEAR (shownLevel (e), 0.18f, 1.0e-3f) << "the window shows instrument 8";
}

// A host thread's load may wait on a slow drive for as long as its reads take; the window's refresh
// (here through the processor's refresh notification) must not wait for it, and shows what the last
// finished load published.
TEST_F (EditorConcurrency, TheWaveformRefreshesWhileAHostThreadsReadStalls)
{
    auto& e = openEditor();
    runMessageLoop (60);
    EXPECT_NEAR (shownLevel (e), 0.17f, 1.0e-3f) << "instrument 7";
    const auto sine = test_support::writeSineWav (library.root.getChildFile ("sine.wav"), 55.0, 0.5f, 1.0);
    processor().sampler.loadCustomInst (sine, 0);

    test_support::BlockedLoad load (processor().sampler);
    ASSERT_TRUE (load.isHolding());
    const auto start = std::chrono::steady_clock::now();
    announceBulkChange();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_TRUE (load.isHolding()) << "the refresh returned while the read still waited";
    EXPECT_EQ (shownLength (e), 48000) << "the view shows the dropped sine";
    EXPECT_LT (elapsed.count(), 500.0) << "ms";
    RecordProperty ("refresh_microseconds", (int) (elapsed.count() * 1000.0));
    load.release();
}
