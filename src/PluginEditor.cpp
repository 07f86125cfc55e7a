#include "PluginEditor.h"

#include "PluginProcessor.h"
#include "gui/EditorLayout.h"
#include "looks/Resources.h"

namespace
{
namespace L = EditorLayout;

using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

constexpr int viewTabGroup = 1010;
constexpr int pageTabGroup = 1011;
constexpr juce::uint32 labelGrey = 0xffe0e1e2;
const char* const dropHint = "drop a sample here:";
const char* const sampleNoteNames[] = {"A", "A#/Bb", "B", "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab"};

/** "+7", "+0" or "-12": the always-shown tuning read-outs. */
juce::String signedText (double value) { return (int) value < 0 ? juce::String (value) : "+" + juce::String (value); }

void setNoTextBox (juce::Slider& slider, juce::Slider::SliderStyle style)
{
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 40, 10);
}
} // namespace

Tessivo_DorvexAudioProcessorEditor::Tessivo_DorvexAudioProcessorEditor (Tessivo_DorvexAudioProcessor& p)
    : AudioProcessorEditor (&p), audioProcessor (p), eqBox (p)
{
    setResizable (false, false);
    setSize (windowWidth, windowHeight);
    groupList0.list.codeOffset = 0;
    groupList1.list.codeOffset = 100;
    groupList2.list.codeOffset = 200;
    audioProcessor.refreshCounter.addListener (this);

    setUpBackground();
    labelFont = Resources::font (Resources::pixelFont, 11.0f);
    tessivoLook.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    tessivoLook.setColour (juce::ComboBox::backgroundColourId, juce::Colour (labelGrey));
    tessivoLook.setColour (juce::ComboBox::buttonColourId, juce::Colour (labelGrey));
    tessivoLook.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (labelGrey));
    tessivoLook.setColour (juce::ComboBox::textColourId, juce::Colours::black);
    tessivoLook.setColour (juce::PopupMenu::textColourId, juce::Colours::black);
    tessivoLook.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colours::grey);
    tessivoLook.setColour (juce::ComboBox::arrowColourId, juce::Colours::black);
    tessivoLook.setColour (juce::ComboBox::outlineColourId, juce::Colours::black);

    fillLists();
    // Not yet a parameter listener: these selections only write "Current Instrument".
    selectRowsForIdNumber();
    for (auto* list : allLists())
        addChildComponent (*list);
    addAndMakeVisible (waveform);

    setUpTabs();
    setUpTuningRow();
    setUpTopStrip();
    setUpInfoLabels();
    createAttachments();
    setUpSampleNoteBox();
    createKnobAttachments();
    setUpKnobs();
    setUpCustomSamplePage();
    setUpEnvelope();

    distortionWindow.start();
    addAndMakeVisible (distortionWindow);
    installStyleButtons();
    distortionWindow.repaint();

    if (intParameter ("ID Num") == 0)
        customSampleButton.setToggleState (true, juce::sendNotification);

    addAndMakeVisible (eqBox);
    addAndMakeVisible (velocityLabel);
    addAndMakeVisible (velocitySlider);
    addAndMakeVisible (outputGainLabel);
    addAndMakeVisible (outputGainSlider);

    if (audioProcessor.parameters.state.hasProperty ("Custom Sample"))
    {
        dragLook.setColour (juce::TextButton::buttonOnColourId, juce::Colour (lilac));
        showCustomSampleName();
    }

    moveTab();
    turnOnTabForGroup();
    setList();

    eqBox.bindViewedSet();
    eqBox.setMode();
    if (eqBox.viewSlider.getValue() == 1.0)
        preTab.setToggleState (true, juce::sendNotification);
    else if (eqBox.viewSlider.getValue() == 2.0)
        postTab.setToggleState (true, juce::sendNotification);

    refreshWaveform();
    instrumentWatcher.onChange = [this] { scheduleWaveformRefresh(); };
    watchedInstrument.referTo (audioProcessor.parameters.getParameterAsValue ("Current Instrument"));
    watchedInstrument.addListener (&instrumentWatcher);
    soundWatcher.onChange = [this] { refreshWaveform(); };
    audioProcessor.sampler.soundsChanged.addChangeListener (&soundWatcher);
    resized();
}

