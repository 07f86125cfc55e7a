#include "PluginEditor.h"

#include "PluginProcessor.h"
#include "gui/ControlSetup.h"
#include "gui/EditorLayout.h"
#include "looks/Palette.h"
#include "looks/Resources.h"

namespace
{
namespace L = EditorLayout;
}

Tessivo_DorvexAudioProcessorEditor::Tessivo_DorvexAudioProcessorEditor (Tessivo_DorvexAudioProcessor& p)
    : AudioProcessorEditor (&p), connection (p), parameters (p.parameters), tuningRow (parameters.sound, looks),
      browser (parameters.sound, connection, looks),
      topStrip (parameters.output, looks, [this] { connection.resetToDefaults(); }),
      knobs (parameters.knobs, looks), envelope (parameters.envelope, looks), distortionWindow (parameters.distortion, looks),
      eq (parameters.preEQ, parameters.postEQ, parameters.eqView, connection, looks),
      effectsOnBinding (parameters.output.effectsOn, effectsOnButton),
      effectsOnWatch (parameters.output.effectsOn, [this] (float) { repaint(); })
{
    setResizable (false, false);
    setSize (L::windowWidth, L::windowHeight);

    background.setImage (Resources::image (Resources::background), juce::RectanglePlacement::stretchToFit);
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);

    background.setComponentID ("background");
    versionLabel.setComponentID ("version");
    effectsOnButton.setComponentID ("effects-on");
    effectsOnButton.setClickingTogglesState (true);
    effectsOnButton.setLookAndFeel (&looks.powerButton);
    ControlSetup::caption (versionLabel, "1.0.0", 12.0f, juce::Justification::bottomRight);

    for (juce::Component* c : std::initializer_list<juce::Component*>{&waveform, &tuningRow, &browser, &effectsOnButton, &versionLabel,
                                                                      &topStrip, &knobs, &envelope, &distortionWindow, &eq})
        addAndMakeVisible (c);

    waveform.onLoadSample = [this] { browser.openSampleFile(); };
    showSound();
    connection.soundChanges().addChangeListener (this);
    bulkChanges.referTo (connection.bulkChanges());
    bulkChanges.addListener (this);
    resized();
}

Tessivo_DorvexAudioProcessorEditor::~Tessivo_DorvexAudioProcessorEditor()
{
    bulkChanges.removeListener (this);
    connection.soundChanges().removeChangeListener (this);
}

void Tessivo_DorvexAudioProcessorEditor::resized()
{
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
}

void Tessivo_DorvexAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgreen);
    g.setColour (juce::Colours::black);
    g.drawRect (L::listBottomLine.rect().toFloat(), 1.0f);
}

void Tessivo_DorvexAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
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
