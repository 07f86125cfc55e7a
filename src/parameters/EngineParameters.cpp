/*
 * Looks up each parameter's raw value pointer once in bind, storing it in named fields and, for
 * change detection, in a list of the values the settings update reads. takeChanges then compares
 * that list against the values it last applied. bind must run before takeChanges is called or any
 * field is read.
 */
#include "parameters/EngineParameters.h"

#include "parameters/ParameterTable.h"

namespace
{
namespace ID = ParameterIDs;

std::atomic<float>* rawValue (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    auto* value = tree.getRawParameterValue (id);
    // A missing identifier stops a debug build here; a release build stores the null pointer.
    jassert (value != nullptr);
    return value;
}
}

void EngineParameters::bind (juce::AudioProcessorValueTreeState& tree)
{
    attack = rawValue (tree, ID::attack);
    decay = rawValue (tree, ID::decay);
    sustain = rawValue (tree, ID::sustain);
    release = rawValue (tree, ID::release);
    glide = rawValue (tree, ID::glide);

    // Bands are numbered from 1 in identifiers and stored from index 0.
    for (int band = 1; band <= 3; ++band)
    {
        const auto i = (size_t) band - 1;
        drive[i] = rawValue (tree, ID::distortionDrive (band));
        slope[i] = rawValue (tree, ID::distortionSlope (band));
        mix[i] = rawValue (tree, ID::distortionMix (band));
        bandMode[i] = rawValue (tree, ID::distortionMode (band));
    }
    bands = rawValue (tree, ID::bands);
    lowCrossover = rawValue (tree, ID::lowCrossover);
    highCrossover = rawValue (tree, ID::highCrossover);

    for (auto [set, values] : {std::pair{ID::EQSet::pre, &preEQ}, std::pair{ID::EQSet::post, &postEQ}})
        for (int band = 1; band <= 4; ++band)
        {
            // The set is copied into the capture because a lambda cannot capture a structured
            // binding before C++20.
            auto value = [&, set = set] (ID::EQValue v) { return rawValue (tree, ID::eqBandValue (set, band, v)); };
            (*values)[(size_t) band - 1] = {value (ID::EQValue::frequency), value (ID::EQValue::gain), value (ID::EQValue::q),
                                            value (ID::EQValue::mode)};
        }

    widener = rawValue (tree, ID::widener);
    saturation = rawValue (tree, ID::saturation);
    mud = rawValue (tree, ID::mud);
    sampleNote = rawValue (tree, ID::sampleNote);
    transpose = rawValue (tree, ID::transpose);
    cents = rawValue (tree, ID::cents);
    idNumber = rawValue (tree, ID::idNumber);
    currentInstrument = rawValue (tree, ID::currentInstrument);
    effectsOn = rawValue (tree, ID::effectsOn);
    velocity = rawValue (tree, ID::velocity);
    outputGain = rawValue (tree, ID::outputGain);

    engineValues.clear();
    for (const auto& definition : ParameterTable::all())
        if (definition.reachesSettingsUpdate())
            engineValues.push_back (rawValue (tree, definition.id));
    // The closing takeChanges copies in the current values, so a later call reports only changes
    // made after bind.
    appliedValues.resize (engineValues.size());
    takeChanges();
}
bool EngineParameters::takeChanges() noexcept
{
    bool changed = false;
    for (size_t i = 0; i < engineValues.size(); ++i)
    {
        // Each entry is checked, with no early return, so all applied values catch up in one call;
        // relaxed loads suffice because only each value itself is read.
        const float value = engineValues[i]->load (std::memory_order_relaxed);
        if (value != appliedValues[i])
        {
            appliedValues[i] = value;
            changed = true;
        }
    }
    return changed;
}
