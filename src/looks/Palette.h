#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours of the window, named once for the looks, the panels and the artwork generator: the
    controls' lilac, purple, slate and light grey, and the shades between them that the panels use. */
namespace Palette
{
inline const juce::Colour lilac{0xffbb97ce};
inline const juce::Colour purple{0xff9370db};
inline const juce::Colour slate{0xff545e86};
inline const juce::Colour lightGrey{0xffe0e1e2};
inline const juce::Colour black{0xff000000};
inline const juce::Colour paleLilac{0xffbbacd9};
inline const juce::Colour backdropTop{0xffe4e0ec};
inline const juce::Colour backdropBottom{0xffd3d0de};
inline const juce::Colour card{0xfff7f5fa};
inline const juce::Colour screen{0xffefeaf6};
inline const juce::Colour shadow{0x33545e86};
inline const juce::Colour dropShade{0x66000000};       // over the browser while a file is dragged in
inline const juce::Colour effectsOffShade{0x4c000000}; // over the effect panels while "Effects On" is off
inline const juce::Colour powerOffShade{0x66000000};   // the power button while off
inline const juce::Colour focus{0xff3a2a6e};           // the keyboard focus ring: deep violet
inline const juce::Colour scaleOnCard{0x2e545e86};     // the EQ graph's scale lines over the card
inline const juce::Colour scaleOnSlate{0x2effffff};    // and over the curve's slate fill
inline const juce::Colour zeroLineOnCard{0x66545e86};
inline const juce::Colour zeroLineOnSlate{0x59ffffff};
inline const juce::Colour spectrumFill{0x3dbb97ce}; // lilac, faint: the output's spectrum behind the curve
inline const juce::Colour spectrumEdge{0x8cbb97ce};
} // namespace Palette
