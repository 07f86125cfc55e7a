#include "ViewTabLook.h"

#include "Resources.h"

ViewTabLook::ViewTabLook() : stripImage (Resources::image (Resources::preTabStrip)) {}

void ViewTabLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    if (button.getToggleState())
        return;
    const int ih = stripImage.getHeight();
    g.setOpacity (1.0f);
    g.drawImage (stripImage,
                 juce::Rectangle<float> (0.0f, (float) (button.getHeight() - ih / 2), (float) button.getWidth(), (float) (ih / 2)));
}
