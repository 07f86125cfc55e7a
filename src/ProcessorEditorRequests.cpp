// What the window asks of the processor (EditorConnection), all on the message thread.
#include "PluginProcessor.h"

namespace
{
const juce::Identifier customSampleProperty ("Custom Sample");
} // namespace

void Tessivo_DorvexAudioProcessor::resetToDefaults()
{
    // The distortion and saturation stages are skipped while their settings are replaced in bulk.
    settingsBusy = true;
    distortion.bypassed = true;
    saturation.bypassed = true;
    loadDefault();
    settingsBusy = false;
    distortion.bypassed = false;
    saturation.bypassed = false;
}

// loadDroppedSample and retuneDroppedSample: ProcessorDroppedSample.cpp

juce::String Tessivo_DorvexAudioProcessor::droppedSamplePath() const
{
    return parameters.state.getProperty (customSampleProperty).toString();
}

int Tessivo_DorvexAudioProcessor::pageOfInstrument (int instrumentCode) const
{
    if (instrumentCode == customSampleCode)
        return customSamplePage;
    return instrumentCode >= 2 * codesPerPage ? 2 : (instrumentCode >= codesPerPage ? 1 : 0);
}

const std::vector<Instrument>& Tessivo_DorvexAudioProcessor::instrumentsOnPage (int page) const
{
    return page == 2 ? group2Instruments : (page == 1 ? group1Instruments : group0Instruments);
}

juce::Value Tessivo_DorvexAudioProcessor::currentInstrumentValue() { return parameters.getParameterAsValue ("Current Instrument"); }

std::shared_ptr<const WaveformOverview> Tessivo_DorvexAudioProcessor::waveformOverview() const { return sampler.getWaveformOverview(); }

double Tessivo_DorvexAudioProcessor::curveSampleRate() const { return getSampleRate() > 0.0 ? getSampleRate() : 44100.0; }
