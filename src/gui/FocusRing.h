#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The ring around the control that has the keyboard focus, so Tab and the arrow keys show where they
    act. It lies over everything in `area` (the window's canvas), takes no clicks and follows the focus
    while it is inside that area. */
class FocusRing : public juce::Component, private juce::FocusChangeListener
{
public:
    static constexpr int margin = 2; // window pixels around the control

    explicit FocusRing (juce::Component& area);
    ~FocusRing() override;

    /** The control the ring is around, or nullptr. */
    juce::Component* getTarget() const { return target.getComponent(); }
    /** The control (or type-in box) in the area that last had the focus, or nullptr. */
    juce::Component* getLastTarget() const { return lastTarget.getComponent(); }

    void paint (juce::Graphics&) override;

private:
    void globalFocusChanged (juce::Component* focused) override;
    void follow (juce::Component* focused);

    juce::Component& area;
    juce::Component::SafePointer<juce::Component> target, lastTarget;
};
