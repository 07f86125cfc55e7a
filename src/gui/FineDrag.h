#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Shift-drag for fine steps: turns the mouse's path into the path a control follows, where travel made
    with shift held counts a tenth. Pressing or letting go of shift mid-drag continues from where the
    control is, without a jump. */
class FineDrag
{
public:
    static constexpr float fineScale = 0.1f;

    /** A new drag from this press position, fine when shift is held at the press. */
    void start (juce::Point<float> position, bool fine);
    void start (const juce::MouseEvent& press) { start (press.position, press.mods.isShiftDown()); }

    /** The position the control follows for the mouse at `position`. */
    juce::Point<float> follow (juce::Point<float> position, bool fine);

    /** The same event with its position on the followed path. */
    juce::MouseEvent follow (const juce::MouseEvent&);

private:
    juce::Point<float> anchor, followedAnchor;
    bool wasFine = false;
};
