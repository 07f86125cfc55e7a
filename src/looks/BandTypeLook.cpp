#include "BandTypeLook.h"

#include "Resources.h"

namespace
{
constexpr int verticalInset = 2;
}

BandTypeLook::BandTypeLook (juce::Rectangle<int> sourceArea, int horizontalInset)
    : iconSheet (Resources::image (Resources::bandIcons)), source (sourceArea), inset (horizontalInset)
{
    setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (onColour));
}

void BandTypeLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool)
{
    const int w = button.getWidth(), h = button.getHeight();
    g.setColour (backgroundColour);
    g.fillRect (0, 0, w, h);

    // The shelf icons' source rectangles reach past the sheet's edge: drawImage cuts the source to the
    // sheet but keeps the scale of the full rectangle, so every icon is drawn at the same scale.
    g.setOpacity (1.0f); // images take the opacity of the current colour, which may be the transparent fill
    g.drawImage (iconSheet, inset, verticalInset, w - 2 * inset, h - 2 * verticalInset, source.getX(), source.getY(), source.getWidth(),
                 source.getHeight());

    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h), 1.0f);
}
