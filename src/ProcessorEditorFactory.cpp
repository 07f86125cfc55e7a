// The one place that knows both the processor and its window: the host asks the processor for a window,
// and the processor's own files never include the window's header.
#include "PluginEditor.h"
#include "PluginProcessor.h"

juce::AudioProcessorEditor* Tessivo_DorvexAudioProcessor::createEditor() { return new Tessivo_DorvexAudioProcessorEditor (*this); }