Tessivo_DorvexAudioProcessorEditor::~Tessivo_DorvexAudioProcessorEditor()
{
    // Removing the parameter listener waits for a call in progress on another thread to return.
    audioProcessor.parameters.removeParameterListener ("Current Instrument", this);
    audioProcessor.refreshCounter.removeListener (this);
    watchedInstrument.removeListener (&instrumentWatcher);
    audioProcessor.sampler.soundsChanged.removeChangeListener (&soundWatcher);
    detachLooks();
    // The attachments observe sliders of the distortion window and the EQ box, declared after them.
    attachments.clear();
}

//==============================================================================
void Tessivo_DorvexAudioProcessorEditor::setUpBackground()
{
    background.setImage (Resources::image (Resources::background), juce::RectanglePlacement::stretchToFit);
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);
}

void Tessivo_DorvexAudioProcessorEditor::fillLists()
{
    const std::vector<Instrument>* groups[] = {&audioProcessor.group0Instruments, &audioProcessor.group1Instruments,
                                               &audioProcessor.group2Instruments};
    auto lists = allLists();
    for (size_t k = 0; k < lists.size(); ++k)
    {
        lists[k]->list.groupInstruments = *groups[k];
        lists[k]->search();
        lists[k]->listBox.setLookAndFeel (&tessivoLook);
        lists[k]->listBox.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (lilac));
        lists[k]->listBox.getViewport()->setScrollBarThickness (L::listScrollBarThickness);
        lists[k]->list.selectionValue.referTo (audioProcessor.parameters.getParameterAsValue ("Current Instrument"));
    }
}

void Tessivo_DorvexAudioProcessorEditor::setUpTabs()
{
    preTab.setClickingTogglesState (true);
    postTab.setClickingTogglesState (true);
    preTab.setLookAndFeel (&preLook);
    postTab.setLookAndFeel (&preLook);
    audioProcessor.parameters.addParameterListener ("Current Instrument", this);
    for (auto* tab : groupTabs())
    {
        tab->setClickingTogglesState (true);
        tab->setLookAndFeel (&cleanLook);
        addAndMakeVisible (tab);
    }
}

void Tessivo_DorvexAudioProcessorEditor::setUpLabel (juce::Label& label, const juce::String& text, float height,
                                                     juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colours::black);
    label.setJustificationType (justification);
    label.setFont (labelFont.withHeight (height));
}

void Tessivo_DorvexAudioProcessorEditor::setUpTuningRow()
{
    for (auto* field : {&transposeSlider, &centsSlider})
    {
        field->setLookAndFeel (&bandsLook);
        setNoTextBox (*field, juce::Slider::RotaryHorizontalVerticalDrag);
    }
    for (auto* caption : {&transposeLabel, &centsLabel})
        caption->setLookAndFeel (&labelLook);
    labelLook.setColour (juce::Label::backgroundColourId, juce::Colour (labelGrey));
    labelLook.setColour (juce::Label::outlineColourId, juce::Colours::black);

    setUpLabel (transposeLabel, "transpose:", 11.0f, juce::Justification::centredRight);
    setUpLabel (centsLabel, "cents:", 11.0f, juce::Justification::centredRight);
    setUpLabel (transposeValueLabel, {}, 11.0f, juce::Justification::centred);
    setUpLabel (centsValueLabel, {}, 11.0f, juce::Justification::centred);

    for (juce::Component* c : {(juce::Component*) &transposeLabel, (juce::Component*) &centsLabel, (juce::Component*) &transposeValueLabel,
                               (juce::Component*) &centsValueLabel, (juce::Component*) &transposeSlider, (juce::Component*) &centsSlider})
        addAndMakeVisible (c);
}

void Tessivo_DorvexAudioProcessorEditor::setUpTopStrip()
{
    for (auto* strip : {&velocitySlider, &outputGainSlider})
    {
        setNoTextBox (*strip, juce::Slider::RotaryHorizontalVerticalDrag);
        strip->setLookAndFeel (&menuLook);
        strip->onValueChange = [this] { updateReadouts(); };
    }
    setUpLabel (velocityLabel, {}, 13.0f, juce::Justification::topLeft);
    setUpLabel (outputGainLabel, {}, 13.0f, juce::Justification::topLeft);

    effectsOnButton.setClickingTogglesState (true);
    buttonLook.setColour (juce::TextButton::buttonColourId, juce::Colour (0x66000000));
    buttonLook.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    effectsOnButton.setLookAndFeel (&buttonLook);
    addAndMakeVisible (effectsOnButton);

    dragLook.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    dragLook.setColour (juce::TextButton::buttonOnColourId, juce::Colours::white);
    customSampleButton.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    customSampleButton.setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    customSampleButton.setLookAndFeel (&dragLook);
}

