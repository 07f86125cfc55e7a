#pragma once

#include "EditorConnection.h"
#include "effects/EffectsChain.h"
#include "engine/InstrumentChangeThread.h"
#include "engine/SamplerInstrument.h"
#include "library/LibraryModel.h"
#include "library/LoadMessages.h"
#include "parameters/EngineParameters.h"
#include "presets/Preset.h"
#include "state/DroppedSampleAudio.h"
#include "state/PendingRestore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

/** The plug-in instance: it owns the parameters, the sampler, the effects chain and the library lists,
    and ties them to the host.

    Threads: the host's audio thread runs processBlock and is the only thread that writes the effect
    units and voice settings (through updateSettings). The message thread (state restore, default action,
    the window's requests) only publishes: it writes parameters and asks for a settings update. An
    instrument change has one route: the audio thread sees "Current Instrument" change at the top of a
    block and asks the instrument-change thread, which reads the files and swaps the new sounds into the
    synthesiser under its lock. */
class Tessivo_DorvexAudioProcessor : public juce::AudioProcessor,
                                     private juce::ValueTree::Listener,
                                     private InstrumentChangeThread::Target,
                                     public EditorConnection
{
public:
    Tessivo_DorvexAudioProcessor();
    ~Tessivo_DorvexAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Copies every parameter into the sampler and the effect units. Audio thread only. */
    void updateSettings();

    /** Blocks until the instrument-change thread has carried out every change asked of it so far
        (message thread). */
    void waitForInstrumentChanges();

    /** An offline render waits at most this long in one block for an instrument to load; a load that
        takes longer is given up and the render goes on with the instrument in place. */
    static constexpr int offlineLoadWaitMilliseconds = 5000;
    void setOfflineLoadWait (int milliseconds) noexcept { offlineLoadWait = milliseconds; }

    /** How many instrument changes offline renders gave up so far (any thread). */
    int getOfflineLoadsGivenUp() const noexcept { return offlineLoadsGivenUp.load(); }

    /** Resets the sound-shaping parameters to their defaults (message thread). */
    void loadDefault();

    // What the window asks (message thread).
    void resetToDefaults() override;
    /** Makes an audio file the custom sample, as a drop on the window does: plays it at the root its
        sampler chunk, its name or its pitch gives (RootFinder) and sets "Sample Note" to that in one
        host gesture; without one, at the current "Sample Note". rootMessage() says which. Sets "ID
        Num" 0 and "Current Instrument" 1000, stores the path under "Custom Sample" and keeps the
        sampler's audio of it (FLAC) for the saved state. A path whose file is gone plays the audio the
        state brought for that path, if any. A file of a type the sampler does not read changes nothing:
        the load message says so, and it returns false. So does a drop that an instrument change made
        meanwhile (automation) overtook: that instrument plays, and the state names it. */
    bool loadDroppedSample (const juce::File&) override;
    bool readsSampleFile (const juce::File&) const override;
    juce::String sampleFilePatterns() const override;
    /** Loads the dropped sample again with another root, from its file or else its stored audio. */
    void retuneDroppedSample (int sampleNote) override;
    juce::String droppedSamplePath() const override;
    const std::vector<Instrument>& instrumentsOnPage (int page) const override;
    void chooseInstrument (int instrumentCode) override;
    std::shared_ptr<const WaveformOverview> waveformOverview() const override;
    juce::ChangeBroadcaster& soundChanges() override { return sampler.soundsChanged; }
    juce::Value& bulkChanges() override { return refreshCounter; }
    double curveSampleRate() const override;
    OutputTap& outputTap() override { return spectrumTap; }
    /** The library folder this instance reads (see LibraryLocation); any thread but audio. */
    juce::File libraryFolder() const override { return library.getFolder(); }
    /** Makes the folder the user's library (the per-user setting), reads its lists again and reloads
        the instrument "ID Num" names (message thread). */
    void chooseLibraryFolder (const juce::File& folder) override;
    /** What the last loads could not find, with the paths they looked for; empty when all is well. */
    juce::String loadMessage() const override { return loadMessages.allLines(); }
    juce::String rootMessage() const override { return loadMessages.line (LoadMessages::Topic::root); }
    juce::ChangeBroadcaster& loadMessageChanges() override { return loadMessages; }
    juce::String emptyPageNote (int page) const override { return library.whyPageIsEmpty (page); }

    // Presets (message thread; see EditorConnection).
    Preset captureSound (const juce::String& name, const juce::String& category, const juce::String& author = {},
                         const juce::String& note = {}) override;
    /** An offline render has the preset's instrument by its next block. */
    juce::String loadPreset (const Preset& preset) override;
    void presetSaved (const juce::String& name) override;
    void presetRenamed (const juce::String& oldName, const juce::String& newName) override;
    juce::String presetName() const override;
    bool isPresetModified() const override;
    juce::ChangeBroadcaster& presetChanges() override { return presetBroadcaster; }

    /** The window's undo and redo (message thread). */
    EditHistory& editHistory() override { return history; }

    /** Asks the audio thread to apply every setting at the start of its next block. */
    void requestSettingsUpdate() noexcept { parametersChanged = true; }
    bool isSettingsUpdateRequested() const noexcept { return parametersChanged; }

    LibraryModel& getLibrary() noexcept { return library; }
    const LibraryModel& getLibrary() const noexcept { return library; }
    EffectsChain& getEffectsChain() noexcept { return effectsChain; }

    /** Whether the transport's stop is still being followed by its short release (audio thread's view). */
    bool isReleasingAfterStop() const noexcept { return releaseRestorePending; }
    bool transportWasPlaying() const noexcept { return wasPlaying; }

    /** Whether a block may be skipped once everything has gone quiet (see processBlock). Tests turn it
        off to compare against the full render. */
    bool skipSilentBlocks = true;

    juce::AudioProcessorValueTreeState parameters;
    SamplerInstrument sampler;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    void repairRestoredParameters (juce::ValueTree& restored);
    void readLibrary();
    void loadInstrumentByIdNumber();
    void restoreDroppedSample (juce::ValueTree& restored);
    void loadRestoredDroppedSample();
    bool playDroppedSample (const juce::File& file, int sampleNoteParameter, const SampleReading::RootPicker& pickRoot = {});
    bool useDroppedSample (const juce::File& file, const SampleReading::RootPicker& pickRoot = {});
    Preset::Source soundSourceIn (const juce::ValueTree& state) const;
    juce::String loadPresetSource (const Preset& preset);
    void writePresetInPlace (juce::ValueTree& state) const;
    bool differsFromPresetInPlace (const juce::ValueTree& state) const;
    void readPresetInPlace (juce::ValueTree& restored);
    void rememberRestoredSound();
    void startAsInit();
    void keepAudioOf (const juce::File& file, const SampleSound* sound);
    void keepIdNumberInLine (int instrumentCode);
    void followInstrumentCode();
    void instrumentRequested (int instrumentCode) override;
    juce::File folderToLoad (int instrumentCode) override;
    bool stillWants (int instrumentCode) override;
    void decideInstrument (const std::function<void()>& decide);
    void nameLoadedInstrument (int instrumentCode);
    void restoreState (const void* data, size_t size);
    void changeInstrumentOffline (int instrumentCode);
    void applySettingsAtOnce();
    EffectsChain::Controls chainControls() const noexcept;
    void restoreReleaseAfterStop (int numSamples);
    bool canSkipBlock (const juce::MidiBuffer& midi, EffectsChain::Controls controls) const noexcept;
    void watchTransport();

    LoadMessages loadMessages;
    LibraryModel library{loadMessages};
    EffectsChain effectsChain;
    OutputTap spectrumTap; // the audio thread copies the output into it while a window shows its spectrum
    EngineParameters raw;
    DroppedSampleAudio droppedSampleAudio;
    juce::String customSamplePath;
    bool customSampleLoaded = false;
    int droppedSampleRoot = -1; // the root the dropped sample plays at (message thread)
    juce::Value refreshCounter;

    /** The preset the sound came from, as it sounded when loaded or restored (message thread). */
    struct PresetInPlace
    {
        juce::String name;
        std::map<juce::String, float> values;
        Preset::Source source;
        bool modifiedWhenRestored = false;
    };
    PresetInPlace presetInPlace; // under presetLock: a host may save the state from any thread
    mutable juce::CriticalSection presetLock;
    juce::ChangeBroadcaster presetBroadcaster;
    std::atomic<bool> parametersChanged{false};
    std::atomic<int> handledInstrumentCode{-1}; // the last "Current Instrument" value "ID Num" was set for
    std::atomic<int> instrumentDecisions{0};    // odd while a restore, a prepare or a folder choice decides the instrument
    std::atomic<int> decidedInstrumentCode{-1}; // the code that decision left in place, for the audio thread to take
    int followedInstrumentCode = -1; // audio thread: the "Current Instrument" value the last block saw
    std::atomic<int> droppedInstrumentCode{-1}; // the change thread dropped this code's install as no longer wanted
    bool outputDecayed = false;      // audio thread: the last block was below -120 dBFS with no voice sounding
    bool wasPlaying = false;         // audio thread: the host's transport ran at the last block
    bool releaseRestorePending = false;
    int samplesSinceStop = 0;
    std::atomic<int> offlineLoadWait{offlineLoadWaitMilliseconds};
    // Last: it listens to the processor and captures its sound, so it goes first.
    EditHistory history{*this, {[this] { return captureSound (presetName(), {}); }, [this] (const Preset& sound) { loadPreset (sound); }}};
    std::atomic<int> offlineLoadsGivenUp{0};
    juce::WeakReference<Tessivo_DorvexAudioProcessor> selfReference; // made by the constructor: other threads only copy it
    std::unique_ptr<InstrumentChangeThread> instrumentChanges;
    PendingRestore pendingRestore{[this] (const juce::MemoryBlock& state) { restoreState (state.getData(), state.getSize()); }};

    JUCE_DECLARE_WEAK_REFERENCEABLE (Tessivo_DorvexAudioProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessivo_DorvexAudioProcessor)
};
