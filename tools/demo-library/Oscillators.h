#pragma once

#include <functional>
#include <vector>

/** Band-limited building blocks for the demo sounds. Every harmonic is its own sine, so nothing above
    the chosen band limit is ever generated and nothing can alias. */
namespace Oscillators
{
struct HarmonicSeries
{
    double fundamental = 55.0; // Hz
    double sampleRate = 44100.0;
    double bandLimit = 8000.0; // Hz; also kept below 0.45 x the sample rate
    double gain = 1.0;
    double startPhase = 0.0;                                               // radians, applied to every harmonic times its number
    std::function<double (int)> amplitude = [] (int) { return 1.0; };      // of harmonic k, from 1
    std::function<double (int)> decayPerSecond = [] (int) { return 0.0; }; // exponential, per harmonic
};

/** Adds the series into out. Sigma factors soften the ripple that a hard band edge would cause. */
void addHarmonicSeries (const HarmonicSeries& series, float* out, int numSamples);

/** Adds a sine whose frequency and amplitude follow functions of the time in seconds. */
void addSweptSine (float* out, int numSamples, double sampleRate, const std::function<double (double)>& frequency,
                   const std::function<double (double)>& amplitude);

/** Adds a few harmonics of one moving pitch: the fundamental follows the given fundamental shifted by
    centsOffset(t), harmonic k (from 1) has amplitudes[k - 1] times amplitude(t). For slow drift and wobble. */
void addDriftingHarmonics (float* out, int numSamples, double sampleRate, double fundamental, const std::vector<double>& amplitudes,
                           const std::function<double (double)>& centsOffset, const std::function<double (double)>& amplitude);

/** Adds a two-operator phase-modulation tone, sin (carrier + index(t) x sin (modulator)), with the modulator
    at ratio x the carrier frequency, scaled by amplitude(t). With a whole-number ratio every sideband lies
    on a harmonic of the carrier. */
void addPhaseModulation (float* out, int numSamples, double sampleRate, double carrierHz, double ratio,
                         const std::function<double (double)>& index, const std::function<double (double)>& amplitude);

/** Linear fades at both ends, so that no sample starts or stops with a step. */
void applyEdgeFades (float* samples, int numSamples, double sampleRate, double fadeInSeconds, double fadeOutSeconds);
}
