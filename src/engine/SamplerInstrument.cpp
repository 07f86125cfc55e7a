/*
 * Loads take a ticket, read their audio through SampleReading with no lock held while polling
 * whether a newer ticket exists, then install under loadLock, exchanging the synthesiser's sound
 * list under its own lock. Replaced sounds wait in retiredSounds until only that list holds them.
 * dropUnusedRetiredSounds frees them on each install and from a 100 ms timer that runs only while
 * any remain. updateADSR pushes the envelope into every SampleSound when the values differ from
 * the applied ones or a load set forceEnvelopeUpdate. Transport stop installs a 0.01 s release,
 * and endTransportStopRelease later cuts the flagged voices and restores the envelope.
 */
#include "engine/SamplerInstrument.h"

#include "engine/SamplerVoice.h"

namespace
{
// appliedRelease records this value too, so the next updateADSR sees a change and restores the
// user's release unless that release is also 0.01 s.
constexpr float transportStopReleaseSeconds = 0.01f;

template <typename Function>
void forEachSamplerVoice (Synthesiser& synth, Function&& function)
{
    // Voices of other types are skipped by the dynamic_cast. Every caller here holds the
    // synthesiser lock while the voice list is walked.
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SamplerVoice*> (synth.getVoice (i)))
            function (*voice);
}
}

// Lets createReaderFor and folder reads open the basic formats JUCE registers.
SamplerInstrument::SamplerInstrument() { formats->registerBasicFormats(); }

SamplerInstrument::~SamplerInstrument()
{
    // Stopped first so timerCallback cannot run dropUnusedRetiredSounds while the list is being
    // cleared.
    retiredSoundCollector.stopTimer();
    // Nothing renders any more: the synthesiser lets go of its sounds and the retired ones go with it.
    const juce::ScopedLock sl (loadLock);
    // Clearing releases only this list's references; a sound the synthesiser still holds is freed
    // when the synthesiser lets go of it.
    retiredSounds.clear();
}

//==============================================================================
void SamplerInstrument::loadInstrument (juce::File folder) { loadInstrument (folder, takeLoadTicket()); }

bool SamplerInstrument::loadInstrument (const juce::File& folder, std::uint64_t ticket)
{
    // This is checked before any file is touched, and readFolder keeps polling the same ticket
    // through stopWhenSuperseded, so it can also stop midway.
    if (! isLatestLoad (ticket))
        return false; // a later request follows: reading the files would be wasted

    // Runs holding no lock, so a slow drive blocks neither other loads nor the audio thread.
    auto read = SampleReading::readFolder (*formats, folder, stopWhenSuperseded (ticket));
    // A stopped read is dropped without taking loadLock. install checks the ticket again under the
    // lock, because a newer request may arrive after the read finishes.
    return ! read.stopped && install (read, ticket, folder);
}

ReadStop SamplerInstrument::stopWhenSuperseded (std::uint64_t ticket) const
{
    // Captures this, so calling the stop after the instrument is destroyed would touch a dead
    // object. It answers true as soon as takeLoadTicket hands out any newer ticket.
    return [this, ticket] { return ! isLatestLoad (ticket); };
}

bool SamplerInstrument::install (SampleReading::Result& read, std::uint64_t ticket, const juce::File& folder)
{
    const juce::ScopedLock loading (loadLock);
    // Each install is also a chance to free sounds whose voices let go since the last look.
    dropUnusedRetiredSounds();
    return installSounds (read, ticket, folder);
}

bool SamplerInstrument::hasLoadedFolder (const juce::File& folder) const
{
    const juce::ScopedLock loading (loadLock);
    // A custom sample installs with an empty File, so an empty File never counts as a loaded
    // folder.
    return loadedFolder != juce::File() && loadedFolder == folder;
}

