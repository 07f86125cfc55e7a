// Instrument changes as hosts and users make them: in quick succession, by automation in real time
// and in offline renders, and what the hand-over of sounds leaves behind.

#include "PluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace
{
/** Three constant-level instruments in group 0 (codes 0, 1, 2; numbers 11, 12, 13); a prepared instance
    starts with Alpha (code 0), loaded by its number as a restored project loads it. */
struct ThreeInstruments
{
    ThreeInstruments()
    {
        library.addSettings (
            "Hand-over Settings.txt",
            "Instruments: Alpha, Bravo, Charlie\n-END\nAlpha Settings: 11, 0,\nBravo Settings: 12, 0,\nCharlie Settings: 13, 0,\n");
        for (size_t i = 0; i < levels.size(); ++i)
            library.addConstantInstrument (names[i], levels[i]);
    }

    static std::unique_ptr<PreparedProcessor> prepare (const TemporaryLibrary& library, double rate, int block = 512)
    {
        auto host = std::make_unique<PreparedProcessor> (rate, block, library.root);
        for (auto [id, value] : {std::pair{"Effects On", 0.0f}, {"Gain", 0.0f}, {"Velocity", 0.0f}, {"Release", 0.0f}, {"ID Num", 11.0f}})
            setParameter (host->processor, id, value);
        host->reprepare();
        return host;
    }

    /** The level a fresh note plays, which tells the instruments apart. */
    static float levelOfNote (PreparedProcessor& host)
    {
        host.renderBlock ({juce::MidiMessage::allNotesOff (1)});
        host.renderBlocks (3, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
        return host.renderBlock().getSample (0, 0);
    }

    static int idNumber (Tessivo_DorvexAudioProcessor& processor)
    {
        return (int) processor.parameters.getRawParameterValue ("ID Num")->load();
    }

    const std::array<const char*, 3> names{"Alpha", "Bravo", "Charlie"};
    const std::array<float, 3> levels{0.1f, 0.2f, 0.4f};
    TemporaryLibrary library;
};

/** Renders real-time blocks for about this long while the message thread runs between them. */
void playFor (PreparedProcessor& host, double milliseconds)
{
    const int blocks = juce::roundToInt (milliseconds / 1000.0 * host.sampleRate / host.blockSize);
    for (int b = 0; b < blocks; ++b)
    {
        host.renderBlock();
        runMessageLoop (juce::roundToInt (1000.0 * host.blockSize / host.sampleRate));
    }
}
} // namespace

TEST (InstrumentHandOver, TheLatestOfTwoQuickChoicesIsWhatPlaysAndWhatTheStateNames)
{
    struct Case
    {
        double rate;
        double gapMilliseconds;
        bool byHost; // automation (the parameter alone) or the browser (chooseInstrument); the audio thread follows both
    };
    const Case cases[] = {{48000.0, 30.0, true}, {96000.0, 20.0, true}, {48000.0, 30.0, false}, {48000.0, 5.0, true}};

    ThreeInstruments fixture;
    for (const auto& c : cases)
        for (int trial = 0; trial < 3; ++trial)
        {
            SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.gapMilliseconds) + " ms apart, " +
                          (c.byHost ? "automation" : "browser") + ", trial " + juce::String (trial));
            auto host = ThreeInstruments::prepare (fixture.library, c.rate);
            auto& processor = host->processor;
            ASSERT_NEAR (ThreeInstruments::levelOfNote (*host), 0.1f, 1.0e-3f);

            // A note sounds, so the first choice takes the fading path; the second follows while it waits.
            for (int code : {1, 2})
            {
                if (c.byHost)
                    setParameter (processor, "Current Instrument", (float) code);
                else
                    processor.chooseInstrument (code);
                playFor (*host, c.gapMilliseconds);
            }
            playFor (*host, 200.0);
            processor.waitForInstrumentChanges();

            EXPECT_NEAR (ThreeInstruments::levelOfNote (*host), 0.4f, 1.0e-3f) << "the sampler plays the latest choice";
            EXPECT_EQ (ThreeInstruments::idNumber (processor), 13) << "and the saved state names it";
        }
}

