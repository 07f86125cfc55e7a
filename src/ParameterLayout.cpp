/*
 * Builds the plug-in's complete parameter list, the one place each parameter's id, display name,
 * range, default and text conversion are fixed. Small helpers each add one kind: linear floats,
 * floats whose skew puts a chosen value at mid-travel, integers, and whole-number stepped floats.
 * Floats and integers take their text from ValueFormat, while stepped ones show a plain number.
 * The order of the adds is the order in which the processor exposes its parameters.
 */
#include "ParameterReferences.h"
#include "PluginProcessor.h"
#include "ValueFormat.h"

#include <cmath>

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using SteppedParameter = juce::AudioProcessorValueTreeState::Parameter;
namespace ID = ParameterIDs;

// Every parameter carries this same version hint in its ParameterID.
constexpr int parameterVersion = 1;

juce::ParameterID idFor (const juce::String& identifier) { return { identifier, parameterVersion }; }

/** The skew that puts `centre` at the middle of the travel, computed in single precision. */
float skewForCentre (float start, float end, float centre)
{
    // Solves ((centre - start) / (end - start)) ^ skew = 0.5: for Decay, 0.05 to 6 around 1.5, the
    // centre sits at 0.244 of the span and the skew comes out near 0.49.
    return std::log (0.5f) / std::log ((centre - start) / (end - start));
}

/** The parameter's text with its unit, shown by hosts and the window alike; text that does not read
    as a value of this parameter gives the default (the window checks typed text before it gets here). */
juce::AudioParameterFloatAttributes floatText (const juce::String& id, float def)
{
    const auto format = ValueFormat::forParameter (id);
    // Every float parameter is expected to have a format; without one the parameter keeps the
    // framework's default text with an empty label.
    jassert (format.has_value());
    if (! format.has_value())
        return juce::AudioParameterFloatAttributes().withLabel ("");
    return juce::AudioParameterFloatAttributes()
        .withLabel ("")
        .withStringFromValueFunction ([format] (float value, int) { return format->toText (value); })
        .withValueFromStringFunction ([format, def] (const juce::String& text) { return format->fromText (text).value_or (def); });
}

juce::AudioParameterIntAttributes intText (const juce::String& id, int def)
{
    const auto format = ValueFormat::forParameter (id);
    if (! format.has_value()) // a count such as "Bands" keeps its plain number
        return juce::AudioParameterIntAttributes().withLabel ("");
    return juce::AudioParameterIntAttributes()
        .withLabel ("")
        .withStringFromValueFunction ([format] (int value, int) { return format->toText ((float) value); })
        .withValueFromStringFunction ([format, def] (const juce::String& text)
                                      { return juce::roundToInt (format->fromText (text).value_or ((float) def)); });
}

void addFloat (Layout& layout, const juce::String& id, const juce::String& name, float min, float max, float def)
{
    // A linear range with no step, so the value moves continuously between min and max.
    layout.add (std::make_unique<juce::AudioParameterFloat> (idFor (id), name, juce::NormalisableRange<float> (min, max), def,
                                                             floatText (id, def)));
}

void addRangedFloat (Layout& layout, const juce::String& id, float min, float max, float centre, float def)
{
    // Values snap to 0.01 steps, and the id doubles as the display name.
    const juce::NormalisableRange<float> range (min, max, 0.01f, skewForCentre (min, max, centre));
    layout.add (std::make_unique<juce::AudioParameterFloat> (idFor (id), id, range, def, floatText (id, def)));
}

void addInt (Layout& layout, const juce::String& id, const juce::String& name, int min, int max, int def)
{
    layout.add (std::make_unique<juce::AudioParameterInt> (idFor (id), name, min, max, def, intText (id, def)));
}

/** A whole-number parameter whose text is the value in the general number format ("3", not "3.0"). */
void addStepped (Layout& layout, const juce::String& id, const juce::String& name, float min, float max, float def)
{
    // The label is the id itself, where the other helpers leave it empty.
    auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                          .withLabel (id)
                          .withStringFromValueFunction ([] (float value, int) { return juce::String (value); });
    // A step of 1 keeps the value whole: a host value between 2.5 and 3.5 lands on 3.
    layout.add (std::make_unique<SteppedParameter> (idFor (id), name, juce::NormalisableRange<float> (min, max, 1.0f), def, attributes));
}

