#pragma once

#include "looks/CaptionLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A bare black outline for value boxes whose number a label behind them shows (transpose, cents and
    the crossover frequencies). */
class OutlineLook : public CaptionLook
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
};
