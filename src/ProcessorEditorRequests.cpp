// What the window asks of the processor (EditorConnection), all on the message thread.
#include "PluginProcessor.h"

namespace
{
constexpr int rootNoteOffset = 3; // "Sample Note" 3 ("C") is the sampler's root offset 0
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

void Tessivo_DorvexAudioProcessor::loadDroppedSample (const juce::File& file)
{
    const int sampleNote = (int) parameters.getParameterAsValue ("Sample Note").getValue();
    customSamplePath = file.getFullPathName();
    sampler.loadCustomInst (file, sampleNote - rootNoteOffset);
    parameters.getParameterAsValue ("ID Num") = 0;
    parameters.state.setProperty (customSampleProperty, customSamplePath, nullptr);
    parameters.getParameterAsValue ("Current Instrument") = customSampleCode;
    customSampleLoaded = true;
}

void Tessivo_DorvexAudioProcessor::retuneDroppedSample (int sampleNote)
{
    if (customSampleLoaded)
        sampler.loadCustomInst (juce::File (customSamplePath), sampleNote - rootNoteOffset);
}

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
