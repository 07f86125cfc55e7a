/*
 * The tests check that ParameterReferences, built from the processor's state, hands every
 * parameter to exactly one section, and that named slots hold the parameters with the IDs they
 * should. everyReference flattens every section, including every distortion and EQ band, into one
 * list of addresses, so the comparisons are by identity rather than by ID.
 */
#include "parameters/ParameterReferences.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
std::vector<const juce::RangedAudioParameter*> everyReference (const ParameterReferences& r)
{
    std::vector<const juce::RangedAudioParameter*> all{
        &r.sound.transpose,          &r.sound.cents,      &r.sound.sampleNote,     &r.sound.currentGroup,
        &r.sound.currentInstrument,  &r.sound.idNumber,   &r.envelope.attack,      &r.envelope.decay,
        &r.envelope.sustain,         &r.envelope.release, &r.knobs.glide,          &r.knobs.widener,
        &r.knobs.saturation,         &r.knobs.mud,        &r.distortion.bandCount, &r.distortion.lowCrossover,
        &r.distortion.highCrossover, &r.eqView,           &r.output.velocity,      &r.output.gain,
        &r.output.effectsOn};
    // Each band adds its four members, for however many bands the section holds.
    for (const auto& band : r.distortion.bands)
        all.insert (all.end(), {&band.drive, &band.slope, &band.mix, &band.mode});
    for (const auto* eq : {&r.preEQ, &r.postEQ})
        for (const auto& band : eq->bands)
            all.insert (all.end(), {&band.frequency, &band.gain, &band.q, &band.mode});
    return all;
}
} // namespace

// Each panel gets its section: every parameter must be in exactly one, or a control would be missing
// or bound twice.
TEST (ParameterReferences, EveryParameterBelongsToExactlyOneSection)
{
    Tessivo_DorvexAudioProcessor processor;
    const ParameterReferences references (processor.parameters);
    const auto all = everyReference (references);

    // The set drops repeated addresses, so its size falls short of the list's size only if some
    // parameter is reachable from two sections.
    const std::set<const juce::RangedAudioParameter*> distinct (all.begin(), all.end());
    EXPECT_EQ (distinct.size(), all.size()) << "a parameter is in two sections";
    // With no repeats, an equal count plus a count of exactly 1 for each of the processor's
    // parameters shows that the list and the processor hold the same parameters.
    EXPECT_EQ ((int) all.size(), processor.getParameters().size());
    for (auto* parameter : processor.getParameters())
        EXPECT_EQ (distinct.count (dynamic_cast<juce::RangedAudioParameter*> (parameter)), 1u)
            << dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
}

TEST (ParameterReferences, SectionsHoldTheParametersTheirNamesSay)
{
    Tessivo_DorvexAudioProcessor processor;
    const ParameterReferences r (processor.parameters);
    struct Case
    {
        // This is a reference, so each case points at the section's own parameter rather than a
        // copy of it.
        const juce::RangedAudioParameter& parameter;
        const char* id;
    };
    const Case cases[] = {{r.distortion.bands[0].drive, "Multiplier"},
                          {r.distortion.bands[2].mode, "Mode Band 3"},
                          {r.distortion.bands[1].mix, "Amount2"},
                          {r.preEQ.bands[0].frequency, "Band 1 Freq"},
                          {r.postEQ.bands[3].mode, "Band 4 Mode2"},
                          {r.postEQ.bands[1].q, "Band 2 Q2"},
                          {r.knobs.glide, "Legato"},
                          {r.knobs.mud, "MudEQ"},
                          {r.output.gain, "Gain"},
                          {r.sound.idNumber, "ID Num"}};
    for (const auto& c : cases)
        EXPECT_EQ (c.parameter.getParameterID(), c.id);
}
