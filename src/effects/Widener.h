#pragma once

#include "effects/TwoSetCrossfade.h"

#include <array>

/** Stereo widener: four complementary bells per channel boost a band on one side and cut it on the other. */
class Widener : public TwoSetCrossfade
{
public:
    static constexpr std::array<float, 4> bellFrequencies{498.0f, 1010.0f, 3048.0f, 6086.0f};
    static constexpr float bellQ = 1.0f;
    static constexpr float maximumWidthDb = 12.0f; // each bell's boost and cut at 100 %

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Sets the width (0 to 100 %); rebuilds the idle set and crossfades to it only on a change. */
    void setWidthPercent (float percent);

    /** The linear gains of the boosting and the cutting bells. */
    float getBoostGain() const noexcept { return boostGain; }
    float getCutGain() const noexcept { return cutGain; }
    float getWidthPercent() const noexcept { return widthPercent; }

protected:
    bool setPassesInputUnchanged (bool setA) const noexcept override;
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

    float widthPercent = 0.0f;
    float boostGain = 1.0f;
    float cutGain = 1.0f;
    double sampleRate = 44100.0;
    std::array<BiquadDesign, 2 * filtersPerSet> designs;
    std::array<FilterState, 2 * filtersPerSet> filterStates;
};
