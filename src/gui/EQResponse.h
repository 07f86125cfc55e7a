#pragma once

#include "effects/BiquadDesign.h"
#include "effects/EQ.h"

#include <array>

/** The curve editor's own copy of one four-band EQ's filters. The audio thread owns the EQ units, so
    the editor never reads or writes them: it designs the same four filters from the same parameter
    values with the function the EQ rebuilds its sets with, and evaluates their combined response. */
class EQResponse
{
public:
    static constexpr double silenceDb = -100.0;

    /** Designs the four bands as the EQ would for these settings. A band whose mode the EQ does not
        know stays flat here (the EQ keeps its previous filter, which the parameter ranges never ask for). */
    void design (const std::array<int, 4>& modes, const std::array<EQBand, 4>& bands, double sampleRate) noexcept;

    /** The combined magnitude of the four bands at a frequency, in dB; -100 for a zero magnitude or anything below. */
    double magnitudeDb (double frequency) const noexcept;

    /** The magnitude of one normalised second-order section at a frequency. */
    static double magnitude (const BiquadDesign& section, double frequency, double sampleRate) noexcept;

private:
    std::array<BiquadDesign, 4> sections{};
    double rate = 44100.0;
};
