// createEditor stands apart so that no other file of the processor includes the window's header.
#include "PluginEditor.h"
#include "PluginProcessor.h"

juce::AudioProcessorEditor* Tessivo_DorvexAudioProcessor::createEditor() { return new Tessivo_DorvexAudioProcessorEditor (*this); }
