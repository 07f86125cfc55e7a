#include "Waveform.h"

namespace
{
constexpr float cornerRadius = 20.0f;
}

Waveform::Waveform()
{
    // Nothing of its own is opaque: the background picture shows through, and a click reaches the editor.
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

void Waveform::pickPoints (int width)
{
    points.clear();
    if (buffer.getNumChannels() == 0 || width <= 0)
        return;

    const int numSamples = buffer.getNumSamples();
    // A sample shorter than the view gives an integer step of 0, which would never advance: such a
    // sample is drawn one point per sample from the left.
    const int step = juce::jmax (1, numSamples / width);
    const auto* samples = buffer.getReadPointer (0);
    for (float p = 0.0f; p < (float) numSamples; p += (float) step)
        points.push_back (samples[(int) p]);
}

void Waveform::paint (juce::Graphics& g)
{
    pickPoints (getWidth());
    if (points.empty())
        return;

    const float h = (float) getHeight();
    juce::Path line;
    line.startNewSubPath (0.0f, (float) (getHeight() / 2));
    for (size_t i = 0; i < points.size(); ++i)
        line.lineTo ((float) i, h - (points[i] + 1.0f) * h / 2.0f);

    g.setColour (juce::Colours::mediumpurple);
    g.strokePath (line.createPathWithRoundedCorners (cornerRadius), juce::PathStrokeType (1.0f));
}

void Waveform::resized() {}
