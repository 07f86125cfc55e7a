#include "engine/SamplerVoice.h"

#include "effects/InstructionSet.h"
#include "effects/SimdLanes.h"

namespace
{
constexpr int neutralPitchWheel = 8192;
constexpr int interpolationSpan = 6; // frames the B-spline reads from its read position on
constexpr int endGuard = 6;          // the note ends this many frames before the sample does
constexpr float endFadeExtraSamples = 10.0f;

int tailCapacity() noexcept { return (int) (SamplerVoice::maxSupportedRate / SamplerVoice::tailDivisor) + 1; }

/** The tail (and end fade) length in output samples: 4 ms, cut to what the tail buffer holds. */
float tailSpanFor (double playbackRate) noexcept
{
    return (float) juce::jmin (playbackRate / SamplerVoice::tailDivisor, (double) tailCapacity() - 1.0);
}

/** Left and right (and two unused lanes) side by side: one instruction interpolates both channels. */
using ChannelLanes = simd_lanes::Lanes<float, 4>;

/** 6-point, 5th-order B-spline in x-form over lanes of channels; ym2 .. y3 hold the six samples from
    two before the read position on. Each lane gets the operations of the one-channel formula in the
    same order, so a lane's result does not depend on the others. */
ChannelLanes bSpline (ChannelLanes ym2, ChannelLanes ym1, ChannelLanes y0, ChannelLanes y1, ChannelLanes y2, ChannelLanes y3,
                      ChannelLanes x) noexcept
{
    const ChannelLanes c120 (1.0f / 120.0f), c13_60 (13.0f / 60.0f), c11_20 (11.0f / 20.0f);
    const ChannelLanes c24 (1.0f / 24.0f), c5_12 (5.0f / 12.0f), c12 (1.0f / 12.0f);
    const ChannelLanes c6 (1.0f / 6.0f), c2 (1.0f / 2.0f), c4 (1.0f / 4.0f);

    const auto outerSum = ym2 + y2, innerSum = ym1 + y1;
    const auto outerDiff = y2 - ym2, innerDiff = y1 - ym1;

    const auto k0 = outerSum * c120 + c13_60 * innerSum + c11_20 * y0;
    const auto k1 = outerDiff * c24 + c5_12 * innerDiff;
    const auto k2 = outerSum * c12 + innerSum * c6 - y0 * c2;
    const auto k3 = outerDiff * c12 - innerDiff * c6;
    const auto k4 = outerSum * c24 - innerSum * c6 + y0 * c4;
    const auto k5 = (y3 - ym2) * c120 + (ym1 - y2) * c24 + (y1 - y0) * c12;

    return ((((k5 * x + k4) * x + k3) * x + k2) * x + k1) * x + k0;
}

/** The left and right sample at one offset from the read position, in the first two lanes. */
ChannelLanes sampleLanes (const float* left, const float* right, int offset) noexcept
{
    return ChannelLanes{left[offset], right[offset], 0.0f, 0.0f};
}

bool isPlayable (const SampleSound& sound) noexcept
{
    return sound.getAudioData().getNumChannels() > 0 && sound.getLength() + SampleSound::extraSamples >= interpolationSpan &&
           sound.getSourceSampleRate() > 0.0;
}
}

SamplerVoice::SamplerVoice() : tailBuffer (2, tailCapacity()) { tailBuffer.clear(); }

bool SamplerVoice::canPlaySound (juce::SynthesiserSound* sound) { return dynamic_cast<SampleSound*> (sound) != nullptr; }

void SamplerVoice::setCurrentPlaybackSampleRate (double newRate)
{
    SynthesiserVoice::setCurrentPlaybackSampleRate (newRate);
    if (newRate > 0.0)
        tailFadeFactor = 1.0f - 1.0f / tailSpanFor (newRate);

    // A new rate means a new stream: a tail of the old one would sound at the start of a later note.
    tailReadIndex = -1;
}

