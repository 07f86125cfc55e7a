#include "engine/SamplerInstrument.h"

#include "library/InstrumentLibrary.h"
#include "engine/SampleFileLimits.h"
#include "engine/SampleKeyRange.h"
#include "engine/SamplerVoice.h"

namespace
{
constexpr const char* soundName = "i";
constexpr double soundAttackSeconds = 0.0;
constexpr double soundReleaseSeconds = 0.4;
constexpr int customRootOffset = 48;
constexpr int numMidiNotes = 128;
constexpr float transportStopReleaseSeconds = 0.01f;

// The waveform view shows the whole file up to this many samples (a compressed file's claimed length
// is not bounded by its size, and the overview reads every sample it shows).
constexpr juce::int64 maxWaveformSamples = juce::int64 (1) << 25;

/** What a folder load could not find or read, with the path it looked at; empty when nothing. */
juce::String describeFolderProblem (const juce::File& folder, int numFiles, const juce::StringArray& unreadable)
{
    constexpr int namesShown = 3;
    const auto path = folder.getFullPathName();
    if (! folder.isDirectory())
        return "Instrument folder not found: " + path;
    if (numFiles == 0)
        return "No samples in " + path;
    if (unreadable.isEmpty())
        return {};

    auto names = unreadable.joinIntoString (", ", 0, namesShown);
    if (unreadable.size() > namesShown)
        names << ", ...";
    return "Could not read " + juce::String (unreadable.size()) + " of " + juce::String (numFiles) + " samples in " + path + ": " + names;
}

template <typename Function>
void forEachSamplerVoice (Synthesiser& synth, Function&& function)
{
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SamplerVoice*> (synth.getVoice (i)))
            function (*voice);
}
}

SamplerInstrument::SamplerInstrument() { formatManager.registerBasicFormats(); }

SamplerInstrument::~SamplerInstrument()
{
    retiredSoundCollector.stopTimer();
    // Nothing renders any more: the synthesiser lets go of its sounds and the retired ones go with it.
    const juce::ScopedLock sl (loadLock);
    retiredSounds.clear();
}

//==============================================================================
void SamplerInstrument::loadInstrument (juce::File folder) { loadInstrument (folder, takeLoadTicket()); }

bool SamplerInstrument::loadInstrument (const juce::File& folder, std::uint64_t ticket)
{
    const juce::ScopedLock loading (loadLock);
    dropUnusedRetiredSounds();
    if (! isLatestLoad (ticket))
        return false; // a later request follows: reading the files would be wasted

    auto load = readInstrumentFolder (folder);
    return installSounds (load, ticket, folder);
}

SamplerInstrument::Load SamplerInstrument::readInstrumentFolder (const juce::File& folder)
{
    sampleFiles = InstrumentLibrary::sampleFilesIn (folder);

    Load load;
    std::unique_ptr<juce::AudioFormatReader> lastReader;
    juce::StringArray unreadable;

    for (const auto& file : sampleFiles)
    {
        const auto range = SampleKeyRange::fromFileName (file.getFileName());
        auto reader = createReaderFor (file);
        if (reader == nullptr)
        {
            unreadable.add (file.getFileName());
            continue;
        }

        if (auto sound = readSound (*reader, range.noteSet(), range.root))
            load.sounds.add (sound);
        lastReader = std::move (reader);
    }

    // Only the last file of the folder is shown, so only its channel is read a second time.
    if (lastReader != nullptr)
        load.waveform = readWaveform (*lastReader);

    load.problem = describeFolderProblem (folder, sampleFiles.size(), unreadable);
    return load;
}

bool SamplerInstrument::hasLoadedFolder (const juce::File& folder) const
{
    const juce::ScopedLock loading (loadLock);
    return loadedFolder != juce::File() && loadedFolder == folder;
}

void SamplerInstrument::loadCustomInst (juce::File file, int sampleNote)
{
    const auto ticket = takeLoadTicket();
    const juce::ScopedLock loading (loadLock);
    auto reader = createReaderFor (file);
    juce::String problem;
    if (reader == nullptr)
        problem = (file.existsAsFile() ? "Cannot read the sample " : "Sample not found: ") + file.getFullPathName();
    installCustomSound (ticket, std::move (reader), sampleNote, problem);
}

SampleSound::Ptr SamplerInstrument::loadCustomSound (std::unique_ptr<juce::AudioFormatReader> reader, int sampleNote,
                                                     const juce::String& problem)
{
    const auto ticket = takeLoadTicket();
    const juce::ScopedLock loading (loadLock);
    return installCustomSound (ticket, std::move (reader), sampleNote, problem);
}

SampleSound::Ptr SamplerInstrument::installCustomSound (std::uint64_t ticket, std::unique_ptr<juce::AudioFormatReader> reader,
                                                        int sampleNote, const juce::String& problem)
{
    dropUnusedRetiredSounds();

    sampleFiles.clear();
    Load load;
    load.problem = problem;
    SampleSound::Ptr sound;

    if (reader != nullptr)
    {
        juce::BigInteger allNotes;
        allNotes.setRange (0, numMidiNotes, true);
        sound = readSound (*reader, allNotes, sampleNote + customRootOffset);
        if (sound != nullptr)
            load.sounds.add (sound);
        load.waveform = readWaveform (*reader);
    }

    installSounds (load, ticket, {});
    return sound;
}

