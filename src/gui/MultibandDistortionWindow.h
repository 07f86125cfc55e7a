#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The multiband distortion panel of the main window. It owns no parameter state: the main editor
    attaches its fifteen sliders (in member order) to the distortion's parameters. The columns, style
    buttons and curves are drawn by the panel proper; this holds the sliders the attachments need. */
class MultibandDistortionWindow : public juce::Component
{
public:
    static constexpr int numAttachedSliders = 15;

    MultibandDistortionWindow();

    /** The parameter of each attached slider, in the order the editor attaches them. */
    static const char* parameterId (int sliderIndex);

    /** The attached sliders in member order. */
    std::array<juce::Slider*, numAttachedSliders> attachedSliders();

    juce::Slider driveKnob1, slopeKnob1, mixKnob1;
    juce::Slider driveKnob2, slopeKnob2, mixKnob2;
    juce::Slider driveKnob3, slopeKnob3, mixKnob3;
    juce::Slider modeSlider1, modeSlider2, modeSlider3;
    juce::Slider bandsSlider;
    juce::Slider lowCrossover, highCrossover;
};
