/*
 * Builds the window's shared looks, then sets the colour IDs that controls read through
 * findColour. The panel look gets the combo box, popup menu, list and style-button colours.
 * Distortion, power and sample buttons get their off and on fills.
 */
#include "EditorLooks.h"

#include "Palette.h"
#include "Resources.h"

EditorLooks::EditorLooks()
{
    // Runs in the body, so every look member has already been constructed by this point.
    Resources::useEmbeddedDefaultFont();
    panel.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    panel.setColour (juce::ComboBox::backgroundColourId, Palette::lightGrey);
    panel.setColour (juce::ComboBox::buttonColourId, Palette::lightGrey);
    panel.setColour (juce::PopupMenu::backgroundColourId, Palette::lightGrey);
    panel.setColour (juce::ComboBox::textColourId, juce::Colours::black);
    panel.setColour (juce::PopupMenu::textColourId, juce::Colours::black);
    panel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colours::grey);
    panel.setColour (juce::ComboBox::arrowColourId, juce::Colours::black);
    panel.setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
    // The distortion's style buttons.
    panel.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    panel.setColour (juce::TextButton::buttonOnColourId, Palette::paleLilac);
    panel.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    panel.setColour (juce::TextButton::textColourOffId, juce::Colours::black);

    distortion.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    // Chosen band-count buttons get purple at about half alpha (0x80 of 0xff); unchosen ones draw
    // no fill.
    distortion.setColour (juce::TextButton::buttonOnColourId, juce::Colours::purple.withAlpha ((juce::uint8) 0x80));
    distortion.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    distortion.setColour (juce::TextButton::textColourOffId, juce::Colours::black);

    powerButton.setColour (juce::TextButton::buttonColourId, Palette::powerOffShade);
    // The off state lays a dark shade over the power button, while the on state leaves it
    // uncovered.
    powerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);

    sampleButton.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    // Both states are white, so toggling the sample button never changes its fill.
    sampleButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::white);
}
