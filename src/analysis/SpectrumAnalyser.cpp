/*
 * Keeps the latest fftSize samples in a ring. analyse unrolls them oldest first into frame,
 * windows them and takes a magnitude FFT. It then turns each bin into dB and eases the stored
 * levels towards it. addSamples and addSilence feed the ring, and levelDb only reads the smoothed
 * levels. amplitudeScale is fixed once from the window's own sum.
 */
#include "analysis/SpectrumAnalyser.h"

#include <cmath>

namespace
{
constexpr float riseShare = 0.6f;     // of the way to a louder frame, per analysis
constexpr float fallDbPerStep = 1.5f; // per analysis: about 45 dB a second at the window's 30 Hz
constexpr float visibleChangeDb = 0.05f;
} // namespace

SpectrumAnalyser::SpectrumAnalyser()
    : history ((size_t) fftSize, 0.0f), frame ((size_t) fftSize * 2, 0.0f), levels ((size_t) numBins, floorDb)
{
    // A sine's peak bin holds its amplitude times half the window's sum.
    std::vector<float> ones ((size_t) fftSize, 1.0f);
    window.multiplyWithWindowingTable (ones.data(), ones.size());
    double sum = 0.0;
    for (float w : ones)
        sum += w;
    // The Hann sum of 8192 points is about 4096, so a full-scale sine's peak bin of about 2048
    // times roughly 1/2048 reads 1, which is 0 dB.
    amplitudeScale = (float) (2.0 / sum);
}

void SpectrumAnalyser::addSamples (const float* samples, int count) noexcept
{
    // Only the last fftSize samples can matter.
    if (count > fftSize)
    {
        // Example: 10000 samples skip the first 1808 and keep the last 8192.
        samples += count - fftSize;
        count = fftSize;
    }
    append (samples, count);
}

void SpectrumAnalyser::addSilence (int count) noexcept
{
    // More zeros than the ring holds would only overwrite it again.
    count = juce::jmin (count, fftSize);
    for (int i = 0; i < count; ++i)
    {
        history[(size_t) writePosition] = 0.0f;
        writePosition = (writePosition + 1) % fftSize;
    }
}

void SpectrumAnalyser::append (const float* samples, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        history[(size_t) writePosition] = samples[i];
        writePosition = (writePosition + 1) % fftSize;
    }
}

bool SpectrumAnalyser::analyse() noexcept
{
    // Oldest first: the ring from the write position on, then its start.
    const auto split = (size_t) writePosition;
    std::copy (history.begin() + (std::ptrdiff_t) split, history.end(), frame.begin());
    // Example: writePosition 100 puts history[100..8191] into frame[0..8091] and history[0..99]
    // after it.
    std::copy (history.begin(), history.begin() + (std::ptrdiff_t) split, frame.begin() + (std::ptrdiff_t) (history.size() - split));
    window.multiplyWithWindowingTable (frame.data(), (size_t) fftSize);
    fft.performFrequencyOnlyForwardTransform (frame.data(), true);

    bool moved = false;
    for (int bin = 0; bin < numBins; ++bin)
    {
        const float target = binLevel (bin);
        float& level = levels[(size_t) bin];
        // Example: from -60 dB, a target of -20 gives -36. A target of -80 gives -61.5.
        const float next = target > level ? level + riseShare * (target - level) : juce::jmax (target, level - fallDbPerStep);
        moved = moved || std::abs (next - level) > visibleChangeDb;
        level = next;
    }
    return moved;
}

float SpectrumAnalyser::binLevel (int bin) const noexcept
{
    const float amplitude = frame[(size_t) bin] * amplitudeScale;
    // Zero magnitude would give log10(0), which is minus infinity.
    return amplitude > 0.0f ? juce::jmax (floorDb, 20.0f * std::log10 (amplitude)) : floorDb;
}

void SpectrumAnalyser::clear() noexcept
{
    std::fill (history.begin(), history.end(), 0.0f);
    std::fill (levels.begin(), levels.end(), floorDb);
    writePosition = 0;
}

float SpectrumAnalyser::levelDb (double lowHz, double highHz, double sampleRate) const noexcept
{
    if (sampleRate <= 0.0)
        return floorDb;
    // Example: at 48 kHz there are about 0.171 bins per Hz, so 100 to 200 Hz covers bins 18 to 34.
    const double binsPerHz = fftSize / sampleRate;
    const double low = juce::jmax (0.0, lowHz * binsPerHz), high = highHz * binsPerHz;
    const int first = (int) std::ceil (low), last = juce::jmin (numBins - 1, (int) std::floor (high));
    // A span that starts above the highest bin has nothing to read.
    if (first > numBins - 1)
        return floorDb;
    if (first <= last)
        return *std::max_element (levels.begin() + first, levels.begin() + last + 1);

    // Example: 20 to 22 Hz at 48 kHz spans 3.41 to 3.76 and holds no bin, so the middle 3.58
    // blends bins 3 and 4 at t = 0.58.
    const double middle = 0.5 * (low + high);
    // Capping at numBins - 2 keeps below + 1 inside levels.
    const int below = juce::jmin (numBins - 2, (int) middle);
    const auto t = (float) (middle - below);
    return levels[(size_t) below] + t * (levels[(size_t) below + 1] - levels[(size_t) below]);
}
