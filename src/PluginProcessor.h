#pragma once

#include "DroppedSampleAudio.h"
#include "EngineParameters.h"
#include "effects/EQ.h"
#include "effects/MultibandDistortion.h"
#include "effects/Saturation.h"
#include "effects/SingleEQ.h"
#include "effects/Widener.h"
#include "engine/Instrument.h"
#include "engine/InstrumentChangeThread.h"
#include "engine/LoadMessages.h"
#include "engine/SamplerInstrument.h"
#include "gui/EditorConnection.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

/** Sees which stages of the chain ran in a block; only tests install one. */
struct ChainObserver
{
    enum class Stage { sampler, preEQ, distortion, postEQ, effectsCrossfade, widener, saturation, mudEQ, outputGain };
    virtual ~ChainObserver() = default;
    virtual void stageRan (Stage) noexcept = 0;
};

/** The plug-in instance: parameters, sampler, effects chain and library lists.

    Threads: the host's audio thread runs processBlock and is the only thread that writes the effect
    units and voice settings (through updateSettings). The message thread (state restore, default action,
    instrument changes) only publishes: it writes parameters and asks for a settings update, and swaps
    new sounds into the synthesiser under its lock after reading the files without it. */
class Tessivo_DorvexAudioProcessor : public juce::AudioProcessor,
                                      private juce::ValueTree::Listener,
                                      private juce::Timer,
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

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** Copies every parameter into the sampler and the effect units. Audio thread only. */
    void updateSettings();

    /** Selects the library instrument with this code (group x 100 + position) and sets "ID Num" to its
        number (message thread). With no note sounding it returns once the instrument is loaded; a
        sounding note fades out first and the instrument loads 37 ms later on the change thread. */
    void updateInstrument (int instrumentCode);

    /** Blocks until every instrument change requested so far has been dealt with (message thread). */
    void waitForInstrumentChanges();

    /** The library instrument an instrument code names, or none (a code past the end of its list). */
    const Instrument* instrumentForCode (int instrumentCode) const;

    /** The state property beside "Custom Sample" that carries the dropped sample's audio (FLAC). */
    static constexpr const char* customSampleAudioProperty = "Custom Sample Audio";

    /** The "Current Instrument" value that marks a dropped custom sample. */
    static constexpr int customSampleCode = 1000;
    /** Instrument codes per browser page: a page's instruments are codes page x 100 + position. */
    static constexpr int codesPerPage = 100;

    /** Resets the sound-shaping parameters to their defaults (message thread). */
    void loadDefault();

    // What the window asks (message thread).
    void resetToDefaults() override;
    /** Makes an audio file the custom sample, as a drop on the window does: loads it with the current
        "Sample Note", sets "ID Num" 0 and "Current Instrument" 1000, stores the path under "Custom
        Sample" and keeps the sampler's audio of it (FLAC) for the saved state. A path whose file is gone
        plays the audio the state brought for that path, if any. A file of a type the sampler does not
        read changes nothing: the load message says so, and it returns false. */
    bool loadDroppedSample (const juce::File&) override;
    bool readsSampleFile (const juce::File&) const override;
    juce::String sampleFilePatterns() const override;
    /** Loads the dropped sample again with another root, from its file or else its stored audio. */
    void retuneDroppedSample (int sampleNote) override;
    juce::String droppedSamplePath() const override;
    int pageOfInstrument (int instrumentCode) const override;
    const std::vector<Instrument>& instrumentsOnPage (int page) const override;
    juce::Value currentInstrumentValue() override;
    std::shared_ptr<const WaveformOverview> waveformOverview() const override;
    juce::ChangeBroadcaster& soundChanges() override { return sampler.soundsChanged; }
    juce::Value& bulkChanges() override { return refreshCounter; }
    double curveSampleRate() const override;

    /** The library folder this instance reads (see LibraryLocation); any thread but audio. */
    juce::File getLibraryFolder() const;

    /** Makes the folder the user's library (the per-user setting), reads its lists again and reloads
        the instrument "ID Num" names (message thread). */
    void chooseLibraryFolder (const juce::File& folder) override;

    /** What the last loads could not find, with the paths they looked for; empty when all is well
        (message thread). loadMessages tells its change listeners when it changes. */
    juce::String getLoadMessage() const { return loadMessages.get(); }

    juce::File libraryFolder() const override { return getLibraryFolder(); }
    juce::String loadMessage() const override { return getLoadMessage(); }
    juce::ChangeBroadcaster& loadMessageChanges() override { return loadMessages; }
    juce::String emptyPageNote (int page) const override;

    /** Asks the audio thread to apply every setting at the start of its next block. */
    void requestSettingsUpdate() noexcept { parametersChanged = true; }

    void setChainObserver (ChainObserver* observer) noexcept { chainObserver = observer; }

    /** Whether a block may be skipped once everything has gone quiet (see processBlock). Tests turn it
        off to compare against the full render. */
    bool skipSilentBlocks = true;

    juce::AudioProcessorValueTreeState parameters;
    std::vector<Instrument> allInstruments;
    std::vector<Instrument> group0Instruments, group1Instruments, group2Instruments;
    SamplerInstrument sampler;
    EQ preEQ, postEQ;
    juce::String customSamplePath;
    bool customSampleLoaded = false;
    juce::Value refreshCounter;
    std::atomic<bool> settingsBusy { false };
    MultibandDistortion distortion;
    Widener widener;
    Saturation saturation;
    std::atomic<bool> effectsFadePending { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> libraryPending { true };
    SingleEQ mudEQ;
    float previousGain = 1.0f;
    bool wasPlaying = false;
    bool releaseRestorePending = false;
    int samplesSinceStop = 0;
    LoadMessages loadMessages;

private:
    void timerCallback() override {}
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    void repairRestoredParameters (juce::ValueTree& restored);
    void readLibrary();
    void sayLibraryIsNotReadYet();
    void readLibraryLists (const juce::File& folder);
    void loadInstrumentByIdNumber();
    void restoreDroppedSample (juce::ValueTree& restored);
    void loadRestoredDroppedSample();
    void playDroppedSample (const juce::File& file, int sampleNoteParameter);
    void keepAudioOf (const juce::File& file, const SampleSound* sound);
    void instrumentCodeChanged (int instrumentCode);
    void followInstrumentCode();
    bool isNewInstrument (int instrumentCode) override;
    void loadInstrument (int instrumentCode, std::uint64_t ticket) override;
    juce::File folderForCode (int instrumentCode) const;
    void loadLibraryInstrument (const Instrument& instrument);
    void prepareEffects (const juce::dsp::ProcessSpec& spec);
    void applySettingsAtOnce();
    void runChain (juce::dsp::AudioBlock<float> block);
    void followEffectsSwitch();
    void settleUnheard();
    void crossfadeWithDry (juce::dsp::AudioBlock<float> block);
    void applyOutputGain (juce::dsp::AudioBlock<float> block);
    void restoreReleaseAfterStop (int numSamples);
    bool canSkipBlock (const juce::MidiBuffer& midi) const noexcept;
    void watchTransport();
    void noteStage (ChainObserver::Stage stage) noexcept
    {
        if (chainObserver != nullptr)
            chainObserver->stageRan (stage);
    }

    EngineParameters raw;
    int handledInstrumentCode = -1; // message thread: the last "Current Instrument" value acted on
    int followedInstrumentCode = -1; // audio thread: the "Current Instrument" value the last block saw
    bool appliedEffectsOn = true;   // audio thread: the "Effects On" state the chain last ran with
    juce::SmoothedValue<float> effectsMix { 1.0f }; // audio thread: the effected signal's share, faded on a switch
    juce::SmoothedValue<float> outputGain { 1.0f }; // audio thread: the linear output gain, faded on a change
    bool outputDecayed = false;     // audio thread: the last block was below -120 dBFS with no voice sounding
    float chainPeak = 0.0f;         // audio thread: the block's largest sample before the output gain
    juce::AudioBuffer<float> dryBuffer;
    int preparedBlockSize = 0;
    ChainObserver* chainObserver = nullptr;
    std::unique_ptr<InstrumentChangeThread> instrumentChanges;
    DroppedSampleAudio droppedSampleAudio;
    // Guards the library lists and folder while they are replaced (chooseLibraryFolder); the audio
    // thread only tries it and looks again at its next block.
    juce::CriticalSection libraryLock;
    juce::String emptyLibraryNote; // under libraryLock: what an empty list says of the library read last

    JUCE_DECLARE_WEAK_REFERENCEABLE (Tessivo_DorvexAudioProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessivo_DorvexAudioProcessor)
};
