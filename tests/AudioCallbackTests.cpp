/*
 * Drives a prepared processor block by block and checks what each block does. It covers which
 * effects-chain stages run under which conditions, how a host block larger than the prepared size
 * is split, how output gain and the Effects On switch ramp over 512 samples, how a transport stop
 * shortens the release, when parameter changes reach the engine, and that skipping silent blocks
 * changes nothing audible. StageRecorder logs the stages the chain reports for each block,
 * FakePlayHead supplies a chosen transport state, and ConstantToneFixture plays a constant-level
 * WAV so gains read straight off output samples. Most checks compare one render with another or
 * with the level times a known gain.
 */
#include "PluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <functional>

using namespace test_support;
using Stage = ChainObserver::Stage;

namespace
{
// Appends every stage the chain reports, in order; tests clear `stages` before a block to tell
// whether that block ran the chain at all.
struct StageRecorder : ChainObserver
{
    void stageRan (Stage stage) noexcept override { stages.push_back (stage); }
    std::vector<Stage> stages;
};

// Reports a playing or stopped transport on demand; with `answers` false it returns an empty
// optional, so the processor gets no position at all.
struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! answers)
            return {};
        PositionInfo info;
        info.setIsPlaying (playing);
        return info;
    }

    bool playing = true;
    bool answers = true;
};

/** A prepared processor playing a constant-level custom sample, so levels read straight off the output. */
struct ConstantToneFixture : ::testing::Test
{
    // On the dry path every output sample is this value times the gains in force, e.g. 0.5 × 0.708
    // ≈ 0.354 at the default -3 dB.
    static constexpr float level = 0.5f;

    void SetUp() override
    {
        writeConstantWav (sampleFile, level);
        host.processor.sampler.loadCustomInst (sampleFile, 0);
    }

    void TearDown() override { sampleFile.deleteFile(); }

    juce::File sampleFile{uniqueTempFile ("tessivo-constant", ".wav")};
    PreparedProcessor host;
    const juce::MidiMessage noteOn = juce::MidiMessage::noteOn (1, 48, 1.0f);
};

// -3 dB as an amplitude factor: 10^(-3/20) ≈ 0.708.
const float minus3dB = std::pow (10.0f, -3.0f * 0.05f);
}

