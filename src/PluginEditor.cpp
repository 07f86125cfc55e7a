#include "PluginEditor.h"

#include "PluginProcessor.h"
#include "gui/ControlSetup.h"
#include "layout/EditorLayout.h"
#include "gui/EditorZoom.h"
#include "looks/Palette.h"

namespace
{
namespace L = EditorLayout;
}

Tessivo_DorvexAudioProcessorEditor::Tessivo_DorvexAudioProcessorEditor (Tessivo_DorvexAudioProcessor& p)
    : AudioProcessorEditor (&p), connection (p), parameters (p.parameters), tuningRow (parameters.sound, looks),
      browser (parameters.sound, connection, looks), topStrip (parameters.output, looks, [this] { connection.resetToDefaults(); }),
      knobs (parameters.knobs, looks), envelope (parameters.envelope, looks), distortionWindow (parameters.distortion, looks),
      eq (parameters.preEQ, parameters.postEQ, parameters.eqView, connection, looks), presetBar (connection, presetBank, looks),
      presetBrowser (connection, presetBank, looks), effectsOnBinding (parameters.output.effectsOn, effectsOnButton),
      effectsOnWatch (parameters.output.effectsOn, [this] (float) { repaint(); })
{
    setLookAndFeel (&looks.caption);
    // The host's frame resizes the window (the Standalone's too), between the smallest and the largest
    // zoom with the canvas's proportions kept.
    setResizable (true, false);
    setResizeLimits (L::windowWidth * EditorZoom::smallest / 100, L::windowHeight * EditorZoom::smallest / 100,
                     L::windowWidth * EditorZoom::largest / 100, L::windowHeight * EditorZoom::largest / 100);
    getConstrainer()->setFixedAspectRatio ((double) L::windowWidth / (double) L::windowHeight);
    // Tab moves through the controls in reading order and stays in the window; a click on the
    // background gives the window the keys for undo and redo.
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    canvas.setInterceptsMouseClicks (false, true); // a click on the bare background reaches the window
    addAndMakeVisible (canvas);

    canvas.addAndMakeVisible (background);
    canvas.addAndMakeVisible (captions);

    background.setComponentID ("background");
    versionLabel.setComponentID ("version");
    effectsOnButton.setComponentID ("effects-on");
    effectsOnButton.setTooltip ("effects on");
    effectsOnButton.setClickingTogglesState (true);
    effectsOnButton.setMenuParameter (parameters.output.effectsOn);
    effectsOnButton.setLookAndFeel (&looks.powerButton);
    ControlSetup::caption (versionLabel, JucePlugin_VersionString, 12.0f, juce::Justification::bottomRight);
    zoomButton.setComponentID ("zoom");
    zoomButton.setLookAndFeel (&looks.panel);
    zoomButton.setTooltip ("Zoom the window");
    zoomButton.onClick = [this] { showZoomMenu(); };

    for (juce::Component* c : std::initializer_list<juce::Component*>{&waveform, &tuningRow, &browser, &effectsOnButton, &versionLabel,
                                                                      &zoomButton, &topStrip, &knobs, &envelope, &distortionWindow, &eq})
        canvas.addAndMakeVisible (c);

    canvas.addAndMakeVisible (presetBar);
    canvas.addChildComponent (presetBrowser); // above every panel, opened from the bar
    canvas.addChildComponent (focusRing);
    presetBrowser.setOpener (&presetBar);
    presetBar.onOpenBrowser = [this]
    {
        if (presetBrowser.isVisible())
            presetBrowser.close();
        else
            presetBrowser.open();
    };
    presetBar.onSaveAs = [this] { presetBrowser.openToSaveAs(); };
    presetBrowser.onPresetChanged = [this] { presetBar.showPresetInPlace(); };

    waveform.onLoadSample = [this] { browser.openSampleFile(); };
    waveform.windowMenu = [this] { return zoomMenu(); };
    showSound();
    connection.soundChanges().addChangeListener (this);
    connection.loadMessageChanges().addChangeListener (this);
    bulkChanges.referTo (connection.bulkChanges());
    bulkChanges.addListener (this);
    // A kept zoom too large for this display opens at the largest step that fits.
    setZoom (EditorZoom::largestFitting (EditorZoom::remembered(), canvasSize(), displayArea()), false);
    nameButtonsForScreenReaders (*this);
}

