/*
 * Binds a juce::Slider to one parameter, directly through a SliderParameterAttachment or through a
 * MappedSliderAttachment whose fromSlider converter turns slider positions back into parameter
 * values. attachTo gives the slider the parameter's name and a ParameterMenu, which then serves
 * right-click, double-click, Return and Delete, while arrow keys step the parameter through
 * KeyboardStep. The hovering and dragging flags choose whether an optional read-out label shows
 * its caption or the value text, which comes from the parameter's getText.
 */
#include "ParameterSlider.h"

#include "gui/KeyboardStep.h"

#include <cmath>

ParameterSlider::ParameterSlider()
{
    // A press on a fader's track grabs the value where it is: only the drag that follows moves it.
    setSliderSnapsToMousePosition (false);
    setWantsKeyboardFocus (true);
}

void ParameterSlider::attachTo (juce::RangedAudioParameter& p)
{
    parameter = &p;
    setTitle (p.getName (64));
    if (menu == nullptr)
        menu = std::make_unique<ParameterMenu> (*this, p);
    else
        menu->setParameter (p);
}

void ParameterSlider::bind (juce::RangedAudioParameter& p)
{
    // Clearing fromSlider matters: otherwise value text would still be converted by the previous
    // mapped binding's function.
    mappedAttachment.reset();
    fromSlider = nullptr;
    attachTo (p);
    attachment = std::make_unique<juce::SliderParameterAttachment> (p, *this);
    // Double-clicks reset the parameter itself (see mouseDoubleClick), not through the slider.
    setDoubleClickReturnValue (false, 0.0);
}

void ParameterSlider::bindMapped (juce::RangedAudioParameter& p, MappedSliderAttachment::ToSlider to,
                                  MappedSliderAttachment::FromSlider from)
{
    // The old binding goes first: moving the slider to the new parameter's value must not write the old one.
    attachment.reset();
    mappedAttachment.reset();
    // Set before the attachment is made, so the read-out refreshed by its first slider update
    // already converts slider values.
    fromSlider = from;
    attachTo (p);
    mappedAttachment = std::make_unique<MappedSliderAttachment> (p, *this, std::move (to), std::move (from));
}

void ParameterSlider::useLogarithmicSteps()
{
    // Needs a bound parameter and a minimum above zero, since both lambdas divide by start and
    // take logarithms.
    jassert (parameter != nullptr && getMinimum() > 0.0);
    const auto& legal = parameter->getNormalisableRange();
    // Example: from 20 to 20000, proportion 0.5 gives 20 times the square root of 1000, about 632;
    // the snap lambda then moves that to the nearest value legal for the parameter.
    setNormalisableRange ({getMinimum(), getMaximum(),
                           [] (double start, double end, double proportion) { return start * std::pow (end / start, proportion); },
                           [] (double start, double end, double value) { return std::log (value / start) / std::log (end / start); },
                           [legal] (double, double, double value) { return (double) legal.snapToLegalValue ((float) value); }});
}

void ParameterSlider::showReadoutIn (juce::Label& label, const juce::String& captionText)
{
    readout = &label;
    caption = captionText;
    showReadout();
}

float ParameterSlider::parameterValueShown() const { return fromSlider != nullptr ? fromSlider (getValue()) : (float) getValue(); }

juce::String ParameterSlider::getValueText() const
{
    if (parameter == nullptr)
        return {};
    return parameter->getText (parameter->convertTo0to1 (parameterValueShown()), 0);
}

juce::String ParameterSlider::getTooltip()
{
    const auto own = juce::Slider::getTooltip();
    if (own.isNotEmpty() || parameter == nullptr)
        return own;
    return parameter->getName (64) + ": " + getValueText();
}

void ParameterSlider::showReadout()
{
    // The read-out spells the value as the host does ("-3.0 dB", "120 Hz").
    if (readout != nullptr)
        readout->setText (hovering || dragging ? getValueText() : caption, juce::dontSendNotification);
}

//==============================================================================
void ParameterSlider::startedDragging()
{
    dragging = true;
    showReadout();
}

void ParameterSlider::stoppedDragging()
{
    dragging = false;
    showReadout();
}

void ParameterSlider::valueChanged() { showReadout(); }

void ParameterSlider::mouseEnter (const juce::MouseEvent& e)
{
    hovering = true;
    showReadout();
    juce::Slider::mouseEnter (e);
}

void ParameterSlider::mouseExit (const juce::MouseEvent& e)
{
    hovering = false;
    showReadout();
    juce::Slider::mouseExit (e);
}

void ParameterSlider::mouseDown (const juce::MouseEvent& e)
{
    // A right-click, or the second click of a double-click, is kept from the slider for the whole
    // press, so its drag and release move nothing; the double-click resets through
    // mouseDoubleClick.
    pressIgnored = e.mods.isPopupMenu() || e.getNumberOfClicks() > 1;
    if (e.mods.isPopupMenu() && menu != nullptr)
        menu->show();
    if (pressIgnored)
        return;
    fineDrag.start (e);
    juce::Slider::mouseDown (e);
}

void ParameterSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! pressIgnored)
        juce::Slider::mouseDrag (fineDrag.follow (e));
}

void ParameterSlider::mouseUp (const juce::MouseEvent& e)
{
    if (! pressIgnored)
        juce::Slider::mouseUp (fineDrag.follow (e));
    // Cleared at release so the next press is judged on its own.
    pressIgnored = false;
}

void ParameterSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The burst is continued before the slider moves, so a run of notches undoes as one step.
    continueBurst();
    juce::Slider::mouseWheelMove (e, wheel);
}

void ParameterSlider::continueBurst()
{
    // Notches and arrow presses in a row are one step of the window's undo.
    if (auto* owner = findParentComponentOfClass<EditHistoryOwner>())
        owner->getEditHistory().continueBurst();
}

void ParameterSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (menu != nullptr)
        menu->resetToDefault();
}

bool ParameterSlider::keyPressed (const juce::KeyPress& key)
{
    if (parameter == nullptr || menu == nullptr)
        return false;
    if (key == juce::KeyPress::returnKey)
    {
        menu->typeValue();
        return true;
    }
    if (key == juce::KeyPress::deleteKey || key == juce::KeyPress::backspaceKey)
    {
        menu->resetToDefault();
        return true;
    }
    // KeyboardStep works on the normalised value and the step count; no result means the key is
    // not a step key and goes to other handlers.
    const auto target = KeyboardStep::after (parameter->getValue(), parameter->getNumSteps(), key);
    if (! target.has_value())
        return false;
    continueBurst();
    // The target is normalised, so it is turned back into range units, which setAsOneGesture
    // expects.
    ParameterMenu::setAsOneGesture (*parameter, parameter->convertFrom0to1 (*target));
    return true;
}

juce::String ParameterSlider::getTextFromValue (double value)
{
    if (parameter == nullptr)
        return juce::Slider::getTextFromValue (value);
    // The same conversion as parameterValueShown, applied to the value the slider asks about
    // rather than its current one.
    const float shown = fromSlider != nullptr ? fromSlider (value) : (float) value;
    return parameter->getText (parameter->convertTo0to1 (shown), 0);
}