TEST (AudioCallback, RunsTheStagesInOrderUnderTheirConditions)
{
    // The full order when every stage runs; each case lists what one block must report.
    const std::vector<Stage> everything{Stage::sampler, Stage::preEQ,      Stage::distortion, Stage::postEQ,
                                        Stage::widener, Stage::saturation, Stage::mudEQ,      Stage::outputGain};
    struct Case
    {
        const char* name;
        // effectsOn goes through the parameter; the other three flags are set on the chain
        // directly before the block.
        bool effectsOn, fadePending, settingsBusy, saturationBypassed;
        std::vector<Stage> expected;
    };
    // Effects off drops preEQ, distortion and postEQ; a pending fade runs them plus
    // effectsCrossfade whichever way the switch stands; settings busy drops distortion and
    // saturation; a bypassed saturation drops only itself.
    const Case cases[] = {
        {"all on", true, false, false, false, everything},
        {"effects off", false, false, false, false, {Stage::sampler, Stage::widener, Stage::saturation, Stage::mudEQ, Stage::outputGain}},
        {"effects off, fade pending",
         false,
         true,
         false,
         false,
         {Stage::sampler, Stage::preEQ, Stage::distortion, Stage::postEQ, Stage::effectsCrossfade, Stage::widener, Stage::saturation,
          Stage::mudEQ, Stage::outputGain}},
        {"effects on, fade pending",
         true,
         true,
         false,
         false,
         {Stage::sampler, Stage::preEQ, Stage::distortion, Stage::postEQ, Stage::effectsCrossfade, Stage::widener, Stage::saturation,
          Stage::mudEQ, Stage::outputGain}},
        {"settings busy",
         true,
         false,
         true,
         false,
         {Stage::sampler, Stage::preEQ, Stage::postEQ, Stage::widener, Stage::mudEQ, Stage::outputGain}},
        {"saturation bypassed",
         true,
         false,
         false,
         true,
         {Stage::sampler, Stage::preEQ, Stage::distortion, Stage::postEQ, Stage::widener, Stage::mudEQ, Stage::outputGain}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh host per case, so no fade or busy flag carries over from the case before.
        PreparedProcessor host;
        StageRecorder recorder;
        host.processor.getEffectsChain().setChainObserver (&recorder);
        setParameter (host.processor, "Effects On", c.effectsOn ? 1.0f : 0.0f);
        // Preparing again puts the switch in force from the start instead of fading into it, which
        // the expected lists assume.
        host.reprepare();
        if (c.fadePending)
            host.processor.getEffectsChain().requestEffectsFade();
        host.processor.getEffectsChain().setSettingsBusy (c.settingsBusy);
        host.processor.getEffectsChain().saturation.setBypassed (c.saturationBypassed);

        host.renderBlock();
        EXPECT_EQ (recorder.stages, c.expected);
        EXPECT_FALSE (host.processor.getEffectsChain().isEffectsFadePending()) << "a fade lasts one block";
    }
}

TEST (AudioCallback, RunsTheChainInPreparedSizePiecesWhenTheHostSendsALargerBlock)
{
    // Prepared for 256 samples but handed 1000: the chain runs in pieces of 256, 256, 256 and 232,
    // so outputGain reports four times while the sampler renders the whole block in one call.
    PreparedProcessor host (48000.0, 256);
    StageRecorder recorder;
    host.processor.getEffectsChain().setChainObserver (&recorder);
    juce::AudioBuffer<float> big (2, 1000);
    juce::MidiBuffer midi;
    host.processor.processBlock (big, midi);
    EXPECT_EQ (std::count (recorder.stages.begin(), recorder.stages.end(), Stage::outputGain), 4);
    EXPECT_EQ (std::count (recorder.stages.begin(), recorder.stages.end(), Stage::sampler), 1);
}

TEST_F (ConstantToneFixture, OutputGainStartsAtItsSettingAndRampsToANewOneOver512Samples)
{
    // Effects off, so the output is the constant level times the output gain alone.
    setParameter (host.processor, "Effects On", 0.0f);
    host.reprepare();
    const int n = host.blockSize;
    const auto& first = host.renderBlock ({noteOn});
    // Start, middle and end of the first block all sit at level × 0.708: the gain does not ramp up
    // from silence after prepare.
    for (int i : {0, n / 2, n - 1})
        EXPECT_NEAR (first.getSample (0, i), level * minus3dB, 1.0e-3f) << "the default -3 dB from the first sample";

    // From the default -3 dB to 0 dB: the next block ramps linearly toward a factor of 1.
    setParameter (host.processor, "Gain", 0.0f);
    const auto& ramp = host.renderBlock();
    for (int i : {0, n / 2, n - 1})
        EXPECT_NEAR (ramp.getSample (i % 2, i), level * (minus3dB + (1.0f - minus3dB) * (float) (i + 1) / 512.0f), 1.0e-4f) << i;

    const auto& after = host.renderBlock();
    // With the ramp over, every sample is the bare level at 0 dB.
    for (int i : {0, n / 2, n - 1})
        EXPECT_NEAR (after.getSample (0, i), level, 1.0e-3f);
}

TEST (AudioCallback, TheFirstBlockAfterPrepareSoundsAsItWouldLongAfter)
{
    // Every stage active: from the first sample after prepare the chain must run its real settings, as
    // it does once every start-up fade and ramp would long have ended.
    const auto sample = writeSineWav (uniqueTempFile ("tessivo-first", ".wav"), 55.0, 0.8f, 2.0);
    const std::pair<const char*, float> settings[] = {{"Bands", 3},        {"Multiplier", 60},  {"Multiplier2", 60},  {"Multiplier3", 60},
                                                      {"Saturation", 50},  {"MudEQ", 50},       {"Widener", 60},      {"Gain", -6},
                                                      {"Band 1 Mode", 1},  {"Band 1 Gain", 6},  {"Band 1 Freq", 60},  {"Band 4 Mode", 1},
                                                      {"Band 4 Gain", -6}, {"Band 2 Gain2", 9}, {"Band 2 Freq2", 300}};

    // Same settings and sample in each run; only the number of silent blocks before the note
    // differs, so any start-up fade or smoothing would make the outputs differ.
    const auto render = [&] (int silentBlocksFirst)
    {
        PreparedProcessor host;
        for (auto [id, value] : settings)
            setParameter (host.processor, id, value);
        host.reprepare();
        host.processor.sampler.loadCustomInst (sample, 0);
        host.renderBlocks (silentBlocksFirst);
        return host.renderBlocks (6, {juce::MidiMessage::noteOn (1, 36, 1.0f)});
    };

    // 0 against 40 blocks of silence: the note must match to 1e-6, and be loud enough (above 0.05)
    // for the match to mean something.
    const auto atOnce = render (0);
    const auto later = render (40);
    float largest = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < atOnce.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (atOnce.getSample (channel, i) - later.getSample (channel, i)));
    EXPECT_GT (atOnce.getMagnitude (0, atOnce.getNumSamples()), 0.05f);
    EXPECT_LT (largest, 1.0e-6f);
    sample.deleteFile();
}

