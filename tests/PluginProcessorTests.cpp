/*
 * Checks the processor in isolation: how it answers the host's identity and bus-layout queries,
 * the editor's size, and how the instrument library is read and instruments are loaded. Each
 * library test builds a TemporaryLibrary whose settings text lists instrument names, then one line
 * per instrument giving its "ID Num" and its group. PreparedProcessor hosts the processor and
 * renders blocks. The global FileAccessWatch counters count file calls only between setting
 * `watching` true and false, so each such window must reset `calls` first. The InstrumentChoice
 * fixture shares one two-instrument library across the browser, gesture and automation tests.
 */
#include "PluginProcessor.h"
#include "support/FileAccessWatch.h"
#include "support/MessageLoop.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace test_support;

TEST (PluginProcessor, AnswersTheHostsIdentityQueries)
{
    Tessivo_DorvexAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tessivo Dorvex");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Index 5 lies past the single program, yet the answer is still an empty name rather than a
    // failure.
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (5), "");

    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBusCount (true), 0);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
}

TEST (PluginProcessor, AcceptsExactlyAStereoMainOutput)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        const char* name;
        juce::Array<Set> inputs, outputs;
        bool supported;
    };
    // Any input bus is accepted next to a stereo output, so only the output side decides: every
    // row with a stereo output is supported and every other output is rejected.
    const Case cases[] = {
        {"stereo out", {}, {Set::stereo()}, true},
        {"stereo out with a mono input", {Set::mono()}, {Set::stereo()}, true},
        {"stereo out with a 5.1 input", {Set::create5point1()}, {Set::stereo()}, true},
        {"mono out", {}, {Set::mono()}, false},
        {"three outputs", {}, {Set::createLCR()}, false},
        {"no output bus", {}, {}, false},
        {"disabled output", {}, {Set::disabled()}, false},
    };

    Tessivo_DorvexAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.supported) << c.name;
    }
}

TEST (PluginProcessor, EditorOpensAtItsCanvasSizeAndResizesInItsProportions)
{
    Tessivo_DorvexAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1015);
    EXPECT_EQ (editor->getHeight(), 591);
    EXPECT_TRUE (editor->isResizable());
    ASSERT_NE (editor->getConstrainer(), nullptr);
    // 1015 / 591 is about 1.7174, the ratio of the opening size, so a resize keeps the canvas
    // proportions.
    EXPECT_NEAR (editor->getConstrainer()->getFixedAspectRatio(), 1015.0 / 591.0, 1.0e-9);
}

TEST (PluginProcessor, TouchesNoFileBeforeThePrepare)
{
    // The sanitizer build cannot count file calls, so this test would prove nothing there.
    if (! FileAccessWatch::available())
        GTEST_SKIP() << "file calls cannot be watched under a sanitizer";

    TemporaryLibrary library;
    library.addSettings ("Demo Settings.txt", "Instruments: Seven\n-END\nSeven Settings: 7, 0,\n");
    library.addConstantInstrument ("Seven", 0.25f);

    // Construction, setFolder and getStateInformation all run inside the watch window, so none of
    // them may open the library; it only becomes pending.
    FileAccessWatch::calls = 0;
    FileAccessWatch::watching = true;
    auto processor = std::make_unique<Tessivo_DorvexAudioProcessor>();
    processor->getLibrary().setFolder (library.root);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    FileAccessWatch::watching = false;
    EXPECT_EQ (FileAccessWatch::calls.load(), 0);
    EXPECT_TRUE (processor->getLibrary().isPending());

    // The same watch sees the prepare read the library, so a silent watch above means something.
    FileAccessWatch::watching = true;
    // The same window around prepareToPlay must count calls, which shows that the zero above is a
    // real result.
    processor->prepareToPlay (48000.0, 512);
    FileAccessWatch::watching = false;
    EXPECT_GT (FileAccessWatch::calls.load(), 0);
    EXPECT_FALSE (processor->getLibrary().isPending());
}

