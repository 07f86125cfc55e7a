/*
 * Builds and drives the instrument browser: three BrowserLists filled from the connection, four
 * radio page tabs, the custom-sample controls and the library row. A ParameterAttachment on
 * "Current Group" calls showPage, which only changes what is visible, while choosePage also writes
 * that parameter as one gesture; another attachment watches "Current Instrument" to clear other
 * pages' selections. Load messages arrive through the connection's change broadcaster, listened to
 * from setUpLibraryRow until destruction. A drag, the open button and the custom button all end in
 * dropFiles, which asks the connection to load and then shows the custom page or drops the hover
 * shade.
 */
#include "BrowserPanel.h"

#include "gui/ControlSetup.h"
#include "EditorConnection.h"
#include "layout/EditorLayout.h"
#include "library/InstrumentCode.h"
#include "library/LibraryLocation.h"
#include "looks/EditorLooks.h"
#include "looks/Palette.h"
#include "looks/Resources.h"

namespace
{
namespace L = EditorLayout;

// Shared by the four page tabs only, so turning one on turns the others off.
constexpr int pageTabGroup = 1011;
// Pages below this one each have a list; showPage ignores any page above it.
constexpr int customPage = InstrumentCode::customSamplePage;
const char* const dropHint = "drop a sample here:";
// Item ids are index + 1 because a combo box reserves id 0 for no selection; the index itself,
// from 0 for "A", is what retuneDroppedSample receives.
const char* const sampleNoteNames[] = {"A", "A#/Bb", "B", "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab"};
const char* const pageIds[] = {"page-pure", "page-synth", "page-character", "page-custom"};
} // namespace

// The two attachments are declared last, so every member their callbacks touch is built before
// them.
BrowserPanel::BrowserPanel (const SoundParameters& soundParameters, EditorConnection& editorConnection, EditorLooks& looks)
    : sound (soundParameters), connection (editorConnection), hoverFont (Resources::font (Resources::pixelFont, 14.0f)),
      pageBinding (sound.currentGroup, [this] (float page) { showPage ((int) page); }),
      instrumentWatch (sound.currentInstrument, [this] (float code) { showInstrumentChange ((int) code); })
{
    setComponentID ("browser");
    // Clicks fall through the panel's empty areas but still reach its children.
    setInterceptsMouseClicks (false, true);
    fillLists (looks);
    // The rows of "ID Num" are selected before the panel hears of instrument changes: these selections
    // only write "Current Instrument".
    selectRowsForIdNumber();
    // Lists start hidden; showPage makes the one for the shown page visible.
    for (auto* list : lists())
        addChildComponent (*list);

    setUpTabs (looks);
    setUpCustomPage (looks);
    setUpLibraryRow (looks);

    // Turning it on from off with a notification runs its onClick, so customSampleClicked reloads
    // the dropped file, when one is stored, and clears the list selections.
    if (parameterInt (sound.idNumber) == 0)
        customSampleButton.setToggleState (true, juce::sendNotification);
    if (connection.droppedSamplePath().isNotEmpty())
        showDroppedSampleName();
    // Comes last so the page follows the parameters read above, and writes "Current Group" to
    // match.
    moveToPageOfSound();
}

BrowserPanel::~BrowserPanel() { connection.loadMessageChanges().removeChangeListener (this); }

int BrowserPanel::parameterInt (const juce::RangedAudioParameter& parameter) const
{
    // Converts the normalised value back to the parameter's own range and truncates it toward
    // zero.
    return (int) parameter.convertFrom0to1 (parameter.getValue());
}

void BrowserPanel::fillLists (EditorLooks& looks)
{
    auto all = lists();
    for (int page = 0; page < (int) all.size(); ++page)
    {
        auto& list = *all[(size_t) page];
        list.setComponentID ("list-" + juce::String (page));
        // The page number is how each list builds the code it passes to onChoose.
        list.list.page = page;
        list.list.onChoose = [this] (int code) { connection.chooseInstrument (code); };
        list.list.groupInstruments = connection.instrumentsOnPage (page);
        list.search();
        list.listBox.setLookAndFeel (&looks.panel);
        list.listBox.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, Palette::lilac);
        list.listBox.getViewport()->setScrollBarThickness (L::listScrollBarThickness);
    }
}

