#include "PluginProcessor.h"

#include "parameters/ParameterTable.h"

namespace
{
constexpr int releaseRestoreDelay = 700; // samples after a transport stop before the user's envelope returns
constexpr float decayedLevel = 1.0e-6f;  // -120 dBFS: below this, with no voice sounding, blocks are skipped
} // namespace

Tessivo_DorvexAudioProcessor::Tessivo_DorvexAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "Parameters", ParameterTable::createLayout())
{
    sampler.numVoices = 1;
    sampler.resetVoices();
    sampler.loadMessages = &loadMessages;
    // The library folder stays unset until the first prepare decides it (LibraryLocation), so that
    // construction reads no file; whoever sets it before that (a tool's option, a test) decides it.
    library.sayNotReadYet (wrapperType == wrapperType_Standalone);
    raw.bind (parameters);
    sampler.bindEnvelopeSource (raw.attack, raw.decay, raw.sustain, raw.release);
    selfReference = this;
    instrumentChanges = std::make_unique<InstrumentChangeThread> (sampler, static_cast<InstrumentChangeThread::Target&> (*this));
    parameters.state.addListener (this);
    startAsInit();
}

Tessivo_DorvexAudioProcessor::~Tessivo_DorvexAudioProcessor()
{
    parameters.state.removeListener (this);
    instrumentChanges.reset(); // a change under way finishes while everything it touches still exists
}

const juce::String Tessivo_DorvexAudioProcessor::getName() const { return JucePlugin_Name; }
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

bool Tessivo_DorvexAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void Tessivo_DorvexAudioProcessor::reset()
{
    sampler.resetVoices();
    outputDecayed = false;
    requestSettingsUpdate(); // the new voice takes its tuning and velocity settings at the next block
}

//==============================================================================
void Tessivo_DorvexAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    maximumBlockSize = juce::jmax (1, maximumBlockSize);
    sampler.synth.setCurrentPlaybackSampleRate (sampleRate);

    if (library.isPending())
        readLibrary();

    sampler.updateADSR();
    sampler.applyLegato();
    effectsChain.prepare ({sampleRate, (juce::uint32) maximumBlockSize, 2});

    applySettingsAtOnce();
    decideInstrument ([this] { loadInstrumentByIdNumber(); });
    followedInstrumentCode = truncated (raw.currentInstrument);
}

void Tessivo_DorvexAudioProcessor::applySettingsAtOnce()
{
    // A new stream starts with every setting in place: no crossfade from the units' start-up filters,
    // no ramp from their start-up values or from unity gain. Nothing renders while the host prepares.
    raw.takeChanges();
    parametersChanged = false;
    updateSettings();
    effectsChain.settleAtTargets (chainControls());
    outputDecayed = false;
}

EffectsChain::Controls Tessivo_DorvexAudioProcessor::chainControls() const noexcept
{
    return {raw.effectsOn->load() >= 0.5f, raw.outputGain->load()};
}

//==============================================================================
void Tessivo_DorvexAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();

    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    if (! effectsChain.isPrepared() || buffer.getNumChannels() < 2)
        return;

    // Both run every block: the snapshot must take in changes that the tree's listener reported too.
    const bool automated = raw.takeChanges();
    const bool changed = parametersChanged.exchange (false) || automated;
    if (changed)
        updateSettings();
    followInstrumentCode();

    const auto controls = chainControls();
    if (! changed && canSkipBlock (midi, controls))
    {
        // Nothing sounds, nothing rings and nothing changed: the cleared buffer is this block's output.
        spectrumTap.push (buffer, numSamples);
        watchTransport();
        return;
    }

    sampler.synth.renderNextBlock (buffer, midi, 0, numSamples);
    effectsChain.noteStage (ChainObserver::Stage::sampler);

    const float chainPeak = effectsChain.process (buffer, numSamples, controls);
    outputDecayed = chainPeak < decayedLevel && sampler.allVoicesSilent();
    spectrumTap.push (buffer, numSamples);

    restoreReleaseAfterStop (numSamples);
    watchTransport();
}

bool Tessivo_DorvexAudioProcessor::canSkipBlock (const juce::MidiBuffer& midi, EffectsChain::Controls controls) const noexcept
{
    return skipSilentBlocks && outputDecayed && midi.isEmpty() && ! releaseRestorePending && effectsChain.isSettled (controls) &&
           sampler.allVoicesSilent();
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
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new Tessivo_DorvexAudioProcessor(); }
