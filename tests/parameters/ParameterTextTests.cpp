/*
 * The tests check how parameters turn values into text and typed text back into values. They cover
 * units and rounding, reading text with or without its unit, refusing junk, round trips of shown
 * text, and holding very large whole numbers to the range. The helper parameter looks up a
 * parameter by ID, and textOf converts a plain value to a position before asking for its text.
 */
#include "PluginProcessor.h"
#include "parameters/ParameterTable.h"
#include "parameters/ValueFormat.h"

#include <gtest/gtest.h>

namespace
{
juce::RangedAudioParameter& parameter (Tessivo_DorvexAudioProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    // gtest reports an exception thrown in a test as a failure, so a mistyped ID fails with its
    // name instead of dereferencing null.
    if (p == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *p;
}

juce::String textOf (juce::RangedAudioParameter& p, float value) { return p.getText (p.convertTo0to1 (value), 100); }
}

TEST (ParameterText, ValuesReadWithTheirUnitRoundedToAUsefulPrecision)
{
    Tessivo_DorvexAudioProcessor processor;
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // Times below 1 s show in ms and from 1 s in s with two decimals, so 0.99 gives "990 ms" and
    // 1.0 gives "1.00 s". Slopes show as signed percentages of 1, so 0.35 gives "+35.0 %". Values
    // that round to zero show no minus sign, as -0.0001 gives "0.0 %".
    const Case cases[] = {
        {"Attack", 0.12f, "120 ms"},
        {"Attack", 0.0f, "0 ms"},
        {"Decay", 1.5f, "1.50 s"},
        {"Decay", 0.05f, "50 ms"},
        {"Release", 0.99f, "990 ms"},
        {"Release", 1.0f, "1.00 s"},
        {"Sustain", 0.5f, "50 %"},
        {"Legato", 120.0f, "120 ms"},
        {"Widener", 0.222025f, "0 %"},
        {"Saturation", 33.3f, "33 %"},
        {"MudEQ", 100.0f, "100 %"},
        {"Multiplier2", 42.6f, "43 %"},
        {"Amount3", 100.0f, "100 %"},
        {"Slope", 0.35f, "+35.0 %"},
        {"Slope2", -0.995f, "-99.5 %"},
        {"Slope3", -0.0001f, "0.0 %"},
        {"Low Crossover", 100.0f, "100 Hz"},
        {"High Crossover", 10000.0f, "10.0 kHz"},
        {"Band 3 Freq", 1446.0f, "1446 Hz"},
        {"Band 4 Freq2", 12500.0f, "12.5 kHz"},
        {"Band 2 Gain", -4.567f, "-4.6 dB"},
        {"Band 2 Gain2", -0.04f, "0.0 dB"},
        {"Band 1 Q2", 0.72f, "0.72"},
        {"Gain", -3.0f, "-3.00 dB"},
        {"Gain", 1.5f, "1.50 dB"},
        {"Transpose", 7.0f, "+7 semitones"},
        {"Transpose", -12.0f, "-12 semitones"},
        {"Transpose", 1.0f, "+1 semitone"},
        {"Transpose", 0.0f, "+0 semitones"},
        {"Cents", -35.0f, "-35 cents"},
        {"Velocity", 50.0f, "50 %"},
        {"Bands", 2.0f, "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (textOf (parameter (processor, c.id), c.value), juce::String (c.text)) << c.id << " " << c.value;
}

TEST (ParameterText, TypedTextReadsBackWithOrWithoutItsUnit)
{
    Tessivo_DorvexAudioProcessor processor;
    struct Case
    {
        const char* id;
        const char* text;
        float value;
    };
    // A bare number reads in the unit that is shown, so Attack "250" is 250 ms, i.e. 0.25 s. Units
    // may differ in case and be surrounded by spaces (" 2 S "), or be shortened ("1.2k", "st").
    const Case cases[] = {
        {"Attack", "120 ms", 0.12f},       {"Attack", "250", 0.25f},        {"Attack", "0.4 s", 0.4f},
        {"Decay", " 2 S ", 2.0f},          {"Legato", "90ms", 90.0f},       {"Band 1 Freq", "1.2 kHz", 1200.0f},
        {"Band 1 Freq2", "1.2k", 1200.0f}, {"Band 1 Freq2", "250", 250.0f}, {"Low Crossover", "1.5 kHz", 1500.0f},
        {"Gain", "-3 dB", -3.0f},          {"Gain", "-3db", -3.0f},         {"Gain", "+6", 6.0f},
        {"Sustain", "40 %", 0.4f},         {"Slope", "-50 %", -0.5f},       {"Transpose", "+7 st", 7.0f},
        {"Transpose", "-12", -12.0f},      {"Cents", "-20 cents", -20.0f},  {"Band 1 Q2", "0.72", 0.72f},
        {"Velocity", "80%", 80.0f},        {"Widener", ".5", 0.5f},
    };
    for (const auto& c : cases)
    {
        auto& p = parameter (processor, c.id);
        EXPECT_NEAR (p.convertFrom0to1 (p.getValueForText (c.text)), c.value, 1.0e-4f) << c.id << " \"" << c.text << "\"";
    }
}

// Junk must not read as some value: the window and a host alike then change nothing.
TEST (ParameterText, JunkAndUnitsOfAnotherKindDoNotRead)
{
    Tessivo_DorvexAudioProcessor processor;
    struct Case
    {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"Attack", "fast"},
        {"Attack", ""},
        {"Attack", "-"},
        {"Attack", "120 dB"},
        {"Attack", "ms 120"},
        {"Decay", "1.2.3 s"},
        {"Band 1 Freq", "12 parsecs"},
        {"Gain", "5 kHz"},
        {"Gain", "-"},
        {"Transpose", "7 cents"},
        {"Band 1 Q2", "1 dB"},
        {"Slope", "inf"},
    };
    for (const auto& c : cases)
    {
        auto& p = parameter (processor, c.id);
        // Every ID in the cases is assumed to have a table row.
        const auto& format = ParameterTable::find (p.getParameterID())->format;
        ASSERT_TRUE (format.has_value()) << c.id;
        EXPECT_FALSE (format->fromText (c.text).has_value()) << c.id << " \"" << c.text << "\"";
        // The value is moved to 0.9 first, and the comparison is against getValue() rather than
        // 0.9, so a reading that fell back to 0 or to the default would show even where the stored
        // position snaps to a step.
        p.setValueNotifyingHost (0.9f);
        EXPECT_FLOAT_EQ (p.getValueForText (c.text), p.getValue()) << c.id << " \"" << c.text << "\" leaves the value as it is";
    }
}

// Whatever a host or the window shows reads back as a value that shows the same text.
TEST (ParameterText, EveryShownTextReadsBackToTheSameText)
{
    Tessivo_DorvexAudioProcessor processor;
    for (auto* base : processor.getParameters())
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (base);
        ASSERT_NE (p, nullptr);
        // Parameters whose row has no format are left out.
        if (! ParameterTable::find (p->getParameterID())->format.has_value())
            continue;
        // The positions include both ends and uneven fractions. The check compares texts rather
        // than values, because the shown text is rounded.
        for (float position : {0.0f, 0.013f, 0.25f, 0.5f, 0.77f, 0.999f, 1.0f})
        {
            const auto text = p->getText (position, 100);
            EXPECT_EQ (p->getText (p->getValueForText (text), 100), text) << p->getParameterID() << " at " << position;
        }
    }
}

// A typed whole number far outside the range is held to the range, not wrapped around.
TEST (ParameterText, WholeNumbersOutsideTheRangeAreHeldToIt)
{
    Tessivo_DorvexAudioProcessor processor;
    struct Case
    {
        const char* id;
        const char* text;
        float expected;
    };
    // Each out-of-range case must land on the nearest end of its range: ±36 for Transpose, 100 for
    // Cents, 0 for Legato and 10000 for Low Crossover. The last case lies inside the range and
    // reads unchanged.
    const Case cases[] = {
        {"Transpose", "4294967297", 36.0f},    {"Transpose", "-4294967297", -36.0f},          {"Cents", "99999999999 cents", 100.0f},
        {"Legato", "-1000000000000 ms", 0.0f}, {"Low Crossover", "1000000000 kHz", 10000.0f}, {"Transpose", "+7 semitones", 7.0f},
    };
    for (const auto& c : cases)
    {
        auto& p = parameter (processor, c.id);
        // An exact comparison works here because every expected value is either a range end or a
        // whole number inside the range.
        EXPECT_EQ (p.convertFrom0to1 (p.getValueForText (c.text)), c.expected) << c.id << " \"" << c.text << "\"";
    }
}
