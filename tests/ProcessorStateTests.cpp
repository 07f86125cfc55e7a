/*
 * Checks how the processor saves and restores its state. getStateInformation appends a serialised
 * parameter tree to the block it is given, and setStateInformation reads that tree back. Empty or
 * unreadable data changes nothing. A tree of any root type is read through its PARAM children's
 * ids, and a missing or not-a-number value keeps the current one. A successful restore counts one
 * bulk change for the editor and requests a settings update that the effects take at the next
 * block. Whether a restore loads an instrument or a custom sample at once depends on whether
 * prepareToPlay has run, and loadDefault resets the sound but keeps a few settings.
 */
#include "PluginProcessor.h"
#include "support/Measure.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace
{
// Maps each parameter, in getParameters order, from its normalised 0..1 value back into its own
// range, so two processors compare entry by entry in real units.
std::vector<float> allValues (Tessivo_DorvexAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter)->convertFrom0to1 (parameter->getValue()));
    return values;
}

// Starts from an empty block, so the block holds nothing but the state that getStateInformation
// appends.
juce::MemoryBlock stateOf (Tessivo_DorvexAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (Tessivo_DorvexAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

float valueOf (Tessivo_DorvexAudioProcessor& processor, const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

/** A library with instrument 1 ("One", quiet) and instrument 7 ("Seven", loud). */
struct LibraryFixture : ::testing::Test
{
    // The settings file names One and Seven, and each plays a constant level (0.1 and 0.4), so one
    // rendered sample shows which instrument is loaded.
    LibraryFixture()
    {
        library.addSettings ("Test Settings.txt", "Instruments: One, Seven\n-END\nOne Settings: 1, 0,\nSeven Settings: 7, 1,\n");
        library.addConstantInstrument ("One", 0.1f);
        library.addConstantInstrument ("Seven", 0.4f);
    }

    TemporaryLibrary library;
};
}

TEST (ProcessorState, RoundTripCarriesEveryParameterToAnotherInstance)
{
    Tessivo_DorvexAudioProcessor source;
    juce::Random random (42);
    for (auto* parameter : source.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());

    // A default state goes into target first and the randomised one second, so both defaults and
    // changed values must survive the round trip.
    Tessivo_DorvexAudioProcessor fresh, target;
    restore (target, stateOf (fresh));
    EXPECT_EQ (allValues (target), allValues (fresh));

    restore (target, stateOf (source));
    EXPECT_EQ (allValues (target), allValues (source));
}

TEST (ProcessorState, WritesTheParameterTreeAppendedToTheBlock)
{
    Tessivo_DorvexAudioProcessor processor;
    // The block already holds three bytes, and the state must go after them without touching them.
    juce::MemoryBlock block ("abc", 3);
    processor.getStateInformation (block);
    ASSERT_GT (block.getSize(), 3u);
    EXPECT_EQ (std::memcmp (block.getData(), "abc", 3), 0);

    juce::MemoryInputStream stream (block.begin() + 3, block.getSize() - 3, false);
    const auto tree = juce::ValueTree::readFromStream (stream);
    EXPECT_TRUE (tree.hasType ("Parameters"));
    EXPECT_EQ (tree.getNumChildren(), 65);
}

TEST (ProcessorState, AnEmptyOrUnreadableBlockChangesNothing)
{
    Tessivo_DorvexAudioProcessor processor;
    setParameter (processor, "Gain", 6.0f);
    const auto before = allValues (processor);
    // bulkChanges counts the refreshes asked of the editor, and a rejected block must not add one.
    const int refreshesBefore = (int) processor.bulkChanges().getValue();

    // A null pointer with size zero, an empty string with size zero and a single zero byte must
    // each be ignored.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation ("", 0);
    const char garbage[] = {0};
    processor.setStateInformation (garbage, 1);

    EXPECT_EQ (allValues (processor), before);
    EXPECT_EQ ((int) processor.bulkChanges().getValue(), refreshesBefore);
}

TEST (ProcessorState, AForeignTreeIsAcceptedAndMissingParametersKeepTheirValues)
{
    Tessivo_DorvexAudioProcessor processor;
    setParameter (processor, "Attack", 0.3f);
    // The root type is not "Parameters", yet its PARAM child for Gain is applied by id, while
    // Attack has no child and keeps 0.3.
    juce::ValueTree foreign ("SomethingElse");
    foreign.appendChild (juce::ValueTree ("PARAM", {{"id", "Gain"}, {"value", 6.0}}), nullptr);
    juce::MemoryOutputStream stream;
    foreign.writeToStream (stream);

    processor.setStateInformation (stream.getData(), (int) stream.getDataSize());
    EXPECT_FLOAT_EQ (valueOf (processor, "Gain"), 6.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "Attack"), 0.3f);
    EXPECT_EQ ((int) processor.bulkChanges().getValue(), 1) << "a successful restore refreshes the editor";
}

TEST (ProcessorState, AppliesRestoredSettingsAtTheNextBlock)
{
    PreparedProcessor source, target;
    setParameter (source.processor, "Widener", 40.0f);
    target.renderBlock();
    restore (target.processor, stateOf (source.processor));
    // The restore only raises this request, and the widener reads the width at the next rendered
    // block.
    EXPECT_TRUE (target.processor.isSettingsUpdateRequested());
    target.renderBlock();
    EXPECT_FLOAT_EQ (target.processor.getEffectsChain().widener.getWidthPercent(), 40.0f);
}

TEST_F (LibraryFixture, RestoreBeforeTheFirstPrepareLeavesTheInstrumentToThePrepare)
{
    Tessivo_DorvexAudioProcessor saved;
    setParameter (saved, "ID Num", 1.0f);

    Tessivo_DorvexAudioProcessor processor;
    processor.getLibrary().setFolder (library.root);
    // The folder is set but the processor is unprepared, so no sound loads yet; prepareToPlay then
    // loads one and finds both instruments.
    restore (processor, stateOf (saved));
    EXPECT_EQ (processor.sampler.synth.getNumSounds(), 0);

    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.sampler.synth.getNumSounds(), 1);
    EXPECT_EQ (processor.getLibrary().getAllInstruments().size(), 2u);
}

