/*
 * Drives one sampler voice inside a synthesiser through VoiceRig and checks what it renders:
 * B-spline resampling and read speed, pitch wheel and cents, velocity gain, the envelope, the
 * fades that replace hard cuts, glides, and that the steady-run shortcut matches the per-sample
 * path. Most tests play a straight ramp, whose output slope gives the read speed through
 * readSpeed, or a sine or constant whose level and steps can be checked directly. Each test builds
 * a fresh rig, adds a sound, sends notes or controller messages and then renders; cents and
 * similar voice settings take effect at the next note.
 */
#include "SamplerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sampler_test;

namespace
{
// Most tests also record their sounds at this rate, so a note at the root reads one source sample
// per output sample.
constexpr double hostRate = 48000.0;
// MIDI note at which a sound plays at its recorded speed; tests play notes relative to it.
constexpr int root = 48;

/** The centred quintic B-spline from its truncated-power form, independent of the voice's x-form. */
double quinticBSpline (double t)
{
    if (std::abs (t) >= 3.0)
        return 0.0; // outside its support; the power sum would only leave rounding noise there

    // Row six of Pascal's triangle: the kernel is the sum over j of (-1)^j C(6,j) (t+3-j)^5 for
    // positive bases, over 5! = 120. At t = 0 the terms 243 - 192 + 15 give 66/120 = 0.55.
    constexpr double binomial[] = {1, 6, 15, 20, 15, 6, 1};
    double sum = 0.0;
    for (int j = 0; j <= 6; ++j)
    {
        // Adding 3 centres the kernel, whose knots lie at -3 to 3.
        const double u = t + 3.0 - j;
        // Truncated power: only knots to the left of t contribute.
        if (u > 0.0)
            sum += (j % 2 == 0 ? 1.0 : -1.0) * binomial[j] * std::pow (u, 5.0);
    }
    return sum / 120.0;
}

/** A straight line survives B-spline resampling unchanged, so the output's slope is the read speed. */
constexpr float rampSlope = 1.0f / 4096.0f;

// A rising line with a slope of rampSlope per sample, used wherever read speed is measured.
juce::AudioBuffer<float> ramp (int numSamples)
{
    return makeSignal (1, numSamples, [] (int i, int) { return (float) i * rampSlope; });
}

/** Source samples read per output sample, averaged over a window starting at index. */
double readSpeed (const juce::AudioBuffer<float>& out, int index, int window = 480)
{
    // The output rises by rampSlope times the source distance read, so dividing by rampSlope times
    // the window gives source samples per output sample; at twice the speed a 480 window rises by
    // 960 rampSlope and gives 2.
    return (out.getSample (0, index + window) - out.getSample (0, index)) / (rampSlope * (float) window);
}
}

//==============================================================================
TEST (SamplerVoiceResampling, AtItsRootANoteReproducesTheSampleTwoSamplesLater)
{
    VoiceRig rig (hostRate);
    const auto source = sine (50.0, hostRate, 48000);
    rig.add (makeSound (source, hostRate, root));
    rig.synth.noteOn (1, root, 1.0f);

    // Reading starts at source position 2, so output i stands for source i + 2; on a 50 Hz sine
    // the kernel's smoothing stays far below the 1e-4 allowed.
    const auto out = rig.render (4000);
    for (int i = 0; i < 4000; ++i)
    {
        ASSERT_NEAR (out.getSample (0, i), source.getSample (0, i + 2), 1.0e-4) << "sample " << i;
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << "a one-channel sample plays on both sides";
    }
}

TEST (SamplerVoiceResampling, AnImpulseReadAtOtherSpeedsTracesTheQuinticBSpline)
{
    constexpr int impulseAt = 20;
    for (const int semitones : {-12, -7, -5, 5})
    {
        SCOPED_TRACE (semitones);
        VoiceRig rig (hostRate);
        // A single 1.0 at index 20 in silence, so each output sample is the kernel's weight at its
        // distance from the impulse.
        rig.add (makeSound (makeSignal (1, 400, [] (int i, int) { return i == impulseAt ? 1.0f : 0.0f; }), hostRate, root));
        rig.synth.noteOn (1, root + semitones, 1.0f);

        // Read speed for the shift: 0.5 at -12 semitones, about 1.335 at +5.
        const double speed = std::pow (2.0, semitones / 12.0);
        const auto out = rig.render (200);
        // Output i reads source position i·speed + 2, so it equals the kernel at that position
        // minus 20; at -12 semitones sample 36 sits on the impulse and gives 0.55. The 300 bound
        // keeps reads before the 400-sample end, though for these speeds the 200-sample limit
        // stops first.
        for (int i = 0; i < 200 && i * speed < 300.0; ++i)
            ASSERT_NEAR (out.getSample (0, i), quinticBSpline (i * speed + 2.0 - impulseAt), 2.0e-6) << "sample " << i;
    }
}

