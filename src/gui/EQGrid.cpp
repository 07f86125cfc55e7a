#include "gui/EQGrid.h"

#include "gui/EQBox.h"
#include "looks/LegibleText.h"
#include "looks/Palette.h"
#include "looks/Resources.h"

#include <cmath>

namespace
{
constexpr float lineWidth = 0.5f;   // a faint hairline at 100 %, crisp when zoomed
constexpr float labelGap = 1.0f;    // between a gain line and its label, and below the frequency labels
constexpr float rightMargin = 3.0f; // the gain labels end this far from the graph's right edge
constexpr float labelSpan = 40.0f;  // wide enough for the longest label
constexpr float plateMarginX = 2.0f, plateMarginY = 1.5f, plateCorner = 2.0f;
} // namespace

juce::String EQGrid::frequencyText (double frequency, bool withUnit)
{
    const int hertz = juce::roundToInt (frequency);
    if (hertz >= 1000)
        return juce::String (hertz / 1000) + (withUnit ? " kHz" : "k");
    return juce::String (hertz) + (withUnit ? " Hz" : "");
}

juce::String EQGrid::gainText (float gainDb)
{
    const int db = juce::roundToInt (gainDb);
    return (db > 0 ? "+" : "") + juce::String (db) + " dB";
}

void EQGrid::layOut (float width, float height)
{
    bounds = {width, height};
    lines.clear();
    zeroLine.clear();
    labels.clear();

    const float labelTop = height - labelGap - labelHeight;
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        const float x = EQBox::frequencyToX (frequencies[i], width);
        // The line stops above its label, which names it like a tick.
        lines.addRectangle (x - lineWidth / 2.0f, 0.0f, lineWidth, labelTop - labelGap);
        const bool withUnit = frequencies[i] == 50.0 || frequencies[i] == 1000.0 || frequencies[i] == 10000.0;
        const juce::Rectangle<float> area (x - labelSpan / 2.0f, labelTop, labelSpan, labelHeight);
        addLabel (frequencyText (frequencies[i], withUnit), area, juce::Justification::centred);
    }
    for (float gain : gains)
    {
        const float y = EQBox::gainToY (gain);
        (gain == 0.0f ? zeroLine : lines).addRectangle (0.0f, y - lineWidth / 2.0f, width, lineWidth);
        // Each label sits just above its line, against the graph's right edge (the top octave, where a
        // sub-bass spectrum is quietest).
        const juce::Rectangle<float> area (width - rightMargin - labelSpan, y - labelGap - labelHeight, labelSpan, labelHeight);
        addLabel (gainText (gain), area, juce::Justification::centredRight);
    }
}

void EQGrid::addLabel (const juce::String& text, juce::Rectangle<float> area, juce::Justification justification)
{
    // Whole-pixel placement: at 100 % the glyphs' stems then fall alike on the pixel grid.
    area.setPosition (std::round (area.getX()), std::round (area.getY()));
    auto glyphs = LegibleText::glyphs (Resources::font (Resources::buttonFont, labelHeight), text, area, justification);
    const auto plate = glyphs.getBounds().expanded (plateMarginX, plateMarginY);
    labels.push_back ({text, plate, std::move (glyphs)});
}

void EQGrid::drawLines (juce::Graphics& g, const juce::Path& curveFill) const
{
    auto draw = [&] (juce::Colour colour, juce::Colour zeroColour)
    {
        g.setColour (colour);
        g.fillPath (lines);
        g.setColour (zeroColour);
        g.fillPath (zeroLine);
    };
    {
        juce::Path outside (curveFill);
        outside.addRectangle (bounds.expanded (1.0f));
        outside.setUsingNonZeroWinding (false);
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (outside);
        draw (Palette::scaleOnCard, Palette::zeroLineOnCard);
    }
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (curveFill);
    draw (Palette::scaleOnSlate, Palette::zeroLineOnSlate);
}

void EQGrid::drawLabels (juce::Graphics& g) const
{
    for (const auto& label : labels)
    {
        g.setColour (Palette::card);
        g.fillRoundedRectangle (label.plate, plateCorner);
        g.setColour (Palette::black);
        LegibleText::draw (g, label.glyphs);
    }
}
