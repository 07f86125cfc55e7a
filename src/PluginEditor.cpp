#include "PluginEditor.h"

#include "PluginProcessor.h"

Tessivo_DorvexAudioProcessorEditor::Tessivo_DorvexAudioProcessorEditor (Tessivo_DorvexAudioProcessor& p)
    : AudioProcessorEditor (&p), processor (p)
{
    setResizable (false, false);
    setSize (windowWidth, windowHeight);
}

Tessivo_DorvexAudioProcessorEditor::~Tessivo_DorvexAudioProcessorEditor() = default;

void Tessivo_DorvexAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
