/*
 * Shapes a stereo signal in one, two or three frequency bands, each with its own waveshaper mode,
 * drive, curve slope and dry/wet mix, and sums the bands back. Setters store band settings and
 * give each drive, slope and mix ramp a per-sample step towards its target; a layout change (band
 * count or mode) only raises flags. process cuts a block into prepared-size pieces and either
 * renders the current layout, or renders the old and the new layout from the same filter and ramp
 * state and crossfades them. An unprepared object passes audio through.
 */
#include "effects/MultibandDistortion.h"

#include "effects/BiquadDesign.h"
#include "effects/InstructionSet.h"
#include "effects/ParameterRamp.h"
#include "effects/ShapingCurve.h"
#include "effects/Waveshaper.h"

#include <cmath>

#include <xsimd/xsimd.hpp>

namespace
{
using waveshaper::asymmetricFloor;
using waveshaper::percent;
// Caps the reflection loop in fold, so a loud input cannot make it run long; whatever is still
// outside ±1 goes to the closed form below.
constexpr int maximumReflections = 30;
constexpr float minimumCrossoverHz = 1.0f;

// Reflects v back into [-1, 1] at the walls ±1, a triangle fold: 1.5 gives 0.5, and 3.5 reflects
// at 1 to -1.5, then at -1 to -0.5. Values already inside break out at once unchanged.
float fold (float v) noexcept
{
    for (int i = 0; i < maximumReflections; ++i)
    {
        if (v < -1.0f)
            v = -2.0f - v;
        else if (v > 1.0f)
            v = 2.0f - v;
        else
            break;
    }

    // Thirty reflections only reach about +-61. Louder input keeps folding along the same triangle
    // instead of escaping the +-1 range, where the curve stage could divide by zero.
    if (v < -1.0f || v > 1.0f)
    {
        // The same triangle in closed form with period 4, because two reflections map v to v - 4
        // or v + 4. For example, v = 100 gives t = fmod(101, 4) = 1 and so v = 0.
        float t = std::fmod (v + 1.0f, 4.0f);
        // std::fmod keeps the sign of v + 1, so a negative result is moved into [0, 4): v = -100
        // gives -3, then 1, so v = 0.
        if (t < 0.0f)
            t += 4.0f;
        // t in [0, 2) rises from -1 to 1, and t in [2, 4) falls from 1 back to -1.
        v = t < 2.0f ? t - 1.0f : 3.0f - t;
    }
    return v;
}

// The per-sample waveshaper: mode 4 folds, and every other mode goes to waveshaper::clipOrSaturate
// with the mode as its template argument.
template <int mode>
float waveshape (float v) noexcept
{
    if constexpr (mode == 4)
        return fold (v);
    else
        return waveshaper::clipOrSaturate<mode> (v);
}

using FloatBatch = xsimd::batch<float>;

// The batch shaper used by the settled path: mode 1 is tanh, mode 2 clips to [asymmetricFloor, 1],
// mode 3 clips to [-1, 1], and any other mode folds each lane with the scalar fold.
template <int mode>
FloatBatch waveshape (FloatBatch v) noexcept
{
    if constexpr (mode == 1)
        return xsimd::tanh (v);
    else if constexpr (mode == 2)
        return xsimd::clip (v, FloatBatch (asymmetricFloor), FloatBatch (1.0f));
    else if constexpr (mode == 3)
        return xsimd::clip (v, FloatBatch (-1.0f), FloatBatch (1.0f));
    else
    {
        // Aligned for the batch the build targets: 16 bytes for SSE, 32 for AVX.
        alignas (FloatBatch::arch_type::alignment()) std::array<float, FloatBatch::size> lanes;
        // fold loops and branches per value, so the batch is stored to an aligned array, folded
        // lane by lane and loaded back.
        v.store_aligned (lanes.data());
        for (auto& lane : lanes)
            lane = fold (lane);
        return FloatBatch::load_aligned (lanes.data());
    }
}

/** One band with its ramps at rest: the same arithmetic as the per-sample shaping function, with the
    gains hoisted out of the loop and several samples per instruction. */
template <int mode>
void shapeSettled (float* samples, int numSamples, float gain, float slope, float dry, float wet) noexcept
{
    // Whole batches go first, then the remainder one sample at a time: with a batch of 4 floats
    // and 10 samples, 8 samples go through the batch loop and 2 through the scalar loop.
    constexpr int width = (int) FloatBatch::size;
    const FloatBatch gains (gain), slopes (slope), dries (dry), wets (wet);
    int i = 0;
    for (; i + width <= numSamples; i += width)
    {
        // Loads and stores are unaligned because a channel pointer plus i need not sit on a batch
        // boundary.
        const auto x = FloatBatch::load_unaligned (samples + i);
        const auto curved = shapingCurve (waveshape<mode> (gains * x), slopes);
        (x * dries + curved * wets).store_unaligned (samples + i);
    }
    for (; i < numSamples; ++i)
    {
        const float x = samples[i];
        samples[i] = x * dry + shapingCurve (waveshape<mode> (gain * x), slope) * wet;
    }
}

/** Every channel of one settled band. */
void shapeSettledChannels (int mode, float* const* channels, int numChannels, int numSamples, float gain, float slope, float dry,
                           float wet) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        float* samples = channels[channel];
        // The mode is turned into a template argument once per channel, so the inner loops carry
        // no mode branch.
        switch (mode)
        {
            case 1: shapeSettled<1> (samples, numSamples, gain, slope, dry, wet); break;
            case 2: shapeSettled<2> (samples, numSamples, gain, slope, dry, wet); break;
            case 3: shapeSettled<3> (samples, numSamples, gain, slope, dry, wet); break;
            // Mode 4 and any unknown mode fold, as installFunction does for the per-sample path.
            default: shapeSettled<4> (samples, numSamples, gain, slope, dry, wet); break;
        }
    }
}

