/*
 * Runs the preset browser panel: a search box and a list over the preset bank, header and footer
 * buttons, a yes/keep pair for confirmations and a PresetForm for names. The list shows `shown`, a
 * vector of bank indices that filter rebuilds from bank.search, so a row number is a position in
 * shown and the bank entry is shown[row]. Loads go through the connection; saves, renames and
 * deletes go through UserPresets and then rescan the bank, filter again and select the result by
 * its category and name. At most one confirmation is pending, held in confirmedAction, and calling
 * confirm with no action hides it. While open, a global mouse listener closes the browser on
 * clicks elsewhere in the same window.
 */
#include "PresetBrowser.h"

#include "EditorConnection.h"
#include "gui/ControlSetup.h"
#include "looks/EditorLooks.h"
#include "looks/Palette.h"
#include "looks/Resources.h"
#include "presets/UserPresets.h"

namespace
{
constexpr int margin = 10, rowHeight = 22, headerHeight = 24, buttonHeight = 22, buttonWidth = 74, gap = 6;
// Each list row is split into a star column, the name, a category column and an origin column,
// with gaps between.
constexpr int starWidth = 24, categoryWidth = 120, originWidth = 60;
constexpr float rowFontHeight = 14.0f;

// Gives a button the panel look and black text; the destructor clears the look-and-feel of each
// button dressed here.
void dressButton (juce::TextButton& button, EditorLooks& looks, const juce::String& id, const juce::String& tooltip)
{
    button.setComponentID (id);
    button.setTooltip (tooltip);
    button.setLookAndFeel (&looks.panel);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    button.setColour (juce::TextButton::buttonOnColourId, Palette::lilac);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
}

juce::Path star (juce::Rectangle<float> area)
{
    juce::Path path;
    // Five points with inner radius 0.22 and outer radius 0.5 of the width, so the 13-pixel box of
    // a row gives radii of about 2.9 and 6.5.
    path.addStar (area.getCentre(), 5, area.getWidth() * 0.22f, area.getWidth() * 0.5f, 0.0f);
    return path;
}
}

PresetBrowser::PresetBrowser (EditorConnection& editorConnection, PresetBank& presetBank, EditorLooks& looks)
    : connection (editorConnection), bank (presetBank), rowFont (Resources::font (Resources::rowFont, rowFontHeight)), form (looks)
{
    setComponentID ("preset-browser");
    setWantsKeyboardFocus (true);
    ControlSetup::caption (title, "presets:", 13.0f, juce::Justification::centredLeft);
    ControlSetup::caption (status, {}, 12.0f, juce::Justification::centredLeft);
    status.setComponentID ("preset-status");

    search.setComponentID ("preset-search");
    search.setTextToShowWhenEmpty ("search...", juce::Colours::grey);
    search.setTooltip ("Type words of a preset's name, category, author or note");
    search.setFont (Resources::font (Resources::menuFont, 14.0f));
    search.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    search.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    search.setColour (juce::TextEditor::outlineColourId, juce::Colours::black);
    search.setColour (juce::TextEditor::focusedOutlineColourId, Palette::purple);
    search.setColour (juce::TextEditor::highlightColourId, Palette::lilac);
    search.onTextChange = [this] { filter(); };
    // Return in the search box loads the selected row; with no row selected, selectedEntry gives
    // -1 and load does nothing.
    search.onReturnKey = [this] { load (selectedEntry()); };
    search.onEscapeKey = [this] { close(); };
    // The browser sees the search box's keys first through keyPressed (key, origin), so up and
    // down move the list selection.
    search.addKeyListener (this);

    list.setComponentID ("preset-list");
    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::white);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::black);
    list.setOutlineThickness (1);
    list.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, Palette::slate);
    list.setTooltip ("Click a preset to load it, its star to keep it among your favourites");

    dressButton (favouritesOnly, looks, "preset-favourites-only", "Show only the presets you marked with a star");
    dressButton (closeButton, looks, "preset-close", "Close the preset browser (escape)");
    dressButton (initButton, looks, "preset-init", "Load \"" + juce::String (Preset::initName) + "\": every setting at its default");
    dressButton (saveButton, looks, "preset-save", "Save the sound over the preset in place (a factory preset is saved as a new one)");
    dressButton (saveAsButton, looks, "preset-save-as", "Save the sound as a new preset");
    dressButton (renameButton, looks, "preset-rename", "Rename the selected preset (your own presets only)");
    dressButton (deleteButton, looks, "preset-delete", "Delete the selected preset (your own presets only)");
    // confirm gives this button its text and puts the question in its tooltip.
    dressButton (yesButton, looks, "preset-confirm", {});
    dressButton (noButton, looks, "preset-keep", "Keep it as it is");
    favouritesOnly.setClickingTogglesState (true);
    favouritesOnly.onClick = [this] { filter(); };
    closeButton.onClick = [this] { close(); };
    // Without an init preset in the bank, indexOf gives a negative index and load does nothing;
    // updateButtons also disables the button then.
    initButton.onClick = [this] { load (bank.indexOf (Preset::initName)); };
    saveButton.onClick = [this] { saveOver(); };
    saveAsButton.onClick = [this] { showForm (PresetForm::Mode::saveAs); };
    renameButton.onClick = [this] { showForm (PresetForm::Mode::rename); };
    deleteButton.onClick = [this] { askToDelete(); };
    yesButton.onClick = [this]
    {
        // Moving the action out first lets confirm hide the pair and replace confirmedAction while
        // the action is still alive to run, even if the action itself calls confirm.
        auto action = std::move (confirmedAction);
        confirm ({}, {}, {});
        if (action)
            action();
    };
    noButton.onClick = [this] { confirm ({}, {}, {}); };

    form.onSubmit = [this] { submitForm(); };
    form.onCancel = [this]
    {
        form.setVisible (false);
        search.grabKeyboardFocus();
    };

    for (juce::Component* c : std::initializer_list<juce::Component*>{&title, &search, &favouritesOnly, &closeButton, &list, &initButton,
                                                                      &saveButton, &saveAsButton, &renameButton, &deleteButton, &status})
        addAndMakeVisible (c);
    // Hidden until confirm or showForm shows them.
    addChildComponent (yesButton);
    addChildComponent (noButton);
    addChildComponent (form);

    // Tab walks the browser in reading order.
    int order = 1;
    for (juce::Component* c : std::initializer_list<juce::Component*>{&search, &favouritesOnly, &closeButton, &list, &initButton,
                                                                      &saveButton, &saveAsButton, &renameButton, &deleteButton})
        c->setExplicitFocusOrder (order++);
}

