#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <functional>

/** The settings of one distortion band, in parameter units. */
struct DistortionBand
{
    double slope = 0.0; // -0.995 .. 0.995
    float drive = 0.0f; // 0 .. 100
    float mix = 100.0f; // percent
    int mode = 1;       // 1 .. 4
};

/** One to three bands split by Linkwitz-Riley crossovers, each shaped by its own function. */
class MultibandDistortion
{
public:
    MultibandDistortion();

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Copies the slopes into their targets, sets every ramp's step and installs each band's function. */
    void updateFunction();

    /** Sets the low and high crossover frequencies (Hz) of the five crossover filters. */
    void setCrossovers (float lowHz, float highHz);

    /** The block step: split, shape, sum, and the band-count / mode crossfade. In place. */
    void process (juce::dsp::AudioBlock<float> block);

    int maxBlockSize = 0;
    std::array<std::function<float (float)>, 3> bandFunctions;
    std::array<DistortionBand, 3> bandSettings;
    float lowCrossover = 120.0f;
    float highCrossover = 1000.0f;
    int bandCount = 1;
    int previousBandCount = 1;
    bool bandsChanging = false;
    bool rebuildPending = false;
    std::atomic<bool> bypassed { false };
};