void Tessivo_DorvexAudioProcessorEditor::nameButtonsForScreenReaders (juce::Component& root)
{
    // A button's title is what screen readers say: its tooltip, which names icon buttons too.
    for (auto* child : root.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getTitle().isEmpty())
            button->setTitle (button->getTooltip().isNotEmpty() ? button->getTooltip() : button->getButtonText());
        nameButtonsForScreenReaders (*child);
    }
}

Tessivo_DorvexAudioProcessorEditor::~Tessivo_DorvexAudioProcessorEditor()
{
    // A focused control going with the window would hand the focus up to this half-destroyed window.
    if (hasKeyboardFocus (true))
        juce::Component::unfocusAllComponents();
    bulkChanges.removeListener (this);
    connection.soundChanges().removeChangeListener (this);
    connection.loadMessageChanges().removeChangeListener (this);
    if (resizedByHand)
        EditorZoom::remember (zoomPercent);
    zoomButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

void Tessivo_DorvexAudioProcessorEditor::setZoom (int percent, bool remember)
{
    zoomPercent = juce::jlimit (EditorZoom::smallest, EditorZoom::largest, percent);
    if (remember)
    {
        EditorZoom::remember (zoomPercent);
        resizedByHand = false;
    }
    const float scale = (float) zoomPercent / 100.0f;
    zoomedSize = {juce::roundToInt ((float) L::windowWidth * scale), juce::roundToInt ((float) L::windowHeight * scale)};
    setSize (zoomedSize.x, zoomedSize.y);
    showZoom (scale);
}

void Tessivo_DorvexAudioProcessorEditor::showZoom (float scale)
{
    canvas.setTransform (juce::AffineTransform::scale (scale));
    zoomButton.setButtonText ("zoom: " + EditorZoom::name (zoomPercent));
}

juce::Point<int> Tessivo_DorvexAudioProcessorEditor::canvasSize() { return {L::windowWidth, L::windowHeight}; }

juce::Rectangle<int> Tessivo_DorvexAudioProcessorEditor::displayArea() const
{
    // The display the window is on, or before it is shown the one under the mouse, where hosts open it.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = isShowing() ? displays.getDisplayForRect (getScreenBounds())
                                      : displays.getDisplayForPoint (juce::Desktop::getMousePosition());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}

juce::PopupMenu Tessivo_DorvexAudioProcessorEditor::zoomMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("zoom");
    const auto area = displayArea();
    for (int percent : EditorZoom::percentages)
        if (EditorZoom::fits (percent, canvasSize(), area))
            menu.addItem (EditorZoom::name (percent), true, percent == zoomPercent, [this, percent] { setZoom (percent, true); });
    menu.addSeparator();
    ParameterMenu::addHistoryItems (menu, getEditHistory());
    return menu;
}

void Tessivo_DorvexAudioProcessorEditor::showZoomMenu()
{
    zoomMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&zoomButton));
}

void Tessivo_DorvexAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        // Tied to the window: a menu still open when the window closes goes with it, never acting on it.
        zoomMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition());
}

bool Tessivo_DorvexAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // With the window itself focused (a click on the background), Tab starts at the first control and
    // Shift-Tab at the last.
    if (key.getKeyCode() == juce::KeyPress::tabKey && hasKeyboardFocus (false))
    {
        const auto controls = createKeyboardFocusTraverser()->getAllComponents (this);
        if (controls.empty())
            return false;
        (modifiers.isShiftDown() ? controls.back() : controls.front())->grabKeyboardFocus();
        return true;
    }
    if (! modifiers.isCommandDown())
        return false;
    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
    // The keys are the window's even when there is nothing to undo: they are not the host's to take.
    if ((letter == 'Z' && modifiers.isShiftDown()) || letter == 'Y')
        getEditHistory().redo();
    else if (letter == 'Z')
        getEditHistory().undo();
    else
        return false;
    return true;
}