PresetBrowser::~PresetBrowser()
{
    // Removes the global listener only if open added it, so the desktop keeps no pointer to the
    // destroyed browser.
    if (listeningForClicks)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
    search.removeKeyListener (this);
    for (auto* button :
         {&favouritesOnly, &closeButton, &initButton, &saveButton, &saveAsButton, &renameButton, &deleteButton, &yesButton, &noButton})
        button->setLookAndFeel (nullptr);
}

void PresetBrowser::open()
{
    // Rescans first, so the list, the selection and the skipped-file status all come from one
    // fresh read.
    bank.rescan();
    confirm ({}, {}, {});
    form.setVisible (false);
    setVisible (true);
    toFront (false);
    // The flag keeps the listener from being added twice when open runs while the browser is
    // already open.
    if (! listeningForClicks)
        juce::Desktop::getInstance().addGlobalMouseListener (this);
    listeningForClicks = true;
    filter();
    // Selects the preset in place if the filter shows it; otherwise the row filter chose stays
    // selected.
    selectEntry (bank.indexOf (connection.presetName()));
    setStatus (bank.problems().isEmpty() ? juce::String() : "skipped " + bank.problems().joinIntoString ("; "));
    // Focus is only given when the browser is actually on screen.
    if (isShowing())
        search.grabKeyboardFocus();
}

void PresetBrowser::openToSaveAs()
{
    open();
    showForm (PresetForm::Mode::saveAs);
}

void PresetBrowser::close()
{
    if (listeningForClicks)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
    listeningForClicks = false;
    form.setVisible (false);
    setVisible (false);
    if (onClose)
        onClose();
}

void PresetBrowser::paint (juce::Graphics& g)
{
    g.fillAll (Palette::card);
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds(), 1);
}

