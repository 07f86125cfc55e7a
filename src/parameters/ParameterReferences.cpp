/*
 * Finds every parameter by identifier once and groups references to them by section. Helpers build
 * a distortion band, an EQ band and a four-band EQ set. Any missing identifier throws, so
 * construction fails instead of leaving a reference unbound.
 */
#include "parameters/ParameterReferences.h"

namespace
{
namespace ID = ParameterIDs;

/** The parameter with this identifier; a missing one is a programming error caught at once. */
juce::RangedAudioParameter& find (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    auto* parameter = tree.getParameter (id);
    // A debug build stops at the assertion; a release build throws std::logic_error naming the
    // identifier.
    jassert (parameter != nullptr);
    if (parameter == nullptr)
        throw std::logic_error ("no parameter " + id.toStdString());
    return *parameter;
}

DistortionBandParameters distortionBand (juce::AudioProcessorValueTreeState& tree, int band)
{
    // The order drive, slope, mix, mode must match the members of DistortionBandParameters, which
    // are bound by position.
    return {find (tree, ID::distortionDrive (band)), find (tree, ID::distortionSlope (band)), find (tree, ID::distortionMix (band)),
            find (tree, ID::distortionMode (band))};
}

EQBandParameters eqBand (juce::AudioProcessorValueTreeState& tree, ID::EQSet set, int band)
{
    auto value = [&] (ID::EQValue v) -> juce::RangedAudioParameter& { return find (tree, ID::eqBandValue (set, band, v)); };
    return {value (ID::EQValue::frequency), value (ID::EQValue::gain), value (ID::EQValue::q), value (ID::EQValue::mode)};
}

EQParameters eq (juce::AudioProcessorValueTreeState& tree, ID::EQSet set)
{
    return {{eqBand (tree, set, 1), eqBand (tree, set, 2), eqBand (tree, set, 3), eqBand (tree, set, 4)}};
}
} // namespace

// Each braced group binds its references by position, so the identifiers must follow the order in
// which each struct declares its members.
ParameterReferences::ParameterReferences (juce::AudioProcessorValueTreeState& tree)
    : sound{find (tree, ID::transpose),         find (tree, ID::cents),   find (tree, ID::sampleNote), find (tree, ID::currentGroup),
            find (tree, ID::currentInstrument), find (tree, ID::idNumber)},
      envelope{find (tree, ID::attack), find (tree, ID::decay), find (tree, ID::sustain), find (tree, ID::release)},
      knobs{find (tree, ID::glide), find (tree, ID::widener), find (tree, ID::saturation), find (tree, ID::mud)},
      distortion{{distortionBand (tree, 1), distortionBand (tree, 2), distortionBand (tree, 3)},
                 find (tree, ID::bands),
                 find (tree, ID::lowCrossover),
                 find (tree, ID::highCrossover)},
      preEQ (eq (tree, ID::EQSet::pre)), postEQ (eq (tree, ID::EQSet::post)),
      eqView (find (tree, ID::eqView)), output{find (tree, ID::velocity), find (tree, ID::outputGain), find (tree, ID::effectsOn)}
{
}
