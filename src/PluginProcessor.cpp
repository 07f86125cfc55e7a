#include "PluginProcessor.h"

#include "PluginEditor.h"
#include "engine/InstrumentLibrary.h"

namespace
{
constexpr int releaseRestoreDelay = 700; // samples after a transport stop before the user's envelope returns
constexpr float silenceDb = -100.0f;

float decibelsToGain (float db) noexcept { return db > silenceDb ? std::pow (10.0f, db * 0.05f) : 0.0f; }
}

Tessivo_DorvexAudioProcessor::Tessivo_DorvexAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "Parameters", createParameterLayout())
{
    sampler.numVoices = 1;
    sampler.resetVoices();
    sampler.libraryFolder = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
                                .getChildFile ("Application Support")
                                .getChildFile ("Tessivo");
    raw.bind (parameters);
    sampler.bindEnvelopeSource (raw.attack, raw.decay, raw.sustain, raw.release);
    parameters.state.addListener (this);
}

Tessivo_DorvexAudioProcessor::~Tessivo_DorvexAudioProcessor()
{
    parameters.state.removeListener (this);
}

const juce::String Tessivo_DorvexAudioProcessor::getName() const { return "Tessivo Dorvex"; }
bool Tessivo_DorvexAudioProcessor::acceptsMidi() const { return true; }
bool Tessivo_DorvexAudioProcessor::producesMidi() const { return false; }
bool Tessivo_DorvexAudioProcessor::isMidiEffect() const { return false; }
double Tessivo_DorvexAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool Tessivo_DorvexAudioProcessor::hasEditor() const { return true; }
int Tessivo_DorvexAudioProcessor::getNumPrograms() { return 1; }
int Tessivo_DorvexAudioProcessor::getCurrentProgram() { return 0; }
void Tessivo_DorvexAudioProcessor::setCurrentProgram (int) {}
const juce::String Tessivo_DorvexAudioProcessor::getProgramName (int) { return {}; }
void Tessivo_DorvexAudioProcessor::changeProgramName (int, const juce::String&) {}
void Tessivo_DorvexAudioProcessor::releaseResources() {}

juce::AudioProcessorEditor* Tessivo_DorvexAudioProcessor::createEditor() { return new Tessivo_DorvexAudioProcessorEditor (*this); }

bool Tessivo_DorvexAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void Tessivo_DorvexAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    parametersChanged = true;

    // The tree changes on the message thread: from the browser at once, from host automation when the
    // parameter tree writes its values back. Either way the processor loads the instrument itself, so
    // automation works with the window closed and a change loads once with or without an editor.
    if (property == juce::Identifier ("value") && tree.getProperty ("id").toString() == "Current Instrument")
        instrumentCodeChanged ((int) (double) tree.getProperty ("value"));
}

void Tessivo_DorvexAudioProcessor::instrumentCodeChanged (int instrumentCode)
{
    if (instrumentCode == handledInstrumentCode)
        return;
    handledInstrumentCode = instrumentCode;

    const auto* instrument = instrumentForCode (instrumentCode);
    if (instrumentCode == customSampleCode || instrument == nullptr)
        return;

    const int idNumber = instrument->idNumber;
    updateInstrument (instrumentCode);
    parameters.getParameterAsValue ("ID Num") = idNumber;
}

void Tessivo_DorvexAudioProcessor::reset()
{
    sampler.resetVoices();
    requestSettingsUpdate(); // the new voice takes its tuning and velocity settings at the next block
}

//==============================================================================
void Tessivo_DorvexAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    maximumBlockSize = juce::jmax (1, maximumBlockSize);
    sampler.synth.setCurrentPlaybackSampleRate (sampleRate);

    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maximumBlockSize, 2 };
    preEQ.prepare (spec);
    postEQ.prepare (spec);

    if (libraryPending)
        readLibrary();

    sampler.attackValue.referTo (parameters.getParameterAsValue ("Attack"));
    sampler.decayValue.referTo (parameters.getParameterAsValue ("Decay"));
    sampler.sustainValue.referTo (parameters.getParameterAsValue ("Sustain"));
    sampler.releaseValue.referTo (parameters.getParameterAsValue ("Release"));
    sampler.updateADSR();
    sampler.applyLegato();

    prepareEffects (spec);
    dryBuffer.setSize (2, maximumBlockSize, false, true, false);
    preparedBlockSize = maximumBlockSize;

    applySettingsAtOnce();
    loadInstrumentByIdNumber();
}