void PresetBrowser::resized()
{
    auto area = getLocalBounds().reduced (margin);
    auto header = area.removeFromTop (headerHeight);
    title.setBounds (header.removeFromLeft (70));
    closeButton.setBounds (header.removeFromRight (headerHeight));
    header.removeFromRight (gap);
    favouritesOnly.setBounds (header.removeFromRight (90));
    header.removeFromRight (gap);
    search.setBounds (header);

    auto footer = area.removeFromBottom (buttonHeight);
    area.removeFromBottom (gap);
    for (auto* button : {&initButton, &saveButton, &saveAsButton, &renameButton, &deleteButton})
    {
        button->setBounds (footer.removeFromLeft (buttonWidth));
        footer.removeFromLeft (gap);
    }
    noButton.setBounds (footer.removeFromRight (56));
    footer.removeFromRight (gap);
    yesButton.setBounds (footer.removeFromRight (64));
    status.setBounds (footer);

    area.removeFromTop (gap);
    list.setBounds (area);
    form.setBounds (area.withSizeKeepingCentre (juce::jmin (area.getWidth(), 420), juce::jmin (area.getHeight(), 250)));
}

void PresetBrowser::mouseDown (const juce::MouseEvent& event)
{
    // Global clicks while open: one in this window outside the browser closes it. Menus and other
    // windows (the category box's list) are not the window's, and leave it open.
    auto* target = event.eventComponent;
    // Clicks on the browser or inside it are left to their own components.
    if (! isVisible() || target == nullptr || target == this || isParentOf (target))
        return;
    if (target->getTopLevelComponent() != getTopLevelComponent())
        return;
    // Clicks on the opener or its children are left to it, so the name button's own click is not
    // also handled here.
    if (openerComponent != nullptr && (target == openerComponent || openerComponent->isParentOf (target)))
        return;
    close();
}

bool PresetBrowser::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        // Escape first backs out of the form and keeps the browser open; a second escape closes
        // it.
        if (form.isVisible())
            form.onCancel();
        else
            close();
        return true;
    }
    return false;
}

bool PresetBrowser::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // From the search box: up and down move through the list while the keys keep typing.
    const int row = list.getSelectedRow();
    // Down stops at the last row: with 5 rows and row 4 selected, jmin (4, 5) keeps 4. Up from row
    // 0 or from no selection (-1) selects row 0. Other keys return false and type into the box.
    if (key == juce::KeyPress::downKey)
        list.selectRow (juce::jmin (getNumRows() - 1, row + 1));
    else if (key == juce::KeyPress::upKey)
        list.selectRow (juce::jmax (0, row - 1));
    else
        return false;
    return true;
}

//==============================================================================
int PresetBrowser::getNumRows() { return (int) shown.size(); }

void PresetBrowser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // Rows outside shown paint nothing.
    if (row < 0 || row >= getNumRows())
        return;
    const int entryIndex = shown[(size_t) row];
    const auto& entry = bank.entries()[(size_t) entryIndex];
    if (selected)
        g.fillAll (Palette::lilac);

    const auto starArea = juce::Rectangle<float> (0.0f, 0.0f, (float) starWidth, (float) height).withSizeKeepingCentre (13.0f, 13.0f);
    g.setColour (Palette::slate);
    if (bank.isFavourite (entryIndex))
        g.fillPath (star (starArea));
    else
        g.strokePath (star (starArea), juce::PathStrokeType (1.0f));

    // The preset the sound came from carries a bar at its left edge.
    if (entry.preset.name == connection.presetName())
    {
        g.setColour (Palette::slate);
        g.fillRect (0, 2, 3, height - 4);
    }
    g.setColour (juce::Colours::black);
    g.setFont (rowFont.withHeight (rowFontHeight));
    // The name takes the width that is left: at 400 pixels, 400 - 24 - 120 - 60 - 12 = 184.
    const int nameWidth = width - starWidth - categoryWidth - originWidth - 2 * gap;
    g.drawText (entry.preset.name, starWidth, 0, nameWidth, height, juce::Justification::centredLeft, true);
    g.setFont (rowFont.withHeight (rowFontHeight - 2.0f));
    g.setColour (Palette::slate);
    g.drawText (entry.preset.category, starWidth + nameWidth + gap, 0, categoryWidth, height, juce::Justification::centredLeft, true);
    g.drawText (entry.factory ? "factory" : "user", width - originWidth, 0, originWidth - gap, height, juce::Justification::centredRight,
                false);
}

void PresetBrowser::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    if (row < 0 || row >= getNumRows())
        return;
    // A click within the first starWidth pixels toggles the favourite instead of loading.
    if (event.x < starWidth)
        toggleFavourite (shown[(size_t) row]);
    else
        load (shown[(size_t) row]);
}

