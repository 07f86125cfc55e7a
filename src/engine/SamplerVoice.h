#pragma once

#include "effects/InstructionSet.h"
#include "engine/SampleSound.h"
#include "engine/Synthesiser.h"

/** Plays one note of a SampleSound: 6-point B-spline resampling, its own ADSR, legato glide, pitch wheel
    and short linear fades at every hard boundary (takeover, sample end, instrument change).

    Everything runs on the audio thread under the synthesiser lock, except that the message thread polls
    noteActive and sets quickFadeActive. Rendering never allocates: the takeover tail is rendered into
    a buffer sized up front for the highest supported playback rate. */
class SamplerVoice : public SynthesiserVoice
{
public:
    enum class EnvelopeState { idle, attack, decay, sustain, release };

    /** Above this playback rate the takeover tail and end fade are cut to this rate's length. */
    static constexpr double maxSupportedRate = 384000.0;
    static constexpr int tailDivisor = 250; // tail length: playback rate / 250 samples = 4 ms

    /** A stop that comes sooner after the note started waits until the note has sounded this long,
        the same time at every rate and block size. */
    static constexpr double minimumNoteSeconds = 0.005;

    SamplerVoice();

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newValue) override;
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;
    void setCurrentPlaybackSampleRate (double newRate) override;

    EnvelopeState getEnvelopeState() const noexcept { return envelopeState; }

    /** True when rendering would add nothing: no note, or one whose envelope has run out, and no tail
        left to play. */
    bool isSilent() const noexcept
    {
        return (! isVoiceActive() || envelopeState == EnvelopeState::idle) && tailReadIndex < 0 && ! renderingTail;
    }
    float getEnvelopeLevel() const noexcept { return envelopeLevel; }

    juce::ADSR::Parameters envelopeParameters{0.1f, 0.1f, 1.0f, 0.1f};
    bool released = false;
    bool soundingAtTransportStop = false; // hard-stopped when the transport stop's short release ends
    double glideTime = 30.0;
    int cents = 0;
    int velocitySensitivity = 0;

protected:
    /** How many of the next samples (at most samplesLeft) need none of the per-sample tests: 0 when
        the voice is not in such a steady state. Those samples are rendered without the tests, with
        the same arithmetic. */
    virtual int steadyRunLength (int samplesLeft) const noexcept;

private:
    struct Frame
    {
        float left, right;
    };

    bool setUpSound (SampleSound* sound, int midiNoteNumber);
    void setUpEnvelope (const SampleSound& sound);
    void startEnvelope();
    void startRelease();
    float nextEnvelopeValue();
    void updateBendRatio();
    /** The sound at the read position; left and right are the sound's channels (the same for a
        one-channel sound), fetched once per block. */
    Frame interpolatedFrame (const float* left, const float* right) const noexcept;

    /** The block from the first sample to render on (left and right already offset to it). */
    void render (float* left, float* right, int numSamples);
#if TESSIVO_AVX2_FMA_VARIANTS
    TESSIVO_AVX2_FMA_VARIANT void renderAvx2 (float* left, float* right, int numSamples);
#endif
    void renderSteadyRun (float* left, float* right, int start, int length, const float* leftSamples, const float* rightSamples) noexcept;
    void advanceGlide();
    void renderTail();
    void playOutTail (float* left, float* right, int startSample, int numSamples) noexcept;
    float nextTailSample (int channel) noexcept;
    void countNoteTime() noexcept;
    void freeVoice();
    bool reachedEnd() const;
    bool releaseEnded() const noexcept;

    SampleSound::Ptr playingSound; // the sound this note reads, even if the framework's pointer moved on

    EnvelopeState envelopeState = EnvelopeState::idle;
    double envelopeSampleRate = 44100.0;
    float envelopeLevel = 0.0f;
    float attackRate = -1.0f, decayRate = -1.0f, releaseRate = -1.0f;
    bool releaseAfterDecay = false;
    float sustainLevel = 1.0f;

    float quickFadeLength = 1000.0f;
    int quickFadeCounter = 0;
    float quickFadeGain = 1.0f;
    float quickFadeStep = 1.0f / 1000.0f;

    double glideRatio = 1.0;
    double glideTargetRatio = 1.0, glideStep = 1.0, glideSteps = 1.0;
    double centsRatio = 1.0;

    int samplesSinceStart = 0;
    int minimumNoteSamples = 0;
    bool deferredRelease = false;
    bool noteStarted = false;
    float playbackRate = 44100.0f;
    double pitchRatio = 0.0;
    double sourceSamplePosition = 0.0;
    float velocityGain = 0.0f; // the note's level from its velocity, the same on both channels
    float bendRatio = 1.0f;
    int bendRange = 2;
    int pitchWheel = 8192;
    float startNoteNumber = 0.0f;

    juce::AudioBuffer<float> tailBuffer;
    int tailLength = 0; // samples of tailBuffer in use; its allocation never changes
    int tailReadIndex = -1;
    bool renderingTail = false;
    float tailFadeFactor = 1.0f - (float) tailDivisor / 44100.0f;
    int tailFadeCounter = 1;
    float lastEnvelope = 0.0f;

    bool endFadeActive = false;
    float endFadeCounter = 1.0f;
    float endFadeMargin = 0.0f;
};