TEST (PluginProcessor, FirstPrepareReadsTheLibraryOnceAndEveryPrepareReloadsTheInstrument)
{
    TemporaryLibrary library;
    library.addSettings ("Demo Settings.txt",
                         "Instruments: Quiet One, Loud Seven\n-END\nQuiet One Settings: 1, 0,\nLoud Seven Settings: 7, 2,\n");
    library.addConstantInstrument ("Quiet One", 0.1f);
    library.addConstantInstrument ("Loud Seven", 0.4f);

    PreparedProcessor host (48000.0, 512, library.root);
    auto& processor = host.processor;
    ASSERT_EQ (processor.getLibrary().getAllInstruments().size(), 2u);
    EXPECT_EQ (processor.instrumentsOnPage (0).size(), 1u);
    EXPECT_EQ (processor.instrumentsOnPage (2).size(), 1u);
    // The processor's "ID Num" starts at 7, so of the two instruments only Loud Seven (number 7,
    // group 2) is loaded.
    EXPECT_EQ (processor.sampler.synth.getNumSounds(), 1) << "\"ID Num\" 7 loads Loud Seven";

    // A settings file added later is not seen; the instrument named by "ID Num" is reloaded.
    library.addSettings ("More Settings.txt", "Instruments: Late\n-END\nLate Settings: 9, 1,\n");
    // Switching to number 1 before the next prepare makes it load Quiet One; the settings file
    // added above must still leave two instruments listed.
    setParameter (processor, "ID Num", 1.0f);
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getLibrary().getAllInstruments().size(), 2u);

    setParameter (processor, "Effects On", 0.0f); // the dry level is the sample's level
    host.renderBlocks (2, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    const auto settled = host.renderBlocks (1);
    // With Gain and Velocity at their defaults the note sits 3 dB below the sample: 0.1 × 0.708 ≈
    // 0.0708, within 0.002.
    EXPECT_NEAR (settled.getSample (0, 100), 0.1f * juce::Decibels::decibelsToGain (-3.0f), 2.0e-3f) << "the quiet instrument plays";
}

TEST (PluginProcessor, StaysSilentWhenNoInstrumentHasTheNumber)
{
    TemporaryLibrary library;
    library.addSettings ("Demo Settings.txt", "Instruments: Only One\n-END\nOnly One Settings: 1, 0,\n");
    library.addConstantInstrument ("Only One", 0.3f);

    PreparedProcessor host (48000.0, 512, library.root);
    // Only One has number 1 while "ID Num" defaults to 7, so nothing loads and four blocks with a
    // note stay at zero.
    EXPECT_EQ (host.processor.sampler.synth.getNumSounds(), 0);
    const auto audio = host.renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    EXPECT_EQ (audio.getMagnitude (0, audio.getNumSamples()), 0.0f);
}

namespace
{
/** A prepared processor on a library of two constant-level instruments in groups 0 and 1. */
struct InstrumentChoice : ::testing::Test
{
    // First is number 3 in group 0 at 0.1, Second is number 4 in group 1 at 0.4. Effects, Gain and
    // Velocity are zeroed so that a note's first sample equals the instrument's constant level;
    // the default "ID Num" 7 leaves nothing loaded.
    InstrumentChoice()
    {
        library.addSettings ("Choice Settings.txt", "Instruments: First, Second\n-END\nFirst Settings: 3, 0,\nSecond Settings: 4, 1,\n");
        library.addConstantInstrument ("First", 0.1f);
        library.addConstantInstrument ("Second", 0.4f);
        host = std::make_unique<PreparedProcessor> (48000.0, 512, library.root);
        setParameter (host->processor, "Effects On", 0.0f);
        setParameter (host->processor, "Gain", 0.0f);
        setParameter (host->processor, "Velocity", 0.0f);
    }

    /** First (code 0) plays, loaded by its number as a restored project loads it. */
    void startWithFirst()
    {
        // reprepare makes the processor load by "ID Num" during prepare, not through the browser
        // path.
        setParameter (host->processor, "ID Num", 3.0f);
        host->reprepare();
    }

