/*
 * Builds the plug-in's one table of parameter definitions and turns it into JUCE parameters.
 * buildTable pushes one ParameterDefinition per parameter, in the order hosts list them, with
 * helpers adding the per-band distortion and EQ rows. all() builds that table once and every other
 * function reads it. createLayout walks the table and gets a JUCE parameter of each row's kind
 * from createParameter, which wires the row's ValueFormat into the text conversions. find and
 * formatOf search the same table by identifier.
 */
#include "parameters/ParameterTable.h"

#include <cmath>

namespace ParameterIDs
{
namespace
{
// Indexed by band - 1, so band 1 has no suffix and bands 2 and 3 end in "2" and "3"; callers must
// pass a band from 1 to 3.
const char* const bandSuffixes[] = {"", "2", "3"};
}

// Band 1 gives "Multiplier" and band 2 gives "Multiplier2"; the slope and mix identifiers follow
// the same pattern.
juce::String distortionDrive (int band) { return juce::String ("Multiplier") + bandSuffixes[band - 1]; }
juce::String distortionSlope (int band) { return juce::String ("Slope") + bandSuffixes[band - 1]; }
juce::String distortionMix (int band) { return juce::String ("Amount") + bandSuffixes[band - 1]; }
// Unlike the three above, the mode identifier carries the band number itself, so band 1 is "Mode
// Band 1".
juce::String distortionMode (int band) { return "Mode Band " + juce::String (band); }

juce::String eqBandValue (EQSet set, int band, EQValue value)
{
    const char* names[] = {"Freq", "Gain", "Q", "Mode"};
    // The cast indexes `names` by the EQValue order, so the enum and this array must stay in step;
    // post set, band 3, gain gives "Band 3 Gain2".
    return "Band " + juce::String (band) + " " + names[(int) value] + (set == EQSet::pre ? "" : "2");
}
} // namespace ParameterIDs