void Tessivo_DorvexAudioProcessorEditor::setUpInfoLabels()
{
    setUpLabel (versionLabel, "1.0.0", 12.0f, juce::Justification::bottomRight);
    setUpLabel (titleLabel, "dorvex", 16.0f, juce::Justification::topLeft);
    setUpLabel (creditLabel, "sub-bass sampler by tessivo", 15.0f, juce::Justification::topRight);
    setUpLabel (envelopeLabel, "envelope:", 11.0f, juce::Justification::centred);
    for (auto* label : {&versionLabel, &titleLabel, &creditLabel, &envelopeLabel})
        addAndMakeVisible (label);

    transposeSlider.onValueChange = [this] { updateReadouts(); };
    centsSlider.onValueChange = [this] { updateReadouts(); };
}

void Tessivo_DorvexAudioProcessorEditor::attachSlider (juce::Slider& slider, const juce::String& parameterID)
{
    attachments.push_back (std::make_shared<SliderAttachment> (audioProcessor.parameters, parameterID, slider));
    attachmentOrder.add (parameterID);
}

void Tessivo_DorvexAudioProcessorEditor::createAttachments()
{
    attachSlider (attackSlider, "Attack");
    attachSlider (decaySlider, "Decay");
    attachSlider (sustainSlider, "Sustain");
    attachSlider (releaseSlider, "Release");
    attachSlider (transposeSlider, "Transpose");
    attachSlider (glideSlider, "Legato");

    auto distortionSliders = distortionWindow.attachedSliders();
    for (int i = 0; i < MultibandDistortionWindow::numAttachedSliders; ++i)
        attachSlider (*distortionSliders[(size_t) i], MultibandDistortionWindow::parameterId (i));

    for (int i = 0; i < EQBox::numBandSliders; ++i)
        attachSlider (eqBox.bandSliders[(size_t) i], EQBox::bandParameterId (i));
    attachSlider (eqBox.viewSlider, "EQ View");

    attachSlider (centsSlider, "Cents");
    attachSlider (velocitySlider, "Velocity");
    attachSlider (outputGainSlider, "Gain");

    // The combo box's items go in before its attachment reads the parameter, so it shows the value.
    for (int i = 0; i < (int) std::size (sampleNoteNames); ++i)
        sampleNoteBox.addItem (sampleNoteNames[i], i + 1);
    attachments.push_back (std::make_shared<ComboBoxAttachment> (audioProcessor.parameters, "Sample Note", sampleNoteBox));
    attachmentOrder.add ("Sample Note");
    attachSlider (groupSlider, "Current Group");
    attachments.push_back (std::make_shared<ButtonAttachment> (audioProcessor.parameters, "Effects On", effectsOnButton));
    attachmentOrder.add ("Effects On");
}

void Tessivo_DorvexAudioProcessorEditor::setUpSampleNoteBox()
{
    sampleNoteBox.setJustificationType (juce::Justification::centred);
    sampleNoteBox.setSelectedItemIndex (intParameter ("Sample Note"), juce::dontSendNotification);
    sampleNoteBox.onChange = [this] { sampleNoteChanged(); };
    sampleNoteBox.setLookAndFeel (&tessivoLook);
    addChildComponent (sampleNoteBox);
}

void Tessivo_DorvexAudioProcessorEditor::createKnobAttachments()
{
    attachSlider (widthSlider, "Widener");
    attachSlider (saturationSlider, "Saturation");
    attachSlider (mudSlider, "MudEQ");
}