    // Three blocks after a note-on let the level settle; the first sample of the fourth block is
    // the reading.
    float levelOfNote()
    {
        host->renderBlocks (3, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
        return host->renderBlock().getSample (0, 0);
    }

    TemporaryLibrary library;
    std::unique_ptr<PreparedProcessor> host;
};
}

TEST_F (InstrumentChoice, ABrowserChoiceLoadsOnceTheNextBlockFollowsItAndCodesThatSelectNothingAreIgnored)
{
    auto& processor = host->processor;
    ASSERT_EQ (processor.sampler.synth.getNumSounds(), 0) << "\"ID Num\" 7 names no instrument here";
    ASSERT_FALSE (processor.sampler.anyNoteActive()) << "so every request below takes the immediate path";

    // None of these codes names a listed instrument, so no sound may load; 100 is the code that
    // picks Second.
    for (int code : {2, 101, 199, 300, 1000})
    {
        host->chooseInstrument (code);
        EXPECT_EQ (processor.sampler.synth.getNumSounds(), 0) << code << " selects nothing";
    }

    host->chooseInstrument (100);
    EXPECT_EQ (processor.sampler.synth.getNumSounds(), 1);
    EXPECT_NEAR (levelOfNote(), 0.4f, 1.0e-3f);
}

TEST_F (InstrumentChoice, ABrowserChoiceWhileANoteSoundsFadesItAndLoads37MillisecondsLater)
{
    auto& processor = host->processor;
    startWithFirst();
    EXPECT_NEAR (levelOfNote(), 0.1f, 1.0e-3f);

    // One block renders before the 20 ms sleep and three after it, so the fourth block after the
    // choice must already be silent.
    processor.chooseInstrument (100); // the next block asks the change thread, which fades the note first
    EXPECT_NEAR (host->renderBlock().getSample (0, 0), 0.1f, 1.0e-3f) << "the old sound still plays";
    juce::Thread::sleep (20); // real-time blocks come this far apart: the change thread has started the fade
    host->renderBlocks (2);
    EXPECT_EQ (host->renderBlock().getMagnitude (0, 0, 512), 0.0f) << "faded out within 1000 samples";

    processor.waitForInstrumentChanges();
    // Releasing the held note means the next level comes from a fresh note on the new instrument.
    host->renderBlock ({juce::MidiMessage::allNotesOff (1)});
    EXPECT_NEAR (levelOfNote(), 0.4f, 1.0e-3f) << "the new instrument plays";
}

TEST_F (InstrumentChoice, ADelayedLoadOutlivingItsProcessorDoesNothing)
{
    startWithFirst();
    levelOfNote();
    host->processor.chooseInstrument (100);
    host->renderBlock(); // the change thread now fades the note and waits to load
    // The change thread is waiting to load when the host and processor are destroyed; the message
    // loop then runs so that any pending load reaches a dead object while the sanitizer watches.
    host.reset();
    // The pending load must not touch the deleted processor: the sanitizer build reports any access.
    runMessageLoop (100);
    SUCCEED();
}

namespace
{
/** Records the host gestures of one parameter. */
struct GestureRecorder : juce::AudioProcessorListener
{
    // Only gestures on the chosen index are recorded; the two empty overrides are required by the
    // listener interface.
    explicit GestureRecorder (int index) : parameterIndex (index) {}
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        if (index == parameterIndex)
            events.add ("begin");
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        if (index == parameterIndex)
            events.add ("end");
    }
    int parameterIndex;
    juce::StringArray events;
};
} // namespace

