#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours of the artwork: the controls' lilac, purple, slate and light grey, and the shades
    between them that the panels use. */
namespace Palette
{
const juce::Colour lilac{0xffbb97ce};
const juce::Colour purple{0xff9370db};
const juce::Colour slate{0xff545e86};
const juce::Colour lightGrey{0xffe0e1e2};
const juce::Colour black{0xff000000};
const juce::Colour paleLilac{0xffbbacd9};
const juce::Colour backdropTop{0xffe4e0ec};
const juce::Colour backdropBottom{0xffd3d0de};
const juce::Colour card{0xfff7f5fa};
const juce::Colour screen{0xffefeaf6};
const juce::Colour shadow{0x33545e86};
} // namespace Palette