TEST (InstrumentHandOver, ADirectLoadMadeAfterARequestIsNotUndoneByIt)
{
    ThreeInstruments fixture;
    auto host = ThreeInstruments::prepare (fixture.library, 48000.0);
    auto& processor = host->processor;
    ThreeInstruments::levelOfNote (*host);

    // A change waits for the sounding note's fade; meanwhile the user drops a file.
    setParameter (processor, "Current Instrument", 2.0f);
    host->renderBlock();
    const auto dropped = writeConstantWav (fixture.library.root.getChildFile ("dropped.wav"), 0.3f);
    processor.sampler.loadCustomInst (dropped, 0); // what the drop zone does with a dropped file
    setParameter (processor, "Current Instrument", (float) InstrumentCode::customSample);
    playFor (*host, 100.0);

    EXPECT_NEAR (ThreeInstruments::levelOfNote (*host), 0.3f, 1.0e-3f) << "the drop came last and stays";
}

TEST (InstrumentHandOver, AnOfflineChangeIsCompleteInTheBlockAfterTheRequest)
{
    ThreeInstruments fixture;
    for (bool noteSounding : {false, true})
    {
        SCOPED_TRACE (noteSounding ? "a note sounds" : "silence");
        auto host = ThreeInstruments::prepare (fixture.library, 48000.0, 256);
        auto& processor = host->processor;
        processor.setNonRealtime (true);
        if (noteSounding)
            host->renderBlocks (2, {juce::MidiMessage::noteOn (1, 48, 1.0f)});

        // No message loop runs at all: the render alone carries the change.
        setParameter (processor, "Current Instrument", 1.0f);
        host->renderBlock();
        host->renderBlock ({juce::MidiMessage::allNotesOff (1)});
        host->renderBlocks (2, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
        EXPECT_NEAR (host->renderBlock().getSample (0, 0), 0.2f, 1.0e-3f);
    }
}

namespace
{
/** One automated session: notes, instrument changes and settings moves at fixed blocks. */
juce::AudioBuffer<float> renderSession (const TemporaryLibrary& library, const std::function<void (int block)>& betweenBlocks)
{
    constexpr int blockSize = 128;
    constexpr int numBlocks = 600;
    auto host = ThreeInstruments::prepare (library, 48000.0, blockSize);
    auto& processor = host->processor;
    processor.setNonRealtime (true);
    setParameter (processor, "Effects On", 1.0f);
    setParameter (processor, "Band 1 Mode", 1.0f);
    setParameter (processor, "Band 1 Freq", 55.0f);
    setParameter (processor, "Band 1 Q", 5.0f);
    setParameter (processor, "Band 1 Gain", 9.0f);
    host->reprepare();

    juce::AudioBuffer<float> output (2, numBlocks * blockSize);
    for (int block = 0; block < numBlocks; ++block)
    {
        if (block % 100 == 10)
            setParameter (processor, "Current Instrument", (float) ((block / 100) % 3));
        if (block % 37 == 5)
            setParameter (processor, "Band 1 Gain", (float) (block % 11) - 5.0f);
        if (block % 53 == 7)
            setParameter (processor, "Cents", (float) (block % 40));
        if (block % 71 == 3)
            setParameter (processor, "EQ View", (float) (block % 2));

        juce::MidiBuffer midi;
        if (block % 50 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + block % 12, 1.0f), 17);
        if (block % 50 == 40)
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (block - 40) % 12), 3);

        host->buffer.clear();
        processor.processBlock (host->buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, block * blockSize, host->buffer, channel, 0, blockSize);
        betweenBlocks (block);
    }
    return output;
}
} // namespace