//==============================================================================
void SamplerVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound, int currentPitchWheelPosition)
{
    if (! setUpSound (dynamic_cast<SampleSound*> (sound), midiNoteNumber))
    {
        freeVoice();
        return;
    }

    // Taken here as well, because a free voice plays on no channel and misses the wheel's moves.
    pitchWheel = currentPitchWheelPosition;
    glideTargetNote = midiNoteNumber;
    velocityGain = 1.0f - (1.0f - velocity) * (float) velocitySensitivity / 100.0f;

    released = false;
    soundingAtTransportStop = false;
    samplesSinceStart = 0;
    minimumNoteSamples = juce::roundToInt (minimumNoteSeconds * getSampleRate());
    quickFadeActive = false;
    quickFadeStep = 1.0f / quickFadeLength;
    quickFadeCounter = 0;
    quickFadeGain = 1.0f;

    setUpEnvelope (*playingSound);
    centsRatio = std::pow (2.0, cents * 0.01 / 12.0);
    startEnvelope();

    startNoteNumber = (float) midiNoteNumber;
    endFadeMargin = (float) pitchRatio * tailSpanFor (playbackRate) + endFadeExtraSamples;
    endFadeCounter = 1.0f;
    endFadeActive = false;
    glideStepCount = 0;
    noteActive = true;
    keySounding = true;
    glideRatio = 1.0;
}

bool SamplerVoice::setUpSound (SampleSound* sound, int midiNoteNumber)
{
    if (sound == nullptr || ! isPlayable (*sound) || getSampleRate() <= 0.0)
        return false;

    playingSound = sound;
    noteStarted = true;
    pitchRatio = std::pow (2.0, (midiNoteNumber - sound->getRootNote()) / 12.0) * sound->getSourceSampleRate() / getSampleRate();
    playbackRate = (float) getSampleRate();
    sourceSamplePosition = 0.0;
    return true;
}

void SamplerVoice::setUpEnvelope (const SampleSound& sound)
{
    // The sample's own rate, not the playback rate, turns times into steps: at another host rate the
    // envelope runs faster or slower by the ratio of the two, as the instrument always has.
    envelopeSampleRate = sound.getSourceSampleRate();
    envelopeParameters = sound.getEnvelopeParameters();

    const auto rate = (float) envelopeSampleRate;
    const auto& p = envelopeParameters;
    attackRate = p.attack > 0.0f ? 1.0f / (p.attack * rate) : -1.0f;
    decayRate = p.decay > 0.0f ? (1.0f - p.sustain) / (p.decay * rate) : -1.0f;
    releaseRate = p.release > 0.0f ? p.sustain / (p.release * rate) : -1.0f;
    releaseAfterDecay = false;
    sustainLevel = p.sustain;
}

void SamplerVoice::startEnvelope()
{
    if (attackRate > 0.0f)
    {
        envelopeState = EnvelopeState::attack;
    }
    else if (decayRate > 0.0f)
    {
        envelopeLevel = 1.0f;
        envelopeState = EnvelopeState::decay;
    }
    else
    {
        envelopeState = EnvelopeState::sustain;
    }
}

//==============================================================================
void SamplerVoice::stopNote (float, bool allowTailOff)
{
    // A free voice has nothing to stop. Deferring here would drop the next note: a voice that was just
    // built or reset (as at prepare or after a host reset) has not rendered a block yet.
    if (! isVoiceActive())
        return;

    if (allowTailOff)
    {
        // A release right after the start would end a note the listener has not heard yet. A hard stop
        // (a new note taking the voice over) never waits: the new note must not be lost.
        if (samplesSinceStart < minimumNoteSamples || deferredRelease)
        {
            deferredRelease = true;
            keySounding = false;
            return;
        }

        startRelease();
        released = true;
        keySounding = false;
        return;
    }

    if (noteStarted)
        renderTail();
    freeVoice();
}

void SamplerVoice::startRelease()
{
    const auto& p = envelopeParameters;

    if (envelopeState == EnvelopeState::idle)
        return;

    // A decay that falls faster than the release would is let run to the sustain level first.
    if (envelopeState == EnvelopeState::decay && p.release > 0.0f && (1.0f - p.sustain) / p.decay > 1.0f / p.release)
    {
        releaseAfterDecay = true;
        return;
    }

    if (p.release > 0.0f)
    {
        releaseRate = envelopeLevel / (p.release * (float) envelopeSampleRate);
        envelopeState = EnvelopeState::release;
    }
    else
    {
        envelopeLevel = 0.0f;
        envelopeState = EnvelopeState::idle;
    }
}

