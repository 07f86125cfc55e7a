#pragma once

#include "SoakAudioThread.h"
#include "SoakCounts.h"
#include "SoakLibrary.h"

#include "PluginProcessor.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

/** What the host and the user do on the message thread: instrument changes, dropped files, state
    saves and restores (whole, cut short or damaged), editors opened, painted and closed, other
    instances opened and closed while they load, and between rendering phases a new prepareToPlay.
    Message thread only. */
class SoakMessageActions
{
public:
    SoakMessageActions (Tessivo_DorvexAudioProcessor&, const SoakLibrary&, SoakCounts&, std::int64_t seed);
    ~SoakMessageActions();

    /** Stops the audio thread, as hosts do before they prepare again, prepares at a random rate and
        block size (now and then after a releaseResources or a switch between real-time and offline
        rendering, now and then followed by reset()) and starts the audio thread again. */
    void restartPlayback (SoakAudioThread& audio);

    /** One random action of the host or the user. */
    void runRandomAction();

    void closeEditor();

    /** The action under way, for the watchdog to name when the soak hangs. */
    const char* currentAction() const noexcept { return action.load(); }

private:
    void preparePlayback();
    void changeInstrument();
    void chooseInBrowser();
    void dropFile();
    void saveState();
    void restoreState();
    void toggleEditor();
    void paintEditor();
    void closeInstanceWhileItLoads();
    void restore (const void* data, int size, SoakCounts::Action kind);

    Tessivo_DorvexAudioProcessor& processor;
    const SoakLibrary& library;
    SoakCounts& counts;
    juce::Random random;
    std::vector<juce::MemoryBlock> savedStates;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::atomic<const char*> action{"starting"};
};
