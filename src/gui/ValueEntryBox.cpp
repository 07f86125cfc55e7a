#include "ValueEntryBox.h"

#include "looks/Palette.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// A menu's window may keep the focus for a moment after it has run the item that opened the box; the
// box asks for it again on a timer until it has it, for at most about a second.
constexpr int focusRetryMilliseconds = 25;
constexpr int maximumFocusTries = 40;

juce::Component* windowAround (juce::Component& control)
{
    if (auto* editor = control.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor;
    return control.getTopLevelComponent();
}
} // namespace

ValueEntryBox::ValueEntryBox (std::function<void (const juce::String&)> enterText) : onEnter (std::move (enterText))
{
    setComponentID ("value-entry");
    setTitle ("type a value");
    setJustification (juce::Justification::centred);
    // The text is selected once, at opening: the focus coming back later (the window system hands it
    // round) must not select what is being typed.
    setSelectAllWhenFocused (false);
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
    // Told after the focus moved; it may have come straight back (the window system handing it round).
    onFocusLost = [this]
    {
        if (! hasKeyboardFocus (false))
            enter();
    };
}

ValueEntryBox::~ValueEntryBox() { stopWatching(); }

void ValueEntryBox::open (juce::Component& control, const juce::String& text)
{
    auto* parent = control.getParentComponent();
    if (parent == nullptr)
        return;
    cancel();
    // Small controls get a box wide enough for a value with its unit, centred on them and kept inside.
    const auto place = control.getBounds();
    auto box = place.withSizeKeepingCentre (juce::jmax (minimumWidth, place.getWidth()), juce::jmax (minimumHeight, place.getHeight()));
    box = box.constrainedWithin (parent->getLocalBounds());

    parent->addAndMakeVisible (this);
    setBounds (box);
    setText (text, false);
    selectAll();

    window = windowAround (control);
    if (window != nullptr)
        window->addComponentListener (this);
    juce::Desktop::getInstance().addGlobalMouseListener (&pressesElsewhere);

    focusTries = 0;
    if (isShowing())
    {
        grabKeyboardFocus();
        if (! hasKeyboardFocus (false))
            startTimer (focusRetryMilliseconds);
    }
}

void ValueEntryBox::timerCallback()
{
    if (! isOpen() || hasKeyboardFocus (false) || ++focusTries > maximumFocusTries)
        return stopTimer();
    grabKeyboardFocus();
}

void ValueEntryBox::enter()
{
    if (closing || ! isOpen())
        return;
    const auto text = getText();
    close();
    onEnter (text);
}

void ValueEntryBox::cancel()
{
    if (! closing && isOpen())
        close();
}

void ValueEntryBox::close()
{
    // Taking the box away takes its focus, which calls back here.
    const juce::ScopedValueSetter<bool> guard (closing, true);
    stopWatching();
    getParentComponent()->removeChildComponent (this);
}

void ValueEntryBox::stopWatching()
{
    stopTimer();
    juce::Desktop::getInstance().removeGlobalMouseListener (&pressesElsewhere);
    if (window != nullptr)
        window->removeComponentListener (this);
    window = nullptr;
}

void ValueEntryBox::PressesElsewhere::mouseDown (const juce::MouseEvent& e)
{
    // Presses inside the box move its caret; any other press anywhere hands the text over.
    if (e.eventComponent != &box && ! box.isParentOf (e.eventComponent))
        box.enter();
}

void ValueEntryBox::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        cancel();
}

void ValueEntryBox::componentBeingDeleted (juce::Component&)
{
    window = nullptr;
    cancel();
}