TEST (SamplerVoiceResampling, ReadSpeedFollowsTheNoteAndTheRatioOfSourceToHostRate)
{
    struct Case
    {
        int semitones;
        double sourceRate, hostRate;
    };
    // Expected speed is the note factor times sourceRate over hostRate: 7 semitones from 44.1 kHz
    // into 96 kHz gives 1.4983 × 0.4594 ≈ 0.688, and 96 kHz into 44.1 kHz reads about 2.18 source
    // samples per output.
    for (const auto& c : {Case{0, 48000.0, 48000.0}, Case{12, 48000.0, 48000.0}, Case{-12, 44100.0, 48000.0}, Case{7, 44100.0, 96000.0},
                          Case{0, 96000.0, 44100.0}})
    {
        SCOPED_TRACE (testing::Message() << c.semitones << " semitones, " << c.sourceRate << " -> " << c.hostRate);
        VoiceRig rig (c.hostRate);
        // 200000 samples leave room for 4000 outputs even at about 2.18 per output.
        rig.add (makeSound (ramp (200000), c.sourceRate, root));
        rig.synth.noteOn (1, root + c.semitones, 1.0f);

        const auto out = rig.render (4000);
        EXPECT_NEAR (readSpeed (out, 1000), std::pow (2.0, c.semitones / 12.0) * c.sourceRate / c.hostRate, 1.0e-3);
    }
}

TEST (SamplerVoiceResampling, ASineSampleSoundsAtTheNotesPitch)
{
    VoiceRig rig (hostRate);
    // A 55 Hz sine recorded at 44.1 kHz with root 33; note 45 is an octave up, so 110 Hz sounds at
    // the 48 kHz host only if the rate ratio is applied too.
    rig.add (makeSound (sine (55.0, 44100.0, 44100 * 2), 44100.0, 33));
    rig.synth.noteOn (1, 45, 1.0f);

    // Half a second; at 2 × 44100 / 48000 = 1.8375 it reads 44100 of the 88200 source samples.
    const auto out = rig.render (24000);
    EXPECT_NEAR (zeroCrossingFrequency (out.getReadPointer (0), 0, 24000, hostRate), 110.0, 0.05);
}

//==============================================================================
TEST (SamplerVoicePitchWheel, WheelPositionScalesTheReadSpeedLinearlyInFactor)
{
    struct Case
    {
        int wheel;
        double factor;
    };
    // The wheel spans two semitones each way: 8192 is the centre and 0 full down, with positions
    // in between scaled linearly in the factor rather than in semitones.
    const double up = std::pow (2.0, 2.0 / 12.0), down = std::pow (2.0, -2.0 / 12.0);
    // At 12288 the linear rule gives 1.06123, while one semitone would be 1.05946; the gap of
    // 0.0018 is far over the 1e-4 tolerance, so this case tells the two apart. 16383 stops one
    // step short of the top.
    for (const auto& c : {Case{8192, 1.0}, Case{0, down}, Case{16383, 8191.0 / 8192.0 * (up - 1.0) + 1.0},
                          Case{12288, 0.5 * (up - 1.0) + 1.0}, Case{4096, 0.5 * (down - 1.0) + 1.0}})
    {
        SCOPED_TRACE (c.wheel);
        VoiceRig rig (hostRate);
        rig.add (makeSound (ramp (100000), hostRate, root));

        // The wheel moves while no note sounds, so the note must take the position at its start.
        juce::MidiBuffer wheel;
        wheel.addEvent (juce::MidiMessage::pitchWheel (1, c.wheel), 0);
        juce::AudioBuffer<float> scratch (2, 16);
        // Rendering one short block makes the synthesiser take in the wheel message before the
        // note starts.
        rig.synth.renderNextBlock (scratch, wheel, 0, 16);

        rig.synth.noteOn (1, root, 1.0f);
        const auto out = rig.render (3000);
        EXPECT_NEAR (readSpeed (out, 1000), c.factor, 1.0e-4);
    }
}

