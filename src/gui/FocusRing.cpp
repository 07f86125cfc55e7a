#include "gui/FocusRing.h"

#include "looks/Palette.h"

FocusRing::FocusRing (juce::Component& canvas) : area (canvas)
{
    setComponentID ("focus-ring");
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FocusRing::~FocusRing() { juce::Desktop::getInstance().removeFocusChangeListener (this); }

void FocusRing::globalFocusChanged (juce::Component* focused) { follow (focused); }

void FocusRing::follow (juce::Component* focused)
{
    // The window itself is no control; the text box of a typed value shows its own caret.
    const bool inside = focused != nullptr && area.isParentOf (focused);
    if (inside)
        lastTarget = focused;
    const bool ringed = inside && focused->getComponentID() != "value-entry";
    target = ringed ? focused : nullptr;
    setVisible (ringed);
    if (ringed)
        setBounds (area.getLocalArea (focused, focused->getLocalBounds()).expanded (margin));
}

void FocusRing::paint (juce::Graphics& g)
{
    // Dark on the light panels, with a light inner line so it also shows on the slate and purple ones.
    const auto ring = getLocalBounds().toFloat().reduced (0.75f);
    g.setColour (Palette::card);
    g.drawRoundedRectangle (ring.reduced (1.0f), 2.0f, 1.0f);
    g.setColour (Palette::focus);
    g.drawRoundedRectangle (ring, 3.0f, 1.5f);
}