TEST_F (ConstantToneFixture, MinimumGainScalesByOneThousandth)
{
    setParameter (host.processor, "Effects On", 0.0f);
    // -60 dB is 10^(-60/20) = 0.001; the two blocks before the read cover any ramp toward it.
    setParameter (host.processor, "Gain", -60.0f);
    host.renderBlocks (2, {noteOn});
    const auto& settled = host.renderBlock();
    EXPECT_NEAR (settled.getSample (0, 10), level * 0.001f, 1.0e-5f);
}

TEST_F (ConstantToneFixture, AnyChangeOfEffectsOnCrossfadesLinearlyOver512SamplesInBothDirections)
{
    // The default distortion bends the level, so the effected and the dry level differ.
    host.renderBlocks (4, {noteOn});
    // Read after four blocks, once the note and every ramp have settled: the steady effected
    // level.
    const float wet = host.renderBlock().getSample (0, 0);

    setParameter (host.processor, "Effects On", 0.0f);
    // This block holds the 512-sample crossfade to dry; the next one is steady.
    host.renderBlock();
    const float dry = host.renderBlock().getSample (0, 0);
    // The fade checks below only mean something if the two levels clearly differ.
    ASSERT_GT (std::abs (wet - dry), 0.05f);

    // Only the parameter changes, as with host automation or a restored state: the audio side fades.
    struct Direction
    {
        float effectsOn;
        float from, to;
    };
    // Dry to wet, then back again: each way must move linearly, (i + 1)/512 of the way by sample
    // i, reaching the target at sample 511.
    for (auto d : {Direction{1.0f, dry, wet}, Direction{0.0f, wet, dry}})
    {
        setParameter (host.processor, "Effects On", d.effectsOn);
        const auto& fade = host.renderBlock();
        const int n = 512;
        for (int i : {0, n / 4, n / 2, n - 1})
            EXPECT_NEAR (fade.getSample (1, i), d.from + (d.to - d.from) * (float) (i + 1) / (float) n, 2.0e-3f) << i;
        // The block after the fade sits at the target level.
        EXPECT_NEAR (host.renderBlock().getSample (0, 0), d.to, 2.0e-3f);
    }
}

TEST (AudioCallback, SwitchFadesTakeTheSameSamplesAtEveryHostBlockSize)
{
    // Effects off and the output gain up by 3 dB at one moment: at any block size the level moves in
    // small steps, and the result is the same as with 512-sample blocks.
    const auto sample = writeConstantWav (uniqueTempFile ("tessivo-fade", ".wav"), 0.5f);
    // 4096 is a multiple of every block size tried (1, 8, 64, 512, 2048), so the change lands on a
    // block boundary at the same sample in each run.
    constexpr int changeAt = 4096, length = 8192;

    const auto render = [&] (int blockSize)
    {
        PreparedProcessor host (48000.0, blockSize);
        host.processor.sampler.loadCustomInst (sample, 0);
        setParameter (host.processor, "Velocity", 0.0f);
        juce::AudioBuffer<float> out (2, length);
        // Renders block by block into one 8192-sample buffer; the note goes in the first block
        // only.
        for (int start = 0; start < length; start += blockSize)
        {
            if (start == changeAt)
            {
                setParameter (host.processor, "Effects On", 0.0f);
                setParameter (host.processor, "Gain", 0.0f);
            }
            const auto& block =
                host.renderBlock (start == 0 ? std::initializer_list<juce::MidiMessage>{juce::MidiMessage::noteOn (1, 48, 1.0f)}
                                             : std::initializer_list<juce::MidiMessage>{});
            for (int channel = 0; channel < 2; ++channel)
                out.copyFrom (channel, start, block, channel, 0, blockSize);
        }
        return out;
    };

    const auto reference = render (512);
    // The level just before the change and at the end, where the 3 dB gain rise and the switch to
    // dry have both settled.
    const float before = reference.getSample (0, changeAt - 1), after = reference.getSample (0, length - 1);
    ASSERT_GT (std::abs (after - before), 0.05f);

    for (int blockSize : {1, 8, 64, 2048})
    {
        SCOPED_TRACE (blockSize);
        const auto out = render (blockSize);
        float largestStep = 0.0f, largestDifference = 0.0f;
        for (int i = changeAt; i < length; ++i)
        {
            largestStep = juce::jmax (largestStep, std::abs (out.getSample (0, i) - out.getSample (0, i - 1)));
            largestDifference = juce::jmax (largestDifference, std::abs (out.getSample (0, i) - reference.getSample (0, i)));
        }
        // A 512-sample linear move steps |after - before| / 512 per sample; twice that leaves room
        // for the two ramps overlapping while still catching any jump.
        EXPECT_LT (largestStep, 2.0f * std::abs (after - before) / 512.0f);
        // The same samples as the 512-block reference to 1e-4, whatever the host block size.
        EXPECT_LT (largestDifference, 1.0e-4f);
    }
    sample.deleteFile();
}

