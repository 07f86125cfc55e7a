#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The framework's label drawing; the editor gives it the grey field and black outline of the
    transpose and cents captions. */
class LabelLook : public juce::LookAndFeel_V4
{
};
