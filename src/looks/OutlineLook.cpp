#include "OutlineLook.h"

// The outline starts at the component's origin whatever area the slider passes, so a text box or an
// offset slider still gets its frame around the whole control.
void OutlineLook::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float, float, float, juce::Slider&)
{
    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}
