/*
 * Fills the component white and frames its bounds with a one-pixel black line.
 */
#include "Box.h"

void Box::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight()), 1.0f);
}

void Box::resized() {}
