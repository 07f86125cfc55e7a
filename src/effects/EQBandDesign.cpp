/*
 * Maps an EQ band's mode to its biquad design; the band's decibel gain is converted once and used
 * by the bell and shelf designs, while the pass filters use only frequency and q.
 */
#include "effects/EQBandDesign.h"

std::optional<BiquadDesign> designEQBand (int mode, double sampleRate, const EQBand& band) noexcept
{
    const double gain = BiquadDesign::decibelsToGain (band.gainDb);

    switch (mode)
    {
        case EQ::bell: return BiquadDesign::bell (sampleRate, band.frequency, band.q, gain);
        // Gain 1.0 makes the bell flat but keeps the band's frequency and q, so an off band still
        // yields a design.
        case EQ::off: return BiquadDesign::bell (sampleRate, band.frequency, band.q, 1.0);
        case EQ::lowPass: return BiquadDesign::lowPass (sampleRate, band.frequency, band.q);
        case EQ::highPass: return BiquadDesign::highPass (sampleRate, band.frequency, band.q);
        case EQ::lowShelf: return BiquadDesign::lowShelf (sampleRate, band.frequency, band.q, gain);
        case EQ::highShelf: return BiquadDesign::highShelf (sampleRate, band.frequency, band.q, gain);
        default: return std::nullopt;
    }
}