void SamplerInstrument::loadCustomInst (juce::File file, int sampleNote)
{
    // The ticket is taken before the reader opens, so a request made after this one still wins
    // while this file is being opened.
    const auto ticket = takeLoadTicket();
    auto reader = createReaderFor (file);
    juce::String problem;
    if (reader == nullptr)
        problem = (file.existsAsFile() ? "Cannot read the sample " : "Sample not found: ") + file.getFullPathName();
    // A null reader is still handed on with its problem text rather than returning here.
    readAndInstallCustom (ticket, std::move (reader), sampleNote, problem);
}

SamplerInstrument::CustomLoad SamplerInstrument::loadCustomSound (std::unique_ptr<juce::AudioFormatReader> reader, int sampleNote,
                                                                  const juce::String& problem, const SampleReading::RootPicker& pickRoot)
{
    return readAndInstallCustom (takeLoadTicket(), std::move (reader), sampleNote, problem, pickRoot);
}

SamplerInstrument::CustomLoad SamplerInstrument::readAndInstallCustom (std::uint64_t ticket,
                                                                       std::unique_ptr<juce::AudioFormatReader> reader, int sampleNote,
                                                                       const juce::String& problem,
                                                                       const SampleReading::RootPicker& pickRoot)
{
    auto read = SampleReading::readCustom (std::move (reader), sampleNote, problem, stopWhenSuperseded (ticket), pickRoot);
    // The empty CustomLoad means not installed and no sound, whether the read stopped or a newer
    // ticket won at install.
    if (read.stopped || ! install (read, ticket, {}))
        return {};
    // Only the first sound is reported. An empty list gives installed true with no sound.
    return {true, read.sounds.isEmpty() ? nullptr : read.sounds.getFirst()};
}

std::unique_ptr<juce::AudioFormatReader> SamplerInstrument::createReaderFor (const juce::File& file)
{
    return SampleReading::createReader (*formats, file);
}

bool SamplerInstrument::installSounds (SampleReading::Result& load, std::uint64_t ticket, const juce::File& folder)
{
    // The caller holds loadLock, so no other load can install between this check and the exchange,
    // and the waveform shown is always that of the sounds in place.
    if (! isLatestLoad (ticket))
        return false;

    // The list takes the base sound type. After exchangeSounds it holds the sounds taken out,
    // which retire then keeps.
    juce::ReferenceCountedArray<juce::SynthesiserSound> sounds;
    sounds.ensureStorageAllocated (load.sounds.size());
    for (auto* sound : load.sounds)
        sounds.add (sound);

    {
        // Only the exchange and a few field writes happen while the audio thread is kept waiting.
        const juce::ScopedLock sl (synth.getLock());
        synth.exchangeSounds (sounds);
        // Makes updateADSR push the envelope into the new sounds even when the values did not
        // change. The synthesiser lock is recursive, so updateADSR's own lock nests inside this
        // one.
        forceEnvelopeUpdate = true;
        updateADSR();
        applyLegato();
        synth.restartKeyPressedDuringChange();
    }
    // Written only under loadLock, which is why hasLoadedFolder takes that lock.
    loadedFolder = folder;
    sampleFiles = load.files;
    if (load.waveform != nullptr)
        std::atomic_store (&waveformOverview, std::shared_ptr<const WaveformOverview> (std::move (load.waveform)));

    if (loadMessages != nullptr)
    {
        loadMessages->set (LoadMessages::Topic::sound, load.problem);
        loadMessages->clear (LoadMessages::Topic::root); // it told of the sound replaced here
    }

    // Runs after the synthesiser lock is released, so freeing sample buffers never keeps the audio
    // thread waiting.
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
    // Dropping the array's references deletes here, on the loading thread, any sound that neither
    // retiredSounds nor a voice holds.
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
    // The timer is started only when it is not already running, so back-to-back installs do not
    // keep pushing its first tick back.
    if (retiredSounds.isEmpty())
        retiredSoundCollector.stopTimer();
    else if (! retiredSoundCollector.isTimerRunning())
        retiredSoundCollector.startTimer (collectorIntervalMs);
}

