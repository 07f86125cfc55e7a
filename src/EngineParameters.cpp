/*
 * Binds atomic pointers to the tree's raw parameter values once, then lets the audio thread tell
 * cheaply whether any value the engine is built from has moved. bind fills the named pointers,
 * gathers the engine-relevant ones into engineValues and sizes appliedValues to match; takeChanges
 * compares the two lists entry by entry. bind has to run before takeChanges, since the lists are
 * empty until then.
 */
#include "EngineParameters.h"

namespace
{
// Debug builds stop here on an id the tree does not hold.
std::atomic<float>* rawValue (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    auto* value = tree.getRawParameterValue (id);
    jassert (value != nullptr);
    return value;
}

juce::String numbered (const char* prefix, int band, const char* suffix)
{
    return juce::String (prefix) + juce::String (band) + suffix;
}
}

void EngineParameters::bind (juce::AudioProcessorValueTreeState& tree)
{
    attack = rawValue (tree, "Attack");
    decay = rawValue (tree, "Decay");
    sustain = rawValue (tree, "Sustain");
    release = rawValue (tree, "Release");
    legato = rawValue (tree, "Legato");

    // The first distortion set has no suffix: i = 0 gives "Multiplier", i = 1 "Multiplier2"; band
    // modes are numbered from 1 instead.
    const char* suffixes[] = { "", "2", "3" };
    for (size_t i = 0; i < 3; ++i)
    {
        drive[i] = rawValue (tree, juce::String ("Multiplier") + suffixes[i]);
        slope[i] = rawValue (tree, juce::String ("Slope") + suffixes[i]);
        mix[i] = rawValue (tree, juce::String ("Amount") + suffixes[i]);
        bandMode[i] = rawValue (tree, "Mode Band " + juce::String (i + 1));
    }
    bands = rawValue (tree, "Bands");
    lowCrossover = rawValue (tree, "Low Crossover");
    highCrossover = rawValue (tree, "High Crossover");

    for (int band = 1; band <= 4; ++band)
    {
        auto& pre = preEQ[(size_t) band - 1];
        pre = { rawValue (tree, numbered ("Band ", band, " Freq")), rawValue (tree, numbered ("Band ", band, " Gain")),
                rawValue (tree, numbered ("Band ", band, " Q")), rawValue (tree, numbered ("Band ", band, " Mode")) };
        auto& post = postEQ[(size_t) band - 1];
        post = { rawValue (tree, numbered ("Band ", band, " Freq2")), rawValue (tree, numbered ("Band ", band, " Gain2")),
                 rawValue (tree, numbered ("Band ", band, " Q2")), rawValue (tree, numbered ("Band ", band, " Mode2")) };
    }

    widener = rawValue (tree, "Widener");
    saturation = rawValue (tree, "Saturation");
    mudEQ = rawValue (tree, "MudEQ");
    sampleNote = rawValue (tree, "Sample Note");
    transpose = rawValue (tree, "Transpose");
    cents = rawValue (tree, "Cents");
    idNum = rawValue (tree, "ID Num");
    currentInstrument = rawValue (tree, "Current Instrument");
    effectsOn = rawValue (tree, "Effects On");
    velocity = rawValue (tree, "Velocity");
    gain = rawValue (tree, "Gain");

    // "Gain" and "Effects On" are read by every block directly; the browser's and the custom sample's
    // parameters do not reach the settings update.
    engineValues = {attack,        decay,   sustain,    release, legato,    bands, lowCrossover,
                    highCrossover, widener, saturation, mudEQ,   transpose, cents, velocity};
    // engineValues and appliedValues are parallel: 14 single values, then 3 each of drive, slope,
    // mix and band mode, then 4 fields for each of the 8 EQ bands, 58 in all.
    for (auto* values : {&drive, &slope, &mix, &bandMode})
        engineValues.insert (engineValues.end(), values->begin(), values->end());
    for (auto* eq : {&preEQ, &postEQ})
        for (const auto& band : *eq)
            engineValues.insert (engineValues.end(), {band.frequency, band.gain, band.q, band.mode});
    // New entries start at 0, so the takeChanges call just after records the current values; its
    // result is dropped, and later calls report only moves made after bind.
    appliedValues.resize (engineValues.size());
    takeChanges();
}

bool EngineParameters::takeChanges() noexcept
{
    bool changed = false;
    for (size_t i = 0; i < engineValues.size(); ++i)
    {
        // A relaxed load is enough because only this value is compared; nothing else is read on
        // the strength of it.
        const float value = engineValues[i]->load (std::memory_order_relaxed);
        if (value != appliedValues[i])
        {
            appliedValues[i] = value;
            changed = true;
        }
    }
    return changed;
}
