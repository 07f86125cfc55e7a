// The one path from the parameters to the sound engine: runs on the audio thread at the start of a block.
#include "PluginProcessor.h"

namespace
{
constexpr float widenerMaxDb = 12.0f;
constexpr float mudMaxCut = 0.6f;

/** Takes one EQ's sixteen values and rebuilds its idle set only when one of them differs from what it runs:
    every rebuild restarts the crossfade. */
void applyEQBands (EQ& eq, const std::array<EngineParameters::EQBandValues, 4>& values)
{
    bool changed = eq.rebuildBoth; // the first settings after construction build both sets in any case
    for (size_t band = 0; band < 4; ++band)
    {
        const EQBand settings { values[band].frequency->load(), values[band].q->load(), values[band].gain->load() };
        const int mode = truncated (values[band].mode);
        const auto& running = eq.bands[band];
        changed = changed || settings.frequency != running.frequency || settings.q != running.q
               || settings.gainDb != running.gainDb || mode != eq.modes[band];
        eq.bands[band] = settings;
        eq.modes[band] = mode;
    }

    if (changed)
        eq.applySettings();
}
}

void Tessivo_DorvexAudioProcessor::updateSettings()
{
    sampler.updateADSR();

    const int transpose = truncated (raw.transpose);
    if (transpose != sampler.appliedTranspose)
    {
        sampler.synth.allNotesOff (0, true);
        sampler.synth.transpose = transpose;
        sampler.appliedTranspose = transpose;
    }

    sampler.legatoTime = raw.legato->load();
    sampler.applyLegato();
    sampler.setVoiceTuning (truncated (raw.cents), truncated (raw.velocity));

    // A new drive, curve or mix sets the glides toward it; re-setting them for unchanged values would
    // re-time a glide that is under way.
    bool shapingChanged = false;
    for (size_t band = 0; band < 3; ++band)
    {
        auto& settings = distortion.bandSettings[band];
        const float drive = raw.drive[band]->load(), mix = raw.mix[band]->load();
        const auto slope = (double) raw.slope[band]->load();
        shapingChanged = shapingChanged || drive != settings.drive || slope != settings.slope || mix != settings.mix;
        settings.drive = drive;
        settings.slope = slope;
        settings.mix = mix;
    }
    if (shapingChanged)
        distortion.updateFunction();

    bool modeChanged = false;
    for (size_t band = 0; band < 3; ++band)
        modeChanged = modeChanged || truncated (raw.bandMode[band]) != distortion.bandSettings[band].mode;
    if (modeChanged)
    {
        for (size_t band = 0; band < 3; ++band)
            distortion.bandSettings[band].mode = truncated (raw.bandMode[band]);
        distortion.bandsChanging = true;
        distortion.rebuildPending = true;
        distortion.previousBandCount = distortion.bandCount;
    }

    const int bandCount = truncated (raw.bands);
    if (bandCount != distortion.bandCount)
    {
        distortion.previousBandCount = distortion.bandCount;
        distortion.bandCount = bandCount;
        distortion.bandsChanging = true;
        distortion.updateFunction();
    }

    distortion.setCrossovers (raw.lowCrossover->load(), raw.highCrossover->load());

    applyEQBands (preEQ, raw.preEQ);
    applyEQBands (postEQ, raw.postEQ);

    if (const float width = raw.widener->load(); width != widener.rawWidth)
    {
        widener.rawWidth = width;
        widener.widthDb = width * widenerMaxDb / 100.0f;
        widener.boostGain = widener.widthDb > -100.0f ? std::pow (10.0f, widener.widthDb / 20.0f) : 0.0f;
        widener.cutGain = widener.widthDb < 100.0f ? std::pow (10.0f, -widener.widthDb / 20.0f) : 0.0f;
        widener.scheduleRebuild();
    }

    // Compared as the unit holds it (within its range), so that an out-of-range value does not restart
    // the ramp on every update.
    if (const float target = juce::jlimit (0.0f, Saturation::maximumControl, raw.saturation->load()); target != saturation.target)
    {
        saturation.target = target;
        saturation.step = (saturation.target - saturation.current) / saturation.rampLength;
        saturation.updateFunction();
    }

    const float mud = raw.mudEQ->load();
    if (mud != mudEQ.lastMudValue)
    {
        mudEQ.lastMudValue = mud;
        mudEQ.gainFactor = 1.0f - mud * mudMaxCut / 100.0f;
        mudEQ.scheduleRebuild();
    }
}
