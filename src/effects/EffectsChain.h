#pragma once

#include "effects/EQ.h"
#include "effects/MultibandDistortion.h"
#include "effects/Saturation.h"
#include "effects/SingleEQ.h"
#include "effects/Widener.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** Sees which stages of the chain ran in a block; only tests install one. */
struct ChainObserver
{
    enum class Stage { sampler, preEQ, distortion, postEQ, effectsCrossfade, widener, saturation, mudEQ, outputGain };
    virtual ~ChainObserver() = default;
    virtual void stageRan (Stage) noexcept = 0;
};

/** The fixed chain after the sampler: pre EQ, distortion and post EQ (switched together by "Effects
    On", with a fade against the dry signal), then the widener, saturation, the mud EQ and the output
    gain.

    Threads: the audio thread owns the chain and its units; the settings update (also on the audio
    thread) sets the units through their setters. prepare() runs on the host's preparing thread while
    nothing renders. A bulk change from the message thread (the default action) only raises the bulk
    flags, which make the block skip distortion and saturation while their settings are replaced. */
class EffectsChain
{
public:
    /** What the block reads of the parameters besides the units' own settings. */
    struct Controls
    {
        bool effectsOn = true;
        float outputGainDb = 0.0f;
    };

    /** Sizes every buffer for blocks of up to spec.maximumBlockSize. Allocates. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Puts every unit, the effects switch and the output gain at their settings with no crossfade or
        ramp: a new stream starts with everything in place. */
    void settleAtTargets (Controls controls);

    /** Runs the chain in place over the first two channels, in pieces no longer than the prepared block
        size. Returns the largest sample before the output gain. */
    float process (juce::AudioBuffer<float>& buffer, int numSamples, Controls controls) noexcept;

    /** True when nothing in the chain moves on its own any more: no crossfade, ramp, layout change or
        fade of the switch or the gain, and the controls are the ones the chain runs with. */
    bool isSettled (Controls controls) const noexcept;

    bool isPrepared() const noexcept { return preparedBlockSize > 0; }

    /** The distortion and saturation stages are left out while their settings are replaced in bulk
        (message thread). */
    void beginBulkChange() noexcept;
    void endBulkChange() noexcept;

    /** While set, the distortion and saturation stages are skipped (the first of the bulk flags). */
    void setSettingsBusy (bool busy) noexcept { settingsBusy = busy; }
    bool isSettingsBusy() const noexcept { return settingsBusy; }

    /** Makes the next block fade the effects in or out from the other state, as a switch would. */
    void requestEffectsFade() noexcept { effectsFadePending = true; }
    bool isEffectsFadePending() const noexcept { return effectsFadePending; }

    void setChainObserver (ChainObserver* observer) noexcept { chainObserver = observer; }

    /** Tells the observer, if any, that a stage ran (the sampler's stage is reported by its owner). */
    void noteStage (ChainObserver::Stage stage) noexcept
    {
        if (chainObserver != nullptr)
            chainObserver->stageRan (stage);
    }

    EQ preEQ, postEQ;
    MultibandDistortion distortion;
    Widener widener;
    Saturation saturation;
    SingleEQ mudEQ;

private:
    void runPiece (juce::dsp::AudioBlock<float> block, Controls controls) noexcept;
    void followEffectsSwitch (bool effectsOn) noexcept;
    void settleUnheard() noexcept;
    void crossfadeWithDry (juce::dsp::AudioBlock<float> block) noexcept;
    void applyOutputGain (juce::dsp::AudioBlock<float> block, float outputGainDb) noexcept;

    juce::AudioBuffer<float> dryBuffer;
    int preparedBlockSize = 0;
    bool appliedEffectsOn = true;                // the "Effects On" state the chain last ran with
    juce::SmoothedValue<float> effectsMix{1.0f}; // the effected signal's share, faded on a switch
    juce::SmoothedValue<float> outputGain{1.0f}; // the linear output gain, faded on a change
    std::atomic<bool> settingsBusy{false};
    std::atomic<bool> effectsFadePending{false};
    ChainObserver* chainObserver = nullptr;
};
