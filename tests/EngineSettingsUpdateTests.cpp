// The settings update as the processor runs it: which changes stop notes, rebuild functions or
// start crossfades.
#include "effects/EffectTestSupport.h"
#include "PluginProcessor.h"
#include "engine/SamplerVoice.h"
#include "support/Measure.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace
{
// Fixture: a sine sample is loaded, effects are off and note 48 has sounded for four blocks, so
// voice 0 is still playing when each test starts.
struct SoundingProcessor : ::testing::Test
{
    void SetUp() override
    {
        // The sine is 110 Hz at amplitude 0.5; with its root at note 48, a note 48 plays 110 Hz,
        // and the transpose test below expects twice that.
        writeSineWav (sampleFile, 110.0, 0.5f);
        host.processor.sampler.loadCustomInst (sampleFile, 0); // root note 48
        setParameter (host.processor, "Effects On", 0.0f);
        host.renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    }

    void TearDown() override { sampleFile.deleteFile(); }

    // Voice 0 is the voice that took the note 48 started in SetUp.
    SamplerVoice& voice() { return *dynamic_cast<SamplerVoice*> (host.processor.sampler.synth.getVoice (0)); }

    // Each fixture writes its own file, and TearDown deletes it.
    juce::File sampleFile{uniqueTempFile ("tessivo-sine", ".wav")};
    PreparedProcessor host;
};
}

