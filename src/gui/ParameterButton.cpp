/*
 * Sends right-button presses of a parameter button to its menu, once setMenuParameter has made
 * one, and every other press to the ordinary TextButton handling.
 */
#include "ParameterButton.h"

void ParameterButton::setMenuParameter (juce::RangedAudioParameter& parameter)
{
    if (menu == nullptr)
        menu = std::make_unique<ParameterMenu> (*this, parameter);
    else
        menu->setParameter (parameter);
}

void ParameterButton::mouseDown (const juce::MouseEvent& e)
{
    // The same right press's drag and release are swallowed too, so the button never clicks.
    if (isMenuPress (e))
        return menu->show();
    juce::TextButton::mouseDown (e);
}

void ParameterButton::mouseDrag (const juce::MouseEvent& e)
{
    if (!isMenuPress (e))
        juce::TextButton::mouseDrag (e);
}

void ParameterButton::mouseUp (const juce::MouseEvent& e)
{
    if (!isMenuPress (e))
        juce::TextButton::mouseUp (e);
}
