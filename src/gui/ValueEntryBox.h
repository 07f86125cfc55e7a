#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The small text box that "type a value…" opens over a control, filled with the current value's text.

    It opens with the keyboard focus and its text selected, even when it opens from a menu whose window
    still holds the focus (it asks again until the window gives it). Enter hands the text over; Escape
    closes it and changes nothing; a click anywhere else, or the focus going elsewhere, hands the text over
    (text that does not read changes nothing). It closes when the window around it is resized (a zoom)
    and goes with its window. */
class ValueEntryBox : public juce::TextEditor,
                      private juce::ComponentListener,
                      private juce::Timer
{
public:
    static constexpr int minimumWidth = 64, minimumHeight = 18;

    /** `enter` gets the typed text when it is handed over. */
    explicit ValueEntryBox (std::function<void (const juce::String&)> enter);
    ~ValueEntryBox() override;

    /** Shows the box over `control` (in the control's parent) with `text` selected, ready for typing. */
    void open (juce::Component& control, const juce::String& text);
    bool isOpen() const { return getParentComponent() != nullptr; }

    /** Hands the text over, then closes: Enter, a click elsewhere, the focus going elsewhere. */
    void enter();
    /** Closes without handing anything over: Escape, a zoom. */
    void cancel();

private:
    /** Hears every press on the desktop while the box is open (the box's own mouse methods are the
        text editor's). */
    struct PressesElsewhere : juce::MouseListener
    {
        explicit PressesElsewhere (ValueEntryBox& b) : box (b) {}
        void mouseDown (const juce::MouseEvent&) override;
        ValueEntryBox& box;
    };

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;
    void timerCallback() override;
    void close();
    void stopWatching();

    std::function<void (const juce::String&)> onEnter;
    juce::Component::SafePointer<juce::Component> window; // resized by a zoom: the box closes
    PressesElsewhere pressesElsewhere{*this};
    int focusTries = 0;
    bool closing = false;
};
