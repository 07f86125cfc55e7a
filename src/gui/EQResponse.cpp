/*
 * Designs the four biquads from the same settings the EQ uses, then multiplies their magnitudes at
 * each frequency for the curve.
 */
#include "EQResponse.h"

#include "effects/EQBandDesign.h"

#include <cmath>
#include <complex>

void EQResponse::design (const std::array<int, 4>& modes, const std::array<EQBand, 4>& bands, double sampleRate) noexcept
{
    rate = sampleRate;
    for (size_t band = 0; band < sections.size(); ++band)
        sections[band] = designEQBand (modes[band], sampleRate, bands[band]).value_or (BiquadDesign{});
}

double EQResponse::magnitude (const BiquadDesign& s, double frequency, double sampleRate) noexcept
{
    // The angle per sample. 1 kHz at 48 kHz gives about 0.131 rad, and z1 = e^(-jw).
    const double w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = z1 * z1;
    return std::abs ((s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2));
}

double EQResponse::magnitudeDb (double frequency) const noexcept
{
    double m = 1.0;
    for (const auto& section : sections)
        m *= magnitude (section, frequency, rate);
    // A magnitude of 1e-6 would be -120 dB and is returned as -100. A zero magnitude, which log10
    // cannot take, also gives -100.
    return m > 0.0 ? juce::jmax (20.0 * std::log10 (m), silenceDb) : silenceDb;
}