void Tessivo_DorvexAudioProcessorEditor::setUpKnobs()
{
    for (auto* knob : {&glideSlider, &widthSlider, &saturationSlider, &mudSlider})
    {
        setNoTextBox (*knob, juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setLookAndFeel (&tessivoLook);
    }

    defaultButton.setLookAndFeel (&menuLook);
    defaultButton.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    defaultButton.setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    defaultButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    defaultButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::purple);
    defaultButton.setButtonText ("set to default");
    addAndMakeVisible (defaultButton);

    defaultButton.onClick = [this]
    {
        // The distortion and saturation stages are skipped while their settings are replaced in bulk.
        audioProcessor.settingsBusy = true;
        audioProcessor.distortion.bypassed = true;
        audioProcessor.saturation.bypassed = true;
        audioProcessor.loadDefault();
        audioProcessor.settingsBusy = false;
        audioProcessor.distortion.bypassed = false;
        audioProcessor.saturation.bypassed = false;
        repaint();
    };
    customSampleButton.onClick = [this] { customSampleClicked(); };

    setUpLabel (glideLabel, "glide:", 11.0f, juce::Justification::centred);
    setUpLabel (widthLabel, "width:", 11.0f, juce::Justification::centred);
    setUpLabel (saturationLabel, "saturation:", 11.0f, juce::Justification::centred);
    setUpLabel (mudLabel, "nelk:", 11.0f, juce::Justification::centred);
    for (auto* label : {&glideLabel, &widthLabel, &saturationLabel, &mudLabel})
        addAndMakeVisible (label);
    installKnobReadout (glideSlider, glideLabel, "glide:", " ms");
    installKnobReadout (widthSlider, widthLabel, "width:", " %");
    installKnobReadout (saturationSlider, saturationLabel, "saturation:", " %");
    installKnobReadout (mudSlider, mudLabel, "nelk:", " %");
}

void Tessivo_DorvexAudioProcessorEditor::setUpCustomSamplePage()
{
    customSampleButton.setButtonText (dropHint);
    customSampleButton.setClickingTogglesState (true);
    addAndMakeVisible (customSampleButton);
    setUpLabel (sampleNoteLabel, "sample note:", 14.0f, juce::Justification::centred);
    addAndMakeVisible (sampleNoteLabel);
    addChildComponent (box);
    for (auto* knob : {&glideSlider, &widthSlider, &saturationSlider, &mudSlider})
        addAndMakeVisible (knob);

    preTab.setRadioGroupId (viewTabGroup);
    postTab.setRadioGroupId (viewTabGroup);
    addAndMakeVisible (preTab);
    addAndMakeVisible (postTab);
    for (auto* tab : groupTabs())
        tab->setRadioGroupId (pageTabGroup);
}

void Tessivo_DorvexAudioProcessorEditor::setUpEnvelope()
{
    juce::Slider* sliders[] = {&attackSlider, &decaySlider, &sustainSlider, &releaseSlider};
    juce::Label* labels[] = {&attackLabel, &decayLabel, &sustainLabel, &releaseLabel};
    const char* captions[] = {"a", "d", "s", "r"};
    for (auto* slider : sliders)
    {
        setNoTextBox (*slider, juce::Slider::LinearVertical);
        slider->setLookAndFeel (&tessivoLook);
    }
    for (size_t i = 0; i < 4; ++i)
    {
        setUpLabel (*labels[i], captions[i], 11.0f, juce::Justification::centred);
        addAndMakeVisible (labels[i]);
        installEnvelopeReadout (*sliders[i], *labels[i], captions[i]);
    }

    preTab.onClick = [this] { viewTabClicked (1); };
    postTab.onClick = [this] { viewTabClicked (2); };
    auto tabs = groupTabs();
    for (int page = 0; page < (int) tabs.size(); ++page)
        tabs[(size_t) page]->onClick = [this, page] { groupTabClicked (page); };
    effectsOnButton.onClick = [this] { repaint(); };

    for (auto* slider : sliders)
        addAndMakeVisible (slider);
    updateReadouts();
}

//==============================================================================
void Tessivo_DorvexAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgreen);
    g.setColour (juce::Colours::black);
    g.drawRect (L::listBottomLine.rect().toFloat(), 1.0f);

    // Keeps the view tabs in step with "EQ View" when a host or a restore changed it.
    if (eqBox.viewSlider.getValue() == 1.0)
        preTab.setToggleState (true, juce::sendNotification);
    else if (eqBox.viewSlider.getValue() == 2.0)
        postTab.setToggleState (true, juce::sendNotification);
}

void Tessivo_DorvexAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (dragHover)
    {
        g.setColour (juce::Colour (0x66000000));
        g.fillRect (L::dropHover.rect());
        g.setColour (juce::Colours::lightskyblue);
        g.setFont (labelFont.withHeight (14.0f));
        g.drawText (dropHint, L::dropHoverText.rect(), juce::Justification::centred, true);
    }

    if (audioProcessor.parameters.getRawParameterValue ("Effects On")->load() == 0.0f)
    {
        g.setColour (juce::Colour (0x4c000000));
        g.fillRect (L::distortionDim.rect());
        g.fillRect (L::eqDim.rect());
    }

    g.setColour (juce::Colours::black);
    for (const auto& line : L::separators)
        g.fillRect (line.rect());
}