// Double-clicks do nothing more: the first click of one has already loaded the preset.
void PresetBrowser::listBoxItemDoubleClicked (int, const juce::MouseEvent&) {}

void PresetBrowser::returnKeyPressed (int row)
{
    if (row >= 0 && row < getNumRows())
        load (shown[(size_t) row]);
}

// askToDelete ignores the row and acts on the selection, and only on a user preset.
void PresetBrowser::deleteKeyPressed (int) { askToDelete(); }

void PresetBrowser::selectedRowsChanged (int) { updateButtons(); }

juce::String PresetBrowser::getTooltipForRow (int row)
{
    if (row < 0 || row >= getNumRows())
        return {};
    const auto& preset = bank.entries()[(size_t) shown[(size_t) row]].preset;
    auto text = preset.name + " (" + preset.category + ")";
    if (preset.author.isNotEmpty())
        text << " by " << preset.author;
    if (preset.note.isNotEmpty())
        text << ": " << preset.note;
    return text;
}

//==============================================================================
void PresetBrowser::filter()
{
    // The entry rather than the row is kept, since row numbers change with the new result.
    const int selected = selectedEntry();
    shown = bank.search (search.getText(), favouritesOnly.getToggleState());
    list.updateContent();
    list.repaint();
    selectEntry (selected);
    // If the old entry is filtered out, the first row is selected, so a row is selected whenever
    // any is shown.
    if (list.getSelectedRow() < 0 && ! shown.empty())
        list.selectRow (0);
    updateButtons();
}

void PresetBrowser::selectEntry (int entry)
{
    const auto found = std::find (shown.begin(), shown.end(), entry);
    if (found == shown.end())
        return;
    list.selectRow ((int) (found - shown.begin()));
}

int PresetBrowser::selectedEntry() const
{
    const int row = list.getSelectedRow();
    return row >= 0 && row < (int) shown.size() ? shown[(size_t) row] : -1;
}

const PresetBank::Entry* PresetBrowser::selectedUserEntry() const
{
    const int entry = selectedEntry();
    // No selection and factory entries both give nullptr; rename and delete act only on what this
    // returns.
    if (entry < 0 || bank.entries()[(size_t) entry].factory)
        return nullptr;
    return &bank.entries()[(size_t) entry];
}

void PresetBrowser::updateButtons()
{
    const bool user = selectedUserEntry() != nullptr;
    renameButton.setEnabled (user);
    deleteButton.setEnabled (user);
    // Reflects whether the last scan found an init preset.
    initButton.setEnabled (bank.indexOf (Preset::initName) >= 0);
}

void PresetBrowser::load (int entry)
{
    if (entry < 0 || entry >= (int) bank.entries().size())
        return;
    const auto& preset = bank.entries()[(size_t) entry].preset;
    const auto problem = connection.loadPreset (preset);
    setStatus (problem.isNotEmpty() ? problem : "loaded \"" + preset.name + "\"");
    list.repaint();
    if (onPresetChanged)
        onPresetChanged();
}

void PresetBrowser::toggleFavourite (int entry)
{
    if (const auto result = bank.setFavourite (entry, ! bank.isFavourite (entry)); result.failed())
        setStatus (result.getErrorMessage());
    filter();
}

void PresetBrowser::showForm (PresetForm::Mode mode)
{
    juce::StringArray categories;
    // The form's category choices are the distinct non-empty categories of the bank's entries.
    for (const auto& entry : bank.entries())
        categories.addIfNotAlreadyThere (entry.preset.category);
    categories.removeEmptyStrings();

    const auto* user = selectedUserEntry();
    // Rename needs a selected user preset; without one the form does not open.
    if (mode == PresetForm::Mode::rename && user == nullptr)
        return;
    const int inPlace = bank.indexOf (connection.presetName());
    // The category starts as the selected user preset's, else the preset in place's, else "User".
    const auto category =
        user != nullptr ? user->preset.category : (inPlace >= 0 ? bank.entries()[(size_t) inPlace].preset.category : juce::String ("User"));
    // Saving as offers the name of the user's own preset in place (to change it); a factory name is no start.
    const bool userInPlace = inPlace >= 0 && ! bank.entries()[(size_t) inPlace].factory;
    const auto name = mode == PresetForm::Mode::rename ? user->preset.name : (userInPlace ? connection.presetName() : juce::String());
    // Any pending confirmation is dropped before the form shows.
    confirm ({}, {}, {});
    form.setVisible (true);
    form.toFront (false);
    form.start (mode, name, category, categories);
}

