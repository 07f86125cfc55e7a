#pragma once

#include "gui/FineDrag.h"
#include "gui/MappedSliderAttachment.h"
#include "gui/ParameterMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A slider bound to a parameter, with the gestures every continuous control of the window shares:
    drag (shift for fine steps, ctrl for JUCE's velocity mode), the mouse wheel, double-click to the
    parameter's default, a tooltip with the parameter's name and value, the right-click menu, and a
    read-out in a caption label while the mouse is over it or drags it. Every change is one host gesture.

    Threads: message thread only. */
class ParameterSlider : public juce::Slider
{
public:
    ParameterSlider();

    /** Shows and edits the parameter's value itself. */
    void bind (juce::RangedAudioParameter&);
    /** Shows the parameter through a mapping (a knob position for a frequency, say). Rebinding lets go
        of the previous parameter first. */
    void bindMapped (juce::RangedAudioParameter&, MappedSliderAttachment::ToSlider, MappedSliderAttachment::FromSlider);

    /** Drag and wheel steps become ratios of the value (for frequencies) instead of fixed amounts. */
    void useLogarithmicSteps();

    /** While the mouse is over the slider or drags it, `label` shows the value; otherwise `caption`. */
    void showReadoutIn (juce::Label&, const juce::String& caption);

    juce::RangedAudioParameter* getParameter() const { return parameter; }
    /** The parameter's text for the value the slider shows, with its unit. */
    juce::String getValueText() const;
    ParameterMenu& getMenu() { return *menu; }

    juce::String getTooltip() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Arrows, Page Up/Down, Home/End step the value (see KeyboardStep), Enter opens the text box,
        Delete resets to the default; each change is one host gesture. */
    bool keyPressed (const juce::KeyPress&) override;
    /** The parameter's text for a slider value: what screen readers say. */
    juce::String getTextFromValue (double value) override;

private:
    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;
    void attachTo (juce::RangedAudioParameter&);
    void showReadout();
    void continueBurst();
    float parameterValueShown() const;

    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
    std::unique_ptr<MappedSliderAttachment> mappedAttachment;
    MappedSliderAttachment::FromSlider fromSlider;
    std::unique_ptr<ParameterMenu> menu;
    juce::Label* readout = nullptr;
    juce::String caption;
    FineDrag fineDrag;
    bool hovering = false, dragging = false;
    bool pressIgnored = false; // a right-click or the second press of a double-click: no drag
};
