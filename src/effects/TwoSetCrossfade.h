#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

/** The click-free coefficient change shared by the EQs, the mud EQ and the widener.

    A unit keeps two complete filter sets, A and B. A settings change rebuilds the idle set; from the next
    block on both sets run, the output stays on the old set for `fadeDelay` samples (so the rebuilt set's
    state can settle), crossfades linearly over `fadeLength` samples and the sets swap at the end of the
    block in which the fade completed. Subclasses only say how to run one set and how to rebuild one. */
class TwoSetCrossfade
{
public:
    virtual ~TwoSetCrossfade() = default;

    static constexpr float defaultFadeLength = 700.0f;
    static constexpr float defaultFadeDelay = 310.0f;

    float fadeLength = defaultFadeLength;
    float fadeDelay = defaultFadeDelay;
    float fadePosition = 0.0f;
    float fadeStep = 1.0f / defaultFadeLength;
    float fadeCounter = 0.0f;
    bool activeIsA = true;
    bool fadeBusy = false;
    bool lastRebuiltA = false;

    /** Rebuilds the idle set and starts the crossfade to it, unless a crossfade is already running:
        then the new settings stay stored in the unit and reach the filters at a later rebuild. */
    void scheduleRebuild();

protected:
    void prepareWorkBuffers (int maximumBlockSize);

    /** Runs both sets as needed over copies of the two channels and writes the heard mix back. */
    void processStereo (float* left, float* right, int numSamples);

    /** Filters one set in place over its own copies of the left and right channel. */
    virtual void runSet (bool setA, float* left, float* right, int numSamples) = 0;
    virtual void rebuildSet (bool setA) = 0;

private:
    void mixOutput (float* left, float* right, int numSamples);

    juce::AudioBuffer<float> leftA, leftB, rightA, rightB;
};
