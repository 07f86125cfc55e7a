#include "PluginProcessor.h"
#include "support/FileAccessWatch.h"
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
    const Case cases[] = {
        { "stereo out", {}, { Set::stereo() }, true },
        { "stereo out with a mono input", { Set::mono() }, { Set::stereo() }, true },
        { "stereo out with a 5.1 input", { Set::create5point1() }, { Set::stereo() }, true },
        { "mono out", {}, { Set::mono() }, false },
        { "three outputs", {}, { Set::createLCR() }, false },
        { "no output bus", {}, {}, false },
        { "disabled output", {}, { Set::disabled() }, false },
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

TEST (PluginProcessor, EditorIsAFixedSizeWindow)
{
    Tessivo_DorvexAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1015);
    EXPECT_EQ (editor->getHeight(), 591);
    EXPECT_FALSE (editor->isResizable());
}

TEST (PluginProcessor, TouchesNoFileBeforeThePrepare)
{
    if (! FileAccessWatch::available())
        GTEST_SKIP() << "file calls cannot be watched under a sanitizer";

    TemporaryLibrary library;
    library.addSettings ("Demo Settings.txt", "Instruments: Seven\n-END\nSeven Settings: 7, 0,\n");
    library.addConstantInstrument ("Seven", 0.25f);

    FileAccessWatch::calls = 0;
    FileAccessWatch::watching = true;
    auto processor = std::make_unique<Tessivo_DorvexAudioProcessor>();
    processor->sampler.libraryFolder = library.root;
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    FileAccessWatch::watching = false;
    EXPECT_EQ (FileAccessWatch::calls.load(), 0);
    EXPECT_TRUE (processor->libraryPending.load());

    // The same watch sees the prepare read the library, so a silent watch above means something.
    FileAccessWatch::watching = true;
    processor->prepareToPlay (48000.0, 512);
    FileAccessWatch::watching = false;
    EXPECT_GT (FileAccessWatch::calls.load(), 0);
    EXPECT_FALSE (processor->libraryPending.load());
}

TEST (PluginProcessor, FirstPrepareReadsTheLibraryOnceAndEveryPrepareReloadsTheInstrument)
{
    TemporaryLibrary library;
    library.addSettings ("Demo Settings.txt", "Instruments: Quiet One, Loud Seven\n-END\nQuiet One Settings: 1, 0,\nLoud Seven Settings: 7, 2,\n");
    library.addConstantInstrument ("Quiet One", 0.1f);
    library.addConstantInstrument ("Loud Seven", 0.4f);

    PreparedProcessor host (48000.0, 512, library.root);
    auto& processor = host.processor;
    ASSERT_EQ (processor.allInstruments.size(), 2u);
    EXPECT_EQ (processor.group0Instruments.size(), 1u);
    EXPECT_EQ (processor.group2Instruments.size(), 1u);
    EXPECT_EQ (processor.sampler.synth.getNumSounds(), 1) << "\"ID Num\" 7 loads Loud Seven";

    // A settings file added later is not seen; the instrument named by "ID Num" is reloaded.
    library.addSettings ("More Settings.txt", "Instruments: Late\n-END\nLate Settings: 9, 1,\n");
    setParameter (processor, "ID Num", 1.0f);
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.allInstruments.size(), 2u);

    setParameter (processor, "Effects On", 0.0f); // the dry level is the sample's level
    host.renderBlocks (2, { juce::MidiMessage::noteOn (1, 48, 1.0f) });
    const auto settled = host.renderBlocks (1);
    EXPECT_NEAR (settled.getSample (0, 100), 0.1f * juce::Decibels::decibelsToGain (-3.0f), 2.0e-3f) << "the quiet instrument plays";
}

TEST (PluginProcessor, StaysSilentWhenNoInstrumentHasTheNumber)
{
    TemporaryLibrary library;
    library.addSettings ("Demo Settings.txt", "Instruments: Only One\n-END\nOnly One Settings: 1, 0,\n");
    library.addConstantInstrument ("Only One", 0.3f);

    PreparedProcessor host (48000.0, 512, library.root);
    EXPECT_EQ (host.processor.sampler.synth.getNumSounds(), 0);
    const auto audio = host.renderBlocks (4, { juce::MidiMessage::noteOn (1, 48, 1.0f) });
    EXPECT_EQ (audio.getMagnitude (0, audio.getNumSamples()), 0.0f);
}
