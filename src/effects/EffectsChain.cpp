#include "effects/EffectsChain.h"

namespace
{
constexpr float silenceDb = -100.0f;
constexpr int switchFadeSamples = 512; // "Effects On" and output gain changes, whatever the host's block size

float decibelsToGain (float db) noexcept { return db > silenceDb ? std::pow (10.0f, db * 0.05f) : 0.0f; }
} // namespace

void EffectsChain::prepare (const juce::dsp::ProcessSpec& spec)
{
    preEQ.prepare (spec);
    postEQ.prepare (spec);
    distortion.prepare (spec);
    widener.prepare (spec);
    mudEQ.prepare (spec);
    dryBuffer.setSize (2, (int) spec.maximumBlockSize, false, true, false);
    preparedBlockSize = (int) spec.maximumBlockSize;
}

void EffectsChain::settleAtTargets (Controls controls)
{
    for (auto* unit : std::initializer_list<TwoSetCrossfade*>{&preEQ, &postEQ, &widener, &mudEQ})
        unit->applyImmediately();
    distortion.settleAtTargets();
    saturation.settleAtTarget();

    appliedEffectsOn = controls.effectsOn;
    effectsFadePending = false;
    effectsMix.reset (switchFadeSamples);
    effectsMix.setCurrentAndTargetValue (appliedEffectsOn ? 1.0f : 0.0f);
    outputGain.reset (switchFadeSamples);
    outputGain.setCurrentAndTargetValue (decibelsToGain (controls.outputGainDb));
}

void EffectsChain::beginBulkChange() noexcept
{
    settingsBusy = true;
    distortion.setBypassed (true);
    saturation.setBypassed (true);
}

void EffectsChain::endBulkChange() noexcept
{
    settingsBusy = false;
    distortion.setBypassed (false);
    saturation.setBypassed (false);
}

bool EffectsChain::isSettled (Controls controls) const noexcept
{
    return ! effectsFadePending && controls.effectsOn == appliedEffectsOn && ! effectsMix.isSmoothing() &&
           decibelsToGain (controls.outputGainDb) == outputGain.getTargetValue() && ! outputGain.isSmoothing() && preEQ.isSettled() &&
           postEQ.isSettled() && widener.isSettled() && mudEQ.isSettled() && distortion.isSettled() && saturation.isSettled();
}

float EffectsChain::process (juce::AudioBuffer<float>& buffer, int numSamples, Controls controls) noexcept
{
    // A host may send more samples than it announced in prepareToPlay: the chain then runs in pieces
    // no longer than the buffers it was prepared with.
    juce::dsp::AudioBlock<float> whole (buffer.getArrayOfWritePointers(), 2, (size_t) numSamples);
    float peak = 0.0f;
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        auto piece = whole.getSubBlock ((size_t) start, (size_t) juce::jmin (preparedBlockSize, numSamples - start));
        runPiece (piece, controls);

        // Measured before the output gain: a quiet setting must not hide a chain that still rings.
        for (size_t channel = 0; channel < 2; ++channel)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (piece.getChannelPointer (channel), (int) piece.getNumSamples());
            peak = juce::jmax (peak, -range.getStart(), range.getEnd());
        }

        applyOutputGain (piece, controls.outputGainDb);
        noteStage (ChainObserver::Stage::outputGain);
    }
    return peak;
}

void EffectsChain::runPiece (juce::dsp::AudioBlock<float> block, Controls controls) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);

    // However the value changed (the button, host automation, a restored state), switching fades.
    followEffectsSwitch (controls.effectsOn);

    // The dry signal is only heard during that fade.
    if (effectsMix.isSmoothing())
        juce::dsp::AudioBlock<float> (dryBuffer.getArrayOfWritePointers(), 2, block.getNumSamples()).copyFrom (block);

    if (appliedEffectsOn || effectsMix.isSmoothing())
    {
        preEQ.process (context);
        noteStage (ChainObserver::Stage::preEQ);
        if (! settingsBusy)
        {
            distortion.process (block);
            noteStage (ChainObserver::Stage::distortion);
        }
        postEQ.process (context);
        noteStage (ChainObserver::Stage::postEQ);

        if (effectsMix.isSmoothing())
            crossfadeWithDry (block);
    }
    else
    {
        preEQ.settleWhileBypassed();
        postEQ.settleWhileBypassed();
        if (! settingsBusy)
            settleUnheard();
    }

    widener.process (context);
    noteStage (ChainObserver::Stage::widener);

    if (! settingsBusy && ! saturation.isBypassed())
    {
        saturation.process (block);
        noteStage (ChainObserver::Stage::saturation);
    }
    else if (! settingsBusy)
    {
        saturation.settleAtTarget(); // nobody hears its ramp, which would otherwise never end
    }

    mudEQ.process (context);
    noteStage (ChainObserver::Stage::mudEQ);
}

void EffectsChain::followEffectsSwitch (bool effectsOn) noexcept
{
    // A fade asked for without a change runs from the other state, as a switch would.
    const bool forced = effectsFadePending.exchange (false);
    if (effectsOn == appliedEffectsOn && ! forced)
        return;

    appliedEffectsOn = effectsOn;
    const float target = effectsOn ? 1.0f : 0.0f;
    if (effectsOn == (effectsMix.getTargetValue() >= 0.5f) && ! effectsMix.isSmoothing())
        effectsMix.setCurrentAndTargetValue (1.0f - target);
    effectsMix.setTargetValue (target);
}

void EffectsChain::settleUnheard() noexcept
{
    // A unit that is not processed cannot finish a ramp or a band change; it takes its targets at once
    // so that the chain counts as settled and silent blocks can be skipped again.
    if (! distortion.isSettled())
        distortion.settleAtTargets();
}

void EffectsChain::crossfadeWithDry (juce::dsp::AudioBlock<float> block) noexcept
{
    auto* wetLeft = block.getChannelPointer (0);
    auto* wetRight = block.getChannelPointer (1);
    const auto* dryLeft = dryBuffer.getReadPointer (0);
    const auto* dryRight = dryBuffer.getReadPointer (1);
    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        const float wetGain = effectsMix.getNextValue();
        wetLeft[i] = wetLeft[i] * wetGain + dryLeft[i] * (1.0f - wetGain);
        wetRight[i] = wetRight[i] * wetGain + dryRight[i] * (1.0f - wetGain);
    }
    noteStage (ChainObserver::Stage::effectsCrossfade);
}

void EffectsChain::applyOutputGain (juce::dsp::AudioBlock<float> block, float outputGainDb) noexcept
{
    const float newGain = decibelsToGain (outputGainDb);
    if (newGain != outputGain.getTargetValue())
        outputGain.setTargetValue (newGain);

    if (outputGain.isSmoothing())
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const float gain = outputGain.getNextValue();
            left[i] *= gain;
            right[i] *= gain;
        }
    }
    else if (outputGain.getCurrentValue() != 1.0f)
    {
        block.multiplyBy (outputGain.getCurrentValue());
    }
}
