#include "PluginProcessor.h"

#include "engine/InstrumentLibrary.h"

namespace
{
constexpr int releaseRestoreDelay = 700; // samples after a transport stop before the user's envelope returns
constexpr float silenceDb = -100.0f;
constexpr float decayedLevel = 1.0e-6f; // -120 dBFS: below this, with no voice sounding, blocks are skipped
constexpr int switchFadeSamples = 512;   // "Effects On" and output gain changes, whatever the host's block size

float decibelsToGain (float db) noexcept { return db > silenceDb ? std::pow (10.0f, db * 0.05f) : 0.0f; }
}

Tessivo_DorvexAudioProcessor::Tessivo_DorvexAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "Parameters", createParameterLayout())
{
    sampler.numVoices = 1;
    sampler.resetVoices();
    sampler.loadMessages = &loadMessages;
    sayLibraryIsNotReadYet();
    // The library folder stays unset until the first prepare decides it (LibraryLocation), so that
    // construction reads no file; whoever sets it before that (a tool's option, a test) decides it.
    raw.bind (parameters);
    sampler.bindEnvelopeSource (raw.attack, raw.decay, raw.sustain, raw.release);
    instrumentChanges = std::make_unique<InstrumentChangeThread> (sampler, static_cast<InstrumentChangeThread::Target&> (*this));
    parameters.state.addListener (this);
}

Tessivo_DorvexAudioProcessor::~Tessivo_DorvexAudioProcessor()
{
    parameters.state.removeListener (this);
    instrumentChanges.reset(); // a change under way finishes while everything it touches still exists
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


bool Tessivo_DorvexAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void Tessivo_DorvexAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Settings reach the engine only through the audio thread's own look at the parameter values at
    // the top of each block (processBlock), at a point that repeats from render to render. The tree
    // is written back later, at times the message thread decides, so it starts nothing there.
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

    // The saved state reloads the instrument by its number, whoever changed the code.
    parameters.getParameterAsValue ("ID Num") = instrument->idNumber;

    // The browser writes the tree first, so the parameter may not hold this code yet: the request
    // carries it. Host automation reaches the tree later than the audio thread, which has asked for
    // the change already; a value that was overtaken meanwhile is followed by a write of the newer
    // one. An offline render changes instruments only from its blocks, so that two renders of one
    // session come out the same.
    if (! isNonRealtime())
        instrumentChanges->request (instrumentCode, false);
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
    followedInstrumentCode = truncated (raw.currentInstrument);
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
    effectsMix.reset (switchFadeSamples);
    effectsMix.setCurrentAndTargetValue (appliedEffectsOn ? 1.0f : 0.0f);
    previousGain = decibelsToGain (raw.gain->load());
    outputGain.reset (switchFadeSamples);
    outputGain.setCurrentAndTargetValue (previousGain);
    outputDecayed = false;
}

void Tessivo_DorvexAudioProcessor::prepareEffects (const juce::dsp::ProcessSpec& spec)
{
    distortion.prepare (spec);
    widener.prepare (spec);
    saturation.updateFunction();
    mudEQ.prepare (spec);
}

//==============================================================================
void Tessivo_DorvexAudioProcessor::updateInstrument (int instrumentCode)
{
    const auto* instrument = instrumentForCode (instrumentCode);
    if (instrumentCode == customSampleCode || instrument == nullptr)
        return;

    if (auto* parameter = parameters.getParameter ("Current Instrument"))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) instrumentCode));
    handledInstrumentCode = instrumentCode;
    parameters.getParameterAsValue ("ID Num") = instrument->idNumber;

    // The fade starts now, from the user's click; the change thread loads once it has run.
    const bool fadeFirst = sampler.anyNoteActive();
    if (fadeFirst)
        sampler.startQuickFade();
    const auto ticket = instrumentChanges->request (instrumentCode, false);
    if (! fadeFirst)
        instrumentChanges->waitUntilDone (ticket);
}

void Tessivo_DorvexAudioProcessor::waitForInstrumentChanges()
{
    instrumentChanges->waitUntilDone (instrumentChanges->request (juce::jmax (0, truncated (raw.currentInstrument)), false));
}