void Tessivo_DorvexAudioProcessor::applySettingsAtOnce()
{
    // A new stream starts with every setting in place: no crossfade from the units' start-up filters,
    // no ramp from their start-up values or from unity gain. Nothing renders while the host prepares.
    raw.takeChanges();
    parametersChanged = false;
    updateSettings();
    for (auto* unit : std::initializer_list<TwoSetCrossfade*>{&preEQ, &postEQ, &widener, &mudEQ})
        unit->applyImmediately();
    distortion.settleAtTargets();
    saturation.settleAtTarget();

    appliedEffectsOn = raw.effectsOn->load() >= 0.5f;
    effectsFadePending = false;
    previousGain = decibelsToGain (raw.gain->load());
}

void Tessivo_DorvexAudioProcessor::prepareEffects (const juce::dsp::ProcessSpec& spec)
{
    distortion.prepare (spec);
    widener.prepare (spec);
    saturation.updateFunction();
    mudEQ.prepare (spec);
}

void Tessivo_DorvexAudioProcessor::readLibrary()
{
    sampler.settingsTexts = InstrumentLibrary::readSettingsTexts (sampler.libraryFolder);
    sampler.instruments = InstrumentLibrary::parseInstruments (sampler.settingsTexts);
    allInstruments = sampler.instruments;
    sampler.instrumentIdValue.referTo (parameters.getParameterAsValue ("ID Num"));

    group0Instruments.clear();
    group1Instruments.clear();
    group2Instruments.clear();
    for (const auto& instrument : allInstruments)
    {
        if (instrument.group == 0)
            group0Instruments.push_back (instrument);
        else if (instrument.group == 1)
            group1Instruments.push_back (instrument);
        else if (instrument.group == 2)
            group2Instruments.push_back (instrument);
    }
    libraryPending = false;
}

void Tessivo_DorvexAudioProcessor::loadInstrumentByIdNumber()
{
    const int idNumber = truncated (raw.idNum);
    if (idNumber == 0)
        return;
    if (const auto* instrument = InstrumentLibrary::findByIdNumber (sampler.instruments, idNumber))
        loadLibraryInstrument (*instrument);
}

void Tessivo_DorvexAudioProcessor::loadLibraryInstrument (const Instrument& instrument)
{
    if (auto folder = InstrumentLibrary::folderFor (sampler.libraryFolder, instrument.name); folder != juce::File())
        sampler.loadInstrument (folder);
}

//==============================================================================
void Tessivo_DorvexAudioProcessor::updateInstrument (int instrumentCode)
{
    if (! sampler.anyNoteActive())
    {
        loadInstrumentForCode (instrumentCode);
        return;
    }

    // Let the sounding note fade out before its sound is replaced; the processor may be gone by then.
    sampler.startQuickFade();
    juce::WeakReference<Tessivo_DorvexAudioProcessor> weakThis (this);
    juce::Timer::callAfterDelay (37, [weakThis, instrumentCode]
                                 {
                                     if (auto* processor = weakThis.get())
                                         processor->loadInstrumentForCode (instrumentCode);
                                 });
}

const Instrument* Tessivo_DorvexAudioProcessor::instrumentForCode (int instrumentCode) const
{
    const std::vector<Instrument>* list = &group0Instruments;
    int position = instrumentCode;
    if (instrumentCode >= 200)
    {
        list = &group2Instruments;
        position = instrumentCode - 200;
    }
    else if (instrumentCode >= 100)
    {
        list = &group1Instruments;
        position = instrumentCode - 100;
    }

    if (position < 0 || position >= (int) list->size())
        return nullptr;
    return &(*list)[(size_t) position];
}

void Tessivo_DorvexAudioProcessor::loadInstrumentForCode (int instrumentCode)
{
    if (const auto* instrument = instrumentForCode (instrumentCode))
        loadLibraryInstrument (*instrument);
}

