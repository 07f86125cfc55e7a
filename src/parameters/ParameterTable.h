#pragma once

#include "parameters/ValueFormat.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

/** The identifiers of the parameters. They are written here and in the table (ParameterTable.cpp) and
    nowhere else: everything that needs a parameter names it through these. */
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

/** What an EQ band parameter sets. */
enum class EQValue { frequency, gain, q, mode };

/** "Band N Freq" ... "Band N Mode" of EQ band 1-4; the post EQ's carry the suffix "2". */
enum class EQSet { pre, post };
juce::String eqBandValue (EQSet set, int band, EQValue value);
} // namespace ParameterIDs

/** One parameter, defined once: what the host sees (identifier, name, kind, range, default), the text it
    shows and reads, and the sets it belongs to. */
struct ParameterDefinition
{
    enum class Kind {
        floating,    // a continuous range with no step
        skewedFloat, // a continuous range in steps of 0.01 whose middle sits at `centre`
        integer,     // a whole number the host shows as such
        stepped,     // a whole number kept as a float with a step of 1, shown in the general number format
        toggle       // on or off
    };

    /** The sets a parameter can belong to (bit flags). */
    enum Set : unsigned {
        resetByDefault = 1u << 0, // "set to default" puts it back
        storedInPreset = 1u << 1, // a preset carries it
        viewOnly = 1u << 2,       // what the window shows; nothing in the engine follows it
        readEveryBlock = 1u << 3, // the audio callback reads it each block; the settings update does not
        choosesSound = 1u << 4    // names the sound in place; the instrument route follows it
    };

    juce::String id, name;
    Kind kind;
    float minimum, maximum, defaultValue;
    float centre;                      // skewedFloat only
    std::optional<ValueFormat> format; // none: the plain number
    unsigned sets;

    bool isIn (Set set) const noexcept { return (sets & set) != 0; }

    /** Whether the settings update applies it (every other parameter is followed some other way). */
    bool reachesSettingsUpdate() const noexcept { return ! isIn (viewOnly) && ! isIn (readEveryBlock) && ! isIn (choosesSound); }
};

/** The parameter table: every parameter in the order hosts list them. */
namespace ParameterTable
{
const std::vector<ParameterDefinition>& all();

/** The definition with this identifier, or nullptr. */
const ParameterDefinition* find (const juce::String& id);

/** The text format of the parameter with this identifier: its own, or the plain whole number. */
ValueFormat formatOf (const juce::String& id);

/** The parameters for a parameter tree, built from the table; hosts see them in the table's order. */
juce::AudioProcessorValueTreeState::ParameterLayout createLayout();
} // namespace ParameterTable