void Tessivo_DorvexAudioProcessorEditor::focusGained (FocusChangeType cause)
{
    // A click on the bare background keeps the keys in the window itself (Tab then starts over).
    if (cause == focusChangedByMouseClick || givingFocusBack)
        return;
    auto* control = focusRing.getLastTarget();
    if (control == nullptr || ! isParentOf (control) || ! control->isShowing() || ! control->isEnabled() || ! control->getWantsKeyboardFocus())
        return;
    // A control that cannot take it hands it to its parents, which would bring it back here.
    const juce::ScopedValueSetter<bool> once (givingFocusBack, true);
    control->grabKeyboardFocus();
}

EditHistory& Tessivo_DorvexAudioProcessorEditor::getEditHistory() { return connection.editHistory(); }

void Tessivo_DorvexAudioProcessorEditor::resized()
{
    // A size the zoom did not set came from the window's frame: the canvas follows it, and the new
    // zoom is kept when the window closes.
    if (getWidth() != zoomedSize.x || getHeight() != zoomedSize.y)
    {
        const float scale = (float) getWidth() / (float) L::windowWidth;
        zoomPercent = juce::jlimit (EditorZoom::smallest, EditorZoom::largest, juce::roundToInt (scale * 100.0f));
        zoomedSize = {getWidth(), getHeight()};
        resizedByHand = true;
        showZoom (scale);
    }

    canvas.setBounds (0, 0, L::windowWidth, L::windowHeight);
    captions.setBounds (0, 0, L::windowWidth, L::windowHeight);
    zoomButton.setBounds (L::zoomButton.rect());
    background.setBounds (L::background.rect());
    waveform.setBounds (L::waveform.rect());
    tuningRow.setBounds (L::tuningRowArea.rect());
    browser.setBounds (L::browserArea.rect());
    effectsOnButton.setBounds (L::effectsOnButton.rect());
    versionLabel.setBounds (L::versionLabel.rect());
    topStrip.setBounds (L::topStripArea.rect());
    knobs.setBounds (L::knobArea.rect());
    envelope.setBounds (L::envelopeArea.rect());
    distortionWindow.setBounds (L::distortionWindow.rect());
    eq.setBounds (L::eqArea.rect());
    presetBar.setBounds (L::presetBarArea.rect());
    presetBrowser.setBounds (L::presetBrowser.rect());
}

void Tessivo_DorvexAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.addTransform (canvas.getTransform());
    g.setColour (juce::Colours::black);
    g.drawRect (L::listBottomLine.rect().toFloat(), 1.0f);
}

void Tessivo_DorvexAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    g.addTransform (canvas.getTransform());
    if (presetBrowser.isVisible()) // it lies over the panels these shades and lines are for
        g.excludeClipRegion (L::presetBrowser.rect());
    if (parameters.output.effectsOn.getValue() < 0.5f)
    {
        g.setColour (Palette::effectsOffShade);
        g.fillRect (L::distortionDim.rect());
        g.fillRect (L::eqDim.rect());
    }

    g.setColour (juce::Colours::black);
    for (const auto& line : L::separators)
        g.fillRect (line.rect());
}

//==============================================================================
void Tessivo_DorvexAudioProcessorEditor::showSound()
{
    static_assert (L::waveform.w == SamplerInstrument::waveformColumns, "the sampler makes its overview for the view's width");
    waveform.show (connection.waveformOverview());
    waveform.showNote (connection.rootMessage());
}

void Tessivo_DorvexAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*) { showSound(); }

void Tessivo_DorvexAudioProcessorEditor::valueChanged (juce::Value&)
{
    browser.refresh();
    showSound();
}

//==============================================================================
bool Tessivo_DorvexAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Every drop is taken: one of files the sampler cannot read is refused with a message, not ignored.
    return ! files.isEmpty();
}

void Tessivo_DorvexAudioProcessorEditor::fileDragEnter (const juce::StringArray& files, int, int)
{
    if (browser.canLoad (files))
        browser.dragEntered();
}

void Tessivo_DorvexAudioProcessorEditor::fileDragExit (const juce::StringArray&) { browser.dragExited(); }

void Tessivo_DorvexAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    browser.dropFiles (files);
    showSound();
}