void Tessivo_DorvexAudioProcessorEditor::resized()
{
    for (auto* list : allLists())
        list->setBounds (L::groupList.rect());
    juce::Slider* envelope[] = {&attackSlider, &decaySlider, &sustainSlider, &releaseSlider};
    juce::Label* envelopeLabels[] = {&attackLabel, &decayLabel, &sustainLabel, &releaseLabel};
    for (size_t i = 0; i < 4; ++i)
    {
        envelope[i]->setBounds (L::envelopeSliders[i].rect());
        envelopeLabels[i]->setBounds (L::envelopeLabels[i].rect());
    }
    glideSlider.setBounds (L::glideSlider.rect());
    glideLabel.setBounds (L::glideLabel.rect());
    transposeSlider.setBounds (L::transposeSlider.rect());
    widthSlider.setBounds (L::widthSlider.rect());
    widthLabel.setBounds (L::widthLabel.rect());
    saturationSlider.setBounds (L::saturationSlider.rect());
    saturationLabel.setBounds (L::saturationLabel.rect());
    mudSlider.setBounds (L::mudSlider.rect());
    mudLabel.setBounds (L::mudLabel.rect());
    preTab.setBounds (L::preTab.rect());
    postTab.setBounds (L::postTab.rect());
    auto tabs = groupTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setBounds (L::groupTabs[i].rect());
    customSampleButton.setBounds (L::customSampleButton.rect());
    sampleNoteLabel.setBounds (L::sampleNoteLabel.rect());
    background.setBounds (L::background.rect());
    waveform.setBounds (L::waveform.rect());
    distortionWindow.setBounds (L::distortionWindow.rect());
    eqBox.setBounds (L::eqBox.rect());
    centsSlider.setBounds (L::centsSlider.rect());
    transposeValueLabel.setBounds (L::transposeSlider.rect());
    centsValueLabel.setBounds (L::centsSlider.rect());
    transposeLabel.setBounds (transposeSlider.getX() - L::transposeCaptionOffset, L::transposeSlider.y, L::transposeCaptionWidth,
                              L::transposeSlider.h);
    centsLabel.setBounds (centsSlider.getX() - L::centsCaptionOffset, L::centsSlider.y, L::centsCaptionWidth, L::centsSlider.h);
    sampleNoteBox.setBounds (L::sampleNoteBox.rect());
    titleLabel.setBounds (L::titleLabel.rect());
    creditLabel.setBounds (L::creditLabel.rect());
    effectsOnButton.setBounds (L::effectsOnButton.rect());
    velocitySlider.setBounds (L::velocitySlider.rect());
    velocityLabel.setBounds (L::velocityLabel.rect());
    outputGainSlider.setBounds (L::outputGainSlider.rect());
    outputGainLabel.setBounds (L::outputGainLabel.rect());
    defaultButton.setBounds (L::defaultButton.rect());
    versionLabel.setBounds (L::versionLabel.rect());
    envelopeLabel.setBounds (L::envelopeLabel.rect());
    eqBox.repaint();
}

//==============================================================================
int Tessivo_DorvexAudioProcessorEditor::intParameter (const juce::String& parameterID)
{
    return (int) audioProcessor.parameters.getParameterAsValue (parameterID).getValue();
}

void Tessivo_DorvexAudioProcessorEditor::setParameterValue (const juce::String& parameterID, const juce::var& value)
{
    audioProcessor.parameters.getParameterAsValue (parameterID) = value;
}

void Tessivo_DorvexAudioProcessorEditor::selectRowsForIdNumber()
{
    const int idNumber = intParameter ("ID Num");
    for (auto* list : allLists())
        list->selectRowsForIdNumber (idNumber);
}

void Tessivo_DorvexAudioProcessorEditor::updateReadouts()
{
    velocityLabel.setText ("velocity range: " + juce::String (velocitySlider.getValue()) + "%", juce::dontSendNotification);
    outputGainLabel.setText ("output gain: " + juce::String (outputGainSlider.getValue(), 2) + " db", juce::dontSendNotification);
    transposeValueLabel.setText (signedText (transposeSlider.getValue()), juce::dontSendNotification);
    centsValueLabel.setText (signedText (centsSlider.getValue()), juce::dontSendNotification);
}

