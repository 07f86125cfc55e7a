#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A white card with a black frame, shown with the custom-sample page. */
class Box : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    void resized() override;
};
