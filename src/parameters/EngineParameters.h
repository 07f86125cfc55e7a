#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

/** The parameters' raw (real-unit) values, looked up once so the audio thread never searches by name. */
struct EngineParameters
{
    struct EQBandValues
    {
        std::atomic<float>* frequency = nullptr;
        std::atomic<float>* gain = nullptr;
        std::atomic<float>* q = nullptr;
        std::atomic<float>* mode = nullptr;
    };

    void bind (juce::AudioProcessorValueTreeState& tree);

    /** Compares every value the settings update reads with the values it last applied and takes the
        new ones. The audio thread calls it at the top of each block, so a host's automation reaches
        the engine in the block it was set for, whether or not the message thread runs. */
    bool takeChanges() noexcept;

    std::atomic<float>* attack = nullptr;
    std::atomic<float>* decay = nullptr;
    std::atomic<float>* sustain = nullptr;
    std::atomic<float>* release = nullptr;
    std::atomic<float>* glide = nullptr;
    std::array<std::atomic<float>*, 3> drive{}, slope{}, mix{}, bandMode{};
    std::atomic<float>* bands = nullptr;
    std::atomic<float>* lowCrossover = nullptr;
    std::atomic<float>* highCrossover = nullptr;
    std::array<EQBandValues, 4> preEQ{}, postEQ{};
    std::atomic<float>* widener = nullptr;
    std::atomic<float>* saturation = nullptr;
    std::atomic<float>* mud = nullptr;
    std::atomic<float>* sampleNote = nullptr;
    std::atomic<float>* transpose = nullptr;
    std::atomic<float>* cents = nullptr;
    std::atomic<float>* idNumber = nullptr;
    std::atomic<float>* currentInstrument = nullptr;
    std::atomic<float>* effectsOn = nullptr;
    std::atomic<float>* velocity = nullptr;
    std::atomic<float>* outputGain = nullptr;

private:
    std::vector<std::atomic<float>*> engineValues; // the table's parameters that reach the settings update
    std::vector<float> appliedValues;
};

/** Reads a raw value truncated toward zero, as whole-number settings are read. */
inline int truncated (const std::atomic<float>* value) noexcept { return (int) value->load(); }
