#pragma once

#include "parameters/ParameterTable.h"

#include <array>

/** The parameters, found once by identifier and handed out by section, so that each panel of the window
    receives the parameters it shows and nothing else. */
struct SoundParameters
{
    juce::RangedAudioParameter &transpose, &cents, &sampleNote, &currentGroup, &currentInstrument, &idNumber;
};

struct EnvelopeParameters
{
    juce::RangedAudioParameter &attack, &decay, &sustain, &release;
};

struct KnobParameters
{
    juce::RangedAudioParameter &glide, &widener, &saturation, &mud;
};

struct DistortionBandParameters
{
    juce::RangedAudioParameter &drive, &slope, &mix, &mode;
};

struct DistortionParameters
{
    std::array<DistortionBandParameters, 3> bands;
    juce::RangedAudioParameter &bandCount, &lowCrossover, &highCrossover;
};

struct EQBandParameters
{
    juce::RangedAudioParameter &frequency, &gain, &q, &mode;
};

struct EQParameters
{
    std::array<EQBandParameters, 4> bands;
};

struct OutputParameters
{
    juce::RangedAudioParameter &velocity, &gain, &effectsOn;
};

/** Every parameter by section. The references live as long as the processor that owns the parameters. */
struct ParameterReferences
{
    explicit ParameterReferences (juce::AudioProcessorValueTreeState&);

    SoundParameters sound;
    EnvelopeParameters envelope;
    KnobParameters knobs;
    DistortionParameters distortion;
    EQParameters preEQ, postEQ;
    juce::RangedAudioParameter& eqView;
    OutputParameters output;
};
