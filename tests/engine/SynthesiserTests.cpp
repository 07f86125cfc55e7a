/*
 * Checks how the synthesiser turns keys into voice actions on one voice: mono legato glides and
 * their targets, the list of held keys, transpose and panic messages. LegatoRig plays a
 * 400000-sample ramp recorded at the root, so speedAfter reads the pitch factor from the output
 * slope. Each test sends notes, renders and then inspects voice flags such as released,
 * keySounding and glideRequested.
 */
#include "SamplerTestSupport.h"

#include <gtest/gtest.h>

using namespace sampler_test;

namespace
{
constexpr double rate = 48000.0;
constexpr int root = 36;
constexpr float rampSlope = 1.0f / 4096.0f;

/** A one-voice synthesiser playing a rising line, so that the read speed (the pitch) can be measured
    from the output's slope. */
struct LegatoRig : VoiceRig
{
    explicit LegatoRig (bool legato, juce::ADSR::Parameters envelope = flatEnvelope()) : VoiceRig (rate)
    {
        add (makeSound (makeSignal (1, 400000, [] (int i, int) { return (float) i * rampSlope; }), rate, root, envelope));
        synth.monoLegato = legato;
        voice->glideTime = 10.0; // 480 samples
    }

    // Renders and measures over the last 240 samples, so with 720 or more samples a 480-sample
    // glide has ended before the window.
    double speedAfter (int numSamples)
    {
        const auto out = render (numSamples);
        constexpr int window = 240;
        return (out.getSample (0, numSamples - 1) - out.getSample (0, numSamples - 1 - window)) / (rampSlope * window);
    }
};

// Pitch factor of n semitones: semitones (4) ≈ 1.26 and semitones (7) ≈ 1.498.
double semitones (int n) { return std::pow (2.0, n / 12.0); }
}

TEST (SynthesiserLegato, ReleasingTheNewerKeyGlidesBackAndReleasingTheLastOneReleases)
{
    LegatoRig rig (true, {0.0f, 0.0f, 1.0f, 0.05f});
    rig.synth.noteOn (1, 36, 1.0f);
    rig.render (512);
    rig.synth.noteOn (1, 40, 1.0f);
    // 36 is the root, so key 40 reads at 2^(4/12).
    EXPECT_NEAR (rig.speedAfter (2000), semitones (4), 1.0e-3);

    rig.synth.noteOff (1, 40, 0.0f, true);
    EXPECT_NEAR (rig.speedAfter (2000), 1.0, 1.0e-3) << "back to the key still held, without a new attack";
    EXPECT_TRUE (rig.voice->keySounding);
    EXPECT_FALSE (rig.voice->released);

    rig.synth.noteOff (1, 36, 0.0f, true);
    EXPECT_TRUE (rig.voice->released);
    const auto out = rig.render (4000);
    // The 0.05 s release is 2400 samples, long over by sample 3000.
    EXPECT_EQ (out.getSample (0, 3000), 0.0f) << "the 0.05 s release has run out";
}

TEST (SynthesiserLegato, AKeyPressedWhileTheVoiceIsNotSoundingStartsANewNoteWithAnAttack)
{
    // The 5 ms release is 240 samples, run out within the 512 rendered after the noteOff.
    LegatoRig rig (true, {0.01f, 0.0f, 1.0f, 0.005f}); // released to silence before the next key
    rig.synth.noteOn (1, 36, 1.0f);
    rig.render (1024);
    rig.synth.noteOff (1, 36, 0.0f, true);
    rig.render (512);

    rig.synth.noteOn (1, 40, 1.0f);
    EXPECT_EQ (rig.voice->getEnvelopeState(), SamplerVoice::EnvelopeState::attack);
    const auto out = rig.render (2000);
    EXPECT_LT (out.getSample (0, 0), 0.01f) << "the note starts again from the sample start and silence";
    EXPECT_NEAR ((out.getSample (0, 1999) - out.getSample (0, 1759)) / (rampSlope * 240), semitones (4), 1.0e-3);
}

TEST (SynthesiserLegato, AllNotesOffKeepsTheHeldKeysSoALaterNoteOffGlidesInsteadOfReleasing)
{
    LegatoRig rig (true, {0.0f, 0.0f, 1.0f, 0.05f});
    rig.synth.noteOn (1, 36, 1.0f);
    rig.synth.noteOn (1, 40, 1.0f);
    rig.render (1024);

    rig.synth.allNotesOff (0, true);
    EXPECT_TRUE (rig.voice->released);
    // allNotesOff with a tail-off releases the voice but leaves both keys in heldNotes.
    ASSERT_EQ (rig.synth.heldNotes.size(), 2);

    rig.synth.noteOff (1, 40, 0.0f, true);
    EXPECT_EQ (rig.synth.heldNotes.size(), 1);
    EXPECT_TRUE (rig.voice->glideRequested);
    // Releasing 40 leaves 36 held, so a glide to 36 is requested.
    EXPECT_EQ (rig.voice->glideTargetNote, 36);
}

