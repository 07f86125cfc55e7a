#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace test_support
{
/** The relative luminance of a colour, as the contrast rule for text defines it. */
inline double luminance (juce::Colour c)
{
    auto channel = [] (juce::uint8 v)
    {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

/** The contrast ratio of two colours, 1 to 21. */
inline double contrast (juce::Colour a, juce::Colour b)
{
    const double la = luminance (a), lb = luminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

/** The contrast that three quarters of a text's ink pixels reach or beat: the pixels of the picture
    inside the glyphs' outline (given in window pixels; the picture is zoomed by `zoom`), measured
    against the colour behind the text. */
inline double inkContrast (const juce::Image& picture, const juce::Path& outline, float zoom, juce::Colour background)
{
    const auto box = (outline.getBounds() * zoom).getSmallestIntegerContainer();
    std::vector<double> ink;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            if (outline.contains (((float) x + 0.5f) / zoom, ((float) y + 0.5f) / zoom))
                ink.push_back (contrast (picture.getPixelAt (x, y), background));
    if (ink.empty())
        return 0.0;
    std::sort (ink.begin(), ink.end());
    return ink[ink.size() / 4];
}
} // namespace test_support
