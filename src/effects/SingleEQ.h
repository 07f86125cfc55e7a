#pragma once

#include "effects/TwoSetCrossfade.h"

#include <array>

/** The mud EQ: a stereo bell at 220 Hz, Q 1, whose linear gain `gainFactor` follows "MudEQ". */
class SingleEQ : public TwoSetCrossfade
{
public:
    static constexpr float centreFrequency = 220.0f;
    static constexpr float bellQ = 1.0f;

    SingleEQ();

    void prepare (const juce::dsp::ProcessSpec& spec);

    void updateASettings();
    void updateBSettings();

    std::array<juce::dsp::IIR::Filter<float>, 4> filters;
    float gainFactor = 1.0f;
    double sampleRate = 44100.0;
    float lastMudValue = 0.0f;

protected:
    void runSet (bool setA, float* left, float* right, int numSamples) noexcept override;
    void rebuildSet (bool setA) noexcept override;
    void resetFilterStates() noexcept override { resetStates (filterStates); }
    void copyFilterStates (bool fromSetA) noexcept override;

private:
    std::array<BiquadDesign, 4> designs;
    std::array<FilterState, 4> filterStates;
};