TEST_F (ConstantToneFixture, SettingsBusySkipsDistortionAndSaturationOnly)
{
    // Full saturation, so the shaped and unshaped levels differ by more than 0.1.
    setParameter (host.processor, "Saturation", 100.0f);
    host.renderBlocks (4, {noteOn});
    const float shaped = host.renderBlock().getSample (0, 0);

    host.processor.getEffectsChain().setSettingsBusy (true);
    const float unshaped = host.renderBlock().getSample (0, 0);
    host.processor.getEffectsChain().setSettingsBusy (false);

    EXPECT_NEAR (unshaped, level * minus3dB, 1.0e-3f) << "neither the distortion nor the saturation ran";
    EXPECT_GT (shaped, unshaped + 0.1f);
}

TEST_F (ConstantToneFixture, TransportStopReleasesQuicklyAndRestoresTheEnvelope)
{
    FakePlayHead playHead;
    host.processor.setPlayHead (&playHead);
    setParameter (host.processor, "Effects On", 0.0f);
    host.renderBlocks (3, {noteOn});
    ASSERT_GT (host.renderBlock().getSample (0, 0), 0.3f);

    playHead.playing = false;
    host.renderBlock(); // sees the stop at its end
    EXPECT_TRUE (host.processor.isReleasingAfterStop());
    // While releasing after the stop, the user's release is replaced by 0.01 s.
    EXPECT_FLOAT_EQ (host.processor.sampler.adsrParameters.release, 0.01f);

    const auto& released = host.renderBlock(); // 0.01 s is 480 samples at 48 kHz
    // By the last sample of this block the 480-sample release has ended.
    EXPECT_LT (std::abs (released.getSample (0, host.blockSize - 1)), 1.0e-4f);

    host.renderBlock(); // 1024 samples after the stop: the user's envelope is back
    EXPECT_FALSE (host.processor.isReleasingAfterStop());
    // The user's 2 s release is back once the stop handling ends.
    EXPECT_FLOAT_EQ (host.processor.sampler.adsrParameters.release, 2.0f);

    // The next note releases with the user's 2 s release again.
    host.renderBlocks (3, {noteOn});
    host.renderBlock ({juce::MidiMessage::noteOff (1, 48)});
    // The note-off block, then nine more and one read: about ten blocks on, a 2 s release still
    // leaves more than 0.1, which 0.01 s could not.
    host.renderBlocks (9);
    EXPECT_GT (std::abs (host.renderBlock().getSample (0, 0)), 0.1f);
}

