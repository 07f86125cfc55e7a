#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** The parameters, found once by identifier and handed out by section, so that each panel of the window
    receives the parameters it shows and nothing else. Identifiers are written only in ParameterIDs. */
namespace ParameterIDs
{
inline constexpr const char* currentInstrument = "Current Instrument";
inline constexpr const char* idNumber = "ID Num";
inline constexpr const char* currentGroup = "Current Group";
inline constexpr const char* sampleNote = "Sample Note";
inline constexpr const char* transpose = "Transpose";
inline constexpr const char* cents = "Cents";
inline constexpr const char* attack = "Attack";
inline constexpr const char* decay = "Decay";
inline constexpr const char* sustain = "Sustain";
inline constexpr const char* release = "Release";
inline constexpr const char* glide = "Legato";
inline constexpr const char* widener = "Widener";
inline constexpr const char* saturation = "Saturation";
inline constexpr const char* mud = "MudEQ";
inline constexpr const char* bands = "Bands";
inline constexpr const char* lowCrossover = "Low Crossover";
inline constexpr const char* highCrossover = "High Crossover";
inline constexpr const char* eqView = "EQ View";
inline constexpr const char* effectsOn = "Effects On";
inline constexpr const char* velocity = "Velocity";
inline constexpr const char* outputGain = "Gain";

/** "Multiplier", "Slope", "Amount" and "Mode Band N" of distortion band 1-3. */
juce::String distortionDrive (int band);
juce::String distortionSlope (int band);
juce::String distortionMix (int band);
juce::String distortionMode (int band);

/** "Band N Freq" ... "Band N Mode" of EQ band 1-4; the post EQ's carry the suffix "2". */
enum class EQSet { pre, post };
juce::String eqBandValue (EQSet set, int band, const char* kind);
} // namespace ParameterIDs

struct SoundParameters
{
    juce::RangedAudioParameter &transpose, &cents, &sampleNote, &currentGroup, &currentInstrument, &idNumber;
};

struct EnvelopeParameters
{
    juce::RangedAudioParameter &attack, &decay, &sustain, &release;
};

struct KnobParameters
{
    juce::RangedAudioParameter &glide, &widener, &saturation, &mud;
};

struct DistortionBandParameters
{
    juce::RangedAudioParameter &drive, &slope, &mix, &mode;
};

struct DistortionParameters
{
    std::array<DistortionBandParameters, 3> bands;
    juce::RangedAudioParameter &bandCount, &lowCrossover, &highCrossover;
};

struct EQBandParameters
{
    juce::RangedAudioParameter &frequency, &gain, &q, &mode;
};

struct EQParameters
{
    std::array<EQBandParameters, 4> bands;
};

struct OutputParameters
{
    juce::RangedAudioParameter &velocity, &gain, &effectsOn;
};

/** Every parameter by section. The references live as long as the processor that owns the parameters. */
struct ParameterReferences
{
    explicit ParameterReferences (juce::AudioProcessorValueTreeState&);

    SoundParameters sound;
    EnvelopeParameters envelope;
    KnobParameters knobs;
    DistortionParameters distortion;
    EQParameters preEQ, postEQ;
    juce::RangedAudioParameter& eqView;
    OutputParameters output;
};