void BrowserPanel::setUpTabs (EditorLooks& looks)
{
    for (int page = 0; page < (int) pageTabs.size(); ++page)
    {
        auto& tab = pageTabs[(size_t) page];
        tab.setComponentID (pageIds[page]);
        tab.setTooltip (juce::String (EditorLayout::groupTabCaptions[page]) + " instruments");
        // A click turns the tab on, and the radio group then turns the previously lit tab off.
        tab.setClickingTogglesState (true);
        tab.setLookAndFeel (&looks.pageTab);
        tab.setRadioGroupId (pageTabGroup);
        // Turning a radio tab off also sends it a click; only the tab that is now on chooses the page.
        tab.onClick = [this, &tab, page]
        {
            if (tab.getToggleState())
                choosePage (page);
        };
        addAndMakeVisible (tab);
    }
}

void BrowserPanel::setUpCustomPage (EditorLooks& looks)
{
    // The items go in before the binding reads the parameter, so the box shows the value.
    for (int i = 0; i < (int) std::size (sampleNoteNames); ++i)
        sampleNoteBox.addItem (sampleNoteNames[i], i + 1);
    sampleNoteBox.setComponentID ("sample-note");
    sampleNoteBox.setJustificationType (juce::Justification::centred);
    sampleNoteBox.setLookAndFeel (&looks.panel);
    sampleNoteBinding = std::make_unique<juce::ComboBoxParameterAttachment> (sound.sampleNote, sampleNoteBox);
    sampleNoteBox.setMenuParameter (sound.sampleNote);
    sampleNoteBox.onChange = [this]
    {
        // A note change retunes the stored sample only while the custom sample is the one
        // selected.
        if (customSampleButton.getToggleState())
            connection.retuneDroppedSample (sampleNoteBox.getSelectedItemIndex());
    };
    addChildComponent (sampleNoteBox);

    customSampleButton.setComponentID ("custom-sample");
    customSampleButton.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    customSampleButton.setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    customSampleButton.setLookAndFeel (&looks.sampleButton);
    customSampleButton.setButtonText (dropHint);
    // Clicking toggles, so a click while on turns it off; customSampleClicked turns it straight
    // back on.
    customSampleButton.setClickingTogglesState (true);
    customSampleButton.onClick = [this] { customSampleClicked(); };
    addChildComponent (customSampleButton);

    ControlSetup::caption (sampleNoteLabel, "sample note:", 14.0f, juce::Justification::centred);
    addChildComponent (sampleNoteLabel);

    dressChooserButton (openSampleButton, "open-sample", "open file...", "Choose an audio file to play as the sample", looks);
    // The default asker sits in a member function object, so the open button calls whichever asker
    // is set when it is clicked.
    askForSampleFile = [this] (std::function<void (const juce::File&)> done) { askForSampleWithChooser (std::move (done)); };
    openSampleButton.onClick = [this] { openSampleFile(); };
    addChildComponent (openSampleButton);
}

void BrowserPanel::resized()
{
    // Layout rectangles are in the editor's coordinates; subtracting the panel's position turns
    // them into the panel's own.
    const auto origin = getPosition();
    for (auto* list : lists())
        list->setBounds (L::groupList.rect() - origin);
    for (size_t i = 0; i < pageTabs.size(); ++i)
        pageTabs[i].setBounds (L::groupTabs[i].rect() - origin);
    customSampleButton.setBounds (L::customSampleButton.rect() - origin);
    sampleNoteLabel.setBounds (L::sampleNoteLabel.rect() - origin);
    sampleNoteBox.setBounds (L::sampleNoteBox.rect() - origin);
    openSampleButton.setBounds (L::openSampleButton.rect() - origin);
    listNoteLabel.setBounds (L::listNote.rect() - origin);
    libraryLabel.setBounds (L::libraryPath.rect() - origin);
    chooseLibraryButton.setBounds (L::chooseLibraryButton.rect() - origin);
    loadMessageLabel.setBounds (L::loadMessage.rect() - origin);
}

//==============================================================================
// Where the library is, and what a load could not find