#if TESSIVO_AVX2_FMA_VARIANTS
// Only a wrapper: the variant attribute compiles shapeSettledChannels, and everything it calls in
// this file, into this function for AVX2 and FMA.
TESSIVO_AVX2_FMA_VARIANT void shapeSettledChannelsAvx2 (int mode, float* const* channels, int numChannels, int numSamples, float gain,
                                                        float slope, float dry, float wet) noexcept
{
    shapeSettledChannels (mode, channels, numChannels, numSamples, gain, slope, dry, wet);
}
#endif

// Moves one ramp by one sample's step towards its target through stepTowards.
void advance (MultibandDistortion::Ramp& ramp, float target) noexcept { ramp.current = stepTowards (ramp.current, target, ramp.step); }
}

// Sets the crossover cutoffs, ramp steps and band functions from the defaults, so they exist
// before prepare runs.
MultibandDistortion::MultibandDistortion()
{
    applyCrossoverFrequencies();
    applyBandSettings();
}

// Sizes every band buffer of both render sets, current and previous, for maximumChannels and at
// least one sample, so rendering does not resize them; maxBlockSize also bounds the pieces in
// process.
void MultibandDistortion::prepare (const juce::dsp::ProcessSpec& spec)
{
    maxBlockSize = (int) spec.maximumBlockSize;
    sampleRate = spec.sampleRate;

    for (auto* buffers : {&current, &previous})
        for (auto* buffer : {&buffers->low, &buffers->mid, &buffers->high, &buffers->sum})
            buffer->setSize (maximumChannels, juce::jmax (1, maxBlockSize), false, true, false);

    crossovers.lowSplit.prepare (spec.sampleRate);
    crossovers.highSplit.prepare (spec.sampleRate);
    // The cutoffs are clamped against the sample rate, so they are applied again once the splits
    // know the new rate.
    applyCrossoverFrequencies();
    crossoversAtBlockStart = crossovers; // sizes the copies' state so that later copies never allocate

    applyBandSettings();
}