void PresetBrowser::submitForm()
{
    // An empty name keeps the form open and only sets the status.
    if (form.name().isEmpty())
    {
        setStatus ("A preset needs a name");
        return;
    }
    if (form.getMode() == PresetForm::Mode::rename)
    {
        renameSelected (form.name());
        return;
    }
    // The author of a new preset is the system's full user name.
    const auto preset = connection.captureSound (form.name(), form.category(), juce::SystemStats::getFullUserName(), form.note());
    // An existing file for this name and category is replaced only after confirmation; the lambda
    // holds its own copy of the captured preset.
    if (UserPresets::fileFor (preset.name, preset.category).existsAsFile())
    {
        confirm ("\"" + preset.name + "\" is in " + preset.category + " already: replace it?", "replace",
                 [this, preset] { save (preset); });
        return;
    }
    save (preset);
}

void PresetBrowser::saveOver()
{
    // Only the user's own preset in place can be saved over; anything else is saved as a new one.
    const int inPlace = bank.indexOf (connection.presetName());
    // A failed lookup, when no preset is in place or the bank no longer lists it, also leads to
    // the save-as form.
    if (inPlace < 0 || bank.entries()[(size_t) inPlace].factory)
    {
        showForm (PresetForm::Mode::saveAs);
        return;
    }
    const auto& current = bank.entries()[(size_t) inPlace].preset;
    // Keeps the current name, category, author and note and captures only the sound anew.
    save (connection.captureSound (current.name, current.category, current.author, current.note));
}

void PresetBrowser::save (const Preset& preset)
{
    // A failed write leaves the form, the bank and the list as they were, and shows the error.
    if (const auto result = UserPresets::save (preset); result.failed())
    {
        setStatus (result.getErrorMessage());
        return;
    }
    connection.presetSaved (preset.name);
    form.setVisible (false);
    bank.rescan();
    filter();
    // The saved preset is looked up by its category and name joined with a slash.
    selectEntry (bank.indexOf (preset.category + "/" + preset.name));
    setStatus ("saved \"" + preset.name + "\" in " +
               UserPresets::fileFor (preset.name, preset.category).getParentDirectory().getFullPathName());
    search.grabKeyboardFocus();
    if (onPresetChanged)
        onPresetChanged();
}

void PresetBrowser::renameSelected (const juce::String& newName)
{
    const auto* user = selectedUserEntry();
    if (user == nullptr)
        return;
    // Copied out of the entry before the rename and rescan change the bank.
    const auto oldName = user->preset.name, category = user->preset.category;
    if (const auto result = UserPresets::rename (user->file, newName); result.failed())
    {
        setStatus (result.getErrorMessage());
        return;
    }
    // The connection learns of the rename only after the file rename has succeeded.
    connection.presetRenamed (oldName, newName);
    form.setVisible (false);
    bank.rescan();
    filter();
    selectEntry (bank.indexOf (category + "/" + newName));
    setStatus ("renamed \"" + oldName + "\" to \"" + newName + "\"");
    search.grabKeyboardFocus();
    if (onPresetChanged)
        onPresetChanged();
}

void PresetBrowser::askToDelete()
{
    const auto* user = selectedUserEntry();
    if (user == nullptr)
        return;
    // File and name are copied into the lambda, since the selection and the bank may change before
    // the user answers.
    const auto file = user->file;
    const auto name = user->preset.name;
    confirm ("delete \"" + name + "\" for good?", "delete",
             [this, file, name]
             {
                 if (const auto result = UserPresets::remove (file); result.failed())
                 {
                     setStatus (result.getErrorMessage());
                     return;
                 }
                 bank.rescan();
                 filter();
                 setStatus ("deleted \"" + name + "\"");
             });
}

void PresetBrowser::confirm (const juce::String& question, const juce::String& yes, std::function<void()> action)
{
    // An empty action hides the yes/keep pair and clears the status; with an action the question
    // shows and focus moves to keep, so a stray return answers keep.
    confirmedAction = std::move (action);
    const bool asking = confirmedAction != nullptr;
    yesButton.setButtonText (yes);
    yesButton.setTooltip (question);
    yesButton.setVisible (asking);
    noButton.setVisible (asking);
    setStatus (question);
    if (asking)
        noButton.grabKeyboardFocus();
}

void PresetBrowser::setStatus (const juce::String& text) { status.setText (text, juce::dontSendNotification); }
