#pragma once

#include "effects/TwoSetCrossfade.h"

#include <array>

/** Stereo widener: four complementary bells per channel boost a band on one side and cut it on the other. */
class Widener : public TwoSetCrossfade
{
public:
    Widener();

    void prepare (const juce::dsp::ProcessSpec& spec);

    void setA();
    void setB();

    std::array<juce::dsp::IIR::Filter<float>, 16> filters;
    std::array<float, 4> frequencies { 498.0f, 1010.0f, 3048.0f, 6086.0f };
    float q = 1.0f;
    float widthDb = 0.0f; // as rawWidth and the unity gains: the settings update rebuilds only on a change
    double sampleRate = 44100.0;
    float boostGain = 1.0f;
    float cutGain = 1.0f;
    float rawWidth = 0.0f;

protected:
    void runSet (bool setA, float* left, float* right, int numSamples) noexcept override;
    void rebuildSet (bool setA) noexcept override;
    void resetFilterStates() noexcept override { resetStates (filterStates); }
    void copyFilterStates (bool fromSetA) noexcept override;

private:
    static constexpr int bellsPerChain = 4;
    static constexpr int filtersPerSet = 2 * bellsPerChain;

    static size_t indexFor (bool setA, int channel, int bell) noexcept
    {
        return (size_t) ((setA ? 0 : filtersPerSet) + channel * bellsPerChain + bell);
    }

    void setFilter (bool setA, int channel, int bell, const BiquadDesign& design) noexcept
    {
        const auto index = indexFor (setA, channel, bell);
        designs[index] = design;
        design.writeTo (filters[index]);
    }

    std::array<BiquadDesign, 16> designs;
    std::array<FilterState, 16> filterStates;
};
