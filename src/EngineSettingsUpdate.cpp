// The one path from the parameters to the sound engine: runs on the audio thread at the start of a block.
#include "PluginProcessor.h"

namespace
{
EQ::Bands bandsOf (const std::array<EngineParameters::EQBandValues, 4>& values)
{
    // Each band is built as frequency, Q, gain, a different order from the parameter record's
    // frequency, gain, Q, mode.
    EQ::Bands bands;
    for (size_t band = 0; band < bands.size(); ++band)
        bands[band] = {values[band].frequency->load(), values[band].q->load(), values[band].gain->load()};
    return bands;
}

EQ::Modes modesOf (const std::array<EngineParameters::EQBandValues, 4>& values)
{
    EQ::Modes modes;
    for (size_t band = 0; band < modes.size(); ++band)
        modes[band] = truncated (values[band].mode);
    return modes;
}
} // namespace

void Tessivo_DorvexAudioProcessor::updateSettings()
{
    // Every engine setting is pushed on each call, whether or not its own value moved.
    sampler.updateADSR();
    sampler.setTranspose (truncated (raw.transpose));
    sampler.setGlide (raw.glide->load());
    sampler.setVoiceTuning (truncated (raw.cents), truncated (raw.velocity));

    auto& distortion = effectsChain.distortion;
    // Each distortion band gets its drive, slope and mix regardless of the current Bands count, so
    // a band switched on by setLayout already holds its settings.
    for (int band = 0; band < MultibandDistortion::maximumBands; ++band)
    {
        const auto i = (size_t) band;
        distortion.setBand (band, raw.drive[i]->load(), (double) raw.slope[i]->load(), raw.mix[i]->load());
    }
    distortion.setLayout (truncated (raw.bands), {truncated (raw.bandMode[0]), truncated (raw.bandMode[1]), truncated (raw.bandMode[2])});
    distortion.setCrossovers (raw.lowCrossover->load(), raw.highCrossover->load());

    // Both EQ sets are rebuilt from all four of their bands each time.
    effectsChain.preEQ.setBands (bandsOf (raw.preEQ), modesOf (raw.preEQ));
    effectsChain.postEQ.setBands (bandsOf (raw.postEQ), modesOf (raw.postEQ));
    effectsChain.widener.setWidthPercent (raw.widener->load());
    effectsChain.saturation.setAmount (raw.saturation->load());
    effectsChain.mudEQ.setCutPercent (raw.mud->load());
}
