#pragma once

#include "presets/PresetBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class EditorConnection;
struct EditorLooks;

/** The preset row of the top strip: the name of the preset the sound came from, marked with " *" while
    the sound differs from it, and the arrows that load the previous and the next preset of the bank.
    A click on the name opens the preset browser (`onOpenBrowser`); a right-click offers the browser's
    main actions as a menu.

    Threads: message thread. The marker is checked a few times a second (a comparison of the
    parameters, no file access). */
class PresetBar : public juce::Component, private juce::ChangeListener, private juce::Timer
{
public:
    PresetBar (EditorConnection&, PresetBank&, EditorLooks&);
    ~PresetBar() override;

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    /** Shows the preset in place again (after a load or a save). */
    void showPresetInPlace();

    /** Loads the preset `direction` steps from the one in place (wrapping around the bank). */
    void step (int direction);

    std::function<void()> onOpenBrowser;
    std::function<void()> onSaveAs;
    std::function<void (const juce::String& message)> onMessage; // what a load could not do

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    EditorConnection& connection;
    PresetBank& bank;
    juce::TextButton previousButton{"<"}, nextButton{">"}, nameButton;
    juce::String shownText;
};
