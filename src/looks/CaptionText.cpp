/*
 * Turns caption text into a path of glyph outlines, either in the pixel font at a given height or
 * in any font, and draws such a path filled and then stroked in one colour.
 */
#include "looks/CaptionText.h"

#include "looks/Resources.h"

namespace
{
constexpr float outlineWidth = 0.5f; // window pixels
} // namespace

namespace CaptionText
{
juce::Path glyphs (const juce::String& text, juce::Rectangle<float> area, float height, juce::Justification justification)
{
    // Resolves the pixel font at the requested height and defers to the font overload.
    return glyphs (text, area, Resources::font (Resources::pixelFont, height), justification);
}

juce::Path glyphs (const juce::String& text, juce::Rectangle<float> area, const juce::Font& font, juce::Justification justification)
{
    juce::GlyphArrangement arrangement;
    // Fits the text onto one line at full width (minimum horizontal scale 1.0), so glyphs are
    // never squeezed narrower.
    arrangement.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1, 1.0f);
    juce::Path outline;
    arrangement.createPath (outline);
    return outline;
}

void draw (juce::Graphics& g, const juce::Path& glyphs, juce::Colour colour)
{
    g.setColour (colour);
    g.fillPath (glyphs);
    // The stroke reuses the fill colour set above.
    g.strokePath (glyphs, juce::PathStrokeType (outlineWidth));
}
} // namespace CaptionText
