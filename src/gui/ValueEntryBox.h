#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The small text box that "type a value…" opens over a control, filled with the current value's text.
    Enter hands the text over and closes it; Escape or clicking elsewhere closes it and changes nothing. */
class ValueEntryBox : public juce::TextEditor
{
public:
    static constexpr int minimumWidth = 64, minimumHeight = 18;

    /** `enter` gets the typed text at Enter. */
    explicit ValueEntryBox (std::function<void (const juce::String&)> enter);

    /** Shows the box over `control` (in the control's parent) with `text` selected, ready for typing. */
    void open (juce::Component& control, const juce::String& text);
    bool isOpen() const { return getParentComponent() != nullptr; }

    /** Hands the text over, then closes: Enter. */
    void enter();
    /** Closes without handing anything over: Escape or a click elsewhere. */
    void cancel();

private:
    std::function<void (const juce::String&)> onEnter;
    bool closing = false;
};