TEST (SamplerVoicePitchWheel, AWheelMoveBendsTheSoundingNoteFromTheNextBlock)
{
    VoiceRig rig (hostRate);
    rig.add (makeSound (ramp (100000), hostRate, root));
    rig.synth.noteOn (1, root, 1.0f);
    // Plays past the note's start so the wheel message reaches a sounding note.
    rig.render (1024);

    juce::MidiBuffer wheel;
    wheel.addEvent (juce::MidiMessage::pitchWheel (1, 0), 0);
    juce::AudioBuffer<float> scratch (2, 256);
    scratch.clear();
    // The wheel message sits in this block; the measurement is taken in the blocks rendered after
    // it.
    rig.synth.renderNextBlock (scratch, wheel, 0, 256);

    const auto out = rig.render (2000);
    EXPECT_NEAR (readSpeed (out, 100), std::pow (2.0, -2.0 / 12.0), 1.0e-4);
}

TEST (SamplerVoiceTuning, CentsShiftTheNextNote)
{
    VoiceRig rig (hostRate);
    rig.add (makeSound (ramp (100000), hostRate, root));
    // +100 cents is one semitone, set before noteOn so the note takes it at its start.
    rig.voice->cents = 100;
    rig.synth.noteOn (1, root, 1.0f);
    auto out = rig.render (2000);
    EXPECT_NEAR (readSpeed (out, 500), std::pow (2.0, 1.0 / 12.0), 1.0e-4);

    // Changed while the note sounds; the speed must stay at +1 semitone.
    rig.voice->cents = -50;
    out = rig.render (2000);
    EXPECT_NEAR (readSpeed (out, 500), std::pow (2.0, 1.0 / 12.0), 1.0e-4) << "a sounding note keeps its tuning";
}

//==============================================================================
TEST (SamplerVoiceGain, VelocitySensitivityBlendsBetweenFullLevelAndVelocity)
{
    struct Case
    {
        int sensitivity;
        float velocity, gain;
    };
    // The cases fit gain = 1 − sensitivity/100 × (1 − velocity): 50% at 0.5 gives 0.75, 20% at
    // velocity 0 gives 0.8, and 0% ignores velocity.
    for (const auto& c : {Case{50, 0.5f, 0.75f}, Case{0, 0.1f, 1.0f}, Case{0, 1.0f, 1.0f}, Case{100, 0.25f, 0.25f}, Case{100, 1.0f, 1.0f},
                          Case{20, 0.0f, 0.8f}})
    {
        SCOPED_TRACE (testing::Message() << c.sensitivity << "% at velocity " << c.velocity);
        VoiceRig rig (hostRate);
        // A constant 0.5 source makes sample 100 read 0.5 times the gain on both channels.
        rig.add (makeSound (constant (0.5f, 48000), hostRate, root));
        rig.voice->velocitySensitivity = c.sensitivity;
        rig.synth.noteOn (1, root, c.velocity);

        const auto out = rig.render (512);
        EXPECT_NEAR (out.getSample (0, 100), 0.5f * c.gain, 1.0e-6);
        EXPECT_NEAR (out.getSample (1, 100), 0.5f * c.gain, 1.0e-6);
    }
}

//==============================================================================
TEST (SamplerVoiceEnvelope, TimesCountInSamplesOfTheSourceRateNotTheHostRate)
{
    constexpr double sourceRate = 44100.0;
    VoiceRig rig (hostRate);
    // Attack 0.1 s, no decay, full sustain and no release, on a source recorded at 44.1 kHz.
    rig.add (makeSound (constant (0.5f, 88200), sourceRate, root, {0.1f, 0.0f, 1.0f, 0.0f}));
    rig.synth.noteOn (1, root, 1.0f);

    // 0.1 s of attack is 4410 steps: the level is full after 4410 host samples, before 0.1 s at 48 kHz.
    const auto out = rig.render (6000);
    // About half of the 4410 steps have passed, so the level is near 0.5 and the output 0.25;
    // counting 4800 host-rate steps would give about 0.23 and fail.
    EXPECT_NEAR (out.getSample (0, 2204), 0.25f, 1.0e-3);
    // A few steps short of full, so still under the plain 0.5.
    EXPECT_LT (out.getSample (0, 4400), 0.4995f);
    // Past 4410 steps the level is exactly 1 and the sample comes through unscaled.
    EXPECT_EQ (out.getSample (0, 4412), 0.5f);
}

