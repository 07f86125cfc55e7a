#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/BackgroundView.h"
#include "gui/BrowserPanel.h"
#include "gui/EQPanel.h"
#include "gui/EnvelopePanel.h"
#include "gui/FocusRing.h"
#include "gui/KnobPanel.h"
#include "gui/MultibandDistortionWindow.h"
#include "gui/PresetBar.h"
#include "gui/PresetBrowser.h"
#include "gui/WithParameterMenu.h"
#include "gui/SectionCaptions.h"
#include "gui/TopStrip.h"
#include "gui/TuningRow.h"
#include "gui/Waveform.h"
#include "looks/EditorLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class Tessivo_DorvexAudioProcessor;
class EditorConnection;

/** The plug-in window: a canvas of fixed layout over the background picture, with the panels placed on
    it. Each panel binds its own controls to its parameters and asks the processor for anything else
    through EditorConnection; the window builds and places them, draws the lines and shades over them and
    takes file drops anywhere over it for the browser.

    The canvas is zoomed as a whole (100 % to 200 %, on top of any scale the host applies for the display):
    the window grows and everything on the canvas is drawn for the zoomed size, not stretched.

    Threads: everything runs on the message thread. */
class Tessivo_DorvexAudioProcessorEditor : public juce::AudioProcessorEditor,
                                           public juce::FileDragAndDropTarget,
                                           public EditHistoryOwner,
                                           private juce::Value::Listener,
                                           private juce::ChangeListener
{
public:
    explicit Tessivo_DorvexAudioProcessorEditor (Tessivo_DorvexAudioProcessor&);
    ~Tessivo_DorvexAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;

    void mouseDown (const juce::MouseEvent&) override;
    /** Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo (command on a Mac). */
    bool keyPressed (const juce::KeyPress&) override;
    /** The window system gives the window the focus back (a click into it, a return from another
        window): the control that had it takes it again. */
    void focusGained (FocusChangeType) override;

    EditHistory& getEditHistory() override;

    /** Zooms the window (100 % to 200 %: a step of the menu, or what a drag of the frame gave); with
        remember, new windows open at it too. */
    void setZoom (int percent, bool remember);
    int getZoom() const { return zoomPercent; }

    /** The zoom steps as a menu; choosing one zooms (and remembers it). */
    juce::PopupMenu zoomMenu();

private:
    void valueChanged (juce::Value&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void showSound();
    void showZoomMenu();
    void showZoom (float scale);
    juce::Rectangle<int> displayArea() const;
    static juce::Point<int> canvasSize();
    static void nameButtonsForScreenReaders (juce::Component& root);

    EditorConnection& connection;
    ParameterReferences parameters;
    EditorLooks looks;
    juce::Component canvas;
    BackgroundView background;
    SectionCaptions captions;
    Waveform waveform;
    TuningRow tuningRow;
    BrowserPanel browser;
    ParameterButton effectsOnButton;
    juce::Label versionLabel;
    juce::TextButton zoomButton;
    int zoomPercent = 100;
    juce::Point<int> zoomedSize;  // the window's size for zoomPercent, as last set
    bool resizedByHand = false;   // the frame resized the window since a zoom was chosen
    bool givingFocusBack = false;
    TopStrip topStrip;
    KnobPanel knobs;
    EnvelopePanel envelope;
    MultibandDistortionWindow distortionWindow;
    EQPanel eq;
    PresetBank presetBank;
    PresetBar presetBar;
    PresetBrowser presetBrowser;
    FocusRing focusRing{canvas};
    juce::ButtonParameterAttachment effectsOnBinding;
    juce::ParameterAttachment effectsOnWatch;
    juce::Value bulkChanges;
    juce::TooltipWindow tooltips{this}; // shows the controls' names and values inside the plug-in's window

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessivo_DorvexAudioProcessorEditor)
};
