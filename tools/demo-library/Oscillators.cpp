/*
 * Sample generators that add into a float array, so the caller must clear it first, plus a linear
 * edge fade. addHarmonicSeries sums band-limited harmonics as rotating phasors with a per-sample
 * decay and Lanczos sigma taper. The other generators compute each sample from time functions
 * evaluated at t = i / sampleRate.
 */
#include "Oscillators.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double nyquistShare = 0.45;
constexpr int renormaliseInterval = 4096; // keeps the rotating phasors on the unit circle

// Sigma factor sin(x)/x with x = πk/(N+1), which tapers the top harmonics. With 9 harmonics, k = 1
// keeps 0.98 and k = 9 keeps only 0.11.
double sigmaFactor (int harmonic, int numHarmonics)
{
    if (numHarmonics <= 1)
        return 1.0;
    const double x = 3.141592653589793 * harmonic / (numHarmonics + 1);
    return std::sin (x) / x;
}

struct Phasor
{
    double x, y, cosStep, sinStep, amplitude, decay;

    float next()
    {
        const double value = y * amplitude;
        const double newX = x * cosStep - y * sinStep;
        y = x * sinStep + y * cosStep;
        x = newX;
        amplitude *= decay;
        return (float) value;
    }

    void renormalise()
    {
        const double radius = std::sqrt (x * x + y * y);
        x /= radius;
        y /= radius;
    }
};
}

namespace Oscillators
{
void addHarmonicSeries (const HarmonicSeries& series, float* out, int numSamples)
{
    // Example: a 6000 Hz limit over a 32.7 Hz fundamental gives 183 harmonics. A fundamental above
    // the limit gives none and adds nothing.
    const double limit = std::min (series.bandLimit, nyquistShare * series.sampleRate);
    const int numHarmonics = (int) std::floor (limit / series.fundamental);

    std::vector<Phasor> phasors;
    for (int k = 1; k <= numHarmonics; ++k)
    {
        const double amplitude = series.amplitude (k) * sigmaFactor (k, numHarmonics) * series.gain;
        if (amplitude == 0.0)
            continue;

        const double step = twoPi * series.fundamental * k / series.sampleRate;
        const double phase = series.startPhase * k;
        // The decay per sample is exp(-d / rate), so after t seconds a harmonic is at exp(-d·t) of
        // its start.
        phasors.push_back ({std::cos (phase), std::sin (phase), std::cos (step), std::sin (step), amplitude,
                            std::exp (-series.decayPerSecond (k) / series.sampleRate)});
    }

    for (int i = 0; i < numSamples; ++i)
    {
        float sum = 0.0f;
        for (auto& phasor : phasors)
            sum += phasor.next();
        out[i] += sum;

        if (i % renormaliseInterval == 0)
            for (auto& phasor : phasors)
                phasor.renormalise();
    }
}

void addSweptSine (float* out, int numSamples, double sampleRate, const std::function<double (double)>& frequency,
                   const std::function<double (double)>& amplitude)
{
    double phase = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        out[i] += (float) (amplitude (t) * std::sin (phase));
        // Accumulating the phase keeps the wave continuous while the frequency moves. The first
        // sample is sin 0 = 0.
        phase = std::fmod (phase + twoPi * frequency (t) / sampleRate, twoPi);
    }
}

void addDriftingHarmonics (float* out, int numSamples, double sampleRate, double fundamental, const std::vector<double>& amplitudes,
                           const std::function<double (double)>& centsOffset, const std::function<double (double)>& amplitude)
{
    double phase = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        double sum = 0.0;
        for (size_t k = 0; k < amplitudes.size(); ++k)
            sum += amplitudes[k] * std::sin ((double) (k + 1) * phase);
        out[i] += (float) (amplitude (t) * sum);

        // There are 1200 cents per octave, so +100 cents multiplies the fundamental by about
        // 1.0595.
        const double hz = fundamental * std::pow (2.0, centsOffset (t) / 1200.0);
        phase = std::fmod (phase + twoPi * hz / sampleRate, twoPi);
    }
}

void addPhaseModulation (float* out, int numSamples, double sampleRate, double carrierHz, double ratio,
                         const std::function<double (double)>& index, const std::function<double (double)>& amplitude)
{
    // Both phases come from the sample index, so no rounding builds up over a long sample.
    const double carrierStep = twoPi * carrierHz / sampleRate;
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        const double carrier = std::fmod (carrierStep * i, twoPi);
        const double modulator = std::fmod (ratio * carrierStep * i, twoPi);
        out[i] += (float) (amplitude (t) * std::sin (carrier + index (t) * std::sin (modulator)));
    }
}

void applyEdgeFades (float* samples, int numSamples, double sampleRate, double fadeInSeconds, double fadeOutSeconds)
{
    // Both ramps are clamped to the buffer length. A zero length skips its loop, so nothing is
    // divided by zero. The first and last samples end at zero.
    const int fadeIn = std::min (numSamples, (int) (fadeInSeconds * sampleRate));
    const int fadeOut = std::min (numSamples, (int) (fadeOutSeconds * sampleRate));

    for (int i = 0; i < fadeIn; ++i)
        samples[i] *= (float) i / (float) fadeIn;
    for (int i = 0; i < fadeOut; ++i)
        samples[numSamples - 1 - i] *= (float) i / (float) fadeOut;
}
}