TEST (SamplerVoiceEnvelope, AStopRightAfterTheStartWaits5msAtEveryRateAndBlockSize)
{
    struct Case
    {
        double rate;
        int block;
    };
    for (const auto& c : {Case{48000.0, 512}, Case{48000.0, 64}, Case{44100.0, 1}, Case{96000.0, 333}, Case{192000.0, 2048}})
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, block " + juce::String (c.block));
        VoiceRig rig (c.rate);
        // No attack or decay, full sustain and a 0.05 s release, on one second of constant 0.5.
        rig.add (makeSound (constant (0.5f, (int) c.rate), c.rate, root, {0.0f, 0.0f, 1.0f, 0.05f}));
        rig.synth.noteOn (1, root, 1.0f);
        // The stop arrives before any rendering, so the voice holds the note for
        // minimumNoteSeconds before its release begins.
        rig.synth.noteOff (1, root, 1.0f, true);

        const auto out = rig.render ((int) (c.rate * 0.02), c.block);
        int releaseStart = 0;
        // Counts held samples until the first one that has dropped below the held 0.5.
        while (releaseStart < out.getNumSamples() && out.getSample (0, releaseStart) > 0.4999f)
            ++releaseStart;
        // Allows about a sample and a half, for block sizes from single samples up to blocks
        // longer than the wait.
        EXPECT_NEAR (releaseStart / c.rate, SamplerVoice::minimumNoteSeconds, 1.5 / c.rate);
    }
}

TEST (SamplerVoiceEnvelope, AReleaseDuringAFastDecayWaitsForTheSustainLevel)
{
    constexpr double rate = 48000.0;
    VoiceRig rig (rate);
    // Decay: 0.5 over 0.1 s falls faster than a 1 s release would from 1.0.
    rig.add (makeSound (constant (1.0f, 96000), rate, root, {0.0f, 0.1f, 0.5f, 1.0f}));
    rig.synth.noteOn (1, root, 1.0f);
    rig.render (1024); // two blocks, so the stop is not deferred
    rig.synth.noteOff (1, root, 1.0f, true);

    const auto out = rig.render (8000);
    // At 48 kHz the decay falls 0.5/4800 ≈ 1.04e-4 per sample, while the 1 s release from the 0.5
    // sustain falls 0.5/48000 ≈ 1.04e-5, since the release step scales with the level it starts
    // from.
    const double decayStep = 0.5 / (0.1 * rate), releaseStep = 0.5 / (1.0 * rate);
    // The decay reaches sustain about 4800 samples into the note, which is about 3776 into this
    // output after the 1024 rendered before the stop.
    const int sustainReached = (int) std::ceil (0.5 / decayStep) - 1024;
    EXPECT_NEAR (out.getSample (0, 100) - out.getSample (0, 101), decayStep, 1.0e-6) << "the decay runs on";
    // 500 samples past that point, well inside the release.
    EXPECT_NEAR (out.getSample (0, sustainReached + 500) - out.getSample (0, sustainReached + 501), releaseStep, 1.0e-6)
        << "then the release falls from the sustain level";
    EXPECT_LT (out.getSample (0, sustainReached + 500), 0.5f);
}

TEST (SamplerVoiceEnvelope, AReleaseDuringASlowDecayStartsAtOnceFromTheCurrentLevel)
{
    constexpr double rate = 48000.0;
    VoiceRig rig (rate);
    rig.add (makeSound (constant (1.0f, 96000), rate, root, {0.0f, 2.0f, 0.5f, 0.1f}));
    rig.synth.noteOn (1, root, 1.0f);
    // After 1024 samples of a 2 s decay by 0.5, the level is about 0.9947.
    rig.render (1024);
    const float levelAtStop = rig.voice->getEnvelopeLevel();
    rig.synth.noteOff (1, root, 1.0f, true);

    const auto out = rig.render (6000);
    // The release takes the level it starts from to zero over 0.1 s, 4800 samples, in equal steps
    // on a constant 1.0 source.
    EXPECT_NEAR (out.getSample (0, 0) - out.getSample (0, 1), levelAtStop / (0.1 * rate), 1.0e-6);
    // 4900 lies past those 4800 samples.
    EXPECT_EQ (out.getSample (0, 4900), 0.0f) << "the release takes its 0.1 s from any level";
    EXPECT_FALSE (rig.voice->isVoiceActive()) << "the voice lets go of its sound once the release has ended";
}