void Tessivo_DorvexAudioProcessorEditor::installEnvelopeReadout (juce::Slider& slider, juce::Label& label, const juce::String& caption)
{
    // While dragged the slider shows its number in place of its caption; other changes leave the caption.
    slider.onDragStart = [&slider, &label]
    {
        label.setText (juce::String (slider.getValue()), juce::dontSendNotification);
        slider.onValueChange = [&slider, &label] { label.setText (juce::String (slider.getValue()), juce::dontSendNotification); };
    };
    slider.onDragEnd = [&slider, &label, caption]
    {
        label.setText (caption, juce::dontSendNotification);
        slider.onValueChange = [] {};
    };
}

void Tessivo_DorvexAudioProcessorEditor::installKnobReadout (juce::Slider& knob, juce::Label& label, const juce::String& caption,
                                                             const juce::String& unit)
{
    // The caption stays until the value first changes, so a click without a turn shows no number.
    knob.onDragStart = [&knob, &label, unit]
    { knob.onValueChange = [&knob, &label, unit] { label.setText (juce::String (knob.getValue()) + unit, juce::dontSendNotification); }; };
    knob.onDragEnd = [&knob, &label, caption]
    {
        label.setText (caption, juce::dontSendNotification);
        knob.onValueChange = [] {};
    };
}

void Tessivo_DorvexAudioProcessorEditor::installStyleButtons()
{
    for (int band = 1; band <= MultibandDistortionWindow::maximumBands; ++band)
        for (int style = 1; style <= MultibandDistortionWindow::stylesPerBand; ++style)
        {
            auto& button = distortionWindow.styleButton (band, style);
            auto& mode = distortionWindow.modeSlider (band);
            button.onClick = [&button, &mode, style]
            {
                // The button going dark in the radio group is sent a click as well: only the lit one writes.
                if (button.getToggleState())
                    mode.setValue (style, juce::sendNotificationAsync);
            };
        }
}

void Tessivo_DorvexAudioProcessorEditor::detachLooks()
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &glideSlider,        &widthSlider,        &saturationSlider, &mudSlider,     &attackSlider,       &decaySlider,
             &sustainSlider,      &releaseSlider,      &preTab,           &postTab,       &groupTab0,          &groupTab1,
             &groupTab2,          &groupTab3,          &transposeSlider,  &centsSlider,   &velocitySlider,     &outputGainSlider,
             &sampleNoteBox,      &transposeLabel,     &centsLabel,       &defaultButton, &customSampleButton, &groupList0.listBox,
             &groupList1.listBox, &groupList2.listBox, &effectsOnButton})
        c->setLookAndFeel (nullptr);
}

//==============================================================================
// Re-synchronisation

void Tessivo_DorvexAudioProcessorEditor::valueChanged (juce::Value&) { refreshFromProcessor(); }

void Tessivo_DorvexAudioProcessorEditor::refreshFromProcessor()
{
    for (auto* list : allLists())
        list->list.selectionValue.referTo (audioProcessor.parameters.getParameterAsValue ("Current Instrument"));
    selectRowsForIdNumber();
    if (audioProcessor.parameters.state.hasProperty ("Custom Sample"))
        showCustomSampleName();
    distortionWindow.repaint();
    moveTab();
    turnOnTabForGroup();
    setList();
    if (intParameter ("ID Num") == 0)
        customSampleButton.setToggleState (true, juce::sendNotification);
    refreshWaveform();
    eqBox.bindViewedSet();
    eqBox.setMode();
    eqBox.repaint();
}

void Tessivo_DorvexAudioProcessorEditor::showCustomSampleName()
{
    const auto name = juce::File (audioProcessor.parameters.state.getProperty ("Custom Sample").toString()).getFileName();
    if (name != customSampleButton.getButtonText())
    {
        customSampleButton.setButtonText (name);
        customSampleButton.repaint();
    }
}

void Tessivo_DorvexAudioProcessorEditor::refreshWaveform()
{
    static_assert (L::waveform.w == SamplerInstrument::waveformColumns, "the sampler makes its overview for the view's width");

    // Each load publishes a new overview; the one already shown needs no repaint.
    auto overview = audioProcessor.sampler.getWaveformOverview();
    if (overview == waveform.overview)
        return;
    waveform.overview = std::move (overview);
    waveform.repaint();
}