void SamplerVoice::renderTail()
{
    // Renders the next 4 ms of the old note into the tail buffer, fading linearly from its last
    // envelope level, so that whatever follows (a new note, or nothing) mixes it in instead of cutting
    // the old note. What an earlier tail has not played yet stays in front and is mixed in too.
    int remaining = 0;
    if (tailReadIndex >= 0)
    {
        remaining = tailLength - tailReadIndex;
        for (int channel = 0; channel < 2; ++channel)
        {
            auto* samples = tailBuffer.getWritePointer (channel);
            std::copy (samples + tailReadIndex, samples + tailLength, samples);
            std::fill (samples + remaining, samples + tailBuffer.getNumSamples(), 0.0f);
        }
    }
    else
    {
        tailBuffer.clear();
    }

    tailReadIndex = -1;
    renderingTail = true;
    tailFadeCounter = 1;

    const float span = tailSpanFor (playbackRate);
    const int newTail = (int) span;
    tailFadeFactor = 1.0f - 1.0f / span;
    renderNextBlock (tailBuffer, 0, newTail);

    renderingTail = false;
    tailLength = juce::jmax (newTail, remaining);
    tailReadIndex = 0;
}

float SamplerVoice::nextTailSample (int channel) noexcept { return tailBuffer.getSample (channel, tailReadIndex); }

void SamplerVoice::playOutTail (float* left, float* right, int startSample, int numSamples) noexcept
{
    // A hard stop with no note after it: the tail still sounds, right where the note was cut.
    for (int i = startSample; i < startSample + numSamples && tailReadIndex >= 0; ++i)
    {
        left[i] += nextTailSample (0);
        if (right != nullptr)
            right[i] += nextTailSample (1);
        if (++tailReadIndex >= tailLength)
            tailReadIndex = -1;
    }
}

void SamplerVoice::countNoteTime() noexcept
{
    if (samplesSinceStart < minimumNoteSamples)
    {
        ++samplesSinceStart;
        return;
    }

    if (deferredRelease)
    {
        deferredRelease = false;
        startRelease();
    }
}

void SamplerVoice::freeVoice()
{
    clearCurrentNote();
    playingSound = nullptr; // the sound's owner keeps a reference, so this never deletes it here
    envelopeLevel = 0.0f;
    envelopeState = EnvelopeState::idle;
    noteActive = false;
    released = false;
    glideRequested = false;
    keySounding = false;
    deferredRelease = false;
}

void SamplerVoice::pitchWheelMoved (int newValue) { pitchWheel = newValue; }

//==============================================================================
inline SamplerVoice::Frame SamplerVoice::interpolatedFrame (const float* left, const float* right) const noexcept
{
    const int index = (int) sourceSamplePosition;
    const auto x = (float) (sourceSamplePosition - index);
    const float* leftData = left + index;
    const float* rightData = right + index;
    const auto values = bSpline (sampleLanes (leftData, rightData, 0), sampleLanes (leftData, rightData, 1),
                                 sampleLanes (leftData, rightData, 2), sampleLanes (leftData, rightData, 3),
                                 sampleLanes (leftData, rightData, 4), sampleLanes (leftData, rightData, 5), ChannelLanes (x));
    return {values.get (0), values.get (1)};
}