void BrowserPanel::setUpLibraryRow (EditorLooks& looks)
{
    libraryLabel.setComponentID ("library-folder");
    ControlSetup::caption (libraryLabel, {}, 11.0f, juce::Justification::centredLeft);
    libraryLabel.setMinimumHorizontalScale (1.0f); // a long path ends in "..." rather than squeezed letters
    addAndMakeVisible (libraryLabel);

    dressChooserButton (chooseLibraryButton, "choose-library", "choose...", "Choose the folder of your sample library", looks);
    // As with the sample asker, tests can replace this before a click.
    askForLibraryFolder = [this] (std::function<void (const juce::File&)> done) { askForFolderWithChooser (std::move (done)); };
    chooseLibraryButton.onClick = [this]
    {
        askForLibraryFolder (
            [this] (const juce::File& folder)
            {
                connection.chooseLibraryFolder (folder);
                // Everything is read again after a new library folder, since lists, labels and
                // rows may all change.
                refresh();
            });
    };
    addAndMakeVisible (chooseLibraryButton);

    loadMessageLabel.setComponentID ("load-message");
    ControlSetup::caption (loadMessageLabel, {}, 11.0f, juce::Justification::centred);
    loadMessageLabel.setColour (juce::Label::backgroundColourId, Palette::card.withAlpha (0.92f));
    loadMessageLabel.setColour (juce::Label::outlineColourId, Palette::slate);
    loadMessageLabel.setMinimumHorizontalScale (1.0f);
    loadMessageLabel.setInterceptsMouseClicks (false, false); // a right-click reaches the waveform's menu
    addChildComponent (loadMessageLabel);
    // From here on each load-message change reaches changeListenerCallback.
    connection.loadMessageChanges().addChangeListener (this);

    listNoteLabel.setComponentID ("list-note");
    ControlSetup::caption (listNoteLabel, {}, 12.0f, juce::Justification::centred);
    listNoteLabel.setMinimumHorizontalScale (1.0f);
    listNoteLabel.setInterceptsMouseClicks (false, false);
    addChildComponent (listNoteLabel);

    showLibrary();
    showLoadMessage();
}

void BrowserPanel::dressChooserButton (juce::TextButton& button, const juce::String& id, const juce::String& text,
                                       const juce::String& tooltip, EditorLooks& looks)
{
    button.setComponentID (id);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.setLookAndFeel (&looks.panel);
}

void BrowserPanel::askForFolderWithChooser (std::function<void (const juce::File&)> done)
{
    // The framework's own browser stands in where the desktop has no folder dialog.
    chooser = std::make_unique<juce::FileChooser> ("Choose the sample library folder", connection.libraryFolder());
    // launchAsync returns at once; the chooser lives in a member so it outlasts the dialog, and a
    // new request replaces it.
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                          [done = std::move (done)] (const juce::FileChooser& c)
                          {
                              const auto folder = c.getResult();
                              // A cancelled dialog yields an empty File, so done is not called; a
                              // result that is no folder is dropped too.
                              if (folder != juce::File() && folder.isDirectory())
                                  done (folder);
                          });
}

void BrowserPanel::askForSampleWithChooser (std::function<void (const juce::File&)> done)
{
    const juce::File dropped (connection.droppedSamplePath());
    // Starts in the dropped sample's folder when the stored path is absolute; an empty or relative
    // path starts in the home folder.
    const auto start = juce::File::isAbsolutePath (dropped.getFullPathName())
                           ? dropped.getParentDirectory()
                           : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // The desktop's dialog needs zenity or kdialog on Linux; without them the framework opens its own browser.
    chooser = std::make_unique<juce::FileChooser> ("Load a sample", start, connection.sampleFilePatterns());
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [done = std::move (done)] (const juce::FileChooser& c)
                          {
                              const auto file = c.getResult();
                              // An empty result means the dialog was cancelled, and done is not
                              // called.
                              if (file != juce::File())
                                  done (file);
                          });
}