void SamplerInstrument::RetiredSoundCollector::timerCallback()
{
    // A load in progress holds the lock; it drops what it can itself, so this look can wait.
    const juce::ScopedTryLock loading (instrument.loadLock);
    // The try-lock keeps the message thread from blocking behind a slow install; a skipped tick is
    // retried 100 ms later.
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
    // All four sources must be bound. With any one missing, the current adsrParameters come back,
    // so updateADSR finds nothing changed.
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
    // The atomic sources are read before the lock is taken.
    const auto values = readEnvelopeValues();
    const juce::ScopedLock sl (synth.getLock());

    // Comparing with the applied values rather than adsrParameters lets the transport stop's 0.01
    // s release count as a change to undo.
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

    // For example, a user release of 2 s becomes 0.01 s, while attack, decay and sustain stay as
    // the sources hold them now.
    adsrParameters = {values.attack, values.decay, values.sustain, transportStopReleaseSeconds};
    appliedAttack = values.attack;
    appliedDecay = values.decay;
    appliedSustain = values.sustain;
    appliedRelease = transportStopReleaseSeconds;
    setEnvelopeOfSounds (adsrParameters);

    forEachSamplerVoice (synth,
                         [this] (SamplerVoice& voice)
                         {
                             // Written into the voice directly because a sounding voice otherwise
                             // keeps its own copy. A voice already releasing is stopped again with
                             // tail-off, so startRelease recomputes its rate from its current
                             // level over the short time.
                             voice.envelopeParameters = adsrParameters;
                             voice.soundingAtTransportStop = voice.isVoiceActive();
                             if (voice.released)
                                 voice.stopNote (0.0f, true); // restarts the release with the short time
                         });

    applyLegato();
    // Releases every other note with the short release just installed.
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
                                 // The exchange clears the flag as it reads it, so each voice is
                                 // cut at most once per stop. A hard stop renders the voice's tail
                                 // before freeing it.
                                 if (std::exchange (voice.soundingAtTransportStop, false))
                                     voice.stopNote (0.0f, false);
                             });
    }
    // Finds the release differing from the 0.01 s applied above and pushes the user's envelope
    // back.
    updateADSR();
}

//==============================================================================
void SamplerInstrument::resetVoices()
{
    const juce::ScopedLock sl (synth.getLock());
    // The old voices go, and their glide settings with them; applyLegato below gives the new ones
    // the glide time.
    synth.clearVoices();

    if (numVoices < 1)
    {
        // With no voices, only the glide is truncated, as applyLegato would do; 12.7 becomes 12.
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

    // Truncates toward zero: 12.9 ms becomes 12, and -0.5 becomes 0, which turns legato off.
    // Written back so getGlide reports the value in use.
    const float glide = (float) (int) glideMilliseconds.load();
    glideMilliseconds = glide;

    // With any voice count other than one, monoLegato is left as it was.
    if (numVoices != 1)
        return;

    synth.monoLegato = glide != 0.0f;
    if (synth.monoLegato)
        forEachSamplerVoice (synth, [glide] (SamplerVoice& voice) { voice.glideTime = glide; });
}

void SamplerInstrument::setTranspose (int semitones)
{
    // An unchanged value returns without touching the notes; otherwise the sounding notes are
    // released before the transpose changes.
    if (semitones == appliedTranspose)
        return;
    synth.allNotesOff (0, true);
    synth.transpose = semitones;
    appliedTranspose = semitones;
}

void SamplerInstrument::bindEnvelopeSource (std::atomic<float>* attack, std::atomic<float>* decay, std::atomic<float>* sustain,
                                            std::atomic<float>* release)
{
    // Stored as given and read on every updateADSR, so what they point to must stay valid while
    // this instrument reads them.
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
    // Never waits. A busy lock answers "may not be silent", so the caller renders rather than
    // skips.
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
    // Only a flag: each voice reads it at the start of its next render call, and a note started
    // later clears it in startNote.
    forEachSamplerVoice (synth, [] (SamplerVoice& voice) { voice.quickFadeActive = true; });
}