TEST (SynthesiserLegato, AnAllNotesOffMessageForgetsTheHeldKeysSoTheNextNoteEndsWithItsKey)
{
    for (const auto& panic : {juce::MidiMessage::allNotesOff (1), juce::MidiMessage::allSoundOff (1)})
    {
        SCOPED_TRACE (panic.getDescription());
        LegatoRig rig (true, {0.0f, 0.0f, 1.0f, 0.05f});
        rig.synth.noteOn (1, 36, 1.0f);
        rig.synth.noteOn (1, 40, 1.0f);
        rig.render (1024);

        juce::MidiBuffer midi;
        midi.addEvent (panic, 0);
        juce::AudioBuffer<float> block (2, 256);
        block.clear();
        rig.synth.renderNextBlock (block, midi, 0, 256);
        // Either panic message empties the list of held keys.
        EXPECT_TRUE (rig.synth.heldNotes.isEmpty());

        rig.render (4000);
        rig.synth.noteOn (1, 45, 1.0f);
        rig.render (1024);
        rig.synth.noteOff (1, 45, 0.0f, true);
        EXPECT_TRUE (rig.voice->released) << "no key is held, so the note ends instead of gliding";
        EXPECT_FALSE (rig.voice->glideRequested);
    }
}

TEST (SynthesiserLegato, TheGlideBackTargetIsTheNewestKeyStillDown)
{
    LegatoRig rig (true);
    for (const int key : {36, 43, 40, 38})
        rig.synth.noteOn (1, key, 1.0f);
    rig.render (1024);

    // 38 was pressed last; of the keys still down, 40 is the newest.
    rig.synth.noteOff (1, 38, 0.0f, true);
    EXPECT_NEAR (rig.speedAfter (2000), semitones (4), 1.0e-3) << "40 was pressed after 43";
    // 36 is not the sounding key, so the voice stays on 40.
    rig.synth.noteOff (1, 36, 0.0f, true);
    EXPECT_NEAR (rig.speedAfter (2000), semitones (4), 1.0e-3);
    rig.synth.noteOff (1, 40, 0.0f, true);
    // Only 43 is left.
    EXPECT_NEAR (rig.speedAfter (2000), semitones (7), 1.0e-3);
}

TEST (SynthesiserTranspose, ANoteOffAfterATransposeChangeStillReleasesItsNote)
{
    for (const bool legato : {false, true})
    {
        SCOPED_TRACE (legato ? "legato" : "not legato");
        LegatoRig rig (legato, {0.0f, 0.0f, 1.0f, 0.05f});
        // A played 24 sounds at 36, the root.
        rig.synth.transpose = 12;
        rig.synth.noteOn (1, 24, 1.0f);
        EXPECT_NEAR (rig.speedAfter (1024), 1.0, 1.0e-3) << "24 + 12 is the root";

        rig.synth.transpose = 0;
        // Transpose changes before the key is released; the key must still find the note it
        // started.
        rig.synth.noteOff (1, 24, 0.0f, true);
        EXPECT_TRUE (rig.voice->released);
        EXPECT_FALSE (rig.voice->keySounding);
    }
}

TEST (SynthesiserTranspose, TransposeIsAddedAtNoteOnAndTheNextNoteUsesTheNewValue)
{
    LegatoRig rig (false);
    rig.synth.transpose = -5;
    rig.synth.noteOn (1, root, 1.0f);
    EXPECT_NEAR (rig.speedAfter (1024), semitones (-5), 1.0e-3);
    // The playing note number includes the transpose.
    EXPECT_EQ (rig.voice->getCurrentlyPlayingNote(), root - 5);

    rig.synth.transpose = 7;
    rig.synth.noteOn (1, root, 1.0f);
    EXPECT_NEAR (rig.speedAfter (1024), semitones (7), 1.0e-3);
}

TEST (SynthesiserHeldNotes, DuplicatesLeaveTogetherAndKeysBeyondTheCapacityAreNotListed)
{
    Synthesiser synth;
    synth.noteOn (1, 40, 1.0f);
    synth.noteOn (1, 40, 1.0f);
    synth.noteOn (1, 41, 1.0f);
    // One noteOff removes both presses of 40.
    synth.noteOff (1, 40, 0.0f, true);
    ASSERT_EQ (synth.heldNotes.size(), 1);
    EXPECT_EQ (synth.heldNotes[0], 41);

    // Notes start at 0 and wrap at 128; more keys than the capacity are pressed, and the list
    // stops at maxHeldNotes.
    for (int i = 0; i < Synthesiser::maxHeldNotes + 10; ++i)
        synth.noteOn (1, i % 128, 1.0f);
    EXPECT_EQ (synth.heldNotes.size(), Synthesiser::maxHeldNotes);
}
