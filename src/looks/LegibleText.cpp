/*
 * Makes small text legible by turning it into one glyph path, filling it and, when an outline
 * width is given, stroking it in the graphics context's current colour.
 */
#include "looks/LegibleText.h"

namespace LegibleText
{
juce::Path glyphs (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification,
                   int maximumLines, float minimumHorizontalScale)
{
    juce::GlyphArrangement arrangement;
    arrangement.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, maximumLines,
                               minimumHorizontalScale);
    juce::Path path;
    arrangement.createPath (path);
    return path;
}

void draw (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
           juce::Justification justification, float outline, int maximumLines, float minimumHorizontalScale)
{
    // The text overload only builds the path and hands it to the path overload, so both overloads
    // draw identically.
    draw (g, glyphs (font, text, area, justification, maximumLines, minimumHorizontalScale), outline);
}

void draw (juce::Graphics& g, const juce::Path& path, float outline)
{
    g.fillPath (path);
    // An outline of zero or less skips the stroke and leaves a plain fill.
    if (outline > 0.0f)
        g.strokePath (path, juce::PathStrokeType (outline));
}
} // namespace LegibleText
