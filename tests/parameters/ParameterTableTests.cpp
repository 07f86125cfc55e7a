// The parameter table is the one definition of every parameter: the tree, the texts, the engine binding
// and the default action all follow it. These tests hold each of them against the table's own rows.

#include "PluginProcessor.h"
#include "parameters/ParameterTable.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <set>

using namespace test_support;

namespace
{
using Definition = ParameterDefinition;

juce::RangedAudioParameter& parameterOf (Tessivo_DorvexAudioProcessor& processor, const Definition& definition)
{
    auto* parameter = processor.parameters.getParameter (definition.id);
    EXPECT_NE (parameter, nullptr) << definition.id;
    return *parameter;
}

/** A value of the parameter's range away from its default. */
float otherThanDefault (const Definition& definition)
{
    return definition.defaultValue == definition.maximum ? definition.minimum : definition.maximum;
}
} // namespace

TEST (ParameterTable, TheTreeHoldsEveryRowOnceInTheTablesOrder)
{
    Tessivo_DorvexAudioProcessor processor;
    const auto& table = ParameterTable::all();
    ASSERT_EQ ((int) table.size(), processor.getParameters().size());

    std::set<juce::String> ids;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& row = table[i];
        EXPECT_TRUE (ids.insert (row.id).second) << row.id << " is defined twice";
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[(int) i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), row.id);
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getNormalisableRange().start, row.minimum) << row.id;
        EXPECT_EQ (parameter->getNormalisableRange().end, row.maximum) << row.id;
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue) << row.id;
        EXPECT_EQ (ParameterTable::find (row.id), &row);
    }
    EXPECT_EQ (ParameterTable::find ("No Such Parameter"), nullptr);
}

// Hosts and the window show a parameter's value in the row's format, and read typed text back with it.
TEST (ParameterTable, EveryFormattedParameterShowsAndReadsItsRowsFormat)
{
    Tessivo_DorvexAudioProcessor processor;
    for (const auto& row : ParameterTable::all())
    {
        if (! row.format.has_value())
            continue;
        auto& parameter = parameterOf (processor, row);
        for (float position : {0.0f, 0.3f, 1.0f})
        {
            const float value = parameter.convertFrom0to1 (position);
            EXPECT_EQ (parameter.getText (position, 100), row.format->toText (value)) << row.id;
        }
        const auto text = row.format->toText (row.maximum);
        EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getValueForText (text)), row.maximum, 1.0e-3f * (row.maximum - row.minimum))
            << row.id << " reads \"" << text << "\"";
        EXPECT_EQ (ParameterTable::formatOf (row.id).toText (row.minimum), row.format->toText (row.minimum));
    }
}

// "set to default" puts back exactly the rows of its set and leaves every other parameter as it was.
TEST (ParameterTable, TheDefaultActionResetsExactlyTheRowsOfItsSet)
{
    Tessivo_DorvexAudioProcessor processor;
    for (const auto& row : ParameterTable::all())
        setParameter (processor, row.id, otherThanDefault (row));

    processor.loadDefault();

    for (const auto& row : ParameterTable::all())
    {
        const float value = processor.parameters.getRawParameterValue (row.id)->load();
        if (row.isIn (Definition::resetByDefault))
            EXPECT_EQ (value, row.defaultValue) << row.id << " is reset";
        else
            EXPECT_EQ (value, otherThanDefault (row)) << row.id << " is kept";
    }
}

// The settings update takes in a change of exactly the rows that reach it; the others are followed
// elsewhere (every block, the instrument route) or only shown.
TEST (ParameterTable, TheEngineBindingWatchesExactlyTheRowsThatReachTheSettingsUpdate)
{
    Tessivo_DorvexAudioProcessor processor;
    EngineParameters raw;
    raw.bind (processor.parameters);
    for (const auto& row : ParameterTable::all())
    {
        setParameter (processor, row.id, otherThanDefault (row));
        EXPECT_EQ (raw.takeChanges(), row.reachesSettingsUpdate()) << row.id;
    }
}

TEST (ParameterTable, APresetCarriesTheSoundAndNotThePerformanceOrTheView)
{
    for (const auto& row : ParameterTable::all())
    {
        if (row.isIn (Definition::resetByDefault))
        {
            EXPECT_TRUE (row.isIn (Definition::storedInPreset)) << row.id << " shapes the sound";
        }
    }

    for (const char* id : {"Gain", "Velocity", "EQ View", "Current Group", "Current Instrument", "ID Num"})
    {
        const auto* row = ParameterTable::find (id);
        ASSERT_NE (row, nullptr) << id;
        EXPECT_FALSE (row->isIn (Definition::storedInPreset)) << id;
    }
    for (const char* id : {"EQ View", "Current Group"})
        EXPECT_TRUE (ParameterTable::find (id)->isIn (Definition::viewOnly)) << id;
}
