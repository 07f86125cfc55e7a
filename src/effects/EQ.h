#pragma once

#include "effects/TwoSetCrossfade.h"

#include <array>

/** One band of a four-band EQ, in real units. */
struct EQBand
{
    float frequency = 1000.0f; // Hz
    float q = 1.0f;
    float gainDb = 0.0f;
};

/** Stereo four-band EQ; each band is a bell, low-pass, high-pass, low shelf, high shelf or off.
    Coefficient changes crossfade between two filter sets (see TwoSetCrossfade). */
class EQ : public TwoSetCrossfade
{
public:
    enum Mode { bell = 1, off = 2, lowPass = 3, highPass = 4, lowShelf = 5, highShelf = 6 };
    static constexpr int numBands = 4;
    using Bands = std::array<EQBand, numBands>;
    using Modes = std::array<int, numBands>;

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Takes the four bands' settings and modes; rebuilds the idle set (and crossfades to it) only when
        one of them differs from what the unit runs. The first settings after construction build both
        sets, so that neither keeps its start-up filters. */
    void setBands (const Bands& newBands, const Modes& newModes);

    /** Whether a band's settings can change the sound: pass filters always, bells and shelves only
        away from 0 dB, an "off" band never. A set runs only the bands that were active when it was
        built, so a band that turns off or back on fades with the crossfade instead of switching. */
    bool bandIsActive (int band) const noexcept;

    const Bands& getBands() const noexcept { return bands; }
    const Modes& getModes() const noexcept { return modes; }

protected:
    void runSet (bool setA, float* left, float* right, int numSamples) noexcept override;
    void rebuildSet (bool setA) noexcept override;
    void resetFilterStates() noexcept override { resetStates (filterStates); }
    void copyFilterStates (bool fromSetA) noexcept override;

private:
    static constexpr int filtersPerSet = 2 * numBands;

    static size_t indexFor (bool setA, int band, int channel) noexcept
    {
        return (size_t) ((setA ? 0 : filtersPerSet) + 2 * band + channel);
    }

    void setFilter (bool setA, int band, const BiquadDesign& design) noexcept;
    void setFixedStartingTypes();

    Modes modes{1, 1, 1, 1};
    Bands bands{{{20.0f, 1.0f, 1.2f}, {200.0f, 1.0f, 1.2f}, {1000.0f, 1.0f, 1.2f}, {20000.0f, 1.0f, 1.2f}}};
    double sampleRate = 44100.0;
    bool firstSettings = true;
    std::array<BiquadDesign, 2 * filtersPerSet> designs;
    std::array<FilterState, 2 * filtersPerSet> filterStates;
    std::array<std::array<bool, numBands>, 2> activeInSet{}; // [set B][band]
};
