#pragma once

// Rendering and measuring helpers shared by the effect unit tests: signals in, levels out.

#include "effects/BiquadDesign.h"
#include "effects/EQ.h"
#include "effects/MultibandDistortion.h"
#include "effects/Saturation.h"
#include "effects/SingleEQ.h"
#include "effects/Widener.h"

#include <array>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace effects_test
{
constexpr double defaultRate = 48000.0;
constexpr int defaultBlock = 512;

inline juce::dsp::ProcessSpec specFor (double rate, int maximumBlock = defaultBlock) { return {rate, (juce::uint32) maximumBlock, 2}; }

struct Stereo
{
    explicit Stereo (size_t numSamples = 0) : left (numSamples), right (numSamples) {}

    size_t size() const noexcept { return left.size(); }

    std::vector<float> left, right;
};

inline Stereo sine (double frequency, double rate, size_t numSamples, float amplitude = 0.25f)
{
    Stereo signal (numSamples);
    for (size_t i = 0; i < numSamples; ++i)
        signal.left[i] = signal.right[i] =
            amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) i / rate);
    return signal;
}

inline Stereo constant (float value, size_t numSamples)
{
    Stereo signal (numSamples);
    std::fill (signal.left.begin(), signal.left.end(), value);
    std::fill (signal.right.begin(), signal.right.end(), value);
    return signal;
}

/** Hands the signal to processBlock in pieces of blockSize samples, in place. */
template <typename ProcessBlock>
void processInBlocks (Stereo& signal, int blockSize, ProcessBlock&& processBlock)
{
    for (size_t start = 0; start < signal.size(); start += (size_t) blockSize)
    {
        float* channels[] = {signal.left.data() + start, signal.right.data() + start};
        const auto length = juce::jmin ((size_t) blockSize, signal.size() - start);
        processBlock (juce::dsp::AudioBlock<float> (channels, 2, length));
    }
}

template <typename FilterUnit>
void runFilterUnit (FilterUnit& unit, Stereo& signal, int blockSize = defaultBlock)
{
    processInBlocks (signal, blockSize,
                     [&] (juce::dsp::AudioBlock<float> block) { unit.process (juce::dsp::ProcessContextReplacing<float> (block)); });
}

inline void run (EQ& unit, Stereo& signal, int blockSize = defaultBlock) { runFilterUnit (unit, signal, blockSize); }
inline void run (SingleEQ& unit, Stereo& signal, int blockSize = defaultBlock) { runFilterUnit (unit, signal, blockSize); }
inline void run (Widener& unit, Stereo& signal, int blockSize = defaultBlock) { runFilterUnit (unit, signal, blockSize); }

inline void run (MultibandDistortion& unit, Stereo& signal, int blockSize = defaultBlock)
{
    processInBlocks (signal, blockSize, [&] (juce::dsp::AudioBlock<float> block) { unit.process (block); });
}

inline void run (Saturation& unit, Stereo& signal, int blockSize = defaultBlock)
{
    processInBlocks (signal, blockSize, [&] (juce::dsp::AudioBlock<float> block) { unit.process (block); });
}

/** Lets a unit's crossfade or ramps finish on silence. */
template <typename Unit>
void settle (Unit& unit, size_t numSamples = 4096)
{
    Stereo silence (numSamples);
    run (unit, silence);
}

/** Amplitude of the component at `frequency` in samples [start, end) (a single DFT bin). */
inline double amplitudeAt (const std::vector<float>& samples, size_t start, double frequency, double rate)
{
    std::complex<double> sum;
    const double w = juce::MathConstants<double>::twoPi * frequency / rate;
    for (size_t i = start; i < samples.size(); ++i)
        sum += (double) samples[i] * std::polar (1.0, -w * (double) i);
    return 2.0 * std::abs (sum) / (double) (samples.size() - start);
}

/** Gain in dB that a unit applies to a sine, per channel, measured after it has settled. */
struct ChannelGains
{
    double left = 0.0, right = 0.0;
};

template <typename Unit>
ChannelGains measureGainDb (Unit& unit, double frequency, double rate, int blockSize = defaultBlock)
{
    constexpr float amplitude = 0.25f;
    // Whole cycles over a long window keep the single-bin estimate free of leakage.
    const auto settleSamples = (size_t) (rate * 0.25);
    const auto cycles = std::ceil (rate * 0.5 * frequency / rate);
    const auto measureSamples = (size_t) std::llround (cycles * rate / frequency);
    auto signal = sine (frequency, rate, settleSamples + measureSamples, amplitude);
    run (unit, signal, blockSize);

    const auto toDb = [&] (const std::vector<float>& channel)
    { return 20.0 * std::log10 (amplitudeAt (channel, settleSamples, frequency, rate) / amplitude); };
    return {toDb (signal.left), toDb (signal.right)};
}

inline bool isUsable (float sample) noexcept { return std::isfinite (sample) && std::fpclassify (sample) != FP_SUBNORMAL; }

inline size_t countUnusable (const Stereo& signal)
{
    size_t count = 0;
    for (size_t i = 0; i < signal.size(); ++i)
        count += (isUsable (signal.left[i]) ? 0u : 1u) + (isUsable (signal.right[i]) ? 0u : 1u);
    return count;
}

/** One band of an EQ test setup; bands not named are switched off. */
struct BandSetup
{
    int band = 0;
    int mode = EQ::bell;
    float frequency = 1000.0f;
    float gainDb = 0.0f;
    float q = 1.0f;
};

/** The four bands and modes a setup describes: bands not named are switched off. */
struct EQSettings
{
    EQ::Bands bands;
    EQ::Modes modes{EQ::off, EQ::off, EQ::off, EQ::off};
};

inline EQSettings settingsFor (const std::vector<BandSetup>& setups)
{
    EQSettings settings;
    for (const auto& setup : setups)
    {
        settings.modes[(size_t) setup.band] = setup.mode;
        settings.bands[(size_t) setup.band] = {setup.frequency, setup.q, setup.gainDb};
    }
    return settings;
}

/** Hands the setup to the EQ as the settings update does. */
inline void configure (EQ& eq, const std::vector<BandSetup>& setups)
{
    const auto settings = settingsFor (setups);
    eq.setBands (settings.bands, settings.modes);
}

/** An EQ prepared at `rate`, given the settings the way the settings update does, with its fade done. */
inline std::unique_ptr<EQ> settledEQ (double rate, const std::vector<BandSetup>& setups, int maximumBlock = defaultBlock)
{
    auto eq = std::make_unique<EQ>();
    eq->prepare (specFor (rate, maximumBlock));
    configure (*eq, setups);
    settle (*eq);
    return eq;
}

/** The mud EQ's cut (percent) that gives the bell a linear gain of `gain` at its centre. */
inline float mudCutForGain (float gain) noexcept { return (1.0f - gain) * 100.0f / SingleEQ::maximumCut; }

/** Sets every distortion band and the layout, as the settings update does. */
inline void configure (MultibandDistortion& unit, int bands, const std::array<DistortionBand, MultibandDistortion::maximumBands>& settings)
{
    for (int band = 0; band < MultibandDistortion::maximumBands; ++band)
    {
        const auto& s = settings[(size_t) band];
        unit.setBand (band, s.drive, s.slope, s.mix);
    }
    unit.setLayout (bands, {settings[0].mode, settings[1].mode, settings[2].mode});
}
}
