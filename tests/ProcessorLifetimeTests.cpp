// What a host sees when it closes an instance, or renders offline, while an instrument is loading
// from a slow or hung drive.

#include "PluginProcessor.h"
#include "support/BlockedLoad.h"
#include "support/MessageLoop.h"
#include "support/SlowAudioFormat.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace test_support;

namespace
{
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizedBuild = true;
#else
constexpr bool sanitizedBuild = false;
#endif

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

/** Alpha (code 0, number 11) is a plain constant instrument; Big (code 1, number 12) has eight 12 s
    stereo zones on a drive that takes `msPerRead` for every chunk read (about 2 s for the whole load);
    Stuck (code 2, number 13) has one file that never answers until the test lets it. */
struct SlowDrive
{
    explicit SlowDrive (int msPerRead = 20)
    {
        library.addSettings ("Drive Settings.txt",
                             "Instruments: Alpha, Big, Stuck\n-END\nAlpha Settings: 11, 0,\nBig Settings: 12, 0,\nStuck Settings: 13, 0,\n");
        library.addConstantInstrument ("Alpha", 0.1f);
        const auto big = library.root.getChildFile ("Big");
        big.createDirectory();
        for (int zone = 0; zone < 8; ++zone)
            big.getChildFile (juce::String::formatted ("%03d-%03d-%03d.slow", 36 + zone * 8, 36 + zone * 8, 43 + zone * 8))
                .replaceWithText ("x");
        const auto stuck = library.root.getChildFile ("Stuck");
        stuck.createDirectory();
        stuckFile = stuck.getChildFile ("048-000-127.wav");
        mkfifo (stuckFile.getFullPathName().toRawUTF8(), 0600);

        host = std::make_unique<PreparedProcessor> (48000.0, 512, library.root);
        host->processor.sampler.formatManager().registerFormat (new SlowAudioFormat (reads, msPerRead), false);
        for (auto [id, value] : {std::pair{"Effects On", 0.0f}, {"Gain", 0.0f}, {"Velocity", 0.0f}, {"Release", 0.0f}, {"ID Num", 11.0f}})
            setParameter (host->processor, id, value);
        host->reprepare();
    }

    ~SlowDrive() { releaseStuckFile(); }

