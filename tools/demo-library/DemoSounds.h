#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The synthesis of the demo instruments after the first seven, one family per source file. Each fills a
    cleared buffer with the sound played at this fundamental, before fades and level. */
namespace DemoSounds
{
// BassDrums.cpp: sine kicks whose pitch drops onto the note.
void longDrop808 (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void knock808 (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void glide808 (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void dirty808 (juce::AudioBuffer<float>&, double fundamental, double sampleRate);

// Subs.cpp: plain subs and the square, saw and triangle families.
void cleanSub (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void analogSub (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void pulseSub (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void softSaw (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void triangleSub (juce::AudioBuffer<float>&, double fundamental, double sampleRate);

// Growls.cpp: FM, detuned saws, plucks and other character sources.
void fmGrowl (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void fmPluck (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void reese (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void mutedPluck (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void organSub (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
void vowelSub (juce::AudioBuffer<float>&, double fundamental, double sampleRate);
}