int SamplerVoice::steadyRunLength (int samplesLeft) const noexcept
{
    // Nothing but the note itself sounds and nothing can end or start within the run: no tail, no
    // end fade, no glide under way, a minimum length already played with no release waiting, and an
    // envelope that can only climb, fall to its sustain or hold there.
    const bool glideAtRest = ! glideRequested || (glideStepCount != 0 && ! (glideSteps > glideStepCount));
    if (renderingTail || tailReadIndex >= 0 || endFadeActive || quickFadeGain <= 0.0f || ! glideAtRest ||
        samplesSinceStart < minimumNoteSamples || deferredRelease || releaseAfterDecay || envelopeState == EnvelopeState::idle ||
        envelopeState == EnvelopeState::release)
        return 0;

    // The run stops short of where the end fade or the end could start, with a margin for the
    // rounding of the read position and of the single-precision distance the per-sample test uses.
    constexpr double margin = 2.0;
    const double step = bendRatio * pitchRatio * glideRatio * centsRatio;
    const double fadeDistance = endFadeMargin * bendRatio * (float) (glideRatio * centsRatio);
    const double room = (double) playingSound->getLength() - sourceSamplePosition - juce::jmax (fadeDistance, (double) endGuard) - margin;
    if (! (step > 0.0) || room <= step)
        return 0;
    return (int) juce::jmin ((double) samplesLeft, std::floor (room / step) - 1.0);
}

void SamplerVoice::renderSteadyRun (float* left, float* right, int start, int length, const float* leftSamples,
                                    const float* rightSamples) noexcept
{
    // The per-sample path's arithmetic for this state, without its tests.
    const double step = bendRatio * pitchRatio * glideRatio * centsRatio;
    for (int i = start; i < start + length; ++i)
    {
        auto frame = interpolatedFrame (leftSamples, rightSamples);
        const float envelope = nextEnvelopeValue();
        lastEnvelope = envelope;
        frame.left *= envelope * velocityGain;
        frame.right *= envelope * velocityGain;
        left[i] += frame.left;
        if (right != nullptr)
            right[i] += frame.right;
        sourceSamplePosition += step;
    }
}

void SamplerVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (output.getNumChannels() == 0)
        return;

    float* left = output.getWritePointer (0);
    float* right = output.getNumChannels() > 1 ? output.getWritePointer (1) : nullptr;
    left += startSample;
    if (right != nullptr)
        right += startSample;

        // The whole block takes one path, so that its steady runs and its other samples round alike.
#if TESSIVO_AVX2_FMA_VARIANTS
    if (instruction_set::useAvx2Fma())
        return renderAvx2 (left, right, numSamples);
#endif
    render (left, right, numSamples);
}

#if TESSIVO_AVX2_FMA_VARIANTS
void SamplerVoice::renderAvx2 (float* left, float* right, int numSamples) { render (left, right, numSamples); }
#endif

void SamplerVoice::render (float* left, float* right, int numSamples)
{
    if (playingSound == nullptr)
    {
        if (! renderingTail)
            playOutTail (left, right, 0, numSamples);
        return;
    }
    const bool fadingOut = quickFadeActive.load (std::memory_order_relaxed);
    updateBendRatio();

    // A one-channel sample plays the same signal on both sides.
    const auto& data = playingSound->getAudioData();
    const float* leftSamples = data.getReadPointer (0);
    const float* rightSamples = data.getReadPointer (data.getNumChannels() > 1 ? 1 : 0);

    for (int i = 0; i < numSamples; ++i)
    {
        if (! fadingOut)
            if (const int steady = steadyRunLength (numSamples - i); steady > 0)
            {
                renderSteadyRun (left, right, i, steady, leftSamples, rightSamples);
                i += steady - 1;
                continue;
            }

        if (! renderingTail)
            countNoteTime();

        auto frame = interpolatedFrame (leftSamples, rightSamples);
        const float envelope = nextEnvelopeValue();

        if (renderingTail)
        {
            const float gain = (1.0f - (float) tailFadeCounter * (1.0f - tailFadeFactor)) * velocityGain * lastEnvelope;
            frame.left *= gain;
            frame.right *= gain;
            ++tailFadeCounter;
        }
        else
        {
            lastEnvelope = envelope;
            frame.left *= envelope * velocityGain;
            frame.right *= envelope * velocityGain;
        }

        if (tailReadIndex >= 0)
        {
            frame.left += nextTailSample (0);
            frame.right += nextTailSample (1);
            if (++tailReadIndex >= tailLength)
                tailReadIndex = -1;
        }

        if (endFadeActive ||
            endFadeMargin * bendRatio * (float) (glideRatio * centsRatio) > (float) (playingSound->getLength() - sourceSamplePosition))
        {
            endFadeActive = true;
            const float gain = juce::jmax (0.0f, 1.0f - (1.0f - tailFadeFactor) * endFadeCounter);
            frame.left *= gain;
            frame.right *= gain;
            endFadeCounter += 1.0f;
        }

        if (fadingOut)
        {
            quickFadeGain = juce::jmax (0.0f, 1.0f - (float) quickFadeCounter * quickFadeStep);
            frame.left *= quickFadeGain;
            frame.right *= quickFadeGain;
            ++quickFadeCounter;
        }

        left[i] += frame.left;
        if (right != nullptr)
            right[i] += frame.right;

        if (releaseEnded())
        {
            // Nothing more can sound: the voice lets go of its sound now, so a replaced sound is
            // freed and the voice counts as free, even while silent blocks are skipped.
            noteStarted = false;
            freeVoice();
            return;
        }

        advanceGlide();
        sourceSamplePosition += bendRatio * pitchRatio * glideRatio * centsRatio;

        if (quickFadeGain <= 0.0f || reachedEnd())
        {
            // Ends the note here, also while a stop is still deferred, so that nothing reads past the
            // data. While the tail is rendered the caller frees the voice.
            noteStarted = false;
            if (! renderingTail)
                freeVoice();
            return;
        }
    }
}

