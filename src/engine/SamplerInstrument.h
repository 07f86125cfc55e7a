#pragma once

#include "library/LoadMessages.h"
#include "engine/SampleReading.h"
#include "engine/SampleSound.h"
#include "engine/Synthesiser.h"
#include "engine/WaveformOverview.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

/** The sound source: one synthesiser with one sampler voice, the loaded instrument's sounds and the
    envelope they carry.

    Threads: the audio thread renders under the synthesiser's recursive lock, which also guards the
    sounds, voices, held notes, the envelope values (adsrParameters and the applied values) and the
    legato state. Loads run on the message, host or instrument-change thread: they read every file and
    build the new sounds holding no lock at all (SampleReading), then take `loadLock` to install them and
    the synthesiser lock only to exchange the sound list, so a slow drive keeps no other load waiting. Replaced sounds
    are kept alive by the loading side until no voice holds them, and freed outside the lock, so no
    sound is ever deleted on the audio thread and the audio thread never waits while one is freed.

    Every load request takes a ticket first; a load installs its sounds only when no later request has
    taken one, so of loads that overlap or finish out of order the latest request always wins. */
class SamplerInstrument
{
public:
    /** Every sound keeps at most this much of its file. */
    static constexpr double maxSampleSeconds = SampleReading::maxSampleSeconds;

    SamplerInstrument();
    ~SamplerInstrument();

    /** A ticket for a load about to be requested; any thread, the audio thread included. */
    std::uint64_t takeLoadTicket() noexcept { return ++latestLoadTicket; }

    /** True while no request newer than this ticket has been made. */
    bool isLatestLoad (std::uint64_t ticket) const noexcept { return ticket == latestLoadTicket.load(); }

    /** Replaces all sounds with the audio files of this folder (message or host thread). */
    void loadInstrument (juce::File folder);

    /** The same for a request that took its ticket earlier: does nothing once a later request exists,
        and stops reading as soon as one does. Returns whether the folder's sounds were installed. */
    bool loadInstrument (const juce::File& folder, std::uint64_t ticket);

    /** Puts what a read built in place of the sounds, unless a request later than this ticket exists
        (any thread but audio). `folder` is the instrument folder it was read from (none: a custom
        sample). Returns whether it was installed. */
    bool install (SampleReading::Result& read, std::uint64_t ticket, const juce::File& folder);

    /** True when the sounds in place are this folder's, read by its latest load. */
    bool hasLoadedFolder (const juce::File& folder) const;

    /** Replaces all sounds with one file played over the whole keyboard, root note sampleNote + 48
        (message or host thread). */
    void loadCustomInst (juce::File file, int sampleNote);

    /** What a load of a custom sound did: whether it put its sound in place (a later request may have
        won while it read) and the sound, which never changes afterwards (none without audio). */
    struct CustomLoad
    {
        bool installed = false;
        SampleSound::Ptr sound;
    };

    /** The same with audio from any reader (none: no sound). `problem` becomes the sound's load message
        (empty when all is well); `pickRoot` may choose another offset once the audio is read. */
    CustomLoad loadCustomSound (std::unique_ptr<juce::AudioFormatReader> reader, int sampleNote, const juce::String& problem,
                                const SampleReading::RootPicker& pickRoot = {});

    /** A reader for a sample file, or nullptr when the file is missing, unreadable or claims what no
        real audio has. */
    std::unique_ptr<juce::AudioFormatReader> createReaderFor (const juce::File& file);

    /** Pushes the envelope values into every sound when they changed (or a load forced it). */
    void updateADSR();

    /** Rebuilds the voice list and applies legato. */
    void resetVoices();

    /** Sets the glide time (milliseconds, truncated; 0 turns legato off) and applies it. */
    void setGlide (float milliseconds);
    float getGlide() const noexcept { return glideMilliseconds; }

    /** Truncates the glide time and switches the synthesiser's legato mode and the voices' glide time. */
    void applyLegato();

    /** Sets the synthesiser's transpose; a change releases every sounding note first. */
    void setTranspose (int semitones);

    /** Transport stop: gives the sounds and voices a 0.01 s release, re-releases voices already
        releasing, and releases every note. The next updateADSR restores the user's envelope. */
    void applyTransportStopRelease();

    /** The end of the transport stop's short release: stops, without release, the notes that were
        sounding at the stop, and restores the user's envelope. */
    void endTransportStopRelease();

    /** Gives every voice the fine tuning and velocity sensitivity (taken at each voice's next note). */
    void setVoiceTuning (int cents, int velocitySensitivity);

