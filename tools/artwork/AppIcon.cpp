/*
 * Draws the app icon into a transparent ARGB image of the given size: a gradient rounded tile, a
 * lighter rounded screen inside it, a low-pass curve across the screen's top and a decaying sine
 * below. Every measure is in units of size / 64, so the layout keeps its proportions at any size.
 * The two helpers return paths fitted to the rectangle they are given.
 */
#include "AppIcon.h"

#include "looks/Palette.h"

#include <cmath>

namespace
{
/** One and a half periods of a slow sine across the tile, fading out to the right as a bass note decays. */
juce::Path decayingWave (juce::Rectangle<float> area)
{
    juce::Path wave;
    // 96 segments join 97 points, from t = 0 to t = 1 inclusive.
    constexpr int steps = 96;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps;
        // The amplitude falls from 1 at the left edge to e^-1.6, about 0.2, at the right.
        const float decay = std::exp (-1.6f * t);
        // sin(3πt) makes one and a half periods over the width. Half the height times the decay
        // keeps the wave inside the area, and subtracting makes positive values go up, since y
        // grows downward.
        const float y = area.getCentreY() - 0.5f * area.getHeight() * decay * std::sin (3.0f * juce::MathConstants<float>::pi * t);
        const float x = area.getX() + t * area.getWidth();
        if (i == 0)
            wave.startNewSubPath (x, y);
        else
            wave.lineTo (x, y);
    }
    return wave;
}

/** A low-pass response: flat, then rolling off, as the band-type icons draw it. */
juce::Path lowPassCurve (juce::Rectangle<float> area)
{
    juce::Path curve;
    // The curve runs flat along the top edge for 45% of the width, then bends down to the
    // bottom-right corner.
    curve.startNewSubPath (area.getX(), area.getY());
    curve.lineTo (area.getX() + 0.45f * area.getWidth(), area.getY());
    curve.cubicTo (area.getX() + 0.7f * area.getWidth(), area.getY(), area.getX() + 0.8f * area.getWidth(), area.getY(), area.getRight(),
                   area.getBottom());
    return curve;
}
} // namespace

juce::Image drawAppIcon (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const float unit = (float) size / 64.0f; // drawn on a 64-unit grid
    // At size 64 the tile is 60 px square, starting at (2, 2).
    const auto tile = juce::Rectangle<float> (0.0f, 0.0f, (float) size, (float) size).reduced (2.0f * unit);

    g.setGradientFill (
        juce::ColourGradient (Palette::lilac, tile.getX(), tile.getY(), Palette::slate, tile.getX(), tile.getBottom(), false));
    g.fillRoundedRectangle (tile, 12.0f * unit);

    const auto screen = tile.reduced (8.0f * unit);
    g.setColour (Palette::screen.withAlpha (0.92f));
    g.fillRoundedRectangle (screen, 6.0f * unit);

    const auto curveArea = screen.reduced (6.0f * unit).removeFromTop (12.0f * unit);
    g.setColour (Palette::paleLilac);
    g.strokePath (lowPassCurve (curveArea),
                  juce::PathStrokeType (2.5f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The wave area starts 15 units below the screen's top, a little above the bottom of the
    // curve's strip (6 + 12 = 18 units). The wave is drawn second, so it lies over the curve.
    const auto waveArea = screen.reduced (5.0f * unit).withTrimmedTop (10.0f * unit);
    g.setColour (Palette::purple);
    g.strokePath (decayingWave (waveArea), juce::PathStrokeType (3.5f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}
