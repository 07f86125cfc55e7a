#include "effects/Widener.h"

#include "effects/BiquadDesign.h"

void Widener::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    prepareSets ((int) spec.maximumBlockSize);
}

void Widener::setWidthPercent (float percent)
{
    if (percent == widthPercent)
        return;
    widthPercent = percent;
    const float widthDb = percent * maximumWidthDb / 100.0f;
    boostGain = widthDb > -100.0f ? std::pow (10.0f, widthDb / 20.0f) : 0.0f;
    cutGain = widthDb < 100.0f ? std::pow (10.0f, -widthDb / 20.0f) : 0.0f;
    scheduleRebuild();
}

bool Widener::setPassesInputUnchanged (bool setA) const noexcept
{
    // A set's filters sit side by side: both channels' bells from indexFor (setA, 0, 0) on.
    const auto first = indexFor (setA, 0, 0);
    return passesInputUnchanged (&designs[first], &filterStates[first], filtersPerSet);
}

void Widener::runSet (bool setA, float* left, float* right, int numSamples) noexcept
{
    Stage stages[bellsPerChain];
    for (int bell = 0; bell < bellsPerChain; ++bell)
    {
        const auto l = indexFor (setA, 0, bell), r = indexFor (setA, 1, bell);
        stages[bell] = {&designs[l], &filterStates[l], &designs[r], &filterStates[r]};
    }
    runStereoCascade (stages, bellsPerChain, left, right, numSamples);
}

void Widener::copyFilterStates (bool fromSetA) noexcept
{
    for (int channel = 0; channel < 2; ++channel)
        for (int bell = 0; bell < bellsPerChain; ++bell)
            filterStates[indexFor (! fromSetA, channel, bell)] = filterStates[indexFor (fromSetA, channel, bell)];
}

void Widener::rebuildSet (bool setA) noexcept
{
    // Alternating boost and cut across the four frequencies, mirrored between the channels, so that the
    // two sides differ in timbre while their sum stays close to the input.
    for (int bell = 0; bell < bellsPerChain; ++bell)
    {
        const bool leftBoosts = bell % 2 == 0;
        const double frequency = bellFrequencies[(size_t) bell];
        const auto boost = BiquadDesign::bell (sampleRate, frequency, bellQ, boostGain);
        const auto cut = BiquadDesign::bell (sampleRate, frequency, bellQ, cutGain);

        designs[indexFor (setA, 0, bell)] = leftBoosts ? boost : cut;
        designs[indexFor (setA, 1, bell)] = leftBoosts ? cut : boost;
    }
}
