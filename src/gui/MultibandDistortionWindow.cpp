#include "MultibandDistortionWindow.h"

namespace
{
const char* const attachedParameterIds[] = {"Multiplier",  "Slope",       "Amount", "Multiplier2",   "Slope2",
                                            "Amount2",     "Multiplier3", "Slope3", "Amount3",       "Mode Band 1",
                                            "Mode Band 2", "Mode Band 3", "Bands",  "Low Crossover", "High Crossover"};
}

MultibandDistortionWindow::MultibandDistortionWindow()
{
    for (auto* slider : attachedSliders())
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

const char* MultibandDistortionWindow::parameterId (int sliderIndex)
{
    return juce::isPositiveAndBelow (sliderIndex, numAttachedSliders) ? attachedParameterIds[sliderIndex] : "";
}

std::array<juce::Slider*, MultibandDistortionWindow::numAttachedSliders> MultibandDistortionWindow::attachedSliders()
{
    return {&driveKnob1, &slopeKnob1,  &mixKnob1,    &driveKnob2,  &slopeKnob2,  &mixKnob2,     &driveKnob3,   &slopeKnob3,
            &mixKnob3,   &modeSlider1, &modeSlider2, &modeSlider3, &bandsSlider, &lowCrossover, &highCrossover};
}
