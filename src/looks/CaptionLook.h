#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The window's own look, under every control that has no look of its own and the base of the looks
    that write text: it draws labels (the captions and read-outs) and text buttons' text with
    LegibleText, values a little heavier than words, and otherwise draws as the framework does in the
    window's menu font. */
class CaptionLook : public juce::LookAndFeel_V4
{
public:
    CaptionLook();

    void drawLabel (juce::Graphics&, juce::Label&) override;
    /** Where the framework puts a text button's text, drawn legibly. */
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    /** Values (text with a digit) get the heavier outline: they are read at a glance. */
    static float outlineFor (const juce::String& text);
};