//==============================================================================
TEST (SamplerVoiceFades, ATakeoverMixesA4msTailOfTheOldNoteInsteadOfCuttingIt)
{
    constexpr double rate = 48000.0;
    constexpr int aRoot = 33, takeoverAt = 1091; // the 55 Hz note is at a crest here
    const auto sample = makeSound (sine (55.0, rate, 96000), rate, aRoot);

    VoiceRig rig (rate);
    rig.add (sample);
    rig.synth.noteOn (1, aRoot, 1.0f);
    const auto before = rig.render (takeoverAt); // several calls, so the takeover is not deferred
    ASSERT_GT (std::abs (before.getSample (0, takeoverAt - 1)), 0.99f);
    rig.synth.noteOn (1, aRoot + 7, 1.0f);
    const auto after = rig.render (2000);

    VoiceRig fresh (rate);
    fresh.add (sample);
    fresh.synth.noteOn (1, aRoot + 7, 1.0f);
    const auto newNoteAlone = fresh.render (2000);

    // The tail lasts rate over tailDivisor samples, 4 ms in the test's name; from there on the
    // takeover must match a fresh note exactly.
    const int tail = (int) (rate / SamplerVoice::tailDivisor);
    // The jump across the takeover itself, from the last sample before it to the first after.
    const float step = std::abs (after.getSample (0, 0) - before.getSample (0, takeoverAt - 1));
    EXPECT_LT (juce::jmax (step, maxStep (after.getReadPointer (0), 0, 2000)), 0.03f) << "a hard cut would step by about 1";
    // Ten samples in, the old note near its crest still adds close to 1 on top of the new note.
    EXPECT_GT (std::abs (after.getSample (0, 10) - newNoteAlone.getSample (0, 10)), 0.9f) << "the old note still sounds";
    for (int i = tail; i < 2000; ++i)
        ASSERT_EQ (after.getSample (0, i), newNoteAlone.getSample (0, i)) << "only 4 ms of tail, sample " << i;
}

TEST (SamplerVoiceFades, ARolledChordOfThreeNotesWithin4msNeverClicks)
{
    // Each takeover renders a 4 ms tail of the note it replaces; the third one comes while the first
    // tail is still playing, whose rest must be mixed in, not dropped.
    constexpr double rate = 48000.0;
    constexpr int aRoot = 33;
    for (int block : {128, 64, 16})
    {
        SCOPED_TRACE (block);
        VoiceRig rig (rate);
        rig.add (makeSound (sine (55.0, rate, 96000), rate, aRoot));
        rig.synth.noteOn (1, aRoot + 3, 1.0f);
        const auto first = rig.render (1112, block); // the 65 Hz note is near a crest
        rig.synth.noteOn (1, aRoot + 2, 1.0f);
        // The second note lasts one block, 128 samples at most, so the third takeover lands while
        // the first tail of 192 samples at 48 kHz still runs.
        const auto second = rig.render (block, block);
        rig.synth.noteOn (1, aRoot, 1.0f);
        const auto third = rig.render (2000, block);

        // The largest per-sample change of a unit sine at the highest of the three notes, 55 ×
        // 2^(3/12) ≈ 65.4 Hz, is 2π × 65.4 / 48000 ≈ 0.0086; three times that is the limit.
        const float steadyStep = (float) (twoPi * 55.0 * std::pow (2.0, 3.0 / 12.0) / rate);
        float largest = juce::jmax (maxStep (first.getReadPointer (0), 0, first.getNumSamples()),
                                    maxStep (second.getReadPointer (0), 0, second.getNumSamples()),
                                    maxStep (third.getReadPointer (0), 0, third.getNumSamples()));
        // Adds the steps across the joins between the three renders.
        largest = juce::jmax (largest, std::abs (second.getSample (0, 0) - first.getSample (0, first.getNumSamples() - 1)),
                              std::abs (third.getSample (0, 0) - second.getSample (0, second.getNumSamples() - 1)));
        EXPECT_LT (largest, 3.0f * steadyStep);
    }
}