bool SamplerVoice::releaseEnded() const noexcept
{
    return released && envelopeState == EnvelopeState::idle && ! renderingTail && tailReadIndex < 0;
}

bool SamplerVoice::reachedEnd() const { return sourceSamplePosition > playingSound->getLength() - endGuard; }

float SamplerVoice::nextEnvelopeValue()
{
    switch (envelopeState)
    {
        case EnvelopeState::idle: return 0.0f;

        case EnvelopeState::attack:
            envelopeLevel += attackRate;
            if (envelopeLevel >= 1.0f)
            {
                envelopeLevel = 1.0f;
                envelopeState = decayRate > 0.0f ? EnvelopeState::decay : EnvelopeState::sustain;
            }
            break;

        case EnvelopeState::decay:
            envelopeLevel -= decayRate;
            if (envelopeLevel <= sustainLevel)
            {
                envelopeLevel = sustainLevel;
                envelopeState = EnvelopeState::sustain;
            }
            break;

        case EnvelopeState::sustain:
            if (releaseAfterDecay)
            {
                releaseAfterDecay = false;
                startRelease();
            }
            else
            {
                envelopeLevel = sustainLevel;
            }
            break;

        case EnvelopeState::release:
            envelopeLevel -= releaseRate;
            if (envelopeLevel <= 0.0f)
            {
                envelopeLevel = 0.0f;
                envelopeState = EnvelopeState::idle;
            }
            break;
    }

    return envelopeLevel;
}

void SamplerVoice::updateBendRatio()
{
    const float range = (float) bendRange / 12.0f;
    if (pitchWheel > neutralPitchWheel)
        bendRatio = (float) (pitchWheel - neutralPitchWheel) / neutralPitchWheel * (std::pow (2.0f, range) - 1.0f) + 1.0f;
    else if (pitchWheel < neutralPitchWheel)
        bendRatio = (float) (neutralPitchWheel - pitchWheel) / neutralPitchWheel * (std::pow (2.0f, -range) - 1.0f) + 1.0f;
    else
        bendRatio = 1.0f;
}

void SamplerVoice::advanceGlide()
{
    if (! glideRequested)
        return;

    if (glideStepCount == 0)
    {
        // The ramp is linear in pitch factor and measured from the note that started the voice.
        const double semitones = (double) glideTargetNote - (double) startNoteNumber;
        glideTargetRatio = std::pow (2.0, semitones / 12.0);
        glideSteps = glideTime / 1000.0 * getSampleRate();

        if (glideSteps < 1.0)
        {
            glideRatio = glideTargetRatio;
            glideStepCount = 1;
            return;
        }

        glideStep = (glideTargetRatio - glideRatio) / glideSteps;
    }

    if (glideSteps > glideStepCount)
    {
        glideRatio += glideStep;
        ++glideStepCount;
    }
}
