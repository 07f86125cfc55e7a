#pragma once

#include "gui/ParameterMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A control that chooses a value of a parameter (a button for a style, a band count, a band type or a
    view; a combo box of choices): a right-click opens the parameter's menu instead of working the
    control. */
template <typename Control>
class WithParameterMenu : public Control
{
public:
    /** The parameter the right-click menu acts on; may change, for controls that change what they edit. */
    void setMenuParameter (juce::RangedAudioParameter& parameter)
    {
        if (menu == nullptr)
            menu = std::make_unique<ParameterMenu> (*this, parameter);
        else
            menu->setParameter (parameter);
    }

    ParameterMenu& getMenu() { return *menu; }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (isMenuPress (e))
            return menu->show();
        Control::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (! isMenuPress (e))
            Control::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (! isMenuPress (e))
            Control::mouseUp (e);
    }

private:
    bool isMenuPress (const juce::MouseEvent& e) const { return menu != nullptr && e.mods.isPopupMenu(); }

    std::unique_ptr<ParameterMenu> menu;
};

using ParameterButton = WithParameterMenu<juce::TextButton>;
using ParameterComboBox = WithParameterMenu<juce::ComboBox>;
