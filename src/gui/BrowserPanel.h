#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/BrowserList.h"
#include "gui/WithParameterMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class EditorConnection;
struct EditorLooks;

/** The instrument browser with the drop zone: four page tabs ("pure", "synth", "character", "custom"),
    a list of instruments for each library group (or, when it lists none, a note saying why), and the
    custom-sample page with the dropped file's name, its "sample note" and a button that opens a file
    chooser, for hosts that pass no drag and drop to the window. While a file the sampler reads is dragged
    over the window it shades itself and asks for the drop.

    "Current Group" chooses the page; "Current Instrument" and "ID Num" choose the rows shown selected.
    A row's click writes "Current Instrument", and the processor loads. Message thread only. */
class BrowserPanel : public juce::Component, private juce::ChangeListener
{
public:
    BrowserPanel (const SoundParameters&, EditorConnection&, EditorLooks&);
    ~BrowserPanel() override;

    void resized() override;
    void paintOverChildren (juce::Graphics&) override;

    /** Reads everything again after a bulk change (state restore, defaults, another library). */
    void refresh();

    /** Asks the user for a folder and calls back with it (not at all when the user cancels). The
        framework's folder chooser by default; tests put their own answer in. */
    std::function<void (std::function<void (const juce::File&)>)> askForLibraryFolder;

    /** Asks the user for a sample file and calls back with it (not at all when the user cancels). The
        framework's file chooser by default; tests put their own answer in. */
    std::function<void (std::function<void (const juce::File&)>)> askForSampleFile;

    /** Asks for a sample file and loads it as a drop of it would. */
    void openSampleFile();

    // File drag and drop, which the window passes on from anywhere over it.
    /** Whether any of the files is of a type the sampler reads. */
    bool canLoad (const juce::StringArray& files) const;
    void dragEntered();
    void dragExited();
    bool isDragHovering() const { return dragHover; }
    /** Loads the last of the files the sampler reads as the custom sample; when it reads none of them,
        nothing changes but the message over the waveform, which says why. */
    void dropFiles (const juce::StringArray& files);

private:
    std::array<BrowserList*, 3> lists() { return {&groupList0, &groupList1, &groupList2}; }
    int parameterInt (const juce::RangedAudioParameter&) const;

    void setUpTabs (EditorLooks&);
    void setUpCustomPage (EditorLooks&);
    void fillLists (EditorLooks&);
    void selectRowsForIdNumber();
    void showPage (int page);
    void choosePage (int page);
    void moveToPageOfSound();
    void showInstrumentChange (int code);
    void showDroppedSampleName();
    void customSampleClicked();
    void deselectAllLists();
    void setDragHover (bool hover);
    void setUpLibraryRow (EditorLooks&);
    void showLibrary();
    void showLoadMessage();
    void showEmptyPageNote();
    juce::File fileToLoad (const juce::StringArray& files) const;
    void showDroppedSample();
    void askForSampleWithChooser (std::function<void (const juce::File&)> done);
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    /** A small outlined button that opens a chooser (the library folder, a sample file). */
    static void dressChooserButton (juce::TextButton&, const juce::String& id, const juce::String& text, const juce::String& tooltip,
                                    EditorLooks&);
    void askForFolderWithChooser (std::function<void (const juce::File&)> done);

    const SoundParameters& sound;
    EditorConnection& connection;
    BrowserList groupList0, groupList1, groupList2;
    std::array<juce::TextButton, 4> pageTabs;
    juce::TextButton customSampleButton;
    juce::Label sampleNoteLabel;
    ParameterComboBox sampleNoteBox;
    juce::TextButton openSampleButton;
    juce::Label libraryLabel, loadMessageLabel, listNoteLabel;
    juce::TextButton chooseLibraryButton;
    std::unique_ptr<juce::FileChooser> chooser;
    juce::Font hoverFont;
    bool dragHover = false;
    int shownPage = 0;
    std::unique_ptr<juce::ComboBoxParameterAttachment> sampleNoteBinding;
    juce::ParameterAttachment pageBinding, instrumentWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserPanel)
};