std::unique_ptr<juce::AudioFormatReader> SamplerInstrument::createReaderFor (const juce::File& file)
{
    // A file whose header claims what no real audio has is refused like one that cannot be read.
    std::unique_ptr<juce::AudioFormatReader> reader (file.existsAsFile() ? formatManager.createReaderFor (file) : nullptr);
    if (reader != nullptr && ! SampleFileLimits::isPlausible (*reader))
        reader.reset();
    return reader;
}

SampleSound::Ptr SamplerInstrument::readSound (juce::AudioFormatReader& reader, const juce::BigInteger& notes, int rootNote) const
{
    SampleSound::Ptr sound =
        new SampleSound (soundName, reader, notes, rootNote, soundAttackSeconds, soundReleaseSeconds, maxSampleSeconds);
    sound->setEnvelopeParameters (currentEnvelope());
    return sound;
}

std::shared_ptr<const WaveformOverview> SamplerInstrument::readWaveform (juce::AudioFormatReader& reader)
{
    const auto length = juce::jlimit ((juce::int64) 0, maxWaveformSamples, SampleFileLimits::readableLength (reader));
    return WaveformOverview::read (reader, length, waveformColumns);
}

bool SamplerInstrument::installSounds (Load& load, std::uint64_t ticket, const juce::File& folder)
{
    // The caller holds loadLock, so no other load can install between this check and the exchange,
    // and the waveform shown is always that of the sounds in place.
    if (! isLatestLoad (ticket))
        return false;

    juce::ReferenceCountedArray<juce::SynthesiserSound> sounds;
    sounds.ensureStorageAllocated (load.sounds.size());
    for (auto* sound : load.sounds)
        sounds.add (sound);

    {
        // Only the exchange and a few field writes happen while the audio thread is kept waiting.
        const juce::ScopedLock sl (synth.getLock());
        synth.exchangeSounds (sounds);
        forceEnvelopeUpdate = true;
        updateADSR();
        applyLegato();
    }
    loadedFolder = folder;
    if (load.waveform != nullptr)
        std::atomic_store (&waveformOverview, std::shared_ptr<const WaveformOverview> (std::move (load.waveform)));

    if (loadMessages != nullptr)
        loadMessages->set (LoadMessages::Topic::sound, load.problem);

    retire (sounds);
    soundsChanged.sendChangeMessage();
    return true;
}

void SamplerInstrument::retire (juce::ReferenceCountedArray<juce::SynthesiserSound>& replaced)
{
    // A voice may still play a replaced sound; keeping a reference here means its last release
    // happens on a loading thread (dropUnusedRetiredSounds), not when the voice lets go on the audio
    // thread. What no voice plays is freed now, outside the synthesiser lock.
    for (auto* sound : replaced)
        if (auto* sampleSound = dynamic_cast<SampleSound*> (sound))
            retiredSounds.add (sampleSound);
    replaced.clear();
    dropUnusedRetiredSounds();
}

void SamplerInstrument::dropUnusedRetiredSounds()
{
    // A count of 1 means only this list holds the sound: no voice can reach it again.
    for (int i = retiredSounds.size(); --i >= 0;)
        if (retiredSounds.getObjectPointerUnchecked (i)->getReferenceCount() == 1)
            retiredSounds.remove (i);

    constexpr int collectorIntervalMs = 100;
    if (retiredSounds.isEmpty())
        retiredSoundCollector.stopTimer();
    else if (! retiredSoundCollector.isTimerRunning())
        retiredSoundCollector.startTimer (collectorIntervalMs);
}

void SamplerInstrument::RetiredSoundCollector::timerCallback()
{
    // A load in progress holds the lock; it drops what it can itself, so this look can wait.
    const juce::ScopedTryLock loading (instrument.loadLock);
    if (loading.isLocked())
        instrument.dropUnusedRetiredSounds();
}

std::shared_ptr<const WaveformOverview> SamplerInstrument::getWaveformOverview() const { return std::atomic_load (&waveformOverview); }

int SamplerInstrument::getNumRetiredSounds() const
{
    const juce::ScopedLock loading (loadLock);
    return retiredSounds.size();
}

//==============================================================================
SamplerInstrument::EnvelopeValues SamplerInstrument::readEnvelopeValues() const
{
    if (attackSource != nullptr && decaySource != nullptr && sustainSource != nullptr && releaseSource != nullptr)
        return {attackSource->load(), decaySource->load(), sustainSource->load(), releaseSource->load()};

    // Nothing bound (a sampler on its own): the envelope stays as it is.
    const juce::ScopedLock sl (synth.getLock());
    return {adsrParameters.attack, adsrParameters.decay, adsrParameters.sustain, adsrParameters.release};
}

juce::ADSR::Parameters SamplerInstrument::currentEnvelope() const
{
    const juce::ScopedLock sl (synth.getLock());
    return adsrParameters;
}