void BrowserPanel::showLibrary()
{
    const auto reading = connection.libraryFolder();
    const auto folder = reading.getFullPathName();

    // A folder chosen here that the environment variable overrides would be lost without a word.
    const auto chosen = LibraryLocation::overriddenChoice();
    // The longer text appears only when a folder was chosen here and the folder in use is the one
    // the environment names.
    if (chosen != juce::File() && reading == LibraryLocation::fromEnvironment())
    {
        libraryLabel.setText ("library (" + juce::String (LibraryLocation::environmentVariable) + "): " + folder,
                              juce::dontSendNotification);
        libraryLabel.setTooltip (folder + "\n" + LibraryLocation::environmentVariable + " names this folder, so the one chosen here (" +
                                 chosen.getFullPathName() + ") is not read.");
        return;
    }
    libraryLabel.setText ("library: " + folder, juce::dontSendNotification);
    libraryLabel.setTooltip (folder);
}

void BrowserPanel::showLoadMessage()
{
    const auto message = connection.loadMessage();
    loadMessageLabel.setText (message, juce::dontSendNotification);
    loadMessageLabel.setTooltip (message);
    // An empty message hides the label instead of showing an empty box.
    loadMessageLabel.setVisible (message.isNotEmpty());
}

void BrowserPanel::showEmptyPageNote()
{
    // The custom page has no list and so never gets a note; an empty note hides the label.
    const auto note = shownPage < customPage ? connection.emptyPageNote (shownPage) : juce::String();
    listNoteLabel.setText (note, juce::dontSendNotification);
    listNoteLabel.setVisible (note.isNotEmpty());
}

void BrowserPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A load may change both the message and whether a page lists anything, so both are redone.
    showLoadMessage();
    showEmptyPageNote();
}

void BrowserPanel::paintOverChildren (juce::Graphics& g)
{
    // Draws over the lists and buttons only while a drag hovers.
    if (! dragHover)
        return;
    const auto origin = getPosition();
    g.setColour (Palette::dropShade);
    g.fillRect (L::dropHover.rect() - origin);
    g.setColour (juce::Colours::lightskyblue);
    g.setFont (hoverFont);
    g.drawText (dropHint, L::dropHoverText.rect() - origin, juce::Justification::centred, true);
}

//==============================================================================
// Pages and rows

void BrowserPanel::selectRowsForIdNumber()
{
    const int idNumber = parameterInt (sound.idNumber);
    // Every list is searched, so each page holding a row with this number selects it, and each
    // such selection calls that list's onChoose.
    for (auto* list : lists())
        list->selectRowsForIdNumber (idNumber);
}

void BrowserPanel::showPage (int page)
{
    // A page outside 0 .. customPage leaves the view unchanged.
    if (page < 0 || page > customPage)
        return;
    shownPage = page;
    // No notification, so the tab's onClick and choosePage do not run again.
    pageTabs[(size_t) page].setToggleState (true, juce::dontSendNotification);
    auto all = lists();
    for (int k = 0; k < (int) all.size(); ++k)
        all[(size_t) k]->setVisible (k == page);
    const bool custom = page == customPage;
    // The custom-sample controls show only on the custom page.
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&customSampleButton, &sampleNoteLabel, &sampleNoteBox, &openSampleButton})
        c->setVisible (custom);
    // The note depends on the page, so it is redone on every switch.
    showEmptyPageNote();
}

void BrowserPanel::choosePage (int page)
{
    // Begins and ends a gesture around the write; calling showPage directly shows the page even
    // when the parameter already held this value.
    pageBinding.setValueAsCompleteGesture ((float) page);
    showPage (page);
}

void BrowserPanel::moveToPageOfSound()
{
    // The sound's page: the custom page while "ID Num" is 0, else the page of "Current Instrument".
    const int page = parameterInt (sound.idNumber) == 0 ? customPage : InstrumentCode::pageOf (parameterInt (sound.currentInstrument));
    choosePage (page);
}

void BrowserPanel::showInstrumentChange (int code)
{
    const int page = InstrumentCode::pageOf (code);
    // Custom-page codes change no list, and the custom button keeps its state.
    if (page == customPage)
        return;
    auto all = lists();
    const int row = InstrumentCode::positionOf (code);
    // A code with no instrument (a host automating past the end of a list) shows nothing new.
    if (code < 0 || row >= (int) all[(size_t) page]->list.shownInstruments.size())
        return;
    // Only the other pages are cleared; the row on the code's own page keeps whatever selection it
    // has.
    for (int k = 0; k < (int) all.size(); ++k)
        if (k != page)
            all[(size_t) k]->listBox.deselectAllRows();
    // Turned off without a click message, so customSampleClicked does not reload the dropped file.
    customSampleButton.setToggleState (false, juce::dontSendNotification);
}

