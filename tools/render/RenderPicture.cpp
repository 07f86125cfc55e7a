/*
 * Draws a rendered buffer as an image and saves it as PNG: the top third shows a min/max waveform,
 * the rest a spectrogram on a logarithmic frequency axis. Both drawings map pixel column x to
 * sample total × x / width, so they line up in time. writePng replaces any existing file.
 */
#include "RenderPicture.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr int fftOrder = 13;
// 2^13 = 8192 samples per transform; at 48 kHz bins are about 5.9 Hz apart, fine enough near the
// 20 Hz bottom.
constexpr int fftSize = 1 << fftOrder;
constexpr float lowestHz = 20.0f;
constexpr float highestHz = 8000.0f;
// Levels at or below -100 dB draw the coldest colour.
constexpr float floorDb = -100.0f;

void drawWaveform (juce::Graphics& g, const juce::AudioBuffer<float>& audio, juce::Rectangle<int> area)
{
    g.setColour (juce::Colour (0xff101418));
    g.fillRect (area);
    g.setColour (juce::Colour (0xff7fd1ff));

    const int total = audio.getNumSamples();
    const float middle = (float) area.getCentreY();
    const float halfHeight = (float) area.getHeight() * 0.5f;
    for (int x = 0; x < area.getWidth(); ++x)
    {
        // The 64-bit multiply keeps long renders from overflowing: 28.8 million samples (10 min at
        // 48 kHz) times a 1200-pixel width exceeds int range.
        const int start = (int) ((juce::int64) total * x / area.getWidth());
        // Each column covers at least one sample, even when the audio is shorter than the area is
        // wide.
        const int end = juce::jmax (start + 1, (int) ((juce::int64) total * (x + 1) / area.getWidth()));
        // Both start at 0 so every column's line reaches the centre.
        float low = 0.0f, high = 0.0f;
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        {
            const auto range =
                juce::FloatVectorOperations::findMinAndMax (audio.getReadPointer (channel, start), juce::jmin (end, total) - start);
            low = juce::jmin (low, range.getStart());
            high = juce::jmax (high, range.getEnd());
        }
        // Screen y grows downward, so peaks are subtracted from the middle; values are clamped to
        // ±1 to stay inside the area, and the +1 draws one pixel for silence.
        g.drawVerticalLine (area.getX() + x, middle - juce::jlimit (-1.0f, 1.0f, high) * halfHeight,
                            middle - juce::jlimit (-1.0f, 1.0f, low) * halfHeight + 1.0f);
    }
}

juce::Colour heatColour (float level)
{
    // Hue runs from 0.7 (blue) at level 0 to 0 (red) at level 1; brightness reaches full at level
    // 1/1.4, about 0.71.
    return juce::Colour::fromHSV (0.7f - 0.7f * level, 0.9f, juce::jlimit (0.0f, 1.0f, level * 1.4f), 1.0f);
}

void drawSpectrogram (juce::Graphics& g, const juce::AudioBuffer<float>& audio, double sampleRate, juce::Rectangle<int> area)
{
    juce::dsp::FFT fft (fftOrder);
    juce::dsp::WindowingFunction<float> window ((size_t) fftSize, juce::dsp::WindowingFunction<float>::hann);
    // Twice the FFT size, as JUCE's frequency-only transform works in place over 2N floats.
    std::vector<float> frame ((size_t) fftSize * 2);
    const int total = audio.getNumSamples();
    const float nyquistBin = (float) fftSize / 2.0f;

    for (int x = 0; x < area.getWidth(); ++x)
    {
        const int centre = (int) ((juce::int64) total * x / area.getWidth());
        std::fill (frame.begin(), frame.end(), 0.0f);
        for (int i = 0; i < fftSize; ++i)
        {
            // The window is centred on the column's sample; positions outside the audio stay zero,
            // padding both ends with silence.
            const int index = centre - fftSize / 2 + i;
            if (index >= 0 && index < total)
                frame[(size_t) i] = 0.5f * (audio.getSample (0, index) + audio.getSample (audio.getNumChannels() > 1 ? 1 : 0, index));
        }
        window.multiplyWithWindowingTable (frame.data(), (size_t) fftSize);
        fft.performFrequencyOnlyForwardTransform (frame.data());

        for (int y = 0; y < area.getHeight(); ++y)
        {
            const float proportion = 1.0f - (float) y / (float) area.getHeight();
            // Top row gives 8000 Hz, and rows approach 20 Hz at the bottom; halfway down gives 20
            // × 400^0.5 = 400 Hz.
            const float hz = lowestHz * std::pow (highestHz / lowestHz, proportion);
            // Frequency to bin: 400 Hz at 48000 Hz is 400 / 48000 × 8192 ≈ 68.
            const int bin = juce::jlimit (0, (int) nyquistBin - 1, (int) (hz / (float) sampleRate * (float) fftSize));
            // Scaling by 4 / N (2 / N for the one-sided spectrum, 2 for the Hann window's 0.5
            // average gain) makes a full-scale sine read near 0 dB.
            const float db = juce::Decibels::gainToDecibels (frame[(size_t) bin] / (float) fftSize * 4.0f, floorDb);
            g.setColour (heatColour (juce::jmap (db, floorDb, 0.0f, 0.0f, 1.0f)));
            g.fillRect (area.getX() + x, area.getY() + y, 1, 1);
        }
    }
}
}

juce::Image drawRenderPicture (const juce::AudioBuffer<float>& audio, double sampleRate, int width, int height)
{
    // Cleared to black, so any pixel left undrawn stays black.
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    auto bounds = image.getBounds();
    // The top third goes to the waveform (200 of 600 rows by default), and removeFromTop leaves
    // the remaining rows in bounds for the spectrogram.
    drawWaveform (g, audio, bounds.removeFromTop (height / 3));
    drawSpectrogram (g, audio, sampleRate, bounds);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
{
    // Removed first because FileOutputStream writes after the end of an existing file.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}
