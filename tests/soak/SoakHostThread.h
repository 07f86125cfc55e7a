#pragma once

#include "SoakCounts.h"
#include "SoakLibrary.h"

#include "PluginProcessor.h"

#include <atomic>
#include <cstdint>
#include <thread>

/** A host thread that is neither the audio nor the message thread: every few milliseconds it moves
    random parameters and sets "Current Instrument" to a random code, as host automation and remote
    controls do. It keeps running through prepareToPlay, which hosts do not hold their other threads for. */
class SoakHostThread
{
public:
    SoakHostThread (Tessivo_DorvexAudioProcessor&, const SoakLibrary&, SoakCounts&, std::int64_t seed);
    ~SoakHostThread();

    void start();
    void stop();

private:
    void run();
    void changeInstrument();
    void automate();

    Tessivo_DorvexAudioProcessor& processor;
    const SoakLibrary& library;
    SoakCounts& counts;
    juce::Random random;
    std::atomic<bool> running{false};
    std::thread thread;
};
