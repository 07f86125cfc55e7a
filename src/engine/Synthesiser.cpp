#include "engine/Synthesiser.h"

void Synthesiser::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    juce::Synthesiser::noteOn (midiChannel, midiNoteNumber, velocity);
}

void Synthesiser::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    juce::Synthesiser::noteOff (midiChannel, midiNoteNumber, velocity, allowTailOff);
}

void Synthesiser::allNotesOff (int midiChannel, bool allowTailOff)
{
    juce::Synthesiser::allNotesOff (midiChannel, allowTailOff);
}

void Synthesiser::startVoice (juce::SynthesiserVoice* voice, juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber, float velocity)
{
    juce::Synthesiser::startVoice (voice, sound, midiChannel, midiNoteNumber, velocity);
}