void Tessivo_DorvexAudioProcessor::followInstrumentCode()
{
    const int code = truncated (raw.currentInstrument);
    if (code == followedInstrumentCode)
        return;

    bool startChange = false;
    {
        // While the message thread replaces the library lists, the code is looked at again next block.
        const juce::ScopedTryLock lists (libraryLock);
        if (! lists.isLocked())
            return;
        followedInstrumentCode = code;
        if (libraryPending || code == customSampleCode || instrumentForCode (code) == nullptr)
            return;
        startChange = ! isNonRealtime() || isNewInstrument (code);
    }

    if (! isNonRealtime())
    {
        instrumentChanges->request (code, false); // the change thread fades a sounding note and loads
        return;
    }

    // Offline, the change is complete before this block renders, and a sounding note starts its
    // fade in this block: the same in every render.
    if (startChange)
    {
        if (sampler.anyNoteActive())
            sampler.startQuickFade();
        instrumentChanges->waitUntilDone (instrumentChanges->request (code, true));
    }
}

bool Tessivo_DorvexAudioProcessor::isNewInstrument (int instrumentCode)
{
    const juce::ScopedLock lists (libraryLock);
    const auto folder = folderForCode (instrumentCode);
    return folder != juce::File() && ! sampler.hasLoadedFolder (folder);
}

void Tessivo_DorvexAudioProcessor::loadInstrument (int instrumentCode, std::uint64_t ticket)
{
    juce::File folder;
    {
        const juce::ScopedLock lists (libraryLock);
        folder = folderForCode (instrumentCode);
    }
    if (folder != juce::File())
        sampler.loadInstrument (folder, ticket);
}

juce::File Tessivo_DorvexAudioProcessor::folderForCode (int instrumentCode) const
{
    // The lists are filled once, by the first prepare, before libraryPending clears.
    if (libraryPending || instrumentCode == customSampleCode)
        return {};
    const auto* instrument = instrumentForCode (instrumentCode);
    return instrument != nullptr ? InstrumentLibrary::folderFor (sampler.libraryFolder, instrument->name) : juce::File();
}

const Instrument* Tessivo_DorvexAudioProcessor::instrumentForCode (int instrumentCode) const
{
    const int page = pageOfInstrument (instrumentCode);
    if (page == customSamplePage)
        return nullptr;
    const auto& list = instrumentsOnPage (page);
    const int position = instrumentCode - page * codesPerPage;
    if (position < 0 || position >= (int) list.size())
        return nullptr;
    return &list[(size_t) position];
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
    const bool changed = parametersChanged.exchange (false) || automated;
    if (changed)
        updateSettings();
    followInstrumentCode();

    if (! changed && canSkipBlock (midi))
    {
        // Nothing sounds, nothing rings and nothing changed: the cleared buffer is this block's output.
        watchTransport();
        return;
    }

    sampler.synth.renderNextBlock (buffer, midi, 0, numSamples);
    noteStage (ChainObserver::Stage::sampler);

    // A host may send more samples than it announced in prepareToPlay: the chain then runs in pieces
    // no longer than the buffers it was prepared with.
    juce::dsp::AudioBlock<float> whole (buffer.getArrayOfWritePointers(), 2, (size_t) numSamples);
    chainPeak = 0.0f;
    for (int start = 0; start < numSamples; start += preparedBlockSize)
        runChain (whole.getSubBlock ((size_t) start, (size_t) juce::jmin (preparedBlockSize, numSamples - start)));
    outputDecayed = chainPeak < decayedLevel && sampler.allVoicesSilent();

    restoreReleaseAfterStop (numSamples);
    watchTransport();
}

