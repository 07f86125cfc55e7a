/*
 * Page tabs: unchosen tabs get the strip image along their bottom edge. Chosen tabs draw no
 * background.
 */
#include "PageTabLook.h"

#include "Resources.h"

PageTabLook::PageTabLook() : stripImage (Resources::image (Resources::tabStrip)) {}

void PageTabLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    if (button.getToggleState())
        return;
    const int ih = stripImage.getHeight();
    g.setOpacity (1.0f);
    // Draws the whole image into a box half its height, 3 px narrower than the tab, with its
    // bottom 1 px above the tab's edge.
    g.drawImage (stripImage, juce::Rectangle<float> (0.0f, (float) (button.getHeight() - ih / 2 - 1), (float) (button.getWidth() - 3),
                                                     (float) (ih / 2)));
}
