#pragma once

#include "SoakCounts.h"
#include "SoakWatchdog.h"

#include "PluginProcessor.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

/** The host's audio thread: renders blocks of random sizes (some longer than prepared) with random
    MIDI and parameter automation, checks that every output sample is finite and times every block.
    It runs between stop() and the next start(), so that prepareToPlay never overlaps rendering. */
class SoakAudioThread
{
public:
    /** The longest block handed in: twice the largest prepared size the soak uses. */
    static constexpr int maxBlockSize = 4096;

    /** What the checks found. Read only while the thread is stopped. */
    struct Findings
    {
        std::int64_t nonFiniteBlocks = 0;
        std::int64_t firstNonFiniteBlock = -1;
        int firstNonFiniteSample = -1, firstNonFiniteBlockSize = 0, firstNonFinitePreparedSize = 0;
        double firstNonFiniteRate = 0.0;
        double worstBlockMicroseconds = 0.0, worstRealtimeBlockMicroseconds = 0.0, totalMicroseconds = 0.0;
        int worstBlockSize = 0, worstBlockPreparedSize = 0;
        double worstBlockRate = 0.0;
        float peak = 0.0f;
    };

    SoakAudioThread (Tessivo_DorvexAudioProcessor&, SoakCounts&, SoakWatchdog::Heartbeat&, std::int64_t seed);
    ~SoakAudioThread();

    void start (double sampleRate, int preparedBlockSize);
    void stop();

    const Findings& getFindings() const noexcept { return findings; }

private:
    void run();
    int chooseBlockSize();
    void fillMidi (juce::MidiBuffer& midi, int numSamples);
    void addNoteOff (juce::MidiBuffer& midi, int position);
    void automate();
    void check (const juce::AudioBuffer<float>& block, double microseconds);
    void keepPace (int numSamples, std::chrono::steady_clock::time_point& deadline) const;

    Tessivo_DorvexAudioProcessor& processor;
    SoakCounts& counts;
    SoakWatchdog::Heartbeat& heartbeat;
    juce::Random random;
    juce::AudioBuffer<float> storage{2, maxBlockSize};
    std::array<bool, 128> held{};
    double rate = 48000.0;
    int prepared = 512;
    Findings findings;
    std::atomic<bool> running{false};
    std::thread thread;
};