    /** True once a reader waits on the stuck file (the write end then opens without blocking). */
    bool stuckFileIsBeingRead()
    {
        if (writer < 0)
            writer = ::open (stuckFile.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }

    void releaseStuckFile()
    {
        if (writer >= 0)
            ::close (writer);
        writer = -1;
    }

    template <typename Condition>
    static bool waitFor (Condition condition, int milliseconds = 5000)
    {
        const auto giveUp = Clock::now() + std::chrono::milliseconds (milliseconds);
        while (! condition())
        {
            if (Clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return true;
    }

    float levelOfNote()
    {
        host->renderBlock ({juce::MidiMessage::allNotesOff (1)});
        host->renderBlocks (3, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
        return host->renderBlock().getSample (0, 0);
    }

    SlowAudioFormat::Counts reads; // outlives the instance and any read it leaves running
    TemporaryLibrary library;
    juce::File stuckFile;
    int writer = -1;
    std::unique_ptr<PreparedProcessor> host;
};
} // namespace

TEST (ProcessorLifetime, ClosingWhileAnInstrumentLoadsReturnsWithin200Milliseconds)
{
    struct Case
    {
        const char* when;
        bool noteSounds; // the change fades the note while it reads
    };
    for (const auto& c : {Case{"during the read", false}, Case{"during the fade and the read", true}})
    {
        SCOPED_TRACE (c.when);
        SlowDrive drive;
        if (c.noteSounds)
            drive.host->renderBlock ({juce::MidiMessage::noteOn (1, 48, 1.0f)});
        const int leftBefore = InstrumentChangeThread::getNumThreadsLeftRunning();

        drive.host->processor.chooseInstrument (1);
        drive.host->renderBlock();
        ASSERT_TRUE (SlowDrive::waitFor ([&] { return drive.reads.readersMade.load() > 0; })) << "the load has begun";

        const auto start = Clock::now();
        drive.host.reset();
        const auto closing = millisecondsSince (start);

        // A sanitizer build converts each chunk many times slower, and with another test running
        // beside it the read can miss the 200 ms: the close still returns after that wait, and the
        // read must still stop on its own soon after.
        EXPECT_LE (closing, sanitizedBuild ? 250.0 : 200.0) << "ms to close";
        if (sanitizedBuild)
            SlowDrive::waitFor ([&] { return InstrumentChangeThread::getNumThreadsLeftRunning() == leftBefore; }, 2000);
        EXPECT_EQ (InstrumentChangeThread::getNumThreadsLeftRunning(), leftBefore) << "the read stopped between chunks";
        EXPECT_LT (drive.reads.readersMade.load(), 8) << "the rest of the instrument was never opened";
        RecordProperty (c.noteSounds ? "close_during_fade_ms" : "close_during_read_ms", juce::roundToInt (closing));
    }
}

// A read stuck in the drive cannot be interrupted: the instance closes at once all the same, and the
// read ends later on a thread that owns what it touches (the sanitizer build reports any access to
// the closed instance).
TEST (ProcessorLifetime, AReadStuckInTheDriveNeitherHoldsTheCloseNorOutlivesTheDrive)
{
    SlowDrive drive;
    const int leftBefore = InstrumentChangeThread::getNumThreadsLeftRunning();
    drive.host->processor.chooseInstrument (2);
    drive.host->renderBlock();
    ASSERT_TRUE (SlowDrive::waitFor ([&] { return drive.stuckFileIsBeingRead(); }));

    const auto start = Clock::now();
    drive.host.reset();
    EXPECT_LE (millisecondsSince (start), 400.0) << "ms to close: the 200 ms wait, then the read is left to end by itself";
    EXPECT_EQ (InstrumentChangeThread::getNumThreadsLeftRunning(), leftBefore + 1);

    drive.releaseStuckFile();
    EXPECT_TRUE (SlowDrive::waitFor ([&] { return InstrumentChangeThread::getNumThreadsLeftRunning() == leftBefore; }))
        << "the thread ended once the drive answered";
}

// While the change thread waits on a hung drive, a drop, a restore, a folder choice and a prepare
// each read their own files and go on.
TEST (ProcessorLifetime, AStuckChangeKeepsNoOtherLoadWaiting)
{
    SlowDrive drive;
    auto& processor = drive.host->processor;
    const auto sine = writeSineWav (drive.library.root.getChildFile ("sine.wav"), 110.0, 0.5f, 0.5);
    juce::MemoryBlock savedWithAlpha;
    processor.getStateInformation (savedWithAlpha);

    processor.chooseInstrument (2);
    drive.host->renderBlock();
    ASSERT_TRUE (SlowDrive::waitFor ([&] { return drive.stuckFileIsBeingRead(); }));

    const std::pair<const char*, std::function<void()>> actions[] = {
        {"a drop", [&] { EXPECT_TRUE (processor.loadDroppedSample (sine)); }},
        {"a restore", [&] { processor.setStateInformation (savedWithAlpha.getData(), (int) savedWithAlpha.getSize()); }},
        {"a folder choice", [&] { processor.chooseLibraryFolder (drive.library.root); }},
        {"a prepare", [&] { drive.host->reprepare(); }},
    };
    for (const auto& [name, action] : actions)
    {
        const auto start = Clock::now();
        action();
        EXPECT_LT (millisecondsSince (start), 500.0) << name << " waited for the stuck read";
    }
    EXPECT_TRUE (drive.stuckFileIsBeingRead()) << "the stuck read was still waiting all along";
    EXPECT_NEAR (drive.levelOfNote(), 0.1f, 1.0e-3f) << "the restore's Alpha plays";

    drive.releaseStuckFile();
    processor.waitForInstrumentChanges();
    EXPECT_NEAR (drive.levelOfNote(), 0.1f, 1.0e-3f) << "the stale change installs nothing when the drive answers";
}

// Offline, a block waits for a load at most the fixed time; a load that takes longer is given up: the
// render keeps the old instrument throughout and the count says so.
TEST (ProcessorLifetime, AnOfflineRenderWaitsABoundedTimeAndGivesUpASlowLoadForGood)
{
    SlowDrive drive;
    auto& processor = drive.host->processor;
    processor.setNonRealtime (true);
    processor.setOfflineLoadWait (100);
    ASSERT_NEAR (drive.levelOfNote(), 0.1f, 1.0e-3f);

    setParameter (processor, "Current Instrument", 1.0f); // Big: about 2 s to read
    const auto start = Clock::now();
    drive.host->renderBlock();
    const auto blockTime = millisecondsSince (start);

    // The wait counts whole milliseconds of the system's millisecond counter, which can tick a
    // fraction of a millisecond before this clock does.
    EXPECT_GE (blockTime, 99.0);
    EXPECT_LT (blockTime, 400.0) << "ms in one block";
    EXPECT_EQ (processor.getOfflineLoadsGivenUp(), 1);
    processor.waitForInstrumentChanges(); // the given-up read has stopped
    EXPECT_NEAR (drive.levelOfNote(), 0.1f, 1.0e-3f) << "the given-up load never swaps in";
    EXPECT_EQ (processor.getOfflineLoadsGivenUp(), 1) << "the code is not asked for again at every block";
    RecordProperty ("offline_block_ms", juce::roundToInt (blockTime));
}

// The load of an instrument reads each of its files once, however the change was made.
TEST (ProcessorLifetime, OneChangeOpensEachFileOnce)
{
    SlowDrive drive (0);
    drive.host->renderBlock ({juce::MidiMessage::noteOn (1, 48, 1.0f)}); // the change fades a note
    drive.host->chooseInstrument (1);
    EXPECT_EQ (drive.reads.readersMade.load(), 8);
    EXPECT_NEAR (drive.levelOfNote(), 0.25f, 1.0e-3f);
}

// The host moves "Current Instrument" away while a change reads, so that change installs nothing;
// when the code comes back to it, the next block asks for it again instead of taking it as done.
TEST (ProcessorLifetime, AChangeDroppedWhileItReadIsMadeAgainWhenTheCodeComesBack)
{
    SlowDrive drive;
    auto& processor = drive.host->processor;
    ASSERT_NEAR (drive.levelOfNote(), 0.1f, 1.0e-3f) << "Alpha plays";

    setParameter (processor, "Current Instrument", 1.0f); // Big, slow to read
    drive.host->renderBlock();
    ASSERT_TRUE (SlowDrive::waitFor ([&] { return drive.reads.readersMade.load() > 0; })) << "the read of Big has begun";
    setParameter (processor, "Current Instrument", 1000.0f); // no instrument: Big is no longer wanted
    processor.waitForInstrumentChanges();
    // No block runs in between: the audio thread last saw Big's code, as when a host's automation
    // moves away and back between two blocks.
    ASSERT_EQ (processor.sampler.synth.getNumSounds(), 1) << "the dropped change installed nothing: Alpha's one zone is in place";

    setParameter (processor, "Current Instrument", 1.0f);
    drive.host->renderBlock();
    processor.waitForInstrumentChanges();
    EXPECT_NEAR (drive.levelOfNote(), 0.25f, 1.0e-3f) << "Big plays once the code names it again";
}
