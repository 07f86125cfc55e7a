/*
 * Runs a buffer through a plain per-sample copy of the effects chain, built once from the
 * processor's current settings. The constructor turns the EQ bands, the widener bells and the mud
 * bell into biquad cascades via filtersFor. It also fixes each distortion band's gain, dry/wet and
 * slope, and sets up the crossovers. process then sends every sample of both channels through the
 * stages in order. Each cascade and each crossover keeps separate state per channel.
 */
#include "ReferenceChain.h"

#include "effects/BiquadDesign.h"
#include "effects/EQBandDesign.h"
#include "effects/ShapingCurve.h"

#include <cmath>

namespace reference
{
namespace
{
// a0 is fixed at 1, so the designs must already be normalised; reset makes each filter start from
// silence.
std::vector<juce::dsp::IIR::Filter<double>> filtersFor (const std::vector<BiquadDesign>& designs)
{
    std::vector<juce::dsp::IIR::Filter<double>> filters (designs.size());
    for (size_t i = 0; i < designs.size(); ++i)
    {
        const auto& d = designs[i];
        filters[i].coefficients = new juce::dsp::IIR::Coefficients<double> (d.b0, d.b1, d.b2, 1.0, d.a1, d.a2);
        filters[i].reset();
    }
    return filters;
}

// Example: 1.3 folds to 0.7, and 3.5 goes to -1.5 and then to -0.5.
float fold (float v)
{
    // Reflect at +-1 until inside: the triangle a folding distortion traces.
    while (v > 1.0f || v < -1.0f)
        v = v > 1.0f ? 2.0f - v : -2.0f - v;
    return v;
}
}

double ReferenceChain::Cascade::run (int channel, double x)
{
    for (auto& filter : channels[(size_t) channel])
        x = filter.processSample (x);
    return x;
}

ReferenceChain::Cascade ReferenceChain::eqCascade (const EQ& eq, double rate)
{
    std::vector<BiquadDesign> designs;
    // Inactive bands are skipped, and a band without a design gets a default BiquadDesign. Calling
    // filtersFor twice gives each channel its own filter state.
    for (int band = 0; band < 4; ++band)
        if (eq.bandIsActive (band))
            designs.push_back (designEQBand (eq.getModes()[(size_t) band], rate, eq.getBands()[(size_t) band]).value_or (BiquadDesign{}));
    return {{filtersFor (designs), filtersFor (designs)}};
}

ReferenceChain::Cascade ReferenceChain::widenerCascade (const Widener& widener, double rate)
{
    std::array<std::vector<BiquadDesign>, 2> designs;
    for (size_t bell = 0; bell < 4; ++bell)
    {
        const auto boost = BiquadDesign::bell (rate, Widener::bellFrequencies[bell], Widener::bellQ, widener.getBoostGain());
        const auto cut = BiquadDesign::bell (rate, Widener::bellFrequencies[bell], Widener::bellQ, widener.getCutGain());
        // Channel 0 boosts bells 0 and 2 and cuts bells 1 and 3; channel 1 does the reverse.
        designs[0].push_back (bell % 2 == 0 ? boost : cut);
        designs[1].push_back (bell % 2 == 0 ? cut : boost);
    }
    return {{filtersFor (designs[0]), filtersFor (designs[1])}};
}

ReferenceChain::Cascade ReferenceChain::mudCascade (const SingleEQ& mud, double rate)
{
    const std::vector<BiquadDesign> design{BiquadDesign::bell (rate, SingleEQ::centreFrequency, SingleEQ::bellQ, mud.getGainFactor())};
    return {{filtersFor (design), filtersFor (design)}};
}

ReferenceChain::ReferenceChain (Tessivo_DorvexAudioProcessor& p, double rate)
    : preEQ (eqCascade (p.getEffectsChain().preEQ, rate)), postEQ (eqCascade (p.getEffectsChain().postEQ, rate)),
      widener (widenerCascade (p.getEffectsChain().widener, rate)), mud (mudCascade (p.getEffectsChain().mudEQ, rate))
{
    const auto& distortion = p.getEffectsChain().distortion;
    bandCount = distortion.getBandCount();
    for (size_t band = 0; band < 3; ++band)
    {
        const auto& s = distortion.getBand ((int) band);
        auto& b = bands[band];
        b.mode = s.mode;
        b.slope = (float) juce::jlimit (-0.995, 0.995, s.slope);
        // Drive 50 gives a gain of 10.5 in modes up to 2 and 6.5 in the modes above; mix 30 gives
        // dry 0.7 and wet 0.3.
        b.gain = s.mode <= 2 ? 1.0f + 19.0f * s.drive / 100.0f : 1.0f + 11.0f * s.drive / 100.0f;
        b.dry = (100.0f - s.mix) / 100.0f;
        b.wet = s.mix / 100.0f;
    }

    using Type = juce::dsp::LinkwitzRileyFilterType;
    const Type types[] = {Type::lowpass, Type::highpass, Type::lowpass, Type::highpass, Type::allpass};
    // Cutoffs are held between 1 Hz and 0.49 times the rate (23520 Hz at 48 kHz). The first two
    // crossovers use the low frequency and the other three use the high one.
    const auto limit = [rate] (float hz) { return juce::jlimit (1.0f, (float) (0.49 * rate), hz); };
    for (size_t i = 0; i < crossovers.size(); ++i)
    {
        crossovers[i].setType (types[i]);
        crossovers[i].prepare ({rate, 4096, 2});
        crossovers[i].setCutoffFrequency (limit (i < 2 ? distortion.getLowCrossover() : distortion.getHighCrossover()));
    }

    // Saturation 100 gives a bend of 0.6.
    saturationAmount = p.getEffectsChain().saturation.getTarget() * 0.6f / 100.0f;
    const float gainDb = p.parameters.getRawParameterValue ("Gain")->load();
    // At or below -100 dB the output is muted; -6 dB gives a factor of about 0.501.
    outputGain = gainDb > -100.0f ? std::pow (10.0f, gainDb * 0.05f) : 0.0f;
}

float ReferenceChain::DistortionBand::shape (float x) const
{
    const float v = gain * x;
    float w = 0.0f;
    // Mode 1 is tanh, mode 2 a lopsided clip to [-0.1, 1], mode 3 a hard clip, and any other mode
    // folds. The dry part takes x before the drive gain.
    switch (mode)
    {
        case 1: w = std::tanh (v); break;
        case 2: w = juce::jlimit (-0.1f, 1.0f, v); break;
        case 3: w = juce::jlimit (-1.0f, 1.0f, v); break;
        default: w = fold (v); break;
    }
    return x * dry + shapingCurve (w, slope) * wet;
}

float ReferenceChain::distort (int channel, float x)
{
    if (bandCount <= 1)
        return bands[0].shape (x);

    const float below = crossovers[0].processSample (channel, x);
    const float above = crossovers[1].processSample (channel, x);
    if (bandCount == 2)
        return bands[0].shape (below) + bands[1].shape (above);

    const float mid = crossovers[2].processSample (channel, above);
    const float high = crossovers[3].processSample (channel, above);
    // The low part goes through the all-pass at the high crossover frequency. This gives it the
    // phase shift that the split gave the mid and high bands, so the three bands sum in step.
    const float low = crossovers[4].processSample (channel, below);
    return bands[0].shape (low) + bands[1].shape (mid) + bands[2].shape (high);
}

void ReferenceChain::process (juce::AudioBuffer<float>& buffer)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
        {
            float x = (float) preEQ.run (channel, buffer.getSample (channel, i));
            x = distort (channel, x);
            x = (float) postEQ.run (channel, x);
            x = (float) widener.run (channel, x);
            x = shapingCurve (x, saturationAmount);
            x = (float) mud.run (channel, x);
            buffer.setSample (channel, i, x * outputGain);
        }
}
}
