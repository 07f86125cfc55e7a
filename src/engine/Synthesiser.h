#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Voice base with the members the synthesiser's mono legato logic drives. */
class SynthesiserVoice : public juce::SynthesiserVoice
{
public:
    std::atomic<bool> noteActive { false }; // read by the editor
    int glideTargetNote = 0;
    bool glideRequested = false;
    bool keySounding = false;
    int glideStepCount = 0;
};

/** The framework's synthesiser with this instrument's note handling: a held-note list, transpose applied
    at note-on (and matched at note-off), and mono legato that glides to and back between held keys. */
class Synthesiser : public juce::Synthesiser
{
public:
    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;
    void allNotesOff (int midiChannel, bool allowTailOff) override;

    /** The recursive lock that guards voices, sounds and held notes. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    int transpose = 0;
    int noteOnTranspose = 0;
    bool monoLegato = false;
    juce::Array<int> heldNotes;

protected:
    void startVoice (juce::SynthesiserVoice* voice, juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber, float velocity);
};