TEST_F (LibraryFixture, RestoreAfterThePrepareLoadsTheNamedInstrumentAtOnce)
{
    PreparedProcessor host (48000.0, 512, library.root);
    Tessivo_DorvexAudioProcessor saved;
    setParameter (saved, "ID Num", 1.0f);
    setParameter (saved, "Effects On", 0.0f);
    restore (host.processor, stateOf (saved));

    // Two blocks with a note-on, then the first sample of a third block is checked. 0.1 times
    // 10^-0.15 is about 0.0708, which fits the 0.1 instrument and not the 0.4 one (about 0.283).
    host.renderBlocks (2, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    EXPECT_NEAR (host.renderBlock().getSample (0, 0), 0.1f * std::pow (10.0f, -0.15f), 2.0e-3f) << "instrument 1 plays";
}

TEST (ProcessorState, ReloadsTheDroppedSampleWithTheSavedRootEvenWhenTheInstrumentCodeSays1000)
{
    const auto sine = writeSineWav (uniqueTempFile ("tessivo-sine", ".wav"), 110.0, 0.5f);
    Tessivo_DorvexAudioProcessor saved;
    setParameter (saved, "ID Num", 0.0f);
    setParameter (saved, "Current Instrument", 1000.0f);
    setParameter (saved, "Sample Note", 5.0f); // root note 5 + 45 = 50
    setParameter (saved, "Effects On", 0.0f);
    // The path is a property of the state tree, not a parameter, yet it travels in the saved block
    // too.
    saved.parameters.state.setProperty ("Custom Sample", sine.getFullPathName(), nullptr);

    for (bool prepareFirst : {false, true})
    {
        SCOPED_TRACE (prepareFirst ? "after prepare" : "before prepare");
        auto host = std::make_unique<PreparedProcessor>();
        Tessivo_DorvexAudioProcessor unprepared;
        auto& processor = prepareFirst ? host->processor : unprepared;
        restore (processor, stateOf (saved));
        ASSERT_EQ (processor.sampler.synth.getNumSounds(), 1) << "the custom sample loads at once";

        if (! prepareFirst)
            continue;
        const auto audio = host->renderBlocks (20, {juce::MidiMessage::noteOn (1, 50, 1.0f)});
        // Skips the first 2048 samples and measures 8192 at 48 kHz; the root note 50 must replay
        // the file's own 110 Hz within 0.5 Hz.
        EXPECT_NEAR (zeroCrossingFrequency (audio.getReadPointer (0, 2048), 8192, 48000.0), 110.0, 0.5) << "note 50 is the root";
    }
    sine.deleteFile();
}

TEST (ProcessorState, ACustomSampleThatIsGoneLeavesTheInstrumentSilent)
{
    PreparedProcessor host;
    Tessivo_DorvexAudioProcessor saved;
    setParameter (saved, "ID Num", 0.0f);
    saved.parameters.state.setProperty ("Custom Sample", "/nonexistent/tessivo/gone.wav", nullptr);
    restore (host.processor, stateOf (saved));
    EXPECT_EQ (host.processor.sampler.synth.getNumSounds(), 0);

    saved.parameters.state.setProperty ("Custom Sample", "relative/path.wav", nullptr);
    restore (host.processor, stateOf (saved));
    EXPECT_EQ (host.processor.sampler.synth.getNumSounds(), 0);
    // With no sound, four blocks after a note-on must be exactly silent.
    EXPECT_EQ (host.renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)}).getMagnitude (0, 4 * 512), 0.0f);
}