void BrowserPanel::deselectAllLists()
{
    for (auto* list : lists())
        list->listBox.deselectAllRows();
}

void BrowserPanel::refresh()
{
    auto all = lists();
    for (int page = 0; page < (int) all.size(); ++page)
    {
        auto& list = *all[(size_t) page];
        // Lists are refilled first so the row selection below finds rows of the new content.
        list.list.groupInstruments = connection.instrumentsOnPage (page);
        list.search();
    }
    showLibrary();
    showLoadMessage();
    selectRowsForIdNumber();
    if (connection.droppedSamplePath().isNotEmpty())
        showDroppedSampleName();
    moveToPageOfSound();
    // Last, because when it turns the button on, the click runs customSampleClicked, which clears
    // every list selection made above.
    if (parameterInt (sound.idNumber) == 0)
        customSampleButton.setToggleState (true, juce::sendNotification);
}

//==============================================================================
// The dropped sample

bool BrowserPanel::canLoad (const juce::StringArray& files) const
{
    // True on the first file the connection reads; false for an empty array.
    for (const auto& path : files)
        if (connection.readsSampleFile (juce::File (path)))
            return true;
    return false;
}

juce::File BrowserPanel::fileToLoad (const juce::StringArray& files) const
{
    // Of several files the last one readable stays, as if each were dropped in turn; of none, the first
    // is the one the refusal names.
    for (int i = files.size(); --i >= 0;)
        if (connection.readsSampleFile (juce::File (files[i])))
            return juce::File (files[i]);
    // Needs at least one file; dropFiles returns before calling this with none.
    return juce::File (files[0]);
}

void BrowserPanel::showDroppedSampleName()
{
    // Once a file was dropped, the lit button is lilac.
    customSampleButton.setColour (juce::TextButton::buttonOnColourId, Palette::lilac);
    const auto name = juce::File (connection.droppedSamplePath()).getFileName();
    if (name != customSampleButton.getButtonText())
        customSampleButton.setButtonText (name);
}

void BrowserPanel::setDragHover (bool hover)
{
    dragHover = hover;
    // The repaint makes paintOverChildren draw or remove the shade.
    repaint();
}

void BrowserPanel::dragEntered()
{
    // A drag alone writes "Current Group" to the custom page; the button stays hidden until the
    // drag ends or a drop lands.
    choosePage (customPage);
    customSampleButton.setVisible (false);
    setDragHover (true);
}

void BrowserPanel::dragExited()
{
    if (! dragHover)
        return; // a drag of files the sampler does not read never took the page over
    customSampleButton.setVisible (true);
    setDragHover (false);
}

void BrowserPanel::dropFiles (const juce::StringArray& files)
{
    // An empty drop changes nothing, not even the hover shade.
    if (files.isEmpty())
        return;
    // On success the custom page shows the new file; on failure the hover is undone and the page
    // stays where the drag put it.
    if (connection.loadDroppedSample (fileToLoad (files)))
        showDroppedSample();
    else
        dragExited();
}

void BrowserPanel::showDroppedSample()
{
    showDroppedSampleName();
    deselectAllLists();
    // Set without a click message: customSampleClicked would call dropFiles and load the file
    // again.
    customSampleButton.setToggleState (true, juce::dontSendNotification);
    choosePage (customPage);
    customSampleButton.setVisible (true);
    setDragHover (false);
}

void BrowserPanel::openSampleFile()
{
    // The chosen file goes through dropFiles as a one-file drop, so it meets the same checks as a
    // dragged file.
    askForSampleFile ([this] (const juce::File& file) { dropFiles (juce::StringArray (file.getFullPathName())); });
}

void BrowserPanel::customSampleClicked()
{
    // The toggle is set without a second click message, so a click while on does not load twice.
    customSampleButton.setToggleState (true, juce::dontSendNotification);
    if (const auto path = connection.droppedSamplePath(); path.isNotEmpty())
        dropFiles (juce::StringArray (path));
    // Cleared after the load so no list still shows an instrument as chosen.
    deselectAllLists();
}
