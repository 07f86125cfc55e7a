#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_audio_basics/juce_audio_basics.h>

/** Draws the rendered audio as a waveform above a spectrogram (log frequency, 20 Hz to 8 kHz). */
juce::Image drawRenderPicture (const juce::AudioBuffer<float>& audio, double sampleRate, int width = 1200, int height = 600);

bool writePng (const juce::Image& image, const juce::File& file, juce::String& error);