void SamplerInstrument::updateADSR()
{
    const auto values = readEnvelopeValues();
    const juce::ScopedLock sl (synth.getLock());

    const bool unchanged = values.attack == appliedAttack && values.decay == appliedDecay && values.sustain == appliedSustain &&
                           values.release == appliedRelease;
    if (unchanged && ! forceEnvelopeUpdate)
        return;

    adsrParameters = {values.attack, values.decay, values.sustain, values.release};
    appliedAttack = values.attack;
    appliedDecay = values.decay;
    appliedSustain = values.sustain;
    appliedRelease = values.release;

    // Voices copy the envelope at their next note start, so a sounding note keeps its own.
    setEnvelopeOfSounds (adsrParameters);
    forceEnvelopeUpdate = false;
}

void SamplerInstrument::setEnvelopeOfSounds (const juce::ADSR::Parameters& parameters)
{
    for (int i = 0; i < synth.getNumSounds(); ++i)
        if (auto* sound = dynamic_cast<SampleSound*> (synth.getSound (i).get()))
            sound->setEnvelopeParameters (parameters);
}

void SamplerInstrument::applyTransportStopRelease()
{
    const auto values = readEnvelopeValues();
    const juce::ScopedLock sl (synth.getLock());

    adsrParameters = {values.attack, values.decay, values.sustain, transportStopReleaseSeconds};
    appliedAttack = values.attack;
    appliedDecay = values.decay;
    appliedSustain = values.sustain;
    appliedRelease = transportStopReleaseSeconds;
    setEnvelopeOfSounds (adsrParameters);

    forEachSamplerVoice (synth,
                         [this] (SamplerVoice& voice)
                         {
                             voice.envelopeParameters = adsrParameters;
                             voice.soundingAtTransportStop = voice.isVoiceActive();
                             if (voice.released)
                                 voice.stopNote (0.0f, true); // restarts the release with the short time
                         });

    applyLegato();
    synth.allNotesOff (0, true);
}

void SamplerInstrument::endTransportStopRelease()
{
    {
        // Only what sounded at the stop ends here: a note played since the transport resumed keeps on.
        const juce::ScopedLock sl (synth.getLock());
        forEachSamplerVoice (synth,
                             [] (SamplerVoice& voice)
                             {
                                 if (std::exchange (voice.soundingAtTransportStop, false))
                                     voice.stopNote (0.0f, false);
                             });
    }
    updateADSR();
}

//==============================================================================
void SamplerInstrument::resetVoices()
{
    const juce::ScopedLock sl (synth.getLock());
    synth.clearVoices();

    if (numVoices < 1)
    {
        glideMilliseconds = (float) (int) glideMilliseconds.load();
        return;
    }

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new SamplerVoice()); // addVoice hands it the synthesiser's playback rate

    applyLegato();
}

void SamplerInstrument::setGlide (float milliseconds)
{
    glideMilliseconds = milliseconds;
    applyLegato();
}

void SamplerInstrument::applyLegato()
{
    const juce::ScopedLock sl (synth.getLock());

    const float glide = (float) (int) glideMilliseconds.load();
    glideMilliseconds = glide;

    if (numVoices != 1)
        return;

    synth.monoLegato = glide != 0.0f;
    if (synth.monoLegato)
        forEachSamplerVoice (synth, [glide] (SamplerVoice& voice) { voice.glideTime = glide; });
}

void SamplerInstrument::setTranspose (int semitones)
{
    if (semitones == appliedTranspose)
        return;
    synth.allNotesOff (0, true);
    synth.transpose = semitones;
    appliedTranspose = semitones;
}

void SamplerInstrument::bindEnvelopeSource (std::atomic<float>* attack, std::atomic<float>* decay, std::atomic<float>* sustain,
                                            std::atomic<float>* release)
{
    attackSource = attack;
    decaySource = decay;
    sustainSource = sustain;
    releaseSource = release;
}

void SamplerInstrument::setVoiceTuning (int cents, int velocitySensitivity)
{
    const juce::ScopedLock sl (synth.getLock());
    forEachSamplerVoice (synth,
                         [=] (SamplerVoice& voice)
                         {
                             voice.cents = cents;
                             voice.velocitySensitivity = velocitySensitivity;
                         });
}

bool SamplerInstrument::allVoicesSilent() const noexcept
{
    const juce::ScopedTryLock sl (synth.getLock());
    if (! sl.isLocked())
        return false;
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SamplerVoice*> (synth.getVoice (i)); voice == nullptr || ! voice->isSilent())
            return false;
    return true;
}

bool SamplerInstrument::anyNoteActive()
{
    const juce::ScopedLock sl (synth.getLock());
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SamplerVoice*> (synth.getVoice (i)))
            if (voice->noteActive.load())
                return true;
    return false;
}

void SamplerInstrument::startQuickFade()
{
    const juce::ScopedLock sl (synth.getLock());
    forEachSamplerVoice (synth, [] (SamplerVoice& voice) { voice.quickFadeActive = true; });
}