// Returns early on unchanged values because applyBandSettings recomputes each step from the ramp's
// current value. With current 0, target 1 and rampLength 100 the step is 0.01, but a repeated call
// after 50 samples would make it 0.005 and stretch the glide.
void MultibandDistortion::setBand (int band, float drive, double slope, float mix)
{
    auto& settings = bandSettings[(size_t) band];
    if (drive == settings.drive && slope == settings.slope && mix == settings.mix)
        return;
    settings.drive = drive;
    settings.slope = slope;
    settings.mix = mix;
    applyBandSettings();
}

// A mode change only sets rebuildPending; the new functions are installed when the layout fade
// starts or the unit settles. previousBandCount records the layout being left.
void MultibandDistortion::setLayout (int newBandCount, const std::array<int, maximumBands>& modes)
{
    bool modeChanged = false;
    for (size_t band = 0; band < maximumBands; ++band)
        modeChanged = modeChanged || modes[band] != bandSettings[band].mode;
    if (modeChanged)
    {
        for (size_t band = 0; band < maximumBands; ++band)
            bandSettings[band].mode = modes[band];
        bandsChanging = true;
        rebuildPending = true;
        previousBandCount = bandCount;
    }

    // A band count change installs functions at once through applyBandSettings, but because
    // bandsChanging is set, heardModes keeps the modes still being heard.
    if (newBandCount != bandCount)
    {
        previousBandCount = bandCount;
        bandCount = newBandCount;
        bandsChanging = true;
        applyBandSettings();
    }
}

// Stores the requested cutoffs unclamped; applyCrossoverFrequencies clamps copies of them, so a
// later sample rate change clamps again from the request.
void MultibandDistortion::setCrossovers (float lowHz, float highHz)
{
    lowCrossover = lowHz;
    highCrossover = highHz;
    applyCrossoverFrequencies();
}

void MultibandDistortion::applyCrossoverFrequencies()
{
    // The same ceiling as the EQ designs: a 10 kHz crossover would pass Nyquist below 20 kHz.
    const auto limit = [this] (float hz)
    { return juce::jlimit (minimumCrossoverHz, (float) (BiquadDesign::maximumFrequencyRatio * sampleRate), hz); };

    const float low = limit (lowCrossover);
    const float high = limit (highCrossover);

    // Only a changed cutoff is passed on, since setCutoffFrequency recomputes the coefficients;
    // the splits' state is kept either way.
    if (crossovers.lowSplit.getCutoffFrequency() != low)
        crossovers.lowSplit.setCutoffFrequency (low);
    if (crossovers.highSplit.getCutoffFrequency() != high)
        crossovers.highSplit.setCutoffFrequency (high);
}

//==============================================================================
void MultibandDistortion::applyBandSettings()
{
    for (int band = 0; band < maximumBands; ++band)
    {
        const auto& settings = bandSettings[(size_t) band];
        // Slope targets are clamped to ±maximumSlope, so the ramps aim at the clamped value rather
        // than the stored setting.
        slopeTargets[(size_t) band] = juce::jlimit (-maximumSlope, maximumSlope, settings.slope);

        auto& slope = ramps[(size_t) (slope1 + band)];
        auto& drive = ramps[(size_t) (drive1 + band)];
        auto& mix = ramps[(size_t) (mix1 + band)];
        // Each step spreads the distance to its target over rampLength samples. The slope target
        // goes through float first, so the ramp aims at exactly the float value that isSettled and
        // rampsSettled compare with.
        slope.step = ((double) (float) slopeTargets[(size_t) band] - slope.current) / rampLength;
        drive.step = ((double) settings.drive - drive.current) / rampLength;
        mix.step = ((double) settings.mix - mix.current) / rampLength;
    }

    installFunctions ({bandSettings[0].mode, bandSettings[1].mode, bandSettings[2].mode});

    // Functions installed with no change asked for are heard at once: a later change fades from them.
    if (! bandsChanging)
        heardModes = installedModes;
}

