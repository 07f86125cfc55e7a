/*
 * Runs the preset row of the top strip: three buttons whose text and actions come from the editor
 * connection and the preset bank. The name text is rebuilt by showPresetInPlace, called on each
 * preset change broadcast from the connection and again on a timer five times a second, so the "
 * *" marker follows the modified flag between broadcasts. The arrows and the right-click menu go
 * through step, which asks the bank for a neighbouring entry and loads it through the connection.
 * The name button itself only forwards to onOpenBrowser.
 */
#include "PresetBar.h"

#include "EditorConnection.h"
#include "layout/EditorLayout.h"
#include "looks/EditorLooks.h"

namespace
{
namespace L = EditorLayout;
// How often the timer calls showPresetInPlace; each tick only touches the button when the text
// differs.
constexpr int markerChecksPerSecond = 5;
const juce::String noPresetText ("no preset");
}

PresetBar::PresetBar (EditorConnection& editorConnection, PresetBank& presetBank, EditorLooks& looks)
    : connection (editorConnection), bank (presetBank)
{
    setComponentID ("preset-bar");
    previousButton.setComponentID ("preset-previous");
    nextButton.setComponentID ("preset-next");
    nameButton.setComponentID ("preset-name");
    previousButton.setTooltip ("Load the previous preset");
    nextButton.setTooltip ("Load the next preset");
    nameButton.setTooltip ("Presets: click to browse, search and save (* marks a sound changed since its preset was loaded)");
    for (auto* button : {&previousButton, &nextButton, &nameButton})
    {
        button->setLookAndFeel (&looks.topStrip);
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::black);
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::black);
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button->setWantsKeyboardFocus (true);
        addAndMakeVisible (button);
    }
    previousButton.onClick = [this] { step (-1); };
    nextButton.onClick = [this] { step (+1); };
    nameButton.onClick = [this]
    {
        if (onOpenBrowser)
            onOpenBrowser();
    };
    // With false, only the button itself and not any child of it reports to this component's
    // mouseDown, which ignores everything but popup-menu clicks.
    nameButton.addMouseListener (this, false); // its right-click opens the menu

    // Removed again in the destructor, so the connection must outlive the bar.
    connection.presetChanges().addChangeListener (this);
    showPresetInPlace();
    startTimerHz (markerChecksPerSecond);
}

PresetBar::~PresetBar()
{
    connection.presetChanges().removeChangeListener (this);
    // The buttons drop looks.topStrip before they are destroyed with the bar.
    for (auto* button : {&previousButton, &nextButton, &nameButton})
        button->setLookAndFeel (nullptr);
}

void PresetBar::resized()
{
    // Layout rectangles share the coordinate space of the bar's own position; subtracting it makes
    // them local, so a rect at x 300 with the bar at x 280 lands at x 20.
    const auto origin = getPosition();
    previousButton.setBounds (L::presetPrevious.rect() - origin);
    nameButton.setBounds (L::presetName.rect() - origin);
    nextButton.setBounds (L::presetNext.rect() - origin);
}

void PresetBar::showPresetInPlace()
{
    const auto name = connection.presetName();
    // An empty name shows "preset: no preset" with no marker; otherwise "preset: Pad" becomes
    // "preset: Pad *" while the connection reports the sound modified.
    const auto text = "preset: " + (name.isEmpty() ? noPresetText : name + (connection.isPresetModified() ? " *" : ""));
    // Returns early when nothing changed, so most timer ticks cost one string comparison.
    if (text == shownText)
        return;
    shownText = text;
    nameButton.setButtonText (text);
}

void PresetBar::step (int direction)
{
    // An empty bank is read first, so a first arrow click has entries to step through.
    if (bank.entries().empty())
        bank.rescan();
    const int index = bank.step (bank.indexOf (connection.presetName()), direction);
    // A negative index from bank.step means there is nothing to load.
    if (index < 0)
        return;
    const auto problem = connection.loadPreset (bank.entries()[(size_t) index].preset);
    // onMessage receives the load's problem text even when it is empty.
    if (onMessage)
        onMessage (problem);
    showPresetInPlace();
}

void PresetBar::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return;
    juce::PopupMenu menu;
    menu.addItem ("browse presets...", [this] { nameButton.triggerClick(); });
    menu.addItem ("save as...",
                  [this]
                  {
                      if (onSaveAs)
                          onSaveAs();
                  });
    menu.addItem ("previous preset", [this] { step (-1); });
    menu.addItem ("next preset", [this] { step (+1); });
    // The menu opens asynchronously: its lambdas capture this and run after mouseDown returns.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&nameButton));
}

void PresetBar::changeListenerCallback (juce::ChangeBroadcaster*) { showPresetInPlace(); }

void PresetBar::timerCallback() { showPresetInPlace(); }