TEST (InstrumentHandOver, TwoOfflineRendersOfOneSessionAreIdenticalWhateverTheMessageThreadDoes)
{
    ThreeInstruments fixture;
    const auto quiet = renderSession (fixture.library, [] (int) {});

    juce::Random random (7);
    const auto busy = renderSession (fixture.library, [&] (int) { runMessageLoop (random.nextInt (3)); });

    ASSERT_GT (quiet.getMagnitude (0, 0, quiet.getNumSamples()), 0.05f) << "the session plays";
    int differing = 0;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < quiet.getNumSamples(); ++i)
            differing += quiet.getSample (channel, i) != busy.getSample (channel, i) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST (InstrumentHandOver, AReplacedSoundIsFreedOnceTheReleasedNoteHasEnded)
{
    PreparedProcessor host;
    setParameter (host.processor, "Release", 0.01f);
    TemporaryLibrary temp;
    const auto first = writeConstantWav (temp.root.getChildFile ("first.wav"), 0.3f);
    const auto second = writeConstantWav (temp.root.getChildFile ("second.wav"), 0.2f);
    host.processor.sampler.loadCustomInst (first, 0);

    host.renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    host.renderBlocks (100, {juce::MidiMessage::noteOff (1, 48)}); // the release, then silent (skipped) blocks

    host.processor.sampler.loadCustomInst (second, 0);
    EXPECT_EQ (host.processor.sampler.getNumRetiredSounds(), 0) << "no voice holds the first sound any more";
}

// A restored project decides its instrument once, by its "ID Num", whatever the host's call order,
// whether audio runs and what its "Current Instrument" says; afterwards both name what plays.
TEST (InstrumentHandOver, ARestoreDecidesTheInstrumentOnceByItsNumber)
{
    struct Case
    {
        const char* name;
        bool beforePrepare;   // the host restores, then prepares; else it restores into a playing instance
        float savedCode;      // "Current Instrument" in the saved state; Bravo's number 12 is code 1
    };
    const Case cases[] = {{"before the prepare", true, 1.0f},
                          {"into a playing instance", false, 1.0f},
                          {"a code that no longer matches, before the prepare", true, 2.0f},
                          {"a code that no longer matches, into a playing instance", false, 2.0f}};

    ThreeInstruments fixture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MemoryBlock saved;
        {
            auto source = ThreeInstruments::prepare (fixture.library, 48000.0);
            source->chooseInstrument (1);
            source->processor.getStateInformation (saved);
            // An older project, or one saved against another library, may hold a code that names
            // another instrument than its number.
            auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
            for (auto child : tree)
                if (child.getProperty ("id").toString() == "Current Instrument")
                    child.setProperty ("value", c.savedCode, nullptr);
            saved.reset();
            juce::MemoryOutputStream stream (saved, false);
            tree.writeToStream (stream);
        }

        const auto restore = [&saved] (Tessivo_DorvexAudioProcessor& p) { p.setStateInformation (saved.getData(), (int) saved.getSize()); };
        std::unique_ptr<PreparedProcessor> host;
        if (c.beforePrepare)
        {
            host = std::make_unique<PreparedProcessor> (48000.0, 512, fixture.library.root, restore);
        }
        else
        {
            host = ThreeInstruments::prepare (fixture.library, 48000.0);
            host->renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)}); // Alpha plays
            restore (host->processor);
        }
        auto& processor = host->processor;
        host->renderBlocks (8);
        processor.waitForInstrumentChanges();

        EXPECT_NEAR (ThreeInstruments::levelOfNote (*host), 0.2f, 1.0e-3f) << "Bravo plays";
        EXPECT_EQ (ThreeInstruments::idNumber (processor), 12);
        EXPECT_EQ ((int) processor.parameters.getRawParameterValue ("Current Instrument")->load(), 1) << "the code names Bravo";
    }
}