void MultibandDistortion::installFunctions (const std::array<int, maximumBands>& modes)
{
    installFunction<0> (modes[0]);
    installFunction<1> (modes[1]);
    installFunction<2> (modes[2]);
}

// Jumps to the requested state with no fade. A pending mode rebuild is applied, the fade flags are
// cleared, the current layout becomes the previous one, and every ramp sits on its target with
// step 0.
void MultibandDistortion::settleAtTargets()
{
    if (rebuildPending)
        applyBandSettings();
    rebuildPending = false;
    bandsChanging = false;
    layoutFading = false;
    previousBandCount = bandCount;
    // Installed again from requestedLayout because a fade can have left another layout's functions
    // installed.
    installFunctions (requestedLayout().modes);
    heardModes = installedModes;

    for (int band = 0; band < maximumBands; ++band)
    {
        const auto& settings = bandSettings[(size_t) band];
        ramps[(size_t) (slope1 + band)] = {(float) slopeTargets[(size_t) band], 0.0};
        ramps[(size_t) (drive1 + band)] = {settings.drive, 0.0};
        ramps[(size_t) (mix1 + band)] = {settings.mix, 0.0};
    }
}

bool MultibandDistortion::isSettled() const noexcept
{
    // bandsChanging also covers a running fade, since only endLayoutFade clears it.
    if (bandsChanging || rebuildPending)
        return false;
    for (int band = 0; band < maximumBands; ++band)
    {
        const auto& settings = bandSettings[(size_t) band];
        if (ramps[(size_t) (slope1 + band)].current != (float) slopeTargets[(size_t) band] ||
            ramps[(size_t) (drive1 + band)].current != settings.drive || ramps[(size_t) (mix1 + band)].current != settings.mix)
            return false;
    }
    return true;
}

template <int band>
void MultibandDistortion::installFunction (int mode)
{
    installedModes[(size_t) band] = shaperFor (mode); // as the switch below
    auto& function = bandFunctions[(size_t) band];
    switch (mode)
    {
        // Each lambda fixes band and mode as template arguments, so a call makes no mode switch;
        // the lambdas capture this and act on this object's ramps.
        case 1: function = [this] (float x) { return shape<band, 1> (x); }; break;
        case 2: function = [this] (float x) { return shape<band, 2> (x); }; break;
        case 3: function = [this] (float x) { return shape<band, 3> (x); }; break;
        default: function = [this] (float x) { return shape<band, 4> (x); }; break;
    }
}

void MultibandDistortion::advanceRamps (int band) noexcept
{
    const auto& settings = bandSettings[(size_t) band];
    advance (ramps[(size_t) (slope1 + band)], (float) slopeTargets[(size_t) band]);
    advance (ramps[(size_t) (drive1 + band)], settings.drive);
    advance (ramps[(size_t) (mix1 + band)], settings.mix);
}

// The per-sample path while a ramp glides. Each call advances the band's ramps by one step, so
// there is one call per sample per channel; shapeBand rewinds the ramps between channels.
template <int band, int mode>
float MultibandDistortion::shape (float x) noexcept
{
    advanceRamps (band);
    const float slope = ramps[slope1 + band].current;
    const float drive = ramps[drive1 + band].current;
    const float mix = ramps[mix1 + band].current;

    // The divisions are only redone when a ramp moved; most samples reuse them.
    auto& weights = bandWeights[(size_t) band];
    if (weights.drive != drive || weights.mix != mix)
        weights = weightsFor (drive, mix);

    // Modes 1 and 2 take the soft gain and every other mode the hard gain, the same choice as
    // shapeSettledBand.
    const float gain = mode == 1 || mode == 2 ? weights.softGain : weights.hardGain;
    const float curved = shapingCurve (waveshape<mode> (gain * x), slope);
    return x * weights.dry + curved * weights.wet;
}

MultibandDistortion::Weights MultibandDistortion::weightsFor (float drive, float mix) noexcept
{
    // Dry and wet weights are formed first, so that mix 0 and mix 100 give the dry and the shaped
    // sample exactly.
    return {drive, mix, waveshaper::softGain (drive), waveshaper::hardGain (drive), (percent - mix) / percent, mix / percent};
}

