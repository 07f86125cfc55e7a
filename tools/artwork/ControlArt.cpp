#include "ControlArt.h"

#include "looks/Palette.h"

namespace
{
juce::Image blank (int width, int height) { return juce::Image (juce::Image::ARGB, width, height, true); }
} // namespace

juce::Image drawTabStrip()
{
    auto image = blank (6, 4);
    juce::Graphics g (image);
    g.fillAll (Palette::slate);
    return image;
}

juce::Image drawPreTabStrip()
{
    // Drawn 6 pixels high under a tab: a 2-pixel slate rule along the bottom, clear above it.
    auto image = blank (168, 12);
    juce::Graphics g (image);
    g.setColour (Palette::slate);
    g.fillRect (0, 8, 168, 4);
    return image;
}

juce::Image drawSelectedRowEdge()
{
    auto image = blank (2, 44);
    juce::Graphics g (image);
    g.fillAll (Palette::purple);
    return image;
}

juce::Image drawScrollThumb()
{
    // Drawn 17 x 133 over the list's scroll track: a slim slate pill with a lilac grip in the middle.
    auto image = blank (68, 534);
    juce::Graphics g (image);
    const juce::Rectangle<float> pill (22.0f, 6.0f, 24.0f, 522.0f);
    g.setColour (Palette::slate);
    g.fillRoundedRectangle (pill, 12.0f);
    g.setColour (Palette::lilac);
    for (int i = -1; i <= 1; ++i)
        g.fillRoundedRectangle (juce::Rectangle<float> (28.0f, 267.0f + (float) i * 20.0f - 3.0f, 12.0f, 6.0f), 3.0f);
    return image;
}

juce::Image drawSliderThumb()
{
    // Drawn 27 x 19 on the envelope tracks: a lilac cap with a black frame and a centre mark.
    auto image = blank (109, 78);
    juce::Graphics g (image);
    const juce::Rectangle<float> cap (3.0f, 3.0f, 103.0f, 72.0f);
    g.setColour (Palette::lilac);
    g.fillRoundedRectangle (cap, 12.0f);
    g.setColour (Palette::lilac.brighter (0.35f));
    g.fillRoundedRectangle (cap.withHeight (30.0f).reduced (8.0f, 6.0f), 8.0f);
    g.setColour (Palette::black);
    g.drawRoundedRectangle (cap, 12.0f, 4.0f);
    g.fillRect (juce::Rectangle<float> (20.0f, 37.0f, 69.0f, 4.0f));
    return image;
}
