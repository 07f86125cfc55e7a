#pragma once

#include "gui/ParameterMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A button that chooses a value of a parameter (a style, a band count, a band type, a view): a
    right-click opens the parameter's menu instead of clicking the button. */
class ParameterButton : public juce::TextButton
{
public:
    /** The parameter the right-click menu acts on, for buttons that change what they edit. */
    void setMenuParameter (juce::RangedAudioParameter&);
    ParameterMenu& getMenu() { return *menu; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    bool isMenuPress (const juce::MouseEvent& e) const { return menu != nullptr && e.mods.isPopupMenu(); }

    std::unique_ptr<ParameterMenu> menu;
};
