#pragma once

#include <juce_graphics/juce_graphics.h>

/** The band-type icon sheet (resource 4): six filter shapes in black strokes on a transparent 209 x 80
    sheet, each inside the region the band-type looks cut out. */
juce::Image drawIconSheet();
