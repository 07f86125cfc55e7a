#pragma once

#include "gui/ParameterMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A combo box bound to a choice parameter: a right-click opens the parameter's menu instead of the
    list of choices. */
class ParameterComboBox : public juce::ComboBox
{
public:
    void setMenuParameter (juce::RangedAudioParameter&);
    ParameterMenu& getMenu() { return *menu; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    bool isMenuPress (const juce::MouseEvent& e) const { return menu != nullptr && e.mods.isPopupMenu(); }

    std::unique_ptr<ParameterMenu> menu;
};
