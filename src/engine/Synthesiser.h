#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

/** Voice base with the members the synthesiser's mono legato logic drives. */
class SynthesiserVoice : public juce::SynthesiserVoice
{
public:
    std::atomic<bool> noteActive{false};      // the editor polls it; the audio thread writes it
    std::atomic<bool> quickFadeActive{false}; // fading out for an instrument change; set by the change's thread
    int glideTargetNote = 0;
    bool glideRequested = false;
    bool keySounding = false;
    int glideStepCount = 0;
};

/** The framework's synthesiser with this instrument's note handling: a held-note list, transpose applied
    at note-on (and matched at note-off), and mono legato that glides to and back between held keys.
    Everything here runs under the synthesiser's recursive lock. */
class Synthesiser : public juce::Synthesiser
{
public:
    /** Keys beyond this many held at once are not remembered, so that the list never reallocates. */
    static constexpr int maxHeldNotes = 128;

    Synthesiser();

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;
    void allNotesOff (int midiChannel, bool allowTailOff) override;

    /** Exchanges the whole sound list with the given one under the lock: a pointer exchange, so the
        audio thread never waits for sounds being built or freed. The replaced sounds come back in the argument. */
    void exchangeSounds (juce::ReferenceCountedArray<juce::SynthesiserSound>& newSounds);

    /** The sounds are about to be replaced (an instrument change was asked for): a note that starts
        from now until they are, legato or not, ends up sounding the new sounds. Audio thread. */
    void expectSoundChange() noexcept;

    /** Once new sounds are in place and set up: the newest key pressed since expectSoundChange, if
        still held, starts again on them. */
    void restartKeyPressedDuringChange();

    /** The recursive lock that guards voices, sounds and held notes. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    int transpose = 0;
    int noteOnTranspose = 0;
    bool monoLegato = false;

    /** Untransposed numbers of the keys held down, oldest first. Its storage is allocated once and never
        shrinks (the minimum allocation equals the capacity), because the audio thread edits it. */
    juce::Array<int, juce::DummyCriticalSection, maxHeldNotes> heldNotes;

protected:
    /** An all-notes-off or all-sound-off message (a host's panic) also forgets the held keys: no key
        is down any more, so a later legato note must not glide back to one. */
    void handleMidiEvent (const juce::MidiMessage& message) override;

    /** Stops what the voice still plays with a hard stop first, which renders its short tail, then
        starts the new note as the framework does. */
    void startVoice (juce::SynthesiserVoice* voice, juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber, float velocity);

    /** The framework's choice of voice to steal, made without its scratch list: that list is freed and
        reallocated on every steal, and with one voice every note on a sounding voice steals. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel, int midiNoteNumber) const override;

private:
    SynthesiserVoice* firstVoice() const;
    void requestGlide (int targetNote);
    void releaseVoice (juce::SynthesiserVoice& voice, float velocity, bool allowTailOff);
    void releaseLegatoVoices (int midiChannel, float velocity, bool allowTailOff);
    void releaseMatchingVoices (int midiChannel, int playedNote, float velocity, bool allowTailOff);
    void startOrRetrigger (int midiChannel, int playedNote, float velocity);

    struct KeyPress
    {
        int channel = 1, note = -1; // untransposed; -1: none
        float velocity = 0.0f;
    };
    bool soundChangeExpected = false;
    KeyPress keyPressedDuringChange;
};
