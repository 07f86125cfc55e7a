#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** A smoothed magnitude spectrum of the latest samples it was given: a Hann-windowed FFT of the last
    fftSize samples, in dB relative to a full-scale sine (a sine of amplitude 1 reads 0 dB at its
    frequency). Each analysis moves the levels towards the new frame, up quickly and down slowly, so the
    picture follows a note without flickering from frame to frame.

    Threads: one thread at a time (the window's message thread). */
class SpectrumAnalyser
{
public:
    static constexpr int fftOrder = 13; // 8192 points: 5.9 Hz per bin at 48 kHz, fine enough for sub-bass
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int numBins = fftSize / 2 + 1;
    static constexpr float floorDb = -100.0f;

    SpectrumAnalyser();

    /** Appends samples to the analysed stretch; only the latest fftSize count. */
    void addSamples (const float* samples, int count) noexcept;

    /** Appends silence, as if the output had gone quiet. */
    void addSilence (int count) noexcept;

    /** Analyses the latest fftSize samples and moves the levels towards them. Returns whether any level
        moved by a visible amount. */
    bool analyse() noexcept;

    /** Forgets the samples and drops every level to the floor. */
    void clear() noexcept;

    /** The level of the frequencies from lowHz to highHz at this sample rate, in dB: the loudest bin
        among those inside, or, where the span lies between two bins, the level interpolated at its middle. */
    float levelDb (double lowHz, double highHz, double sampleRate) const noexcept;

private:
    void append (const float* samples, int count) noexcept;
    float binLevel (int bin) const noexcept;

    juce::dsp::FFT fft{fftOrder};
    juce::dsp::WindowingFunction<float> window{(size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, false};
    float amplitudeScale = 1.0f; // a full-scale sine's peak bin times this is 1
    std::vector<float> history;  // the latest fftSize samples, a ring that starts at writePosition
    int writePosition = 0;
    std::vector<float> frame;  // the transform's work space: 2 * fftSize
    std::vector<float> levels; // smoothed dB per bin
};