//==============================================================================
void MultibandDistortion::process (juce::dsp::AudioBlock<float> block) noexcept
{
    // At most maximumChannels channels are processed; any further channels pass through unchanged.
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) maximumChannels);
    if (maxBlockSize <= 0 || numChannels == 0)
        return; // not prepared: the crossovers have no state yet, so pass the block through

    const auto numSamples = block.getNumSamples();
    // Pieces of at most maxBlockSize keep each render within the band buffers' size.
    for (size_t start = 0; start < numSamples; start += (size_t) maxBlockSize)
        processPiece (
            block.getSubBlock (start, juce::jmin ((size_t) maxBlockSize, numSamples - start)).getSubsetChannelBlock (0, numChannels));
}

void MultibandDistortion::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const int numChannels = (int) block.getNumChannels();
    // These are pointers into the block itself, so the current layout renders in place.
    std::array<float*, maximumChannels> output{};
    for (int channel = 0; channel < numChannels; ++channel)
        output[(size_t) channel] = block.getChannelPointer ((size_t) channel);

    if (! bandsChanging)
    {
        renderConfiguration (block, bandCount, current, output.data());
        return;
    }

    // The fade starts once per change, from the band count and modes being heard; later pieces
    // continue it.
    if (! layoutFading)
        startLayoutFade ({previousBandCount, heardModes});
    fadeLayouts (block, output.data());
}

// The layout the settings ask for, with modes mapped by shaperFor, the same mapping
// installFunction stores, so it can be compared with heardModes and fadeTo.
MultibandDistortion::Layout MultibandDistortion::requestedLayout() const noexcept
{
    return {bandCount, {shaperFor (bandSettings[0].mode), shaperFor (bandSettings[1].mode), shaperFor (bandSettings[2].mode)}};
}

void MultibandDistortion::startLayoutFade (const Layout& from) noexcept
{
    // A mode change deferred by setLayout is installed now, so the fade's target render uses it.
    if (rebuildPending)
    {
        applyBandSettings();
        rebuildPending = false;
    }

    fadeFrom = from;
    fadeTo = requestedLayout();
    // reset sets the ramp length to layoutFadeLength samples; a start of 0 and a target of 1 make
    // the new layout's weight rise linearly.
    layoutFade.reset (layoutFadeLength);
    layoutFade.setCurrentAndTargetValue (0.0f);
    layoutFade.setTargetValue (1.0f);
    layoutFading = true;
}

void MultibandDistortion::fadeLayouts (juce::dsp::AudioBlock<float> block, float* const* output) noexcept
{
    const int numChannels = (int) block.getNumChannels();
    const int numSamples = (int) block.getNumSamples();

    // Both layouts start from the same ramp values, so the ramps advance once per frame in this block too;
    // and from the same crossover state, so the second render does not continue from where the first one
    // left the filters (which would click at the block start). Each render shapes with its own layout's
    // functions.
    const auto rampsAtStart = ramps;
    crossoversAtBlockStart = crossovers;
    installFunctions (fadeFrom.modes);
    // The old layout renders into previous.sum and the new one into current.sum; neither touches
    // the output until the mix below, so both renders read the same input block.
    renderConfiguration (block, fadeFrom.bands, previous, previous.sum.getArrayOfWritePointers());
    ramps = rampsAtStart;
    restoreCrossoversUsedBy (fadeTo.bands);
    installFunctions (fadeTo.modes);
    renderConfiguration (block, fadeTo.bands, current, current.sum.getArrayOfWritePointers());

    // The fade's weight for a sample is where it stood before that sample: 0 for the first one, reaching 1
    // after layoutFadeLength samples.
    auto fade = layoutFade;
    for (int channel = 0; channel < numChannels; ++channel)
    {
        fade = layoutFade; // every channel from the block's start
        const float* before = previous.sum.getReadPointer (channel);
        const float* after = current.sum.getReadPointer (channel);
        float* out = output[channel];
        for (int i = 0; i < numSamples; ++i)
        {
            // With layoutFadeLength 4 the weights run 0, 0.25, 0.5, 0.75 and then 1.
            const float rising = fade.getCurrentValue();
            fade.getNextValue();
            out[i] = before[i] * (1.0f - rising) + after[i] * rising;
        }
    }
    // Keeps the copy advanced over one channel's samples, so the fade moves numSamples per block
    // and not per channel.
    layoutFade = fade;

    if (! layoutFade.isSmoothing())
        endLayoutFade();
}

