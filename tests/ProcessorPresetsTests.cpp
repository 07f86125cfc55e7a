// Presets through the processor: what a preset takes from the sound in place, what loading one does
// to the parameters, the instrument and the dropped sample, and what the saved state keeps of it.
#include "PluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace
{
/** Two instruments of different constant levels: "Quiet" is number 7, "Loud" number 3. */
struct TwoLevelLibrary : TemporaryLibrary
{
    TwoLevelLibrary()
    {
        // The settings text lists the folders, then gives each folder its number; the two levels,
        // 0.1 and 0.4, are far enough apart that a played level shows which instrument sounds.
        addSettings ("Test Settings.txt", "Instruments: Quiet, Loud\n-END\nQuiet Settings: 7, 0,\nLoud Settings: 3, 0,\n");
        addConstantInstrument ("Quiet", 0.1f);
        addConstantInstrument ("Loud", 0.4f);
    }
};

/** Every host gesture begun and ended, by parameter index. */
struct GestureCounter : juce::AudioProcessorListener
{
    // Both callbacks are pure virtual in juce::AudioProcessorListener, so they must be defined
    // even though only gestures are counted.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begun[index]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ended[index]; }
    // Reading with operator[] inserts a zero for an unseen index, so a missing gesture reads as 0;
    // count() checks presence without inserting, which is how a parameter with no gesture at all
    // is tested.
    std::map<int, int> begun, ended;
};

/** The level note 48 plays at, dry, a few blocks in. */
float playedLevel (PreparedProcessor& host)
{
    // The note starts in the first of four blocks, so sample 100 of the fifth block is read well
    // past the start of the note.
    host.renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    const float level = std::abs (host.renderBlock().getSample (0, 100));
    // All notes off and then 60 blocks (60 × 512 = 30720 samples, 0.64 s at 48 kHz) let the
    // release die out, so the next call starts from silence.
    host.renderBlock ({juce::MidiMessage::allNotesOff (1)});
    host.renderBlocks (60);
    return level;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// These values go into the source instance and must come back out of the preset; "Effects On" at 0
// keeps the played level that of the instrument itself.
const std::pair<const char*, float> soundSettings[] = {
    {"Attack", 0.2f}, {"Widener", 35.0f}, {"Bands", 2.0f}, {"Band 2 Gain", 5.0f}, {"Transpose", -2.0f}, {"Effects On", 0.0f},
};
}

TEST (ProcessorPresets, APresetCarriesTheSoundAndLoadsItAsOneGesturePerChangedParameter)
{
    TwoLevelLibrary library;
    PreparedProcessor from (48000.0, 512, library.root), to (48000.0, 512, library.root);
    for (auto [id, value] : soundSettings)
        setParameter (from.processor, id, value);
    // Gain is set again on the receiving instance before levels are compared, because the preset
    // does not carry it.
    setParameter (from.processor, "Gain", -6.0f); // a performance setting: not part of the sound
    // The code for number 3 is Loud's, so the preset's source should name folder "Loud".
    from.chooseInstrument (*from.processor.getLibrary().codeForIdNumber (3));

    // Going through XML text and Preset::read checks the preset as it would be stored, not only
    // the object in memory.
    const auto read = Preset::read (from.processor.captureSound ("Loud Wide", "Wide", "me", "a note").toXmlText());
    ASSERT_TRUE (read.preset.has_value()) << read.problem;
    EXPECT_EQ (read.preset->source.idNumber, 3);
    EXPECT_EQ (read.preset->source.folderName, "Loud");
    EXPECT_EQ (read.preset->values.count ("Gain"), 0u);

    // Captured before the load, to show afterwards that loadPreset left Gain as it was.
    const float gainBefore = to.processor.parameters.getRawParameterValue ("Gain")->load();
    GestureCounter gestures;
    // The listener is attached only around loadPreset, so every gesture counted comes from the
    // load.
    to.processor.addListener (&gestures);
    EXPECT_EQ (to.processor.loadPreset (*read.preset), juce::String());
    to.processor.removeListener (&gestures);

    for (auto [id, value] : soundSettings)
    {
        SCOPED_TRACE (id);
        EXPECT_NEAR (to.processor.parameters.getRawParameterValue (id)->load(), value, 1.0e-4f);
        const int index = to.processor.parameters.getParameter (id)->getParameterIndex();
        EXPECT_EQ (gestures.begun[index], 1);
        EXPECT_EQ (gestures.ended[index], 1);
    }
    const int untouched = to.processor.parameters.getParameter ("Decay")->getParameterIndex();
    EXPECT_EQ (gestures.begun.count (untouched), 0u) << "a parameter the preset leaves as it is starts no gesture";
    EXPECT_EQ (to.processor.parameters.getRawParameterValue ("Gain")->load(), gainBefore);

    // The block passes the instrument change to the audio side; waiting for it lets "ID Num"
    // report the loaded instrument.
    to.renderBlock();
    to.processor.waitForInstrumentChanges();
    EXPECT_EQ (to.processor.parameters.getRawParameterValue ("ID Num")->load(), 3.0f);
    setParameter (to.processor, "Gain", -6.0f);
    EXPECT_NEAR (playedLevel (to), playedLevel (from), 1.0e-5f) << "the same instrument through the same settings";
}

TEST (ProcessorPresets, TheFolderNameWinsAndAMissingInstrumentKeepsTheSoundInPlace)
{
    TwoLevelLibrary library;
    PreparedProcessor host (48000.0, 512, library.root);
    host.processor.setNonRealtime (true); // an offline render has the instrument by the next block

    Preset renumbered;
    renumbered.name = "Renumbered";
    // The folder name and the number disagree: the load follows "Loud" and sets "ID Num" to 3, not
    // 7.
    renumbered.source.idNumber = 7; // "Quiet" has 7 now; the preset was saved when "Loud" had it
    renumbered.source.folderName = "Loud";
    EXPECT_EQ (host.processor.loadPreset (renumbered), juce::String());
    EXPECT_EQ (host.processor.parameters.getRawParameterValue ("ID Num")->load(), 3.0f);
    const float loud = playedLevel (host);

    PreparedProcessor reference (48000.0, 512, library.root);
    reference.chooseInstrument (*reference.processor.getLibrary().codeForIdNumber (3));
    // The levels are compared exactly: one render through the same instrument and settings gives
    // identical samples.
    EXPECT_EQ (loud, playedLevel (reference)) << "the first block after the load already plays the new instrument";

    Preset missing = renumbered;
    missing.name = "Gone";
    missing.source.folderName = "Sold Instrument";
    // The problem text names the missing folder and says the sound stays; "ID Num" and the level
    // then show that nothing changed.
    const auto problem = host.processor.loadPreset (missing);
    EXPECT_TRUE (problem.contains ("Sold Instrument") && problem.contains ("stays")) << problem;
    host.renderBlock();
    EXPECT_EQ (host.processor.parameters.getRawParameterValue ("ID Num")->load(), 3.0f);
    EXPECT_EQ (playedLevel (host), loud);
}

TEST (ProcessorPresets, ADroppedSamplePresetPlaysItsOwnAudioWhenTheFileIsGone)
{
    TwoLevelLibrary library;
    // The constant level of 0.3 differs from both library instruments, so the dropped sample is
    // what sounds.
    const auto sample = writeConstantWav (uniqueTempFile ("tessivo-dropped", ".wav"), 0.3f);
    PreparedProcessor from (48000.0, 512, library.root), to (48000.0, 512, library.root);
    setParameter (from.processor, "Effects On", 0.0f);
    ASSERT_TRUE (from.processor.loadDroppedSample (sample));
    const auto preset = from.processor.captureSound ("Mine", "Dropped");
    ASSERT_EQ (preset.source.kind, Preset::Source::Kind::sample);
    // The preset embeds the audio itself, so the receiving instance can still play it after the
    // file is deleted below.
    EXPECT_FALSE (preset.source.audio.isEmpty());
    sample.deleteFile();

    auto travelled = Preset::read (preset.toXmlText());
    ASSERT_TRUE (travelled.preset.has_value());
    EXPECT_EQ (to.processor.loadPreset (*travelled.preset), juce::String());
    // The original path is still reported even though no file is there now.
    EXPECT_EQ (to.processor.droppedSamplePath(), sample.getFullPathName());
    setParameter (to.processor, "Effects On", 0.0f);
    EXPECT_EQ (playedLevel (to), playedLevel (from));

    // With the embedded audio removed and the file gone, the preset has nothing to load from, and
    // the third instance keeps its own sound.
    travelled.preset->source.audio.reset();
    PreparedProcessor third (48000.0, 512, library.root);
    const auto problem = third.processor.loadPreset (*travelled.preset);
    EXPECT_TRUE (problem.contains ("gone")) << problem;
    EXPECT_TRUE (third.processor.droppedSamplePath().isEmpty()) << "the sound in place stays";
}

TEST (ProcessorPresets, TheStateKeepsThePresetNameAndWhetherItWasModified)
{
    TwoLevelLibrary library;
    PreparedProcessor host (48000.0, 512, library.root);
    EXPECT_EQ (host.processor.presetName(), "Init") << "a new instance is every setting at its default";
    EXPECT_FALSE (host.processor.isPresetModified());

    // A state as versions before presets wrote it: the same tree without the preset's properties.
    auto tree = juce::ValueTree::readFromData (stateOf (host.processor).getData(), stateOf (host.processor).getSize());
    // Only the state written to the host carries these properties; removing both reproduces a
    // state saved before presets existed.
    ASSERT_TRUE (tree.hasProperty ("Preset Name"));
    tree.removeProperty ("Preset Name", nullptr);
    tree.removeProperty ("Preset Modified", nullptr);
    juce::MemoryBlock olderState;
    // With appending off, the stream writes the tree into olderState from its start; flush makes
    // sure all of it is in the block before use.
    juce::MemoryOutputStream stream (olderState, false);
    tree.writeToStream (stream);
    stream.flush();

    Preset preset = host.processor.captureSound ("Plain", "Subs");
    // Widener differs in the preset, so the later move to 51 and back to 50 is measured against
    // the preset's value, not the captured one.
    preset.values["Widener"] = 50.0f;
    host.processor.loadPreset (preset);
    EXPECT_EQ (host.processor.presetName(), "Plain");
    EXPECT_FALSE (host.processor.isPresetModified());
    const auto unmodified = stateOf (host.processor);

    setParameter (host.processor, "Widener", 51.0f);
    EXPECT_TRUE (host.processor.isPresetModified());
    setParameter (host.processor, "Widener", 50.0f);
    EXPECT_FALSE (host.processor.isPresetModified()) << "back where the preset put it";
    setParameter (host.processor, "Gain", -3.0f);
    EXPECT_FALSE (host.processor.isPresetModified()) << "the output gain is no part of the sound";
    // Sustain, a sound setting, is left changed so that the "saved modified" state really is
    // modified.
    setParameter (host.processor, "Sustain", 0.3f);
    const auto modified = stateOf (host.processor);

    const struct
    {
        const char* name;
        // A reference is enough: each block it refers to lives for the whole test.
        const juce::MemoryBlock& state;
        const char* presetName;
        bool isModified;
    } cases[] = {
        {"saved unmodified", unmodified, "Plain", false},
        {"saved modified", modified, "Plain", true},
        {"saved before presets", olderState, "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor restored (48000.0, 512, library.root);
        restored.processor.setStateInformation (c.state.getData(), (int) c.state.getSize());
        EXPECT_EQ (restored.processor.presetName(), c.presetName);
        EXPECT_EQ (restored.processor.isPresetModified(), c.isModified);
        // The preset name is kept beside the parameters, never in the live tree, so restoring it
        // adds no property there.
        EXPECT_FALSE (restored.processor.parameters.state.hasProperty ("Preset Name")) << "the live tree never carries it";
    }
}

TEST (ProcessorPresets, AHostSelectingProgramZeroAfterARestoreChangesNothing)
{
    TwoLevelLibrary library;
    PreparedProcessor original (48000.0, 512, library.root);
    for (auto [id, value] : soundSettings)
        setParameter (original.processor, id, value);
    original.processor.loadPreset (original.processor.captureSound ("Kept", "Subs"));
    const auto saved = stateOf (original.processor);

    PreparedProcessor restored (48000.0, 512, library.root);
    restored.processor.setStateInformation (saved.getData(), (int) saved.getSize());
    const auto before = stateOf (restored.processor);
    // One program only, so a host calling setCurrentProgram(0) after a restore has nothing to
    // switch to; comparing the saved state byte for byte shows that nothing moved.
    ASSERT_EQ (restored.processor.getNumPrograms(), 1);
    restored.processor.setCurrentProgram (0);
    restored.renderBlock();
    EXPECT_EQ (stateOf (restored.processor), before);
    EXPECT_EQ (restored.processor.presetName(), "Kept");
}
