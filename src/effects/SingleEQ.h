#pragma once

#include "effects/TwoSetCrossfade.h"

#include <array>

/** The mud EQ: a stereo bell at 220 Hz, Q 1, that cuts the low mids by up to 60 % ("MudEQ"). */
class SingleEQ : public TwoSetCrossfade
{
public:
    static constexpr float centreFrequency = 220.0f;
    static constexpr float bellQ = 1.0f;
    static constexpr float maximumCut = 0.6f; // the linear gain at 100 % is 1 - maximumCut

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Sets the cut (0 to 100 %); rebuilds the idle set and crossfades to it only on a change. */
    void setCutPercent (float percent);

    /** The bell's linear gain at its centre. */
    float getGainFactor() const noexcept { return gainFactor; }
    float getCutPercent() const noexcept { return cutPercent; }

protected:
    bool setPassesInputUnchanged (bool setA) const noexcept override;
    void runSet (bool setA, float* left, float* right, int numSamples) noexcept override;
    void rebuildSet (bool setA) noexcept override;
    void resetFilterStates() noexcept override { resetStates (filterStates); }
    void copyFilterStates (bool fromSetA) noexcept override;

private:
    float cutPercent = 0.0f;
    float gainFactor = 1.0f;
    double sampleRate = 44100.0;
    std::array<BiquadDesign, 4> designs;
    std::array<FilterState, 4> filterStates;
};