// Another library folder keeps the instrument the project names, at whatever code it has there.
TEST (InstrumentHandOver, AnotherLibraryFolderKeepsTheInstrumentByItsNumberAndRenamesItsCode)
{
    ThreeInstruments fixture;
    TemporaryLibrary reordered;
    reordered.addSettings ("Other Settings.txt",
                           "Instruments: Aaron, Alpha, Bravo\n-END\nAaron Settings: 14, 0,\nAlpha Settings: 11, 0,\nBravo Settings: 12, 0,\n");
    reordered.addConstantInstrument ("Aaron", 0.3f);
    reordered.addConstantInstrument ("Alpha", 0.1f);
    reordered.addConstantInstrument ("Bravo", 0.2f); // code 2 here; code 1 names Alpha

    auto host = ThreeInstruments::prepare (fixture.library, 48000.0);
    auto& processor = host->processor;
    host->chooseInstrument (1);
    ASSERT_EQ (ThreeInstruments::idNumber (processor), 12);

    processor.chooseLibraryFolder (reordered.root);
    host->renderBlocks (8);
    processor.waitForInstrumentChanges();

    EXPECT_NEAR (ThreeInstruments::levelOfNote (*host), 0.2f, 1.0e-3f) << "Bravo still plays";
    EXPECT_EQ (ThreeInstruments::idNumber (processor), 12);
    EXPECT_EQ ((int) processor.parameters.getRawParameterValue ("Current Instrument")->load(), 2) << "Bravo's code in that folder";
}

// From the first load on, "Current Instrument" names the default instrument that plays, so a host
// that sets that code changes nothing and one that sets another code changes the instrument.
TEST (InstrumentHandOver, AFreshInstanceNamesTheDefaultInstrumentItPlays)
{
    TemporaryLibrary library;
    library.addSettings ("Fresh Settings.txt", "Instruments: Alpha, Seven\n-END\nAlpha Settings: 11, 0,\nSeven Settings: 7, 0,\n");
    library.addConstantInstrument ("Alpha", 0.1f);
    library.addConstantInstrument ("Seven", 0.3f);

    PreparedProcessor host (48000.0, 512, library.root);
    auto& processor = host.processor;
    for (auto [id, value] : {std::pair{"Effects On", 0.0f}, {"Gain", 0.0f}, {"Velocity", 0.0f}, {"Release", 0.0f}})
        setParameter (processor, id, value);
    ASSERT_EQ (ThreeInstruments::idNumber (processor), 7) << "the default number";
    EXPECT_EQ ((int) processor.parameters.getRawParameterValue ("Current Instrument")->load(), 1);
    EXPECT_NEAR (ThreeInstruments::levelOfNote (host), 0.3f, 1.0e-3f);

    for (auto [code, level] : {std::pair{1.0f, 0.3f}, {0.0f, 0.1f}})
    {
        setParameter (processor, "Current Instrument", code);
        host.renderBlock();
        processor.waitForInstrumentChanges();
        EXPECT_NEAR (ThreeInstruments::levelOfNote (host), level, 1.0e-3f) << "code " << code;
    }
}

// A note that starts exactly where the instrument changes, legato over a held note or not, in real
// time and offline, ends up sounding the new instrument to its end.
TEST (InstrumentHandOver, ANoteThatMeetsAnInstrumentChangeSoundsTheNewInstrument)
{
    struct Case
    {
        bool legato; // the previous note is still held and glide is on
        bool offline;
    };
    ThreeInstruments fixture;
    for (const auto& c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}})
    {
        SCOPED_TRACE (juce::String (c.legato ? "legato" : "fresh") + (c.offline ? ", offline" : ", real time"));
        auto host = ThreeInstruments::prepare (fixture.library, 48000.0);
        auto& processor = host->processor;
        processor.setNonRealtime (c.offline);
        setParameter (processor, "Legato", c.legato ? 40.0f : 0.0f);
        host->renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)}); // Alpha
        if (! c.legato)
            host->renderBlocks (30, {juce::MidiMessage::noteOff (1, 48)});

        setParameter (processor, "Current Instrument", 1.0f); // Bravo, at the same sample as the next note
        host->renderBlock ({juce::MidiMessage::noteOn (1, 50, 1.0f)});
        processor.waitForInstrumentChanges();
        const auto after = host->renderBlocks (30);

        const int end = after.getNumSamples() - 1;
        EXPECT_NEAR (after.getSample (0, end), 0.2f, 1.0e-3f) << "Bravo sounds at the end";
        EXPECT_GT (after.getMagnitude (0, end - 4800, 4800), 0.19f) << "and for the last 100 ms";
    }
}
