#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The fonts and pictures compiled into the plug-in, by their resource numbers. */
namespace Resources
{
enum Number {
    pixelFont = 0,
    tabStrip = 2,
    scrollThumb = 3,
    bandIcons = 4,
    selectedRow = 9,
    preTabStrip = 10,
    sliderThumb = 11,
    menuFont = 12,
    rowFont = 13,
    buttonFont = 14
};

/** The embedded font file's typeface, made on first use and shared after (nullptr for a number that is
    no font). The typefaces read only their embedded bytes, never the system's font folders (see
    EmbeddedTypeface). Any thread. */
juce::Typeface::Ptr typeface (Number number);

/** A font on typeface (number); an unknown number gives the default font. Any thread. */
juce::Font font (Number number, float height);

/** Makes the framework's default sans-serif font (what any text without a font of its own is drawn in:
    tooltips, text boxes) the embedded menu font, so that no text the window draws waits for the
    framework's scan of the system's fonts. Message thread. */
void useEmbeddedDefaultFont();

/** The embedded picture, decoded once and then served from the image cache. */
juce::Image image (Number number);
} // namespace Resources