TEST_F (LibraryFixture, DefaultActionResetsTheSoundButKeepsGainVelocityAndInstrument)
{
    PreparedProcessor host (48000.0, 512, library.root);
    auto& processor = host.processor;
    ASSERT_EQ (processor.sampler.synth.getNumSounds(), 1);

    // Sound settings and the kept ones (Gain, Velocity, Sample Note, EQ View) are all moved off
    // their defaults.
    const std::pair<const char*, float> changed[] = {
        {"Decay", 0.5f},         {"Release", 0.3f},     {"Attack", 0.2f},      {"Effects On", 0.0f}, {"Multiplier2", 80.0f},
        {"Band 3 Gain2", -6.0f}, {"Band 2 Mode", 4.0f}, {"MudEQ", 50.0f},      {"Transpose", 12.0f}, {"Bands", 3.0f},
        {"Gain", 3.0f},          {"Velocity", 90.0f},   {"Sample Note", 7.0f}, {"EQ View", 1.0f}};
    for (auto [id, value] : changed)
        setParameter (processor, id, value);

    processor.loadDefault();

    // Afterwards the sound settings are back at their defaults, the kept ones stay as set, and ID
    // Num reads 7.
    const std::pair<const char*, float> expected[] = {
        {"Decay", 6.0f},        {"Release", 2.0f},     {"Attack", 0.0f},      {"Effects On", 1.0f}, {"Multiplier2", 10.0f},
        {"Band 3 Gain2", 0.0f}, {"Band 2 Mode", 1.0f}, {"MudEQ", 0.0f},       {"Transpose", 0.0f},  {"Bands", 1.0f},
        {"Gain", 3.0f},         {"Velocity", 90.0f},   {"Sample Note", 7.0f}, {"EQ View", 1.0f},    {"ID Num", 7.0f}};
    for (auto [id, value] : expected)
        EXPECT_FLOAT_EQ (valueOf (processor, id), value) << id;

    EXPECT_FLOAT_EQ (processor.sampler.adsrParameters.decay, 6.0f) << "the envelope reaches the sounds";
    EXPECT_EQ (processor.sampler.synth.getNumSounds(), 1) << "the instrument stays loaded";
    EXPECT_EQ ((int) processor.bulkChanges().getValue(), 1);
    EXPECT_TRUE (processor.isSettingsUpdateRequested());
}

TEST (ProcessorState, AValueThatIsNotANumberKeepsTheCurrentValue)
{
    Tessivo_DorvexAudioProcessor processor;
    setParameter (processor, "Gain", 4.0f);
    setParameter (processor, "Attack", 0.25f);
    auto state = processor.parameters.copyState();
    // NaN for Gain, a plain number for Widener and no value at all for Attack: only the number is
    // applied.
    state.getChildWithProperty ("id", "Gain").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
    state.getChildWithProperty ("id", "Widener").setProperty ("value", 25.0, nullptr);
    state.getChildWithProperty ("id", "Attack").removeProperty ("value", nullptr);
    juce::MemoryOutputStream stream;
    state.writeToStream (stream);

    processor.setStateInformation (stream.getData(), (int) stream.getDataSize());
    EXPECT_FLOAT_EQ (valueOf (processor, "Gain"), 4.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "Widener"), 25.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "Attack"), 0.25f) << "a child without a value keeps the current one";
}
