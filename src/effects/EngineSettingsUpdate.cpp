// The one path from the parameters to the sound engine: runs on the audio thread at the start of a block.
#include "PluginProcessor.h"

namespace
{
// The widener amount maps linearly onto decibels, 100 giving 12 dB: raw 50 gives widthDb 6,
// boostGain 10^(6/20) ≈ 2.0 and cutGain ≈ 0.5.
constexpr float widenerMaxDb = 12.0f;
// At mud 100 the gain factor is 1 - 0.6 = 0.4; at 50 it is 0.7.
constexpr float mudMaxCut = 0.6f;

// Copies all four bands from the parameter atomics first and calls applySettings once afterwards,
// so the EQ takes the four bands' new values together.
void copyEQBands (EQ& eq, const std::array<EngineParameters::EQBandValues, 4>& values)
{
    for (size_t band = 0; band < 4; ++band)
    {
        eq.bands[band].frequency = values[band].frequency->load();
        eq.bands[band].q = values[band].q->load();
        eq.bands[band].gainDb = values[band].gain->load();
        eq.modes[band] = truncated (values[band].mode);
    }

    eq.applySettings();
}
}

void Tessivo_DorvexAudioProcessor::updateSettings()
{
    sampler.updateADSR();

    const int transpose = truncated (raw.transpose);
    // allNotesOff on channel 0 (all channels) with tail-off releases the playing notes before the
    // transpose changes; appliedTranspose limits this to blocks where the value actually changed.
    if (transpose != sampler.appliedTranspose)
    {
        sampler.synth.allNotesOff (0, true);
        sampler.synth.transpose = transpose;
        sampler.appliedTranspose = transpose;
    }

    sampler.legatoTime = raw.legato->load();
    sampler.applyLegato();
    sampler.setVoiceTuning (truncated (raw.cents), truncated (raw.velocity));

    for (size_t band = 0; band < 3; ++band)
        distortion.bandSettings[band].drive = raw.drive[band]->load();
    distortion.updateFunction();
    for (size_t band = 0; band < 3; ++band)
        distortion.bandSettings[band].slope = (double) raw.slope[band]->load();
    distortion.updateFunction();
    for (size_t band = 0; band < 3; ++band)
        distortion.bandSettings[band].mix = raw.mix[band]->load();
    distortion.updateFunction();

    // The same steps as MultibandDistortion::setLayout: a mode change defers installing the new
    // functions (rebuildPending) and marks a layout fade from the band count heard until now.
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
    // A band count change records the old count and raises bandsChanging, so the next block fades
    // between the two counts.
    if (bandCount != distortion.bandCount)
    {
        distortion.previousBandCount = distortion.bandCount;
        distortion.bandCount = bandCount;
        distortion.bandsChanging = true;
        distortion.updateFunction();
    }

    distortion.setCrossovers (raw.lowCrossover->load(), raw.highCrossover->load());

    copyEQBands (preEQ, raw.preEQ);
    copyEQBands (postEQ, raw.postEQ);

    widener.rawWidth = raw.widener->load();
    widener.widthDb = widener.rawWidth * widenerMaxDb / 100.0f;
    // A widthDb at or below -100 gives a boost of 0, and one at or above 100 gives a cut of 0,
    // instead of a power.
    widener.boostGain = widener.widthDb > -100.0f ? std::pow (10.0f, widener.widthDb / 20.0f) : 0.0f;
    widener.cutGain = widener.widthDb < 100.0f ? std::pow (10.0f, -widener.widthDb / 20.0f) : 0.0f;
    widener.scheduleRebuild();

    saturation.target = raw.saturation->load();
    // The step spreads the change over rampLength, measured from the ramp's current value.
    saturation.step = (saturation.target - saturation.current) / saturation.rampLength;
    saturation.updateFunction();

    const float mud = raw.mudEQ->load();
    // Only a changed mud value schedules a rebuild, so an unchanged setting adds no work per
    // block.
    if (mud != mudEQ.lastMudValue)
    {
        mudEQ.lastMudValue = mud;
        mudEQ.gainFactor = 1.0f - mud * mudMaxCut / 100.0f;
        mudEQ.scheduleRebuild();
    }
}
