#pragma once

#include <juce_graphics/juce_graphics.h>

/** The small pictures the looks draw scaled into fixed rectangles (resources 2, 3, 9, 10 and 11). */
juce::Image drawTabStrip();
juce::Image drawScrollThumb();
juce::Image drawSelectedRowEdge();
juce::Image drawPreTabStrip();
juce::Image drawSliderThumb();