TEST_F (SoundingProcessor, OnlyATransposeChangeReleasesTheSoundingNote)
{
    // Each of these settings is applied and updated on its own, and none of them may release the
    // held voice.
    const std::pair<const char*, float> harmless[] = {{"Cents", 30.0f},   {"Widener", 50.0f}, {"Bands", 3.0f},       {"Mode Band 2", 3.0f},
                                                      {"Legato", 100.0f}, {"Attack", 0.2f},   {"Band 2 Gain", 5.0f}, {"MudEQ", 40.0f}};
    for (auto [id, value] : harmless)
    {
        setParameter (host.processor, id, value);
        host.processor.updateSettings();
        EXPECT_FALSE (voice().released) << id;
    }

    // Twelve semitones up releases the sounding note and reaches the synth as an integer transpose
    // of 12.
    setParameter (host.processor, "Transpose", 12.0f);
    host.processor.updateSettings();
    EXPECT_TRUE (voice().released);
    EXPECT_EQ (host.processor.sampler.synth.transpose, 12);

    // Cents is reset because 30 cents would put the new note at about 223.8 Hz (220 ×
    // 2^(30/1200)), outside the 1 Hz tolerance.
    setParameter (host.processor, "Legato", 0.0f);
    setParameter (host.processor, "Cents", 0.0f);
    host.processor.updateSettings();
    // The measurement skips the first 1024 samples of the onset and counts zero crossings over the
    // next 4096; 110 Hz an octave up should give 220 Hz.
    const auto octaveUp = host.renderBlocks (12, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    EXPECT_NEAR (zeroCrossingFrequency (octaveUp.getReadPointer (0, 1024), 4096, 48000.0), 220.0, 1.0);
}

TEST_F (SoundingProcessor, LegatoIsSwitchedByTheWholeMillisecondValue)
{
    struct Case
    {
        float legato;
        bool mono;
    };
    // Only the whole part of the millisecond value counts: 0.7 ms gives no mono legato, while 1.0
    // and 450 ms do.
    for (auto c : {Case{0.7f, false}, Case{1.0f, true}, Case{450.0f, true}, Case{0.0f, false}})
    {
        // Storing into the raw value skips setParameter, so a fractional value such as 0.7 reaches
        // updateSettings as it is.
        host.processor.parameters.getRawParameterValue ("Legato")->store (c.legato); // as an automation value between steps
        host.processor.updateSettings();
        EXPECT_EQ (host.processor.sampler.synth.monoLegato, c.mono) << c.legato;
    }
}

TEST_F (SoundingProcessor, TuningAndVelocitySensitivityReachTheVoice)
{
    setParameter (host.processor, "Cents", -40.0f);
    setParameter (host.processor, "Velocity", 80.0f);
    host.processor.updateSettings();
    EXPECT_EQ (voice().cents, -40);
    EXPECT_EQ (voice().velocitySensitivity, 80);
}

// Each crossfading unit restarts its crossfade for a change of its own values only.
TEST (EngineSettingsUpdate, OnlyAUnitsOwnValuesStartItsCrossfade)
{
    PreparedProcessor host;
    host.renderBlocks (4);
    auto& p = host.processor;
    // Each unit is paired with one parameter that belongs to it alone.
    const std::pair<const char*, TwoSetCrossfade*> units[] = {{"Band 2 Gain", &p.getEffectsChain().preEQ},
                                                              {"Band 3 Q2", &p.getEffectsChain().postEQ},
                                                              {"Widener", &p.getEffectsChain().widener},
                                                              {"MudEQ", &p.getEffectsChain().mudEQ}};
    for (auto [id, unit] : units)
        ASSERT_TRUE (unit->isSettled()) << id;

    p.updateSettings();
    for (auto [id, unit] : units)
        EXPECT_TRUE (unit->isSettled()) << id << ": nothing changed";

    // Cents, Release and Saturation belong to none of the four units.
    setParameter (p, "Cents", 20.0f);
    setParameter (p, "Release", 2.0f);
    setParameter (p, "Saturation", 40.0f);
    p.updateSettings();
    for (auto [id, unit] : units)
        EXPECT_TRUE (unit->isSettled()) << id << ": only other units' values changed";

    for (auto [id, unit] : units)
    {
        // After each change exactly one unit may be crossfading; the four blocks rendered at the
        // end of the loop let it settle before the next unit is changed.
        setParameter (p, id, 4.0f);
        p.updateSettings();
        for (auto [otherId, other] : units)
            EXPECT_EQ (! other->isSettled(), other == unit) << "changed " << id << ", looking at " << otherId;
        host.renderBlocks (4);
    }
    // MudEQ at 4 gives 1 − 4 × 0.6 / 100 = 0.976.
    EXPECT_FLOAT_EQ (p.getEffectsChain().mudEQ.getGainFactor(), 1.0f - 4.0f * 0.6f / 100.0f);
}

TEST (EngineSettingsUpdate, AModeChangeIsStoredForAllBandsAndFadedInByTheAudioCallback)
{
    PreparedProcessor host;
    host.renderBlock();
    auto& distortion = host.processor.getEffectsChain().distortion;
    ASSERT_FALSE (distortion.isChangingLayout());

    // With one band active, a mode for band 2 is still stored on band 1, while band 0 keeps mode
    // 1.
    setParameter (host.processor, "Mode Band 2", 3.0f);
    host.processor.updateSettings();
    EXPECT_TRUE (distortion.isChangingLayout());
    EXPECT_EQ (distortion.getBandCount(), 1) << "the band count stays";
    EXPECT_EQ (distortion.getBand (0).mode, 1);
    EXPECT_EQ (distortion.getBand (1).mode, 3);

    // A single audio block finishes the layout fade.
    host.renderBlock();
    EXPECT_FALSE (distortion.isChangingLayout());
    EXPECT_TRUE (distortion.isSettled());

    host.processor.updateSettings();
    EXPECT_FALSE (distortion.isChangingLayout()) << "unchanged modes start nothing";
}

TEST (EngineSettingsUpdate, WidenerAndSaturationGetTheirConvertedValues)
{
    PreparedProcessor host;
    setParameter (host.processor, "Widener", 100.0f);
    setParameter (host.processor, "Saturation", 50.0f);
    host.processor.updateSettings();
    auto& chain = host.processor.getEffectsChain();
    EXPECT_FLOAT_EQ (chain.widener.getWidthPercent(), 100.0f);
    // At 100 % width the widener boosts by 12 dB and cuts by 12 dB.
    EXPECT_NEAR (chain.widener.getBoostGain(), juce::Decibels::decibelsToGain (12.0f), 1.0e-4f);
    EXPECT_NEAR (chain.widener.getCutGain(), juce::Decibels::decibelsToGain (-12.0f), 1.0e-4f);
    EXPECT_FLOAT_EQ (chain.saturation.getTarget(), 50.0f);
    EXPECT_FALSE (chain.saturation.isSettled()) << "the control glides to its new value";
    host.renderBlock(); // longer than the 200-frame glide
    EXPECT_TRUE (chain.saturation.isSettled());
}

TEST (EngineSettingsUpdate, EQChangesMadeWhileEffectsAreOffAreInPlaceWhenTheyComeBackOn)
{
    PreparedProcessor host;
    for (auto [id, value] : {std::pair{"Band 2 Mode", 1.0f}, {"Band 2 Freq", 1000.0f}, {"Band 2 Q", 1.0f}, {"Effects On", 0.0f}})
        setParameter (host.processor, id, value);
    host.renderBlocks (4);

    // Two gain changes are made while effects are off; only the last one, 9 dB, must be measured
    // at 1 kHz once effects are back on.
    setParameter (host.processor, "Band 2 Gain", 1.0f);
    host.renderBlock();
    setParameter (host.processor, "Band 2 Gain", 9.0f);
    host.renderBlock();
    setParameter (host.processor, "Effects On", 1.0f);
    host.renderBlocks (8);

    // The EQ's gain at the band's 1000 Hz centre has to land within 0.05 dB of the 9 dB set last.
    EXPECT_NEAR (effects_test::measureGainDb (host.processor.getEffectsChain().preEQ, 1000.0, host.sampleRate).left, 9.0, 0.05);
}

// An update that brings nothing new must leave every unit as it was: no crossfade restarted (which would
// dip a resonant band), no ramp re-timed halfway. Two processors get the same changes; one of them runs the
// settings update once more while the crossfades and ramps the change started are still going.
TEST (EngineSettingsUpdate, ARepeatedUpdateWithTheSameValuesLeavesTheOutputBitIdentical)
{
    const auto sample = writeSineWav (uniqueTempFile ("tessivo-sine", ".wav"), 55.0, 0.5f);
    constexpr int block = 64; // shorter than every fade and ramp, so the extra update lands inside them
    const std::pair<const char*, float> start[] = {{"Band 1 Mode", 1},  {"Band 1 Freq", 55}, {"Band 1 Q", 5}, {"Band 1 Gain", 9},
                                                   {"Band 1 Mode2", 1}, {"Band 1 Gain2", 3}, {"Widener", 40}, {"Saturation", 30},
                                                   {"MudEQ", 30},       {"Multiplier", 30},  {"Bands", 2}};
    const std::pair<const char*, float> change[] = {{"Band 1 Gain", 8}, {"Band 1 Gain2", 5}, {"Widener", 50},
                                                    {"Saturation", 60}, {"MudEQ", 45},       {"Multiplier", 70},
                                                    {"Slope", 0.4f},    {"Amount", 80},      {"Bands", 3}};

    // Both processors run at the same rate and block size and get the same parameter changes, so
    // any difference comes from the extra update alone.
    PreparedProcessor once (48000.0, block), twice (48000.0, block);
    for (auto* host : {&once, &twice})
    {
        for (auto [id, value] : start)
            setParameter (host->processor, id, value);
        // Reprepare puts the start values in place before the note begins, so the change below is
        // the only change the units are still fading.
        host->reprepare();
        host->processor.sampler.loadCustomInst (sample, 0);
        // 200 blocks of 64 samples is about 267 ms at 48 kHz, enough for the note and the start
        // settings to settle.
        host->renderBlocks (200, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
        for (auto [id, value] : change)
            setParameter (host->processor, id, value);
        // Only 128 samples pass after the change, so its crossfades and ramps are still running
        // when the extra update comes.
        host->renderBlocks (2);
    }

    // Only this processor gets the repeated update with values it already has.
    twice.processor.updateSettings();
    const auto expected = once.renderBlocks (40);
    const auto output = twice.renderBlocks (40);
    sample.deleteFile();

    // Checks that the output is not silent, so the comparison below cannot pass on two silent
    // buffers.
    ASSERT_GT (expected.getMagnitude (0, 0, expected.getNumSamples()), 0.1f);
    // Samples are compared for exact equality: the repeated update may not change a single bit.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (channel, i), expected.getSample (channel, i)) << "channel " << channel << ", sample " << i;
}