void MultibandDistortion::endLayoutFade() noexcept
{
    // The new layout is now what is heard, so a later change fades from it.
    layoutFading = false;
    heardModes = fadeTo.modes;

    // Changes asked for while this fade ran fade in from where it arrived.
    if (rebuildPending || requestedLayout() != fadeTo)
    {
        // A change that arrived during the fade starts a new fade from the layout just reached,
        // instead of jumping to it.
        startLayoutFade (fadeTo);
        return;
    }

    // Only here, with nothing more asked for, does processPiece return to rendering the current
    // layout alone.
    bandsChanging = false;
    previousBandCount = fadeTo.bands;
}

void MultibandDistortion::restoreCrossoversUsedBy (int bands) noexcept
{
    // Copying keeps the filters' state storage: same sizes, no allocation. Filters that only the old
    // configuration used keep their advanced state, as if they had run on.
    if (bands >= 2)
        crossovers.lowSplit = crossoversAtBlockStart.lowSplit;
    if (bands >= 3)
        crossovers.highSplit = crossoversAtBlockStart.highSplit;
}

// Renders one layout into destination: one band shapes the signal whole; two or three bands split
// into the buffers, shape each band and sum the bands.
void MultibandDistortion::renderConfiguration (const juce::dsp::AudioBlock<float>& input, int bands, BandBuffers& buffers,
                                               float* const* destination) noexcept
{
    const int numChannels = (int) input.getNumChannels();
    const int numSamples = (int) input.getNumSamples();

    if (bands <= 1)
    {
        // On the current-layout path destination is the block itself, so the copy is skipped.
        for (int channel = 0; channel < numChannels; ++channel)
            if (destination[channel] != input.getChannelPointer ((size_t) channel))
                juce::FloatVectorOperations::copy (destination[channel], input.getChannelPointer ((size_t) channel), numSamples);
        shapeBand (0, destination, numChannels, numSamples);
        return;
    }

    // split reads the whole input before any band is summed into destination, which may be the
    // input block.
    split (input, bands, buffers);

    if (bands == 2)
    {
        shapeBand (0, buffers.low, numChannels, numSamples);
        shapeBand (1, buffers.high, numChannels, numSamples);
        // add overwrites destination with low plus high, so nothing from earlier needs clearing.
        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::add (destination[channel], buffers.low.getReadPointer (channel),
                                              buffers.high.getReadPointer (channel), numSamples);
        return;
    }

    shapeBand (0, buffers.low, numChannels, numSamples);
    shapeBand (1, buffers.mid, numChannels, numSamples);
    shapeBand (2, buffers.high, numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
    {
        juce::FloatVectorOperations::add (destination[channel], buffers.low.getReadPointer (channel), buffers.mid.getReadPointer (channel),
                                          numSamples);
        // The second add accumulates high onto low plus mid.
        juce::FloatVectorOperations::add (destination[channel], buffers.high.getReadPointer (channel), numSamples);
    }
}

void MultibandDistortion::split (const juce::dsp::AudioBlock<float>& input, int bands, BandBuffers& buffers) noexcept
{
    const int numChannels = (int) input.getNumChannels();
    const int numSamples = (int) input.getNumSamples();
    auto* const* low = buffers.low.getArrayOfWritePointers();
    auto* const* mid = buffers.mid.getArrayOfWritePointers();
    auto* const* high = buffers.high.getArrayOfWritePointers();

    // A mono block runs its one channel on both sides of the stereo splits.
    const float* inLeft = input.getChannelPointer (0);
    const float* inRight = numChannels > 1 ? input.getChannelPointer (1) : inLeft;

    if (bands == 2)
    {
        // Only the split this layout used is snapped; in two-band mode highSplit is left as it
        // stands.
        crossovers.lowSplit.process (inLeft, inRight, low[0], low[1], high[0], high[1], numSamples);
        crossovers.lowSplit.snapToZero();
        return;
    }

    // The upper band splits again at the high crossover; the all-pass on the low band matches its phase.
    LinkwitzRileySplit::splitThreeBands (crossovers.lowSplit, crossovers.highSplit, inLeft, inRight, low, mid, high, numSamples);
    crossovers.lowSplit.snapToZero();
    crossovers.highSplit.snapToZero();
}

void MultibandDistortion::shapeBand (int band, juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    shapeBand (band, buffer.getArrayOfWritePointers(), numChannels, numSamples);
}

// Uses exact equality with the targets, as isSettled does, with the slope target passed through
// float as in the ramp step.
bool MultibandDistortion::rampsSettled (int band) const noexcept
{
    const auto& settings = bandSettings[(size_t) band];
    return ramps[(size_t) (slope1 + band)].current == (float) slopeTargets[(size_t) band] &&
           ramps[(size_t) (drive1 + band)].current == settings.drive && ramps[(size_t) (mix1 + band)].current == settings.mix;
}

void MultibandDistortion::shapeSettledBand (int band, float* const* channels, int numChannels, int numSamples) noexcept
{
    // The ramps are at rest, so their current values hold for the whole block and the weights are
    // computed at most once.
    const float slope = ramps[(size_t) (slope1 + band)].current;
    const float drive = ramps[(size_t) (drive1 + band)].current;
    const float mix = ramps[(size_t) (mix1 + band)].current;
    auto& weights = bandWeights[(size_t) band];
    if (weights.drive != drive || weights.mix != mix)
        weights = weightsFor (drive, mix);

    // installedModes picks the batch shaper, so the choice matches the function object the
    // per-sample path would call.
    const int mode = installedModes[(size_t) band];
    const float gain = mode == 1 || mode == 2 ? weights.softGain : weights.hardGain;
#if TESSIVO_AVX2_FMA_VARIANTS
    if (instruction_set::useAvx2Fma())
        return shapeSettledChannelsAvx2 (mode, channels, numChannels, numSamples, gain, slope, weights.dry, weights.wet);
#endif
    shapeSettledChannels (mode, channels, numChannels, numSamples, gain, slope, weights.dry, weights.wet);
}

void MultibandDistortion::shapeBand (int band, float* const* channels, int numChannels, int numSamples) noexcept
{
    // A bypassed band is left as split, so the sum is the recombined bands.
    if (bypassed)
        return;

    // Most blocks find the ramps at rest; the shaping function object is called per sample only while
    // a drive, curve or mix change glides.
    if (rampsSettled (band))
    {
        shapeSettledBand (band, channels, numChannels, numSamples);
        return;
    }

    // The ramp entries at band, band + maximumBands and band + 2 * maximumBands are saved and
    // restored before each further channel, so every channel starts from the values the block
    // began with rather than where the previous channel ended.
    std::array<float, 3> saved{};
    for (size_t i = 0; i < 3; ++i)
        saved[i] = ramps[(size_t) band + i * maximumBands].current;

    const auto& function = bandFunctions[(size_t) band];
    for (int channel = 0; channel < numChannels; ++channel)
    {
        if (channel > 0)
            for (size_t i = 0; i < 3; ++i)
                ramps[(size_t) band + i * maximumBands].current = saved[i];

        // Checked again for each channel, so a bypass raised during the block leaves the remaining
        // channels unshaped.
        if (bypassed)
            continue;

        float* samples = channels[channel];
        for (int i = 0; i < numSamples; ++i)
            samples[i] = function (samples[i]);
    }
}
