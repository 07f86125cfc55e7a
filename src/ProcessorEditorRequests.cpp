// What the window asks of the processor (EditorConnection), all on the message thread; the library's
// and the dropped sample's requests are in ProcessorLibrary.cpp and ProcessorDroppedSample.cpp.
#include "PluginProcessor.h"

#include "state/StateProperties.h"

juce::String Tessivo_DorvexAudioProcessor::droppedSamplePath() const
{
    return parameters.state.getProperty (StateProperties::customSample).toString();
}

std::shared_ptr<const WaveformOverview> Tessivo_DorvexAudioProcessor::waveformOverview() const { return sampler.getWaveformOverview(); }

double Tessivo_DorvexAudioProcessor::curveSampleRate() const { return getSampleRate() > 0.0 ? getSampleRate() : 44100.0; }