    /** Audio thread: true when no voice would add anything to a block. Answers false when the
        synthesiser lock is busy (a load is swapping sounds), so a caller never waits for it. */
    bool allVoicesSilent() const noexcept;

    /** True when any voice has a note started and not yet freed. */
    bool anyNoteActive();

    /** Starts the quick fade-out of every voice (instrument change while a note sounds). */
    void startQuickFade();

    /** Lets the audio thread read the envelope from the parameters' atomic values instead of the Values. */
    void bindEnvelopeSource (std::atomic<float>* attack, std::atomic<float>* decay, std::atomic<float>* sustain,
                             std::atomic<float>* release);

    /** What the waveform view shows of the last loaded file (its first channel), or nullptr before a
        file was read. Any thread but audio; never waits for a load: each load publishes a new overview
        whole, and what a caller holds never changes. */
    std::shared_ptr<const WaveformOverview> getWaveformOverview() const;

    /** The waveform view's width in pixels: the overview's buckets lie on the grid the view draws. */
    static constexpr int waveformColumns = SampleReading::waveformColumns;

    /** Replaced sounds still waiting for their voices to let go (loading thread). */
    int getNumRetiredSounds() const;

    /** Tells listeners on the message thread that a load put new sounds in place (and a new waveform). */
    juce::ChangeBroadcaster soundsChanged;

    /** Where loads say what they could not find; none: they say nothing. */
    LoadMessages* loadMessages = nullptr;

    /** The formats files are read with; shared with reads that may outlive this sampler. */
    juce::AudioFormatManager& formatManager() const noexcept { return *formats; }
    std::shared_ptr<juce::AudioFormatManager> getSharedFormats() const { return formats; }

    Synthesiser synth;
    int numVoices = 1;
    juce::Array<juce::File> sampleFiles;   // the files of the instrument in place; written by its install
    juce::ADSR::Parameters adsrParameters; // under the synthesiser lock
    float appliedAttack = -1.0f, appliedDecay = -1.0f, appliedSustain = -1.0f, appliedRelease = -1.0f;

private:
    struct EnvelopeValues
    {
        float attack, decay, sustain, release;
    };

    using SoundList = juce::ReferenceCountedArray<SampleSound>;

    EnvelopeValues readEnvelopeValues() const;
    juce::ADSR::Parameters currentEnvelope() const;
    void setEnvelopeOfSounds (const juce::ADSR::Parameters& parameters);
    ReadStop stopWhenSuperseded (std::uint64_t ticket) const;
    CustomLoad readAndInstallCustom (std::uint64_t ticket, std::unique_ptr<juce::AudioFormatReader> reader, int sampleNote,
                                     const juce::String& problem, const SampleReading::RootPicker& pickRoot = {});
    bool installSounds (SampleReading::Result& read, std::uint64_t ticket, const juce::File& folder); // under loadLock
    void retire (juce::ReferenceCountedArray<juce::SynthesiserSound>& replaced);
    void dropUnusedRetiredSounds();

    std::atomic<float>* attackSource = nullptr;
    std::atomic<float>* decaySource = nullptr;
    std::atomic<float>* sustainSource = nullptr;
    std::atomic<float>* releaseSource = nullptr;
    bool forceEnvelopeUpdate = false;           // under the synthesiser lock: a load asks every sound to take the envelope
    std::atomic<float> glideMilliseconds{0.0f}; // the audio thread's settings update writes it unlocked
    int appliedTranspose = 0;                   // audio thread

    /** Looks again, on the message thread, for replaced sounds that a voice was still playing when
        they were replaced, and frees them once it has let go. Runs only while there are any. */
    struct RetiredSoundCollector : juce::Timer
    {
        explicit RetiredSoundCollector (SamplerInstrument& owner) : instrument (owner) {}
        void timerCallback() override;
        SamplerInstrument& instrument;
    };

    std::shared_ptr<juce::AudioFormatManager> formats = std::make_shared<juce::AudioFormatManager>();
    std::atomic<std::uint64_t> latestLoadTicket{0};
    juce::File loadedFolder;                                  // the folder whose sounds are in place; under loadLock
    mutable juce::CriticalSection loadLock;                   // serialises installs (never a read); never audio
    std::shared_ptr<const WaveformOverview> waveformOverview; // std::atomic_store by loads, std::atomic_load by readers
    SoundList retiredSounds;                                  // replaced sounds, owned by the loading side until voices let go
    RetiredSoundCollector retiredSoundCollector{*this};
};
