#pragma once

#include "engine/Instrument.h"
#include "engine/Synthesiser.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/** The sound source: one synthesiser with one sampler voice, the loaded instrument's sounds and the
    envelope they carry. Loads read their files without the synthesiser lock and only swap the new
    sounds in under it, so the audio thread is never held up by file access. */
class SamplerInstrument
{
public:
    SamplerInstrument();
    ~SamplerInstrument();

    void loadInstrument (juce::File folder);
    void loadCustomInst (juce::File file, int sampleNote);

    /** Pushes the envelope values into every sound when they changed (or a load forced it). */
    void updateADSR();

    /** Rebuilds the voice list and applies legato. */
    void resetVoices();

    /** Truncates `legatoTime` and switches the synthesiser's legato mode and the voices' glide time. */
    void applyLegato();

    /** Transport stop: gives the sounds and voices a 0.01 s release, re-releases voices already
        releasing, and releases every note. The next updateADSR restores the user's envelope. */
    void applyTransportStopRelease();

    /** Gives every voice the fine tuning and velocity sensitivity (taken at each voice's next note). */
    void setVoiceTuning (int cents, int velocitySensitivity);

    /** True when any voice has a note started and not yet freed. */
    bool anyNoteActive();

    /** Starts the quick fade-out of every voice (instrument change while a note sounds). */
    void startQuickFade();

    /** Lets the audio thread read the envelope from the parameters' atomic values instead of the Values. */
    void bindEnvelopeSource (std::atomic<float>* attack, std::atomic<float>* decay, std::atomic<float>* sustain, std::atomic<float>* release);

    Synthesiser synth;
    int numVoices = 1;
    juce::AudioFormatManager formatManager;
    std::vector<juce::String> settingsTexts;
    std::vector<Instrument> instruments;
    juce::File libraryFolder;
    juce::Array<juce::File> sampleFiles;
    juce::ADSR::Parameters adsrParameters;
    juce::Value attackValue, releaseValue, sustainValue, decayValue, instrumentIdValue;
    juce::AudioBuffer<float> waveformBuffer;
    float appliedAttack = -1.0f, appliedDecay = -1.0f, appliedSustain = -1.0f, appliedRelease = -1.0f;
    bool forceEnvelopeUpdate = false;
    float legatoTime = 0.0f;
    int appliedTranspose = 0;

private:
    std::atomic<float>* attackSource = nullptr;
    std::atomic<float>* decaySource = nullptr;
    std::atomic<float>* sustainSource = nullptr;
    std::atomic<float>* releaseSource = nullptr;
};