//==============================================================================
void Tessivo_DorvexAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();

    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    if (preparedBlockSize == 0 || buffer.getNumChannels() < 2)
        return;

    // Both run every block: the snapshot must take in changes that the tree's listener reported too.
    const bool automated = raw.takeChanges();
    if (parametersChanged.exchange (false) || automated)
        updateSettings();

    sampler.synth.renderNextBlock (buffer, midi, 0, numSamples);
    noteStage (ChainObserver::Stage::sampler);

    // A host may send more samples than it announced in prepareToPlay: the chain then runs in pieces
    // no longer than the buffers it was prepared with.
    juce::dsp::AudioBlock<float> whole (buffer.getArrayOfWritePointers(), 2, (size_t) numSamples);
    for (int start = 0; start < numSamples; start += preparedBlockSize)
        runChain (whole.getSubBlock ((size_t) start, (size_t) juce::jmin (preparedBlockSize, numSamples - start)));

    restoreReleaseAfterStop (numSamples);
    watchTransport();
}

void Tessivo_DorvexAudioProcessor::runChain (juce::dsp::AudioBlock<float> block)
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    juce::dsp::AudioBlock<float> dry (dryBuffer.getArrayOfWritePointers(), 2, block.getNumSamples());
    dry.copyFrom (block);

    // However the value changed (the button, host automation, a restored state), switching fades.
    const bool effectsOn = raw.effectsOn->load() >= 0.5f;
    if (effectsOn != appliedEffectsOn)
    {
        appliedEffectsOn = effectsOn;
        effectsFadePending = true;
    }

    if (effectsOn || effectsFadePending)
    {
        preEQ.process (context);
        noteStage (ChainObserver::Stage::preEQ);
        if (! settingsBusy)
        {
            distortion.process (block);
            noteStage (ChainObserver::Stage::distortion);
        }
        postEQ.process (context);
        noteStage (ChainObserver::Stage::postEQ);

        if (effectsFadePending.exchange (false))
            crossfadeWithDry (block, effectsOn);
    }
    else
    {
        preEQ.settleWhileBypassed();
        postEQ.settleWhileBypassed();
    }

    widener.process (context);
    noteStage (ChainObserver::Stage::widener);

    if (! settingsBusy && ! saturation.bypassed)
    {
        saturation.process (block);
        noteStage (ChainObserver::Stage::saturation);
    }

    mudEQ.process (context);
    noteStage (ChainObserver::Stage::mudEQ);

    applyOutputGain (block);
    noteStage (ChainObserver::Stage::outputGain);
}

void Tessivo_DorvexAudioProcessor::crossfadeWithDry (juce::dsp::AudioBlock<float> block, bool effectsOn)
{
    const auto numSamples = block.getNumSamples();
    const float n = (float) numSamples;
    for (size_t channel = 0; channel < 2; ++channel)
    {
        auto* wet = block.getChannelPointer (channel);
        const auto* dry = dryBuffer.getReadPointer ((int) channel);
        for (size_t i = 0; i < numSamples; ++i)
        {
            const float rising = (float) i / n;
            const float wetGain = effectsOn ? rising : 1.0f - rising;
            wet[i] = wet[i] * wetGain + dry[i] * (1.0f - wetGain);
        }
    }
    noteStage (ChainObserver::Stage::effectsCrossfade);
}

void Tessivo_DorvexAudioProcessor::applyOutputGain (juce::dsp::AudioBlock<float> block)
{
    const float newGain = decibelsToGain (raw.gain->load());
    if (newGain == previousGain)
    {
        if (previousGain != 1.0f)
            block.multiplyBy (previousGain);
        return;
    }

    const auto numSamples = block.getNumSamples();
    const float increment = (newGain - previousGain) / (float) numSamples;
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        float gain = previousGain;
        for (size_t i = 0; i < numSamples; ++i, gain += increment)
            samples[i] *= gain;
    }
    previousGain = newGain;
}

void Tessivo_DorvexAudioProcessor::restoreReleaseAfterStop (int numSamples)
{
    if (! releaseRestorePending)
        return;

    samplesSinceStop += numSamples;
    if (samplesSinceStop < releaseRestoreDelay)
        return;

    sampler.endTransportStopRelease();
    releaseRestorePending = false;
    samplesSinceStop = 0;
}

void Tessivo_DorvexAudioProcessor::watchTransport()
{
    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead == nullptr)
        return;

    const auto position = hostPlayHead->getPosition();
    if (! position.hasValue())
        return;

    const bool isPlaying = position->getIsPlaying();
    if (wasPlaying && ! isPlaying)
    {
        sampler.applyTransportStopRelease();
        releaseRestorePending = true;
    }
    wasPlaying = isPlaying;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Tessivo_DorvexAudioProcessor();
}