void Tessivo_DorvexAudioProcessor::runChain (juce::dsp::AudioBlock<float> block)
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    juce::dsp::AudioBlock<float> dry (dryBuffer.getArrayOfWritePointers(), 2, block.getNumSamples());
    dry.copyFrom (block);

    // However the value changed (the button, host automation, a restored state), switching fades.
    followEffectsSwitch();

    if (appliedEffectsOn || effectsMix.isSmoothing())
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

        if (effectsMix.isSmoothing())
            crossfadeWithDry (block);
    }
    else
    {
        preEQ.settleWhileBypassed();
        postEQ.settleWhileBypassed();
        if (! settingsBusy)
            settleUnheard();
    }

    widener.process (context);
    noteStage (ChainObserver::Stage::widener);

    if (! settingsBusy && ! saturation.bypassed)
    {
        saturation.process (block);
        noteStage (ChainObserver::Stage::saturation);
    }
    else if (! settingsBusy)
    {
        saturation.settleAtTarget(); // nobody hears its ramp, which would otherwise never end
    }

    mudEQ.process (context);
    noteStage (ChainObserver::Stage::mudEQ);

    // Measured before the output gain: a quiet setting must not hide a chain that still rings.
    for (size_t channel = 0; channel < 2; ++channel)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (block.getChannelPointer (channel), (int) block.getNumSamples());
        chainPeak = juce::jmax (chainPeak, -range.getStart(), range.getEnd());
    }

    applyOutputGain (block);
    noteStage (ChainObserver::Stage::outputGain);
}

bool Tessivo_DorvexAudioProcessor::canSkipBlock (const juce::MidiBuffer& midi) const noexcept
{
    return skipSilentBlocks && outputDecayed && midi.isEmpty() && ! releaseRestorePending && ! effectsFadePending
        && (raw.effectsOn->load() >= 0.5f) == appliedEffectsOn && ! effectsMix.isSmoothing()
        && decibelsToGain (raw.gain->load()) == outputGain.getTargetValue() && ! outputGain.isSmoothing()
        && preEQ.isSettled() && postEQ.isSettled() && widener.isSettled() && mudEQ.isSettled() && distortion.isSettled()
        && saturation.current == saturation.target && sampler.allVoicesSilent();
}

void Tessivo_DorvexAudioProcessor::followEffectsSwitch()
{
    // However the value changed (the button, host automation, a restored state), switching fades. A
    // fade asked for without a change runs from the other state, as a switch would.
    const bool effectsOn = raw.effectsOn->load() >= 0.5f;
    const bool forced = effectsFadePending.exchange (false);
    if (effectsOn == appliedEffectsOn && ! forced)
        return;

    appliedEffectsOn = effectsOn;
    const float target = effectsOn ? 1.0f : 0.0f;
    if (effectsOn == (effectsMix.getTargetValue() >= 0.5f) && ! effectsMix.isSmoothing())
        effectsMix.setCurrentAndTargetValue (1.0f - target);
    effectsMix.setTargetValue (target);
}

void Tessivo_DorvexAudioProcessor::settleUnheard()
{
    // A unit that is not processed cannot finish a ramp or a band change; it takes its targets at once
    // so that the chain counts as settled and silent blocks can be skipped again.
    if (! distortion.isSettled())
        distortion.settleAtTargets();
}

void Tessivo_DorvexAudioProcessor::crossfadeWithDry (juce::dsp::AudioBlock<float> block)
{
    auto* wetLeft = block.getChannelPointer (0);
    auto* wetRight = block.getChannelPointer (1);
    const auto* dryLeft = dryBuffer.getReadPointer (0);
    const auto* dryRight = dryBuffer.getReadPointer (1);
    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        const float wetGain = effectsMix.getNextValue();
        wetLeft[i] = wetLeft[i] * wetGain + dryLeft[i] * (1.0f - wetGain);
        wetRight[i] = wetRight[i] * wetGain + dryRight[i] * (1.0f - wetGain);
    }
    noteStage (ChainObserver::Stage::effectsCrossfade);
}

void Tessivo_DorvexAudioProcessor::applyOutputGain (juce::dsp::AudioBlock<float> block)
{
    const float newGain = decibelsToGain (raw.gain->load());
    if (newGain != outputGain.getTargetValue())
        outputGain.setTargetValue (newGain);

    if (outputGain.isSmoothing())
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const float gain = outputGain.getNextValue();
            left[i] *= gain;
            right[i] *= gain;
        }
    }
    else if (outputGain.getCurrentValue() != 1.0f)
    {
        block.multiplyBy (outputGain.getCurrentValue());
    }
    previousGain = outputGain.getCurrentValue();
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