TEST (SamplerVoiceFades, AHardStopWithNoNoteAfterItFadesAndLeavesNoTailForLaterNotes)
{
    constexpr double rate = 48000.0;
    constexpr int aRoot = 33;
    struct Case
    {
        const char* name;
        std::function<void (Synthesiser&)> stop;
        double rateAfter;
    };
    // allNotesOff without a tail-off, and a change of playback rate, both stop the note with no
    // following note.
    const Case cases[] = {
        {"hard stop", [] (Synthesiser& synth) { synth.allNotesOff (0, false); }, rate},
        {"rate change", [] (Synthesiser& synth) { synth.setCurrentPlaybackSampleRate (96000.0); }, 96000.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VoiceRig rig (rate);
        const auto sample = makeSound (sine (55.0, rate, 96000), rate, aRoot, {0.5f, 0.0f, 1.0f, 0.0f});
        rig.add (sample);
        rig.synth.noteOn (1, aRoot, 1.0f);
        const auto before = rig.render (30000); // past the 0.5 s attack, at a crest of the 55 Hz sine
        c.stop (rig.synth);
        const auto after = rig.render (2000);

        // Only at the unchanged rate is the step compared with the sine's steady step, 2π × 55 /
        // 48000 ≈ 0.0072.
        if (c.rateAfter == rate)
        {
            const float steadyStep = (float) (twoPi * 55.0 / rate);
            const float cut = std::abs (after.getSample (0, 0) - before.getSample (0, before.getNumSamples() - 1));
            EXPECT_LT (juce::jmax (cut, maxStep (after.getReadPointer (0), 0, 2000)), 1.5f * steadyStep)
                << "the note fades instead of stopping";
        }
        // Samples 1000 to 2000 after the stop hold nothing of the old note.
        EXPECT_EQ (after.getMagnitude (0, 1000, 1000), 0.0f) << "and then it is silent";

        rig.synth.noteOn (1, aRoot, 1.0f);
        // 4 ms at the new rate; a 0.5 s attack reaches under 1% level in that time, so anything
        // above 0.02 would be left over from the stopped note.
        const auto next = rig.render ((int) (c.rateAfter * 0.004));
        EXPECT_LT (next.getMagnitude (0, 0, next.getNumSamples()), 0.02f) << "the slow attack starts from silence";
    }
}

TEST (SamplerVoiceFades, TheSampleEndFadesOutAndFreesTheVoice)
{
    constexpr double rate = 48000.0;
    constexpr int length = 24000;
    // 27.25 cycles: the sample itself stops at a crest, which would click without the fade.
    VoiceRig rig (rate);
    rig.add (makeSound (sine (54.5, rate, length), rate, root));
    rig.synth.noteOn (1, root, 1.0f);

    const auto out = rig.render (length + 1000);
    // The end fade lasts rate over tailDivisor samples.
    const int fade = (int) (rate / SamplerVoice::tailDivisor);
    // The sine's own largest step is 2π × 54.5 / 48000 ≈ 0.0071, so 0.01 leaves room for a smooth
    // fade but not for a jump from a crest to zero.
    EXPECT_LT (maxStep (out.getReadPointer (0), 0, length + 1000), 0.01f);
    // Up to two fade lengths before the end the sine still reaches its full crest.
    EXPECT_GT (peak (out.getReadPointer (0), length - 2000, length - 2 * fade), 0.95f) << "full level before the fade";
    // From 8 samples before the end the output is all but silent.
    EXPECT_LT (peak (out.getReadPointer (0), length - 8, length + 1000), 1.0e-3f);
    EXPECT_FALSE (rig.voice->isVoiceActive());
    EXPECT_FALSE (rig.voice->noteActive.load());
}

TEST (SamplerVoiceFades, AQuickFadeSilencesTheNoteIn1000SamplesAndFreesTheVoice)
{
    VoiceRig rig (hostRate);
    rig.add (makeSound (constant (0.5f, 96000), hostRate, root));
    rig.synth.noteOn (1, root, 1.0f);
    rig.render (512);

    // Raised directly on the voice; the next rendering fades the note linearly over 1000 samples.
    rig.voice->quickFadeActive = true;
    const auto out = rig.render (1200);
    // Halfway through the fade the 0.5 level is halved.
    EXPECT_NEAR (out.getSample (0, 500), 0.25f, 1.0e-3f);
    EXPECT_EQ (out.getSample (0, 1000), 0.0f);
    EXPECT_FALSE (rig.voice->noteActive.load());
    EXPECT_FALSE (rig.voice->isVoiceActive());
}

TEST (SamplerVoiceFades, SamplesTooShortForTheInterpolatorEndWithoutReadingPastTheirData)
{
    for (int length = 1; length <= 12; ++length)
    {
        SCOPED_TRACE (length);
        VoiceRig rig (hostRate);
        // Sounds of 1 to 12 samples of constant 0.5.
        rig.add (makeSound (constant (0.5f, length), hostRate, root));
        rig.synth.noteOn (1, root, 1.0f);
        rig.synth.noteOff (1, root, 1.0f, true); // deferred: the end comes first

        const auto out = rig.render (256);
        // Reading past the data would show as values beyond the constant 0.5.
        EXPECT_LE (peak (out.getReadPointer (0), 0, 256), 0.5f);
        EXPECT_FALSE (rig.voice->isVoiceActive());
        EXPECT_FALSE (rig.voice->noteActive.load());

        // A freed voice takes the next note at once.
        rig.synth.clearSounds();
        rig.add (makeSound (constant (0.5f, 4800), hostRate, root));
        rig.synth.noteOn (1, root, 1.0f);
        EXPECT_TRUE (rig.voice->noteActive.load());
    }
}

//==============================================================================
TEST (SamplerVoiceGlide, A100msGlideAt48kHzTakes4800SamplesLinearInPitchFactor)
{
    VoiceRig rig (hostRate);
    rig.add (makeSound (ramp (200000), hostRate, root));
    // monoLegato lets the second key glide the sounding voice; 100 ms at 48 kHz is 4800 samples.
    rig.synth.monoLegato = true;
    rig.voice->glideTime = 100.0;

    rig.synth.noteOn (1, root, 1.0f);
    rig.render (512);
    rig.synth.noteOn (1, root + 12, 1.0f); // legato: the sounding voice glides an octave up
    const auto out = rig.render (8000);

    // Windows of 48 are centred on 2400 and 1200, so their mean speed is the factor there: 1 +
    // 2400/4800 = 1.5 and 1 + 1200/4800 = 1.25.
    EXPECT_NEAR (readSpeed (out, 2400 - 24, 48), 1.5, 2.0e-3) << "half way in factor at half the time";
    EXPECT_NEAR (readSpeed (out, 1200 - 24, 48), 1.25, 2.0e-3);
    // Still under 2 near the end: 1 + 4700/4800 ≈ 1.979.
    EXPECT_LT (readSpeed (out, 4700 - 24, 48), 1.99);
    EXPECT_NEAR (readSpeed (out, 4800, 480), 2.0, 1.0e-3) << "the ramp stops at its target after 4800 samples";
    EXPECT_NEAR (readSpeed (out, 7000, 480), 2.0, 1.0e-3);
}

TEST (SamplerVoiceGlide, GlideTargetsAreMeasuredFromTheNoteThatStartedTheVoice)
{
    VoiceRig rig (hostRate);
    rig.add (makeSound (ramp (200000), hostRate, root));
    rig.synth.monoLegato = true;
    rig.voice->glideTime = 10.0;

    rig.synth.noteOn (1, root, 1.0f);
    // Both keys come before any render; the voice starts on root and glides for 10 ms toward root
    // + 12.
    rig.synth.noteOn (1, root + 12, 1.0f);
    rig.render (1024);
    rig.synth.noteOn (1, root + 7, 1.0f);
    const auto out = rig.render (2000);
    // The new target is 7 semitones over the voice's start note, about 1.498, not 7 over the last
    // note, which would be about 2.997.
    EXPECT_NEAR (readSpeed (out, 1000), std::pow (2.0, 7.0 / 12.0), 1.0e-3);
}

TEST (SamplerVoiceEnvelope, ANoteInTheFirstBlockAfterTheVoiceWasBuiltAndStoppedIsPlayed)
{
    // Preparing stops every voice before any block has rendered; that stop must not wait and then
    // swallow the first note of an offline render.
    VoiceRig rig (hostRate);
    rig.add (makeSound (constant (0.5f, 48000), hostRate, root));
    // Stops the voice before any block has rendered.
    rig.synth.allNotesOff (0, false);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, root, 1.0f), 0);
    juce::AudioBuffer<float> out (2, 256);
    out.clear();
    rig.synth.renderNextBlock (out, midi, 0, 256);
    // The note at sample 0 of this same block already sounds at full level by sample 100.
    EXPECT_FLOAT_EQ (out.getSample (0, 100), 0.5f);
}

