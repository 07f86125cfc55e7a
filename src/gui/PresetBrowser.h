#pragma once

#include "gui/PresetForm.h"
#include "presets/PresetBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class EditorConnection;
struct EditorLooks;

/** The preset browser, opened over the effect panels from the preset bar: the factory and the user's
    presets by category, a search over their names, categories, authors and notes, favourites, and the
    actions "init", "save", "save as...", "rename" and "delete" (the last two on user presets only,
    delete after a confirmation).

    Keys: typing goes to the search box; up and down move through the list; return loads the selected
    preset; escape cancels a form or closes the browser. A click on a row's star marks it a favourite.

    Threads: message thread; opening it and saving read and write the user's preset folder. */
class PresetBrowser : public juce::Component, private juce::ListBoxModel, private juce::KeyListener
{
public:
    PresetBrowser (EditorConnection&, PresetBank&, EditorLooks&);
    ~PresetBrowser() override;

    /** Reads the user's presets again, selects the preset in place and gives the search box the keys. */
    void open();
    void close();

    /** Opens the browser with the "save as" form showing. */
    void openToSaveAs();

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    /** A click anywhere in the window outside the browser closes it, except on this component (the
        preset bar, whose name button opens and closes it). */
    void setOpener (juce::Component* opener) noexcept { openerComponent = opener; }

    void mouseDown (const juce::MouseEvent&) override;

    /** Called after a preset was loaded, saved or renamed (the bar shows it), and when the browser closes. */
    std::function<void()> onPresetChanged, onClose;

    /** The entries of the bank the list shows, in order. */
    const std::vector<int>& shownEntries() const noexcept { return shown; }
    juce::String statusText() const { return status.getText(); }

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int row) override;
    void deleteKeyPressed (int row) override;
    void selectedRowsChanged (int row) override;
    juce::String getTooltipForRow (int row) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* origin) override;

    void filter();
    void selectEntry (int entry);
    int selectedEntry() const;
    const PresetBank::Entry* selectedUserEntry() const;
    void load (int entry);
    void toggleFavourite (int entry);
    void showForm (PresetForm::Mode);
    void submitForm();
    void saveOver();
    void save (const Preset& preset);
    void renameSelected (const juce::String& newName);
    void askToDelete();
    void confirm (const juce::String& question, const juce::String& yes, std::function<void()> action);
    void setStatus (const juce::String& text);
    void updateButtons();

    EditorConnection& connection;
    PresetBank& bank;
    std::vector<int> shown;
    juce::Font rowFont;

    juce::Label title, status;
    juce::TextEditor search;
    juce::TextButton favouritesOnly{"favourites"}, closeButton{"x"};
    juce::ListBox list;
    juce::TextButton initButton{"init"}, saveButton{"save"}, saveAsButton{"save as..."}, renameButton{"rename"}, deleteButton{"delete"};
    juce::TextButton yesButton, noButton{"keep"};
    std::function<void()> confirmedAction;
    juce::Component* openerComponent = nullptr;
    bool listeningForClicks = false;
    PresetForm form;
};