TEST_F (ConstantToneFixture, TheRestoreAfterATransportStopEndsOnlyWhatSoundedAtTheStop)
{
    FakePlayHead playHead;
    host.processor.setPlayHead (&playHead);
    setParameter (host.processor, "Effects On", 0.0f);
    // A short user release, so a voice wrongly ended by the restore would fall silent within the
    // six blocks that follow.
    setParameter (host.processor, "Release", 0.05f);
    host.renderBlocks (3, {noteOn});

    playHead.playing = false;
    host.renderBlock(); // a one-block stop
    playHead.playing = true;
    host.renderBlock ({noteOn}); // played right after the transport resumed

    const auto after = host.renderBlocks (6); // the restore falls in here, 700 samples after the stop
    EXPECT_FALSE (host.processor.isReleasingAfterStop());
    EXPECT_NEAR (after.getSample (0, after.getNumSamples() - 1), level * minus3dB, 1.0e-3f) << "the new note still sounds";
}

TEST_F (ConstantToneFixture, APlayHeadThatGivesNoAnswerLeavesTheTransportStateAlone)
{
    FakePlayHead playHead;
    host.processor.setPlayHead (&playHead);
    // One answered block records the transport as playing.
    host.renderBlock();
    EXPECT_TRUE (host.processor.transportWasPlaying());
    // With no answer the stopped flag must not be read: the last known state stays and no stop
    // release begins.
    playHead.answers = false;
    playHead.playing = false;
    host.renderBlock();
    EXPECT_TRUE (host.processor.transportWasPlaying());
    EXPECT_FALSE (host.processor.isReleasingAfterStop());
}

TEST (AudioCallback, EachSoundParameterReachesTheEngineAtTheNextBlockAndViewStateStartsNoUpdate)
{
    // Read by every block directly, or not by the engine at all: none of these runs the settings update.
    const juce::StringArray notThroughTheUpdate{"Current Group", "EQ View",    "ID Num", "Current Instrument",
                                                "Sample Note",   "Effects On", "Gain"};

    // Each listed parameter is read by blocks directly or not by the engine at all; every other
    // one must start the settings update.
    PreparedProcessor host;
    auto& processor = host.processor;
    host.renderBlock();

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // Every parameter is taken to be ranged; the ID in the trace names the failing one.
        const auto id = ranged->getParameterID();
        SCOPED_TRACE (id);
        // Moves each value to the other side of 0.5, so it always differs from what it was.
        ranged->setValueNotifyingHost (ranged->getValue() < 0.5f ? 0.75f : 0.25f);

        // No message loop runs: the audio thread's own look at the values is the one path.
        processor.getEffectsChain().widener.setWidthPercent (-1.0f); // only the settings update writes it back
        host.renderBlock();
        // -1 survives the block only if the settings update did not run; any run rewrites the
        // width from the Widener parameter.
        const bool updated = processor.getEffectsChain().widener.getWidthPercent() != -1.0f;
        EXPECT_EQ (updated, ! notThroughTheUpdate.contains (id));
        if (updated)
        {
            EXPECT_EQ (processor.getEffectsChain().widener.getWidthPercent(),
                       processor.parameters.getRawParameterValue ("Widener")->load());
        }

        // The tree's write-back later on starts nothing either.
        runMessageLoop (150);
        // Marked again: if the tree's write-back started an update, the next block would overwrite
        // the mark.
        processor.getEffectsChain().widener.setWidthPercent (-1.0f);
        host.renderBlock();
        EXPECT_EQ (processor.getEffectsChain().widener.getWidthPercent(), -1.0f);
    }
}

