#include "BandsLookAndFeel.h"

void BandsLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight()), 1.0f);
}

// The outline starts at the component's origin whatever area the slider passes, so a text box or an
// offset slider still gets its frame around the whole control.
void BandsLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float, float, float, juce::Slider&)
{
    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}
