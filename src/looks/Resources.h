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

/** A font on the embedded file's typeface, which is made on first use and shared after; an unknown
    number gives the default font. Any thread. */
juce::Font font (Number number, float height);

/** The embedded picture, decoded once and then served from the image cache. */
juce::Image image (Number number);
} // namespace Resources
