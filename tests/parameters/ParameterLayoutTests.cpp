/*
 * These tests fix the parameter list exactly as a host sees it: the order, the ID, the display
 * name, the JUCE class, the range and the default of each of the 65 parameters. They also cover
 * the skew of the two envelope times and the text of stepped parameters. expectedParameters builds
 * the list in host order from 21 fixed rows, 24 rows for the two EQs, the EQ View row, 8 band
 * modes and 11 closing rows. The main test walks that list side by side with the processor's
 * parameters, so any insertion or reordering shows up at the first row that moved.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// floating and rangedFloat are both AudioParameterFloat; only floating is also held to no step and
// no skew, while stepped means an AudioProcessorValueTreeState::Parameter with a step of 1.
enum class Kind { floating, rangedFloat, integer, stepped, boolean };

struct ParameterRow
{
    const char* id;
    const char* name;
    Kind kind;
    // The minimum, maximum and default are plain values in the parameter's own units, not
    // normalised positions.
    float minimum, maximum, defaultValue;
};

// The host-visible order, identifiers, display names, kinds, ranges and defaults.
std::vector<ParameterRow> expectedParameters()
{
    std::vector<ParameterRow> rows{
        {"Current Instrument", "Current Instrument", Kind::stepped, 0, 5000, 0},
        {"Attack", "Attack", Kind::floating, 0, 0.5f, 0},
        {"Decay", "Decay", Kind::rangedFloat, 0.05f, 6, 6},
        {"Sustain", "Sustain", Kind::floating, 0, 1, 1},
        {"Release", "Release", Kind::rangedFloat, 0.01f, 2, 2},
        {"Legato", "Glide", Kind::integer, 0, 450, 0},
        {"Multiplier", "Drive 1", Kind::floating, 0, 100, 10},
        {"Multiplier2", "Drive 2", Kind::floating, 0, 100, 10},
        {"Multiplier3", "Drive 3", Kind::floating, 0, 100, 10},
        {"Slope", "Distortion 1", Kind::floating, -0.995f, 0.995f, 0},
        {"Slope2", "Distortion 2", Kind::floating, -0.995f, 0.995f, 0},
        {"Slope3", "Distortion 3", Kind::floating, -0.995f, 0.995f, 0},
        {"Amount", "Mix 1", Kind::floating, 0, 100, 100},
        {"Amount2", "Mix 2", Kind::floating, 0, 100, 100},
        {"Amount3", "Mix 3", Kind::floating, 0, 100, 100},
        {"Mode Band 1", "Mode Band 1", Kind::stepped, 1, 4, 1},
        {"Mode Band 2", "Mode Band 2", Kind::stepped, 1, 4, 1},
        {"Mode Band 3", "Mode Band 3", Kind::stepped, 1, 4, 1},
        {"Bands", "Bands", Kind::integer, 1, 3, 1},
        {"Low Crossover", "Low Crossover", Kind::integer, 60, 10000, 100},
        {"High Crossover", "High Crossover", Kind::integer, 66, 10000, 1000},
    };

    // These are static because each row keeps a pointer from c_str() into them; local strings
    // would be gone once the function returned, leaving the rows with dangling IDs and names.
    static const std::vector<std::string> eqIds[2] = {
        {"Band 1 Freq", "Band 2 Freq", "Band 3 Freq", "Band 4 Freq", "Band 1 Gain", "Band 2 Gain", "Band 3 Gain", "Band 4 Gain", "Band 1 Q",
         "Band 2 Q", "Band 3 Q", "Band 4 Q"},
        {"Band 1 Freq2", "Band 2 Freq2", "Band 3 Freq2", "Band 4 Freq2", "Band 1 Gain2", "Band 2 Gain2", "Band 3 Gain2", "Band 4 Gain2",
         "Band 1 Q2", "Band 2 Q2", "Band 3 Q2", "Band 4 Q2"}};
    static const std::vector<std::string> eqNames[2] = {
        {"Band 1 Freq Pre", "Band 2 Freq Pre", "Band 3 Freq Pre", "Band 4 Freq Pre", "Band 1 Gain Pre", "Band 2 Gain Pre",
         "Band 3 Gain Pre", "Band 4 Gain Pre", "Band 1 Q Pre", "Band 2 Q Pre", "Band 3 Q Pre", "Band 4 Q Pre"},
        {"Band 1 Freq Post", "Band 2 Freq Post", "Band 3 Freq Post", "Band 4 Freq Post", "Band 1 Gain Post", "Band 2 Gain Post",
         "Band 3 Gain Post", "Band 4 Gain Post", "Band 1 Q Post", "Band 2 Q Post", "Band 3 Q Post", "Band 4 Q Post"}};
    const float frequencyDefaults[] = {47, 267, 1446, 8000};
    // eq 0 is the pre EQ and eq 1 the post EQ. Their IDs differ by the "2" suffix and their names
    // by "Pre" or "Post".
    for (int eq = 0; eq < 2; ++eq)
        for (size_t i = 0; i < 12; ++i)
        {
            // i / 4 selects the frequency, gain or Q group and i % 4 the band. For example i = 2
            // gives a frequency of 20 to 20000 with default 1446, and i = 6 a gain of -9 to 9 with
            // default 0.
            const size_t kind = i / 4;
            const float minimum[] = {20, -9, 0.1f}, maximum[] = {20000, 9, 5}, defaults[] = {frequencyDefaults[i % 4], 0, 1};
            rows.push_back ({eqIds[eq][i].c_str(), eqNames[eq][i].c_str(), Kind::floating, minimum[kind], maximum[kind], defaults[kind]});
        }

    rows.push_back ({"EQ View", "EQ View", Kind::stepped, 1, 2, 2});
    // The band modes use their ID as their name, with the range 1 to 6 and default 1.
    for (auto* id :
         {"Band 1 Mode", "Band 2 Mode", "Band 3 Mode", "Band 4 Mode", "Band 1 Mode2", "Band 2 Mode2", "Band 3 Mode2", "Band 4 Mode2"})
        rows.push_back ({id, id, Kind::stepped, 1, 6, 1});

    const ParameterRow tail[] = {
        {"Widener", "Widener", Kind::floating, 0, 100, 0},
        {"Saturation", "Saturation", Kind::floating, 0, 100, 0},
        {"MudEQ", "Nelk", Kind::floating, 0, 100, 0},
        {"Sample Note", "Sample Note", Kind::stepped, 0, 11, 3},
        {"Transpose", "Transpose", Kind::integer, -36, 36, 0},
        {"Cents", "Cents", Kind::integer, -100, 100, 0},
        {"Current Group", "Current Group", Kind::stepped, 0, 3, 0},
        {"ID Num", "ID Num", Kind::stepped, 0, 2000, 7},
        {"Effects On", "Effects On", Kind::boolean, 0, 1, 1},
        {"Velocity", "Velocity", Kind::integer, 0, 100, 50},
        {"Gain", "Gain", Kind::floating, -60, 12, -3},
    };
    rows.insert (rows.end(), std::begin (tail), std::end (tail));
    return rows;
}

// The check is made by dynamic_cast, so a parameter of the wrong class fails even when its range
// and default are right.
bool hasKind (juce::AudioProcessorParameter* parameter, Kind kind)
{
    switch (kind)
    {
        case Kind::floating:
        case Kind::rangedFloat: return dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr;
        case Kind::integer: return dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr;
        case Kind::stepped: return dynamic_cast<juce::AudioProcessorValueTreeState::Parameter*> (parameter) != nullptr;
        case Kind::boolean: return dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
    }
    return false;
}
}

TEST (ParameterLayout, HostSeesEveryParameterInOrderWithItsRangeAndDefault)
{
    Tessivo_DorvexAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    const auto expected = expectedParameters();
    // Both sizes are checked first so that the loop's index into the processor's parameters cannot
    // run past its end.
    ASSERT_EQ (parameters.size(), 65);
    ASSERT_EQ (expected.size(), 65u);

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& row = expected[i];
        SCOPED_TRACE (row.id);
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[(int) i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), juce::String (row.id));
        EXPECT_EQ (parameter->getName (100), juce::String (row.name));
        EXPECT_TRUE (hasKind (parameter, row.kind));
        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.minimum);
        EXPECT_FLOAT_EQ (range.end, row.maximum);
        // getDefaultValue gives a normalised position, so it is converted back to plain units
        // before comparing it with the row.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue);
        // The state's raw value must equal the default too, so the value seen by the host and the
        // one held by the state agree at construction.
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (row.id)->load(), row.defaultValue);
        if (row.kind == Kind::floating)
        {
            EXPECT_EQ (range.interval, 0.0f) << "a plain float has no step";
            EXPECT_EQ (range.skew, 1.0f);
        }
        if (row.kind == Kind::stepped)
        {
            EXPECT_EQ (range.interval, 1.0f);
            // Stepped parameters carry their own ID as their label.
            EXPECT_EQ (parameter->getLabel(), juce::String (row.id));
        }
    }
}

TEST (ParameterLayout, SkewedEnvelopeTimesPutTheirCentreAtMidTravel)
{
    Tessivo_DorvexAudioProcessor processor;
    struct Case
    {
        const char* id;
        float centre;
    };
    for (auto c : {Case{"Decay", 1.5f}, Case{"Release", 0.75f}})
    {
        SCOPED_TRACE (c.id);
        auto* parameter = processor.parameters.getParameter (c.id);
        // The normalised midpoint must map to 1.5 s for Decay (range 0.05 to 6) and 0.75 s for
        // Release (range 0.01 to 2), which an unskewed range would not give.
        EXPECT_NEAR (parameter->getNormalisableRange().convertFrom0to1 (0.5f), c.centre, 1.0e-4f);
        EXPECT_EQ (parameter->getNormalisableRange().interval, 0.01f);
        EXPECT_NE (parameter->getNormalisableRange().skew, 1.0f);
    }
}

TEST (ParameterLayout, SteppedParametersShowWholeNumbersWithoutDecimals)
{
    Tessivo_DorvexAudioProcessor processor;
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    const Case cases[] = {{"Sample Note", 3, "3"},
                          {"EQ View", 2, "2"},
                          {"ID Num", 1234, "1234"},
                          {"Current Instrument", 1000, "1000"},
                          {"Band 1 Mode2", 6, "6"}};
    for (const auto& c : cases)
    {
        auto* parameter = processor.parameters.getParameter (c.id);
        // The value is turned into a normalised position first, because getText takes a position;
        // 100 is the text's maximum length.
        EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (c.value), 100), juce::String (c.text)) << c.id;
    }
}