//==============================================================================
namespace
{
// The voice with its shortcut for steady stretches turned off: every sample takes the tests.
struct PerSampleVoice : SamplerVoice
{
    int steadyRunLength (int) const noexcept override { return 0; }
};

/** A phrase that visits every state the voice has: attack, decay and sustain, a bent note, a glide,
    a takeover with its tail, a release, and a note played into the end of its sample. */
juce::AudioBuffer<float> playPhrase (SamplerVoice* voice, int blockSize)
{
    // A separate synthesiser per call, which takes the voice through addVoice.
    Synthesiser synth;
    synth.addVoice (voice);
    synth.setCurrentPlaybackSampleRate (hostRate);
    synth.monoLegato = true;
    voice->glideTime = 20.0;
    // Two channels at different frequencies, each with a small pattern added that repeats every 7
    // samples.
    const auto stereo = makeSignal (2, 30000, [] (int i, int channel)
                                    { return 0.5f * (float) std::sin (0.01 * i * (channel == 0 ? 1.0 : 1.3)) + 0.001f * (float) (i % 7); });
    // Attack 0.01 s, decay 0.02 s to a 0.6 sustain and a 0.05 s release, on a 30000-sample sound.
    synth.addSound (makeSound (stereo, hostRate, root, {0.01f, 0.02f, 0.6f, 0.05f}).get());

    juce::AudioBuffer<float> all (2, 0);
    // Renders numSamples in blocks of blockSize and appends them to all, keeping what is already
    // there.
    const auto append = [&] (int numSamples)
    {
        const auto part = renderSynth (synth, numSamples, blockSize);
        const int at = all.getNumSamples();
        all.setSize (2, at + numSamples, true);
        for (int channel = 0; channel < 2; ++channel)
            all.copyFrom (channel, at, part, channel, 0, numSamples);
    };
    synth.noteOn (1, root, 0.9f);
    append (3000);
    // Bends upward, above the 8192 centre.
    synth.handlePitchWheel (1, 12000);
    append (1000);
    synth.noteOn (1, root + 5, 0.9f); // legato: a glide
    append (3000);
    // With legato, releasing the newer key glides back to root, and releasing root then starts the
    // release.
    synth.noteOff (1, root + 5, 0.0f, true);
    synth.noteOff (1, root, 0.0f, true);
    // 4000 samples cover the 2400-sample release.
    append (4000);
    synth.handlePitchWheel (1, 8192);
    // Wheel back at the centre; root − 7 starts a new note.
    synth.noteOn (1, root - 7, 0.7f);
    append (500);
    synth.noteOn (1, root - 5, 0.8f); // a takeover with a tail
    // At 2^(−5/12) ≈ 0.749 the 30000 samples last about 40000 host samples, so the note reaches
    // its sample end.
    append (50000);                   // past the end of the sample
    return all;
}
}

// Steady stretches of a note skip the per-sample tests; what they render must be what the tests
// would have rendered, sample for sample, in any block size.
TEST (SamplerVoiceSteadyRuns, RenderExactlyWhatThePerSamplePathRenders)
{
    for (const int blockSize : {1, 64, 512})
    {
        SCOPED_TRACE (blockSize);
        // Each voice is handed to the synthesiser built inside playPhrase.
        const auto fast = playPhrase (new SamplerVoice(), blockSize);
        const auto plain = playPhrase (new PerSampleVoice(), blockSize);
        // Guards against both paths agreeing only because they rendered silence.
        ASSERT_GT (fast.getMagnitude (0, 0, 3000), 0.2f);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < fast.getNumSamples(); ++i)
                ASSERT_EQ (fast.getSample (channel, i), plain.getSample (channel, i)) << "channel " << channel << ", sample " << i;
    }
}
