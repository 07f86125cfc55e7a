#include "effects/EQ.h"

#include "effects/BiquadDesign.h"
#include "effects/EQBandDesign.h"

void EQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    prepareCrossfade ((int) spec.maximumBlockSize);
    setFixedStartingTypes();
}

void EQ::setFixedStartingTypes()
{
    // Until the first settings update rebuilds them, both sets start as a high-pass, two bells and a
    // low-pass at the current band settings, whatever the modes say.
    for (int band = 0; band < 4; ++band)
    {
        const auto& settings = bands[(size_t) band];
        BiquadDesign design;
        if (band == 0)
            design = BiquadDesign::highPass (sampleRate, settings.frequency, settings.q);
        else if (band == 3)
            design = BiquadDesign::lowPass (sampleRate, settings.frequency, settings.q);
        else
            design = BiquadDesign::bell (sampleRate, settings.frequency, settings.q, BiquadDesign::decibelsToGain (settings.gainDb));

        for (bool setA : {true, false})
        {
            setFilter (setA, band, design);
            activeInSet[setA ? 0 : 1][(size_t) band] = true;
        }
    }
    resetStates (filterStates);
}

void EQ::setFilter (bool setA, int band, const BiquadDesign& design) noexcept
{
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto index = indexFor (setA, band, channel);
        designs[index] = design;
    }
}

void EQ::setBands (const Bands& newBands, const Modes& newModes)
{
    bool changed = firstSettings;
    for (size_t band = 0; band < numBands; ++band)
    {
        const auto& settings = newBands[band];
        const auto& running = bands[band];
        changed = changed || settings.frequency != running.frequency || settings.q != running.q || settings.gainDb != running.gainDb ||
                  newModes[band] != modes[band];
    }
    bands = newBands;
    modes = newModes;
    if (! changed)
        return;

    scheduleRebuild();
    if (firstSettings)
    {
        rebuild (true);
        rebuild (false);
        firstSettings = false;
    }
}

bool EQ::bandIsActive (int band) const noexcept
{
    const int mode = modes[(size_t) band];
    return mode == lowPass || mode == highPass || (mode != off && bands[(size_t) band].gainDb != 0.0f);
}

void EQ::runSet (bool setA, float* left, float* right, int numSamples) noexcept
{
    Stage stages[maximumStages];
    int numStages = 0;
    const auto& active = activeInSet[setA ? 0 : 1];
    for (int band = 0; band < 4; ++band)
    {
        if (! active[(size_t) band])
            continue;
        const auto l = indexFor (setA, band, 0), r = indexFor (setA, band, 1);
        stages[numStages++] = {&designs[l], &filterStates[l], &designs[r], &filterStates[r]};
    }
    runStereoCascade (stages, numStages, left, right, numSamples);
}

void EQ::copyFilterStates (bool fromSetA) noexcept
{
    // A band the other set does not run holds the state of its last use, long gone: it starts from silence.
    const auto& running = activeInSet[fromSetA ? 0 : 1];
    for (int band = 0; band < 4; ++band)
        for (int channel = 0; channel < 2; ++channel)
            filterStates[indexFor (! fromSetA, band, channel)] =
                running[(size_t) band] ? filterStates[indexFor (fromSetA, band, channel)] : FilterState{};
    activeInSet[fromSetA ? 1 : 0] = running;
}

void EQ::rebuildSet (bool setA) noexcept
{
    for (int band = 0; band < 4; ++band)
    {
        const auto design = designEQBand (modes[(size_t) band], sampleRate, bands[(size_t) band]);
        if (! design)
            continue; // an unknown mode keeps whatever the band had

        setFilter (setA, band, *design);

        // A band that sat out kept the state of its last use; it comes back from silence instead.
        auto& active = activeInSet[setA ? 0 : 1][(size_t) band];
        const bool nowActive = bandIsActive (band);
        if (nowActive && ! active)
            for (int channel = 0; channel < 2; ++channel)
                filterStates[indexFor (setA, band, channel)] = {};
        active = nowActive;
    }
}
