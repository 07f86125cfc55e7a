#include "PluginProcessor.h"

#include <cmath>

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using SteppedParameter = juce::AudioProcessorValueTreeState::Parameter;

constexpr int parameterVersion = 1;

juce::ParameterID idFor (const juce::String& identifier) { return { identifier, parameterVersion }; }

/** The skew that puts `centre` at the middle of the travel, computed in single precision. */
float skewForCentre (float start, float end, float centre)
{
    return std::log (0.5f) / std::log ((centre - start) / (end - start));
}

void addFloat (Layout& layout, const juce::String& id, const juce::String& name, float min, float max, float def)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (idFor (id), name, juce::NormalisableRange<float> (min, max), def));
}

void addRangedFloat (Layout& layout, const juce::String& id, float min, float max, float centre, float def)
{
    const juce::NormalisableRange<float> range (min, max, 0.01f, skewForCentre (min, max, centre));
    layout.add (std::make_unique<juce::AudioParameterFloat> (idFor (id), id, range, def, juce::AudioParameterFloatAttributes().withLabel ("")));
}

void addInt (Layout& layout, const juce::String& id, const juce::String& name, int min, int max, int def)
{
    layout.add (std::make_unique<juce::AudioParameterInt> (idFor (id), name, min, max, def, juce::AudioParameterIntAttributes().withLabel ("")));
}

/** A whole-number parameter whose text is the value in the general number format ("3", not "3.0"). */
void addStepped (Layout& layout, const juce::String& id, const juce::String& name, float min, float max, float def)
{
    auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                          .withLabel (id)
                          .withStringFromValueFunction ([] (float value, int) { return juce::String (value); });
    layout.add (std::make_unique<SteppedParameter> (idFor (id), name, juce::NormalisableRange<float> (min, max, 1.0f), def, attributes));
}

void addEQ (Layout& layout, const char* suffix, const char* nameSuffix)
{
    const float frequencyDefaults[] = { 47.0f, 267.0f, 1446.0f, 8000.0f };
    for (int band = 1; band <= 4; ++band)
        addFloat (layout, "Band " + juce::String (band) + " Freq" + suffix, "Band " + juce::String (band) + " Freq " + nameSuffix, 20.0f, 20000.0f, frequencyDefaults[band - 1]);
    for (int band = 1; band <= 4; ++band)
        addFloat (layout, "Band " + juce::String (band) + " Gain" + suffix, "Band " + juce::String (band) + " Gain " + nameSuffix, -9.0f, 9.0f, 0.0f);
    for (int band = 1; band <= 4; ++band)
        addFloat (layout, "Band " + juce::String (band) + " Q" + suffix, "Band " + juce::String (band) + " Q " + nameSuffix, 0.1f, 5.0f, 1.0f);
}

void addEQModes (Layout& layout, const char* suffix)
{
    for (int band = 1; band <= 4; ++band)
    {
        const auto id = "Band " + juce::String (band) + " Mode" + suffix;
        addStepped (layout, id, id, 1.0f, 6.0f, 1.0f);
    }
}
}

juce::AudioProcessorValueTreeState::ParameterLayout Tessivo_DorvexAudioProcessor::createParameterLayout()
{
    Layout layout;
    addStepped (layout, "Current Instrument", "Current Instrument", 0.0f, 5000.0f, 0.0f);
    addFloat (layout, "Attack", "Attack", 0.0f, 0.5f, 0.0f);
    addRangedFloat (layout, "Decay", 0.05f, 6.0f, 1.5f, 6.0f);
    addFloat (layout, "Sustain", "Sustain", 0.0f, 1.0f, 1.0f);
    addRangedFloat (layout, "Release", 0.01f, 2.0f, 0.75f, 2.0f);
    addInt (layout, "Legato", "Glide", 0, 450, 0);

    const char* suffixes[] = { "", "2", "3" };
    for (int band = 0; band < 3; ++band)
        addFloat (layout, juce::String ("Multiplier") + suffixes[band], "Drive " + juce::String (band + 1), 0.0f, 100.0f, 10.0f);
    for (int band = 0; band < 3; ++band)
        addFloat (layout, juce::String ("Slope") + suffixes[band], "Distortion " + juce::String (band + 1), -0.995f, 0.995f, 0.0f);
    for (int band = 0; band < 3; ++band)
        addFloat (layout, juce::String ("Amount") + suffixes[band], "Mix " + juce::String (band + 1), 0.0f, 100.0f, 100.0f);
    for (int band = 1; band <= 3; ++band)
        addStepped (layout, "Mode Band " + juce::String (band), "Mode Band " + juce::String (band), 1.0f, 4.0f, 1.0f);

    addInt (layout, "Bands", "Bands", 1, 3, 1);
    addInt (layout, "Low Crossover", "Low Crossover", 60, 10000, 100);
    addInt (layout, "High Crossover", "High Crossover", 66, 10000, 1000);

    addEQ (layout, "", "Pre");
    addEQ (layout, "2", "Post");
    addStepped (layout, "EQ View", "EQ View", 1.0f, 2.0f, 2.0f);
    addEQModes (layout, "");
    addEQModes (layout, "2");

    addFloat (layout, "Widener", "Widener", 0.0f, 100.0f, 0.0f);
    addFloat (layout, "Saturation", "Saturation", 0.0f, 100.0f, 0.0f);
    addFloat (layout, "MudEQ", "Nelk", 0.0f, 100.0f, 0.0f);
    addStepped (layout, "Sample Note", "Sample Note", 0.0f, 11.0f, 3.0f);
    addInt (layout, "Transpose", "Transpose", -36, 36, 0);
    addInt (layout, "Cents", "Cents", -100, 100, 0);
    addStepped (layout, "Current Group", "Current Group", 0.0f, 3.0f, 0.0f);
    addStepped (layout, "ID Num", "ID Num", 0.0f, 2000.0f, 7.0f);
    layout.add (std::make_unique<juce::AudioParameterBool> (idFor ("Effects On"), "Effects On", true));
    addInt (layout, "Velocity", "Velocity", 0, 100, 50);
    addFloat (layout, "Gain", "Gain", -60.0f, 12.0f, -3.0f);
    return layout;
}