TEST (AudioCallback, AutomationTakesEffectInTheBlockItWasSetForWithoutTheMessageThread)
{
    // No message loop runs here at all: the parameter tree's timer never writes its state.
    PreparedProcessor host;
    auto& p = host.processor;
    host.renderBlock();

    struct Case
    {
        const char* id;
        float value;
        std::function<float()> applied;
    };
    // Each case pairs a parameter with a read of the engine state it drives, e.g. Widener 60 must
    // show a width of 60% after one block.
    const Case cases[] = {
        {"Widener", 60.0f, [&] { return p.getEffectsChain().widener.getWidthPercent(); }},
        {"Bands", 3.0f, [&] { return (float) p.getEffectsChain().distortion.getBandCount(); }},
        {"Transpose", -5.0f, [&] { return (float) p.sampler.synth.transpose; }},
        {"Band 2 Gain2", 7.5f, [&] { return p.getEffectsChain().postEQ.getBands()[1].gainDb; }},
        {"Attack", 0.25f, [&] { return p.sampler.appliedAttack; }},
        {"MudEQ", 80.0f, [&] { return p.getEffectsChain().mudEQ.getCutPercent(); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        setParameter (p, c.id, c.value); // as a host's automation does: nothing but the parameter changes
        host.renderBlock();
        EXPECT_NEAR (c.applied(), c.value, 1.0e-3f);
    }
}

TEST (AudioCallback, OnceEverythingHasDecayedBlocksAreSkippedWithoutChangingWhatComesNext)
{
    const auto sample = writeSineWav (uniqueTempFile ("tessivo-short", ".wav"), 55.0, 0.8f, 0.3);
    // Settings that give the chain state of its own, so the next note would differ if skipping
    // changed what the chain carries forward.
    const std::pair<const char*, float> settings[] = {{"Widener", 60},    {"MudEQ", 50},      {"Saturation", 50}, {"Bands", 3},
                                                      {"Band 2 Mode", 1}, {"Band 2 Gain", 6}, {"Band 2 Q", 4}};
    // 300 silent blocks after the note-off, a parameter change at block 150, and 8 blocks for the
    // next note.
    constexpr int silentBlocks = 300, changeAt = 150, afterBlocks = 8;

    struct Run
    {
        juce::AudioBuffer<float> after;
        int skippedBlocks = 0;
        bool skippedBlocksWereZero = true;
        float gainAfterChange = 0.0f;
    };
    const auto render = [&] (bool skip)
    {
        PreparedProcessor host;
        for (auto [id, value] : settings)
            setParameter (host.processor, id, value);
        host.reprepare();
        // The same run with and without skipping; everything else is equal.
        host.processor.skipSilentBlocks = skip;
        host.processor.sampler.loadCustomInst (sample, 0);
        host.renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
        host.renderBlock ({juce::MidiMessage::noteOff (1, 48)});

        Run run;
        StageRecorder recorder;
        host.processor.getEffectsChain().setChainObserver (&recorder);
        for (int block = 0; block < silentBlocks; ++block)
        {
            if (block == changeAt)
                setParameter (host.processor, "Band 2 Gain", -6.0f); // reaches the engine during the silence
            recorder.stages.clear();
            const auto& out = host.renderBlock();
            // An empty stage list means the chain did not run, which is how a skipped block is
            // counted; its output must be exact zeros.
            if (recorder.stages.empty())
            {
                ++run.skippedBlocks;
                run.skippedBlocksWereZero = run.skippedBlocksWereZero && out.getMagnitude (0, host.blockSize) == 0.0f;
            }
        }
        // Band 2 Gain lands in the pre-EQ's second band (index 1), even though it changed while
        // blocks were being skipped.
        run.gainAfterChange = host.processor.getEffectsChain().preEQ.getBands()[1].gainDb;
        host.processor.getEffectsChain().setChainObserver (nullptr);
        run.after = host.renderBlocks (afterBlocks, {juce::MidiMessage::noteOn (1, 50, 0.8f)});
        return run;
    };

    const auto skipping = render (true);
    const auto full = render (false);
    // More than half of the 300 silent blocks must be skipped, and none when skipping is off.
    EXPECT_GT (skipping.skippedBlocks, silentBlocks / 2);
    EXPECT_EQ (full.skippedBlocks, 0);
    EXPECT_TRUE (skipping.skippedBlocksWereZero);
    EXPECT_EQ (skipping.gainAfterChange, -6.0f);

    float largest = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < full.after.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (full.after.getSample (channel, i) - skipping.after.getSample (channel, i)));
    EXPECT_GT (full.after.getMagnitude (0, full.after.getNumSamples()), 0.1f);
    EXPECT_LT (largest, 1.0e-6f) << "the next note is what it would have been, within -120 dBFS";
    sample.deleteFile();
}

TEST (AudioCallback, StaysFiniteAndAudibleAtEveryHostRateAndBlockSizeWithExtremeSettings)
{
    const auto sample = writeSineWav (uniqueTempFile ("tessivo-extreme", ".wav"), 55.0, 0.9f, 2.0, 44100.0);
    // Every setting at or near an end of its range.
    const std::pair<const char*, float> extreme[] = {
        {"Bands", 3},           {"Multiplier", 100},    {"Multiplier2", 100},   {"Multiplier3", 100},     {"Slope", 0.995f},
        {"Slope2", -0.995f},    {"Mode Band 2", 4},     {"Mode Band 3", 2},     {"Low Crossover", 10000}, {"High Crossover", 10000},
        {"Band 1 Freq", 20000}, {"Band 1 Gain", 9},     {"Band 1 Q", 5},        {"Band 2 Mode", 3},       {"Band 2 Freq", 20},
        {"Band 2 Q", 5},        {"Band 3 Mode", 4},     {"Band 3 Freq", 20000}, {"Band 3 Q", 0.1f},       {"Band 4 Mode", 6},
        {"Band 4 Gain", 9},     {"Band 4 Freq", 20000}, {"Band 1 Gain2", -9},   {"Band 1 Freq2", 20},     {"Band 2 Mode2", 5},
        {"Band 2 Gain2", 9},    {"Band 2 Q2", 0.1f},    {"Widener", 100},       {"Saturation", 100},      {"MudEQ", 100},
        {"Gain", 12},           {"Transpose", 12},      {"Cents", 100},         {"Legato", 450}};

    struct Case
    {
        double rate;
        int block;
    };
    // Rates from 22.05 to 192 kHz with odd, tiny and large blocks; the sample itself is at 44.1
    // kHz.
    for (auto c : {Case{22050.0, 512}, Case{44100.0, 1}, Case{48000.0, 333}, Case{96000.0, 4096}, Case{192000.0, 64}})
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, block " + juce::String (c.block));
        PreparedProcessor host (c.rate, c.block);
        for (auto [id, value] : extreme)
            setParameter (host.processor, id, value);
        host.processor.sampler.loadCustomInst (sample, 0);

        // At least half a second of audio: at 48 kHz with 333-sample blocks, 24000 / 333 = 72,
        // plus 1 gives 73 blocks.
        const int blocks = (int) (c.rate * 0.5) / c.block + 1;
        const auto audio = host.renderBlocks (blocks, {juce::MidiMessage::noteOn (1, 40, 1.0f), juce::MidiMessage::noteOn (1, 52, 1.0f)});
        int unusable = 0;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < audio.getNumSamples(); ++i)
            {
                const float x = audio.getSample (channel, i);
                // Counts NaN, infinity and subnormal values (non-zero but below the smallest
                // normal float).
                unusable += (! std::isfinite (x) || (x != 0.0f && std::abs (x) < std::numeric_limits<float>::min())) ? 1 : 0;
            }
        EXPECT_EQ (unusable, 0);
        EXPECT_GT (audio.getRMSLevel (0, 0, audio.getNumSamples()), 1.0e-4f) << "something still comes through";
        // Audible yet below 40 in magnitude, even with +12 dB gain and full drive.
        EXPECT_LT (audio.getMagnitude (0, audio.getNumSamples()), 40.0f);

        juce::AudioBuffer<float> empty (2, 0);
        juce::MidiBuffer midi;
        host.processor.processBlock (empty, midi); // a host may send an empty block
    }
    sample.deleteFile();
}

