/*
 * Sends right-button presses to the parameter's menu, once setMenuParameter has made one, and
 * every other press to the ordinary ComboBox handling.
 */
#include "ParameterComboBox.h"

void ParameterComboBox::setMenuParameter (juce::RangedAudioParameter& parameter)
{
    // The first call creates the menu; later calls retarget it, which closes any open text box.
    if (menu == nullptr)
        menu = std::make_unique<ParameterMenu> (*this, parameter);
    else
        menu->setParameter (parameter);
}

void ParameterComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (isMenuPress (e))
        return menu->show();
    juce::ComboBox::mouseDown (e);
}

void ParameterComboBox::mouseDrag (const juce::MouseEvent& e)
{
    if (!isMenuPress (e))
        juce::ComboBox::mouseDrag (e);
}

void ParameterComboBox::mouseUp (const juce::MouseEvent& e)
{
    if (!isMenuPress (e))
        juce::ComboBox::mouseUp (e);
}
