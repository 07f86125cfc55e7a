#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "effects/BiquadDesign.h"

#include <array>

/** The click-free coefficient change shared by the EQs, the mud EQ and the widener.

    A unit keeps two complete filter sets, A and B. A settings change rebuilds the idle set, starting it from
    the heard set's filter state; from the next block on both sets run, the output stays on the old set for
    `fadeDelay` samples (so the rebuilt set's state can settle), crossfades linearly over `fadeLength`
    samples and the sets swap at the end of the block in which the fade completed. Subclasses only say how
    to run one set, how to rebuild one and how to hand one set's state to the other.

    Nothing here allocates after prepareCrossfade(), and nothing locks: the audio thread owns the unit. */
class TwoSetCrossfade
{
public:
    virtual ~TwoSetCrossfade() = default;

    static constexpr float fadeLength = 700.0f;
    static constexpr float fadeDelay = 310.0f;
    static constexpr float fadeStep = 1.0f / fadeLength;

    /** Builds both sets from the current settings at once, with no crossfade and cleared filter
        state: for a new stream (prepare) and for a unit nobody hears (bypassed). */
    void applyImmediately();

    /** For a block in which the unit is not processed: a crossfade cannot advance, so a pending change
        is applied at once rather than waiting for the unit to be heard again. */
    void settleWhileBypassed();

    /** True when no crossfade runs or waits: the unit's output depends on its input alone. */
    bool isSettled() const noexcept { return ! fadeBusy && ! rebuildPending; }

    /** Filters a stereo block in place; a block with fewer than two channels passes unchanged. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** The largest block one pass handles; longer blocks are worked through in pieces of this size. */
    int getMaximumBlockSize() const noexcept { return leftA.getNumSamples(); }

protected:
    /** Rebuilds the idle set and starts the crossfade to it (a unit's setters call it when a setting
        changed). While a crossfade runs, the new settings wait in the unit and the next crossfade to them
        starts as soon as this one has ended, so the last value of an automation ramp is never lost. */
    void scheduleRebuild();

    /** Sizes the work buffers and forgets any crossfade of the previous stream. Allocates. */
    void prepareCrossfade (int maximumBlockSize);

    /** Rebuilds one set from the unit's settings and restarts the fade position. */
    void rebuild (bool setA);

    /** Sizes the work buffers, forgets any crossfade and builds both sets from the current settings with
        cleared filter state: what a unit does when it is prepared. */
    void prepareSets (int maximumBlockSize)
    {
        prepareCrossfade (maximumBlockSize);
        applyImmediately();
    }

    /** Filters both channels in place: the active set alone when idle, both sets and the fade when busy. */
    void processStereo (float* left, float* right, int numSamples) noexcept;

public:
    /** The recursion state of one second-order filter, in double precision: a 20 Hz bell at 192 kHz
        has its poles so close to z = 1 that single precision moves its response by about a decibel. */
    struct FilterState
    {
        double s1 = 0.0, s2 = 0.0;
    };

    /** One stage of a stereo cascade: the left and the right coefficients with their states. */
    struct Stage
    {
        const BiquadDesign* left;
        FilterState* leftState;
        const BiquadDesign* right;
        FilterState* rightState;
    };

    static constexpr int maximumStages = 4;

protected:
    /** Runs up to four stages over both channels in place, sample by sample: the eight recursions are
        independent within a sample, so the processor overlaps them instead of waiting on each in turn.
        The arithmetic per filter is the framework's transposed direct form II, in double precision
        from the input to the output of the cascade; near-zero state snaps to 0 after the block so
        that a decaying tail never leaves denormals behind. */
    static void runStereoCascade (const Stage* stages, int numStages, float* left, float* right, int numSamples) noexcept;

    template <size_t N>
    static void resetStates (std::array<FilterState, N>& states) noexcept
    {
        states.fill ({});
    }

    /** True when every filter is the identity and holds no state: running them would return the input
        bit for bit and leave the state at zero. */
    static bool passesInputUnchanged (const BiquadDesign* designs, const FilterState* states, size_t count) noexcept;

    /** Whether running a set would return its input unchanged; such a set is skipped while it is the
        only one heard. */
    virtual bool setPassesInputUnchanged (bool /*setA*/) const noexcept { return false; }

    /** Filters one set in place over the given left and right channel. */
    virtual void runSet (bool setA, float* left, float* right, int numSamples) noexcept = 0;
    virtual void rebuildSet (bool setA) noexcept = 0;
    virtual void resetFilterStates() noexcept = 0;

    /** Copies the filter state of one set into the same stages of the other. A rebuilt set that started
        from silence would take a resonant low band's decay time to build up again, far longer than the
        fade: the level would dip while the fade blends it in. Started from the heard set's state, it
        carries on from the signal as it is. */
    virtual void copyFilterStates (bool fromSetA) noexcept = 0;

private:
    void processPiece (float* left, float* right, int numSamples) noexcept;
    void mixOutput (float* left, float* right, int numSamples) noexcept;

    float fadePosition = 0.0f; // the new set's share during the fade
    float fadeCounter = 0.0f;  // samples since the fade was asked for
    bool activeIsA = true;
    bool fadeBusy = false;
    bool rebuildPending = false; // settings changed while a crossfade ran; rebuilt when it ends

    juce::AudioBuffer<float> leftA, leftB, rightA, rightB;
};