TEST (AudioCallback, UnitsThatAreNotHeardDoNotKeepSilentBlocksFromBeingSkipped)
{
    // With the effects off the distortion is not processed; a change to it must not keep every later
    // silent block rendering. The same for the saturation while it is bypassed.
    struct Case
    {
        const char* name;
        const char* id;
        float value;
        bool effectsOn, saturationBypassed;
    };
    const Case cases[] = {{"distortion drive, effects off", "Multiplier", 70.0f, false, false},
                          {"band count, effects off", "Bands", 3.0f, false, false},
                          {"saturation, bypassed", "Saturation", 80.0f, true, true}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor host;
        setParameter (host.processor, "Effects On", c.effectsOn ? 1.0f : 0.0f);
        host.reprepare();
        host.processor.getEffectsChain().saturation.setBypassed (c.saturationBypassed);
        host.renderBlocks (20); // silence settles

        // Changed only once the silence has settled, so any rendering from here on comes from this
        // change.
        setParameter (host.processor, c.id, c.value);
        StageRecorder recorder;
        host.processor.getEffectsChain().setChainObserver (&recorder);
        int rendered = 0;
        for (int block = 0; block < 100; ++block)
        {
            recorder.stages.clear();
            host.renderBlock();
            rendered += recorder.stages.empty() ? 0 : 1;
        }
        host.processor.getEffectsChain().setChainObserver (nullptr);
        // A few blocks may render while the change is taken in; a unit counted as active would
        // render all 100.
        EXPECT_LT (rendered, 10);
    }
}
