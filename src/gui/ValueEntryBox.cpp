#include "ValueEntryBox.h"

#include "looks/Palette.h"

ValueEntryBox::ValueEntryBox (std::function<void (const juce::String&)> enterText) : onEnter (std::move (enterText))
{
    setComponentID ("value-entry");
    setJustification (juce::Justification::centred);
    setSelectAllWhenFocused (true);
    setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    setColour (juce::TextEditor::textColourId, juce::Colours::black);
    setColour (juce::TextEditor::outlineColourId, juce::Colours::black);
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::black);
    setColour (juce::TextEditor::highlightColourId, Palette::lilac);
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::black);
    setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    setFont (juce::Font (13.0f));
    setIndents (2, 1);
    onReturnKey = [this] { enter(); };
    onEscapeKey = [this] { cancel(); };
    onFocusLost = [this] { cancel(); };
}

void ValueEntryBox::open (juce::Component& control, const juce::String& text)
{
    auto* parent = control.getParentComponent();
    if (parent == nullptr)
        return;
    // Small controls get a box wide enough for a value with its unit, centred on them and kept inside.
    const auto place = control.getBounds();
    auto box = place.withSizeKeepingCentre (juce::jmax (minimumWidth, place.getWidth()), juce::jmax (minimumHeight, place.getHeight()));
    box = box.constrainedWithin (parent->getLocalBounds());

    parent->addAndMakeVisible (this);
    setBounds (box);
    setText (text, false);
    selectAll();
    if (isShowing())
        grabKeyboardFocus();
}

void ValueEntryBox::enter()
{
    if (! isOpen())
        return;
    const auto text = getText();
    cancel();
    onEnter (text);
}

void ValueEntryBox::cancel()
{
    // Taking the box away takes its focus, which calls back here.
    if (closing || ! isOpen())
        return;
    const juce::ScopedValueSetter<bool> guard (closing, true);
    getParentComponent()->removeChildComponent (this);
}