// The browser's route: one host gesture on "Current Instrument", "ID Num" in line at once (before any
// block or timer), and the load asked for once, by the block that follows the new code.
TEST_F (InstrumentChoice, ABrowserChoiceIsOneGestureWritesIDNumAtOnceAndReadsTheFolderOnce)
{
    auto& processor = host->processor;
    GestureRecorder gestures (processor.parameters.getParameter ("Current Instrument")->getParameterIndex());
    processor.addListener (&gestures);

    processor.chooseInstrument (100);
    EXPECT_EQ (gestures.events, juce::StringArray ({"begin", "end"}));
    // "ID Num" is written synchronously inside chooseInstrument, before any block or timer has
    // run.
    EXPECT_EQ (processor.parameters.getRawParameterValue ("ID Num")->load(), 4.0f) << "Second's number, before any block runs";
    processor.chooseInstrument (100);
    // A second choice of the same code adds no begin/end pair, so the count stays at two.
    EXPECT_EQ (gestures.events.size(), 2) << "choosing what is chosen starts no gesture";
    processor.removeListener (&gestures);

    if (! FileAccessWatch::available())
        GTEST_SKIP() << "file calls cannot be watched under a sanitizer";

    // What one load of the folder costs in file calls, on an instance of its own...
    SamplerInstrument direct;
    FileAccessWatch::calls = 0;
    FileAccessWatch::watching = true;
    direct.loadInstrument (library.root.getChildFile ("Second"));
    FileAccessWatch::watching = false;
    const int oneLoad = FileAccessWatch::calls.load();
    ASSERT_GT (oneLoad, 0);

    // ...and what the route costs: the folder is read once, not once per watcher of the code.
    FileAccessWatch::calls = 0;
    FileAccessWatch::watching = true;
    host->renderBlock();
    processor.waitForInstrumentChanges();
    runMessageLoop (100);
    FileAccessWatch::watching = false;
    EXPECT_EQ (processor.sampler.synth.getNumSounds(), 1);
    // Fewer than twice one load's calls shows the folder was read once, not once per listener of
    // the code.
    EXPECT_LT (FileAccessWatch::calls.load(), 2 * oneLoad);
    EXPECT_NEAR (levelOfNote(), 0.4f, 1.0e-3f);
}

TEST_F (InstrumentChoice, AnAutomatedCodeIsFollowedByTheAudioThreadWithNoEditorOpen)
{
    auto& processor = host->processor;
    const auto idNumber = [&] { return (int) processor.parameters.getRawParameterValue ("ID Num")->load(); };

    struct Step
    {
        float code;
        int expectedIdNumber;
        float expectedLevel;
    };
    // Group 0 holds First (3), group 1 Second (4); code 1 lies past the end of group 0's list.
    for (const auto& step : {Step{100.0f, 4, 0.4f}, Step{1.0f, 4, 0.4f}, Step{1000.0f, 4, 0.4f}, Step{0.0f, 3, 0.1f}})
    {
        SCOPED_TRACE (step.code);
        host->renderBlock ({juce::MidiMessage::allNotesOff (1)});
        setParameter (processor, "Current Instrument", step.code); // as a host's automation sets it
        host->renderBlock();                                       // the audio thread follows the code
        // Polls in 10 ms steps, up to two seconds, until "ID Num" follows the code, then waits for
        // the load itself to finish.
        for (int waited = 0; waited < 2000 && idNumber() != step.expectedIdNumber; waited += 10)
            runMessageLoop (10);
        runMessageLoop (100);
        processor.waitForInstrumentChanges(); // however slow the machine, the load is done
        EXPECT_EQ (idNumber(), step.expectedIdNumber);
        EXPECT_NEAR (levelOfNote(), step.expectedLevel, 1.0e-3f);
    }
}

TEST (PluginProcessor, LoadsOnlyInstrumentFoldersDirectlyInsideTheLibrary)
{
    TemporaryLibrary library;
    // The folder sits beside the library; the settings name it once by a "../" relative path
    // (number 7) and once by its absolute path (number 8).
    const auto outside = library.root.getSiblingFile (library.root.getFileName() + "-outside");
    writeConstantWav (outside.getChildFile ("048-000-127.wav"), 0.5f);
    library.addSettings ("Evil Settings.txt", "Instruments: ../" + outside.getFileName() + ", " + outside.getFullPathName() +
                                                  "\n-END\n../" + outside.getFileName() + " Settings: 7, 0,\n" + outside.getFullPathName() +
                                                  " Settings: 8, 0,\n");

    for (float number : {7.0f, 8.0f})
    {
        Tessivo_DorvexAudioProcessor processor;
        processor.getLibrary().setFolder (library.root);
        setParameter (processor, "ID Num", number);
        processor.prepareToPlay (48000.0, 512);
        EXPECT_EQ (processor.getLibrary().getAllInstruments().size(), 2u);
        // Both names stay listed in the library, but neither number may load a sound from outside
        // the library folder.
        EXPECT_EQ (processor.sampler.synth.getNumSounds(), 0) << "instrument " << number << " lies outside the library";
    }
    outside.deleteRecursively();
}
