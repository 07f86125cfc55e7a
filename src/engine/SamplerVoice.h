#pragma once

#include "engine/Synthesiser.h"

/** Plays one note of a SampleSound: 6-point B-spline resampling, its own ADSR, legato glide, pitch wheel
    and short linear fades at every hard boundary. */
class SamplerVoice : public SynthesiserVoice
{
public:
    SamplerVoice();

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newValue) override;
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    juce::ADSR::Parameters envelopeParameters { 0.1f, 0.1f, 1.0f, 0.1f };
    std::atomic<bool> quickFadeActive { false };
    bool released = false;
    double glideTime = 30.0;
    int cents = 0;
    int velocitySensitivity = 0;
};
