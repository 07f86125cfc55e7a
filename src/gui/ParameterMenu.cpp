/*
 * Builds and runs the right-click menu of a control bound to a parameter. build assembles fresh
 * items on each call, including the undo and redo of any enclosing EditHistoryOwner and the host's
 * items, and show displays them at the mouse. typeValue stores its target in `typing` and opens
 * the entry box, whose callback enterText parses the text with the parameter's table format and
 * writes it as one begin/set/end gesture.
 */
#include "ParameterMenu.h"

#include "parameters/ParameterTable.h"

ParameterMenu::ParameterMenu (juce::Component& c, juce::RangedAudioParameter& p, std::function<void()> resetControl)
    : control (c), parameter (&p), reset (std::move (resetControl)), entry ([this] (const juce::String& text) { enterText (text); })
{
}

void ParameterMenu::setParameter (juce::RangedAudioParameter& p)
{
    // Cancelling first keeps a box opened for the old parameter from writing its text into the new
    // one.
    entry.cancel();
    parameter = &p;
}

void ParameterMenu::setTypedItems (std::vector<TypedItem> items)
{
    entry.cancel();
    typedItems = std::move (items);
}

juce::PopupMenu ParameterMenu::build()
{
    juce::PopupMenu menu;
    // Named typed items replace the generic entry; the reset item is added in both cases.
    if (typedItems.empty())
        menu.addItem (typeValueItem, [this] { typeValue(); });
    for (const auto& item : typedItems)
        menu.addItem (item.text, [this, typed = item.parameter] { typeValue (typed); });
    menu.addItem (resetItem, [this] { resetToDefault(); });
    if (auto* owner = control.findParentComponentOfClass<EditHistoryOwner>())
    {
        menu.addSeparator();
        addHistoryItems (menu, owner->getEditHistory());
    }
    addHostItems (menu);
    return menu;
}

void ParameterMenu::addHostItems (juce::PopupMenu& menu)
{
    // The previous host menu is dropped only when the next one is built, so its items stay valid
    // while a popup shows.
    hostMenu.reset();
    auto* editor = control.findParentComponentOfClass<juce::AudioProcessorEditor>();
    auto* host = editor != nullptr ? editor->getHostContext() : nullptr;
    if (host == nullptr)
        return;
    hostMenu = host->getContextMenuForParameter (parameter);
    if (hostMenu == nullptr)
        return;
    const auto hostItems = hostMenu->getEquivalentPopupMenu();
    // A host menu with no items adds nothing, not even a separator.
    if (hostItems.getNumItems() == 0)
        return;
    menu.addSeparator();
    for (juce::PopupMenu::MenuItemIterator items (hostItems); items.next();)
        menu.addItem (items.getItem());
}

void ParameterMenu::show()
{
    // A control that is not on screen (a window built without a display) has nowhere to show it.
    if (control.isShowing())
        build().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&control).withMousePosition());
}

void ParameterMenu::typeValue (juce::RangedAudioParameter* typed)
{
    // Remembered so enterText writes to the parameter whose text filled the box, which for a typed
    // item is not the menu's own parameter.
    typing = typed != nullptr ? typed : parameter;
    entry.open (control, typing->getCurrentValueAsText());
}

void ParameterMenu::resetToDefault()
{
    if (reset != nullptr)
        reset();
    else
        resetAsOneGesture (*parameter);
}

bool ParameterMenu::enterText (const juce::String& text)
{
    auto& typed = typing != nullptr ? *typing : *parameter;
    const auto value = readText (typed, text);
    if (value.has_value())
        setAsOneGesture (typed, *value);
    return value.has_value();
}

std::optional<float> ParameterMenu::readText (const juce::RangedAudioParameter& p, const juce::String& text)
{
    // Switches and whole-number choices read a plain number.
    const auto format = ParameterTable::formatOf (p.getParameterID());
    return format.fromText (text);
}

void ParameterMenu::setAsOneGesture (juce::RangedAudioParameter& p, float value)
{
    p.beginChangeGesture();
    // The value is in the parameter's own range, such as 120 for "120 ms", so it is normalised
    // before the host sees it.
    p.setValueNotifyingHost (p.convertTo0to1 (value));
    p.endChangeGesture();
}

void ParameterMenu::resetAsOneGesture (juce::RangedAudioParameter& p)
{
    p.beginChangeGesture();
    p.setValueNotifyingHost (p.getDefaultValue());
    p.endChangeGesture();
}

void ParameterMenu::addHistoryItems (juce::PopupMenu& menu, EditHistory& history)
{
    menu.addItem (history.canUndo() ? history.undoName() : "undo", history.canUndo(), false, [&history] { history.undo(); });
    menu.addItem (history.canRedo() ? history.redoName() : "redo", history.canRedo(), false, [&history] { history.redo(); });
}
