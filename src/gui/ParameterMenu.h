#pragma once

#include "gui/ValueEntryBox.h"
#include "state/EditHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/** The right-click menu of a control bound to a parameter: "type a value…", "reset to default", the
    window's undo and redo and, when the host offers them, the host's own items for that parameter. Each change it makes is one host
    gesture. The menu is built apart from showing it, so its items can be run without a display.

    Threads: message thread only. */
class ParameterMenu
{
public:
    static inline const juce::String typeValueItem = juce::CharPointer_UTF8 ("type a value\xe2\x80\xa6");
    static inline const juce::String resetItem = "reset to default";

    /** `reset` puts the control back to its defaults; by default the parameter alone. */
    ParameterMenu (juce::Component& control, juce::RangedAudioParameter&, std::function<void()> reset = {});

    /** The parameter the items act on, for controls that change what they edit. */
    void setParameter (juce::RangedAudioParameter&);

    /** A "type…" item of its own for each of several parameters the control edits ("type a
        frequency…", "type a gain…"), in place of the single "type a value…". */
    struct TypedItem
    {
        juce::String text;
        juce::RangedAudioParameter* parameter = nullptr;
    };
    void setTypedItems (std::vector<TypedItem>);
    juce::RangedAudioParameter& getParameter() const { return *parameter; }

    juce::PopupMenu build();
    /** Shows the menu at the mouse. */
    void show();

    /** Opens the text box over the control, filled with the value's text (of `typed`, by default the
        menu's parameter). */
    void typeValue (juce::RangedAudioParameter* typed = nullptr);
    void resetToDefault();
    /** Sets the value that `text` reads as for the parameter being typed, as one gesture; text that does
        not read changes nothing. */
    bool enterText (const juce::String& text);

    ValueEntryBox& getEntryBox() { return entry; }

    /** The value `text` reads as for this parameter ("120 ms", "1.2 kHz", "250"), if it reads. */
    static std::optional<float> readText (const juce::RangedAudioParameter&, const juce::String& text);
    /** "undo …" and "redo …" of the window's edit history (greyed when there is nothing to undo or redo). */
    static void addHistoryItems (juce::PopupMenu&, EditHistory&);

    /** Sets a parameter to a value of its range as one host gesture. */
    static void setAsOneGesture (juce::RangedAudioParameter&, float value);
    static void resetAsOneGesture (juce::RangedAudioParameter&);

private:
    void addHostItems (juce::PopupMenu&);

    juce::Component& control;
    juce::RangedAudioParameter* parameter;
    juce::RangedAudioParameter* typing = nullptr; // the parameter the open text box sets
    std::vector<TypedItem> typedItems;
    std::function<void()> reset;
    ValueEntryBox entry;
    std::unique_ptr<juce::HostProvidedContextMenu> hostMenu; // its items may refer to it while the menu shows
};