namespace
{
namespace ID = ParameterIDs;
using Definition = ParameterDefinition;
using Kind = Definition::Kind;
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

// The version hint given to every juce::ParameterID through idFor.
constexpr int parameterVersion = 1;
// The flags of most rows: "set to default" puts them back and a preset carries them.
constexpr unsigned shapesSound = Definition::resetByDefault | Definition::storedInPreset;

Definition row (const juce::String& id, const juce::String& name, Kind kind, float minimum, float maximum, float defaultValue,
                std::optional<ValueFormat> format, unsigned sets)
{
    // The centre is left at 0 because only skewed rows read it.
    return {id, name, kind, minimum, maximum, defaultValue, 0.0f, format, sets};
}

Definition skewedRow (const juce::String& id, float minimum, float maximum, float centre, float defaultValue, ValueFormat format)
{
    // The identifier doubles as the host-visible name, and skewed rows always shape the sound.
    return {id, id, Kind::skewedFloat, minimum, maximum, defaultValue, centre, format, shapesSound};
}

// Pushes all three drives, then all slopes, mixes and modes, so the twelve rows are grouped by
// what they set rather than by band; this push order is the order hosts see.
void addDistortion (std::vector<Definition>& rows)
{
    const auto percent = ValueFormat::percent (1.0, 0);
    for (int band = 1; band <= 3; ++band)
        rows.push_back (row (ID::distortionDrive (band), "Drive " + juce::String (band), Kind::floating, 0, 100, 10, percent, shapesSound));
    for (int band = 1; band <= 3; ++band)
        rows.push_back (row (ID::distortionSlope (band), "Distortion " + juce::String (band), Kind::floating, -0.995f, 0.995f, 0,
                             ValueFormat::percent (100.0, 1, true), shapesSound));
    for (int band = 1; band <= 3; ++band)
        rows.push_back (row (ID::distortionMix (band), "Mix " + juce::String (band), Kind::floating, 0, 100, 100, percent, shapesSound));
    for (int band = 1; band <= 3; ++band)
        rows.push_back (row (ID::distortionMode (band), ID::distortionMode (band), Kind::stepped, 1, 4, 1, std::nullopt, shapesSound));
}

// Adds twelve rows for one set: four frequencies, four gains, then four Qs. The names end in "
// Pre" or " Post", while the identifiers mark the post set with "2".
void addEQValues (std::vector<Definition>& rows, ID::EQSet set)
{
    const char* nameSuffix = set == ID::EQSet::pre ? " Pre" : " Post";
    // Reads defaults[band - 1], so each defaults array needs four entries.
    auto add = [&] (ID::EQValue value, const char* kind, float minimum, float maximum, const float* defaults, const ValueFormat& format)
    {
        for (int band = 1; band <= 4; ++band)
            rows.push_back (row (ID::eqBandValue (set, band, value), "Band " + juce::String (band) + " " + kind + nameSuffix,
                                 Kind::floating, minimum, maximum, defaults[band - 1], format, shapesSound));
    };
    const float frequencies[] = {47, 267, 1446, 8000}, gains[] = {0, 0, 0, 0}, qs[] = {1, 1, 1, 1};
    add (ID::EQValue::frequency, "Freq", 20, 20000, frequencies, ValueFormat::frequency());
    add (ID::EQValue::gain, "Gain", -9, 9, gains, ValueFormat::decibels (1));
    add (ID::EQValue::q, "Q", 0.1f, 5, qs, ValueFormat::plain (2));
}

// Modes are pushed apart from the values so that, in buildTable, they come after the EQ view row
// in host order.
void addEQModes (std::vector<Definition>& rows, ID::EQSet set)
{
    for (int band = 1; band <= 4; ++band)
    {
        const auto id = ID::eqBandValue (set, band, ID::EQValue::mode);
        rows.push_back (row (id, id, Kind::stepped, 1, 6, 1, std::nullopt, shapesSound));
    }
}

// The push order here is the order hosts list the parameters and the order a preset writes its
// values.
std::vector<Definition> buildTable()
{
    using D = Definition;
    const auto milliseconds = ValueFormat::time (1000.0);
    const auto percent = ValueFormat::percent (1.0, 0);

    std::vector<Definition> rows;
    // Marked only as choosing the sound, so "set to default" leaves it alone and a preset does not
    // store it; the preset's source names the instrument instead.
    rows.push_back (row (ID::currentInstrument, ID::currentInstrument, Kind::stepped, 0, 5000, 0, std::nullopt, D::choosesSound));
    rows.push_back (row (ID::attack, "Attack", Kind::floating, 0, 0.5f, 0, milliseconds, shapesSound));
    // Decay runs from 0.05 to 6 seconds and shows in milliseconds; 1.5 s sits at the middle of the
    // travel, and the default is the maximum.
    rows.push_back (skewedRow (ID::decay, 0.05f, 6, 1.5f, 6, milliseconds));
    rows.push_back (row (ID::sustain, "Sustain", Kind::floating, 0, 1, 1, ValueFormat::percent (100.0, 0), shapesSound));
    rows.push_back (skewedRow (ID::release, 0.01f, 2, 0.75f, 2, milliseconds));
    // Glide is already in milliseconds, so its time format uses a scale of 1.
    rows.push_back (row (ID::glide, "Glide", Kind::integer, 0, 450, 0, ValueFormat::time (1.0), shapesSound));
    addDistortion (rows);
    rows.push_back (row (ID::bands, "Bands", Kind::integer, 1, 3, 1, std::nullopt, shapesSound));
    rows.push_back (row (ID::lowCrossover, "Low Crossover", Kind::integer, 60, 10000, 100, ValueFormat::frequency(), shapesSound));
    rows.push_back (row (ID::highCrossover, "High Crossover", Kind::integer, 66, 10000, 1000, ValueFormat::frequency(), shapesSound));
    addEQValues (rows, ID::EQSet::pre);
    addEQValues (rows, ID::EQSet::post);
    // View-only rows are neither reset, nor stored, nor passed to the settings update.
    rows.push_back (row (ID::eqView, ID::eqView, Kind::stepped, 1, 2, 2, std::nullopt, D::viewOnly));
    addEQModes (rows, ID::EQSet::pre);
    addEQModes (rows, ID::EQSet::post);
    rows.push_back (row (ID::widener, "Widener", Kind::floating, 0, 100, 0, percent, shapesSound));
    rows.push_back (row (ID::saturation, "Saturation", Kind::floating, 0, 100, 0, percent, shapesSound));
    rows.push_back (row (ID::mud, "Nelk", Kind::floating, 0, 100, 0, percent, shapesSound));
    // The dropped sample's root note: part of a sound, but "set to default" keeps the sample in tune.
    rows.push_back (row (ID::sampleNote, ID::sampleNote, Kind::stepped, 0, 11, 3, std::nullopt, D::storedInPreset | D::choosesSound));
    rows.push_back (row (ID::transpose, "Transpose", Kind::integer, -36, 36, 0, ValueFormat::semitones(), shapesSound));
    rows.push_back (row (ID::cents, "Cents", Kind::integer, -100, 100, 0, ValueFormat::cents(), shapesSound));
    rows.push_back (row (ID::currentGroup, ID::currentGroup, Kind::stepped, 0, 3, 0, std::nullopt, D::viewOnly));
    rows.push_back (row (ID::idNumber, ID::idNumber, Kind::stepped, 0, 2000, 7, std::nullopt, D::choosesSound));
    // readEveryBlock keeps this out of the settings update even though it shapes the sound.
    rows.push_back (row (ID::effectsOn, ID::effectsOn, Kind::toggle, 0, 1, 1, std::nullopt, shapesSound | D::readEveryBlock));
    // How the player plays and how loud the instance is: kept by "set to default" and by presets.
    rows.push_back (row (ID::velocity, "Velocity", Kind::integer, 0, 100, 50, percent, 0));
    // Only readEveryBlock: the gain survives "set to default" and presets, and the audio callback
    // reads it directly.
    rows.push_back (row (ID::outputGain, "Gain", Kind::floating, -60, 12, -3, ValueFormat::decibels (2), D::readEveryBlock));
    return rows;
}

juce::ParameterID idFor (const juce::String& identifier) { return {identifier, parameterVersion}; }

/** The skew that puts `centre` at the middle of the travel, computed in single precision. */
float skewForCentre (float start, float end, float centre) { return std::log (0.5f) / std::log ((centre - start) / (end - start)); }

/** The parameter a text function belongs to, known once the parameter is built: text that does not read
    as a value leaves the parameter where it is. */
using Owner = std::shared_ptr<const juce::RangedAudioParameter*>;

// The slot is empty until createParameter fills it; before then a failed parse falls back to the
// row's default, and after it to the current value in the parameter's own units.
float currentValue (const Owner& owner, float fallback)
{
    const auto* parameter = *owner;
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : fallback;
}

/** The parameter's text with its unit, shown by hosts and the window alike. */
juce::AudioParameterFloatAttributes floatText (const Definition& definition, const Owner& owner)
{
    // Every floating and skewed row in the table carries a format, which this dereference relies
    // on.
    const auto format = *definition.format;
    const float def = definition.defaultValue;
    // Text that does not parse returns the current value, so typing "abc" into Attack leaves it
    // where it was.
    return juce::AudioParameterFloatAttributes()
        .withLabel ("")
        .withStringFromValueFunction ([format] (float value, int) { return format.toText (value); })
        .withValueFromStringFunction ([format, def, owner] (const juce::String& text)
                                      { return format.fromText (text).value_or (currentValue (owner, def)); });
}

/** The same for a whole number: a typed value outside the range is held to it (rounding a huge one to
    an int would wrap). */
juce::AudioParameterIntAttributes intText (const Definition& definition, const Owner& owner)
{
    if (! definition.format.has_value()) // a count such as "Bands" keeps its plain number
        return juce::AudioParameterIntAttributes().withLabel ("");
    const auto format = *definition.format;
    // The fallback default is cut to a whole number, and the range limits are kept for clamping
    // the parsed value.
    const float def = (float) (int) definition.defaultValue, minimum = definition.minimum, maximum = definition.maximum;
    // Velocity given "250 %" parses to 250 and is held to 100 by jlimit before rounding.
    return juce::AudioParameterIntAttributes()
        .withLabel ("")
        .withStringFromValueFunction ([format] (int value, int) { return format.toText ((float) value); })
        .withValueFromStringFunction (
            [format, def, minimum, maximum, owner] (const juce::String& text)
            { return juce::roundToInt (juce::jlimit (minimum, maximum, format.fromText (text).value_or (currentValue (owner, def)))); });
}

// Each kind maps to one JUCE parameter type; a kind with no case returns an empty pointer.
std::unique_ptr<juce::RangedAudioParameter> buildParameter (const Definition& d, const Owner& owner)
{
    switch (d.kind)
    {
        case Kind::floating:
            return std::make_unique<juce::AudioParameterFloat> (idFor (d.id), d.name, juce::NormalisableRange<float> (d.minimum, d.maximum),
                                                                d.defaultValue, floatText (d, owner));
        case Kind::skewedFloat:
        {
            // The skew puts `centre` halfway along the travel. For decay, (1.5 - 0.05) / (6 -
            // 0.05) ≈ 0.2437 and log(0.5) / log(0.2437) ≈ 0.491; for release it comes to about
            // 0.70.
            const juce::NormalisableRange<float> range (d.minimum, d.maximum, 0.01f, skewForCentre (d.minimum, d.maximum, d.centre));
            return std::make_unique<juce::AudioParameterFloat> (idFor (d.id), d.name, range, d.defaultValue, floatText (d, owner));
        }
        case Kind::integer:
            return std::make_unique<juce::AudioParameterInt> (idFor (d.id), d.name, (int) d.minimum, (int) d.maximum, (int) d.defaultValue,
                                                              intText (d, owner));
        case Kind::stepped:
        {
            // The text is the value in the general number format ("3", not "3.0").
            auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes().withLabel (d.id).withStringFromValueFunction (
                [] (float value, int) { return juce::String (value); });
            // The range has an interval of 1, so values snap to whole numbers. No text-to-value
            // function is given, and the label is the identifier.
            return std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
                idFor (d.id), d.name, juce::NormalisableRange<float> (d.minimum, d.maximum, 1.0f), d.defaultValue, attributes);
        }
        // The default is on when it is at least 0.5; Effects On has 1, so it starts on.
        case Kind::toggle: return std::make_unique<juce::AudioParameterBool> (idFor (d.id), d.name, d.defaultValue >= 0.5f);
    }
    return {};
}
// The order matters: the empty slot is shared into the text lambdas, the parameter is built, and
// only then is the slot pointed at it. Shared ownership keeps the slot alive for as long as any
// copy of a lambda holds it.
std::unique_ptr<juce::RangedAudioParameter> createParameter (const Definition& d)
{
    auto owner = std::make_shared<const juce::RangedAudioParameter*>();
    auto parameter = buildParameter (d, owner);
    *owner = parameter.get();
    return parameter;
}
} // namespace

namespace ParameterTable
{
const std::vector<ParameterDefinition>& all()
{
    // The function-local static is built on the first call, and the language makes that
    // initialisation thread-safe; the returned reference stays valid for the rest of the program.
    static const auto table = buildTable();
    return table;
}

// A linear search that returns the first row with a matching identifier, as a pointer into the
// static table.
const ParameterDefinition* find (const juce::String& id)
{
    for (const auto& definition : all())
        if (definition.id == id)
            return &definition;
    return nullptr;
}

ValueFormat formatOf (const juce::String& id)
{
    const auto* definition = find (id);
    // An unknown identifier, or a row without a format, falls back to a plain whole number.
    return definition != nullptr && definition->format.has_value() ? *definition->format : ValueFormat::plain (0);
}

// Each call builds a fresh set of parameter objects from the shared table.
juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    Layout layout;
    for (const auto& definition : all())
        layout.add (createParameter (definition));
    return layout;
}
} // namespace ParameterTable