void addEQ (Layout& layout, ID::EQSet set)
{
    const char* nameSuffix = set == ID::EQSet::pre ? "Pre" : "Post";
    // Display names end in the set, so band 2's gain in the post set is "Band 2 Gain Post"; the
    // ids come from eqBandValue.
    auto name = [nameSuffix] (int band, const char* kind) { return "Band " + juce::String (band) + " " + kind + " " + nameSuffix; };
    const float frequencyDefaults[] = { 47.0f, 267.0f, 1446.0f, 8000.0f };
    // All four frequencies are added before the gains, and the gains before the Qs, so each set's
    // parameters are grouped by kind and then by band.
    for (int band = 1; band <= 4; ++band)
        addFloat (layout, ID::eqBandValue (set, band, "Freq"), name (band, "Freq"), 20.0f, 20000.0f, frequencyDefaults[band - 1]);
    for (int band = 1; band <= 4; ++band)
        addFloat (layout, ID::eqBandValue (set, band, "Gain"), name (band, "Gain"), -9.0f, 9.0f, 0.0f);
    for (int band = 1; band <= 4; ++band)
        addFloat (layout, ID::eqBandValue (set, band, "Q"), name (band, "Q"), 0.1f, 5.0f, 1.0f);
}

void addEQModes (Layout& layout, ID::EQSet set)
{
    for (int band = 1; band <= 4; ++band)
    {
        const auto id = ID::eqBandValue (set, band, "Mode");
        // Modes run 1 to 6 and start on 1; they are added only after both sets' frequency, gain
        // and Q parameters and the view choice.
        addStepped (layout, id, id, 1.0f, 6.0f, 1.0f);
    }
}
}

juce::AudioProcessorValueTreeState::ParameterLayout Tessivo_DorvexAudioProcessor::createParameterLayout()
{
    Layout layout;
    // A stepped float from 0 to 5000 holds instrument codes as whole numbers; a code beyond what
    // the lists hold is accepted here and ignored by showInstrumentChange.
    addStepped (layout, ID::currentInstrument, ID::currentInstrument, 0.0f, 5000.0f, 0.0f);
    addFloat (layout, ID::attack, "Attack", 0.0f, 0.5f, 0.0f);
    addRangedFloat (layout, ID::decay, 0.05f, 6.0f, 1.5f, 6.0f);
    addFloat (layout, ID::sustain, "Sustain", 0.0f, 1.0f, 1.0f);
    addRangedFloat (layout, ID::release, 0.01f, 2.0f, 0.75f, 2.0f);
    addInt (layout, ID::glide, "Glide", 0, 450, 0);

    // Each distortion kind is added for bands 1 to 3 before the next kind, so drives, slopes,
    // mixes and modes form four groups of three.
    for (int band = 1; band <= 3; ++band)
        addFloat (layout, ID::distortionDrive (band), "Drive " + juce::String (band), 0.0f, 100.0f, 10.0f);
    for (int band = 1; band <= 3; ++band)
        addFloat (layout, ID::distortionSlope (band), "Distortion " + juce::String (band), -0.995f, 0.995f, 0.0f);
    for (int band = 1; band <= 3; ++band)
        addFloat (layout, ID::distortionMix (band), "Mix " + juce::String (band), 0.0f, 100.0f, 100.0f);
    for (int band = 1; band <= 3; ++band)
        addStepped (layout, ID::distortionMode (band), ID::distortionMode (band), 1.0f, 4.0f, 1.0f);

    addInt (layout, ID::bands, "Bands", 1, 3, 1);
    addInt (layout, ID::lowCrossover, "Low Crossover", 60, 10000, 100);
    addInt (layout, ID::highCrossover, "High Crossover", 66, 10000, 1000);

    addEQ (layout, ID::EQSet::pre);
    addEQ (layout, ID::EQSet::post);
    // The view is 1 for the pre set and 2 for the post set, as viewTabClicked writes it, and it
    // starts on the post set.
    addStepped (layout, ID::eqView, ID::eqView, 1.0f, 2.0f, 2.0f);
    addEQModes (layout, ID::EQSet::pre);
    addEQModes (layout, ID::EQSet::post);

    addFloat (layout, ID::widener, "Widener", 0.0f, 100.0f, 0.0f);
    addFloat (layout, ID::saturation, "Saturation", 0.0f, 100.0f, 0.0f);
    addFloat (layout, ID::mud, "Nelk", 0.0f, 100.0f, 0.0f);
    // Sample Note runs 0 to 11 and starts on 3, the choice the drop zone maps to root offset 0.
    addStepped (layout, ID::sampleNote, ID::sampleNote, 0.0f, 11.0f, 3.0f);
    addInt (layout, ID::transpose, "Transpose", -36, 36, 0);
    addInt (layout, ID::cents, "Cents", -100, 100, 0);
    addStepped (layout, ID::currentGroup, ID::currentGroup, 0.0f, 3.0f, 0.0f);
    // An ID Num of 0 marks a dropped custom sample, so with the default of 7 moveTab opens a
    // library page.
    addStepped (layout, ID::idNumber, ID::idNumber, 0.0f, 2000.0f, 7.0f);
    // The only boolean parameter, on by default, with its id as its name.
    layout.add (std::make_unique<juce::AudioParameterBool> (idFor (ID::effectsOn), ID::effectsOn, true));
    addInt (layout, ID::velocity, "Velocity", 0, 100, 50);
    addFloat (layout, ID::outputGain, "Gain", -60.0f, 12.0f, -3.0f);
    return layout;
}
