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
    if (overview == nullptr || width <= 0)
        return;

    const auto numSamples = overview->getSourceLength();
    // A sample shorter than the view gives an integer step of 0, which would never advance: such a
    // sample is drawn one point per sample from the left.
    const auto step = juce::jmax ((juce::int64) 1, numSamples / width);
    for (juce::int64 p = 0; p < numSamples; p += step)
        points.push_back (overview->bucketAt (p).first);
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
