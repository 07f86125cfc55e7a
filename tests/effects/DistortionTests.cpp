#include "EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace effects_test;

namespace
{
constexpr size_t rampFrames = 200;

/** A prepared distortion whose parameter ramps have reached the given settings. */
std::unique_ptr<MultibandDistortion> settledDistortion (int bands, const std::array<DistortionBand, 3>& settings, float lowHz = 120.0f,
                                                        float highHz = 1000.0f, double rate = defaultRate)
{
    auto unit = std::make_unique<MultibandDistortion>();
    configure (*unit, bands, settings);
    unit->setCrossovers (lowHz, highHz);
    unit->prepare (specFor (rate));
    unit->settleAtTargets();
    return unit;
}

DistortionBand dry() { return {0.0, 0.0f, 0.0f, 1}; }

struct CurveCase
{
    int mode;
    double slope;
    float drive;
    float mix;
    float input;
    float expected;
    float tolerance;
};

void PrintTo (const CurveCase& c, std::ostream* os)
{
    *os << "mode " << c.mode << " slope " << c.slope << " drive " << c.drive << " mix " << c.mix << " in " << c.input;
}

class DistortionCurve : public ::testing::TestWithParam<CurveCase>
{};

// One band, a steady input value: every output sample is the shaped value, on both channels.
TEST_P (DistortionCurve, ShapesSteadyInput)
{
    const auto& c = GetParam();
    auto unit = settledDistortion (1, {DistortionBand{c.slope, c.drive, c.mix, c.mode}, dry(), dry()});

    auto signal = constant (c.input, 64);
    run (*unit, signal);
    for (size_t i = 0; i < signal.size(); ++i)
    {
        ASSERT_NEAR (signal.left[i], c.expected, c.tolerance) << "sample " << i;
        ASSERT_EQ (signal.right[i], signal.left[i]);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Functions, DistortionCurve,
    ::testing::Values (
        // Drive 0 and slope 0: the bare waveshapers.
        CurveCase{1, 0.0, 0.0f, 100.0f, 0.5f, 0.46211716f, 1.0e-6f}, CurveCase{1, 0.0, 0.0f, 100.0f, -3.0f, -0.99505475f, 1.0e-6f},
        CurveCase{3, 0.0, 0.0f, 100.0f, 0.5f, 0.5f, 0.0f}, CurveCase{3, 0.0, 0.0f, 100.0f, 1.7f, 1.0f, 0.0f},
        CurveCase{3, 0.0, 0.0f, 100.0f, -2.5f, -1.0f, 0.0f}, CurveCase{2, 0.0, 0.0f, 100.0f, -0.5f, -0.1f, 0.0f},
        CurveCase{2, 0.0, 0.0f, 100.0f, -0.05f, -0.05f, 0.0f}, CurveCase{2, 0.0, 0.0f, 100.0f, 1.5f, 1.0f, 0.0f},
        CurveCase{4, 0.0, 0.0f, 100.0f, 2.5f, -0.5f, 0.0f}, CurveCase{4, 0.0, 0.0f, 100.0f, 4.5f, 0.5f, 0.0f},
        CurveCase{4, 0.0, 0.0f, 100.0f, -2.5f, 0.5f, 0.0f}, CurveCase{4, 0.0, 0.0f, 100.0f, 0.3f, 0.3f, 0.0f},
        // Input far beyond thirty reflections keeps folding into -1..1.
        CurveCase{4, 0.0, 0.0f, 100.0f, 1000.5f, 0.5f, 1.0e-3f},
        // Drive: gain 1 + 19 d / 100 for tanh and the asymmetric clip, 1 + 11 d / 100 for the others.
        CurveCase{1, 0.0, 100.0f, 100.0f, 0.05f, 0.76159416f, 1.0e-6f}, CurveCase{2, 0.0, 50.0f, 100.0f, -0.05f, -0.1f, 0.0f},
        CurveCase{3, 0.0, 100.0f, 100.0f, 0.05f, 0.6f, 1.0e-6f}, CurveCase{4, 0.0, 100.0f, 100.0f, 0.125f, 0.5f, 1.0e-6f},
        // The curve stage: +0.995 squares the shape up, -0.995 pulls it toward 0 but keeps 1 at 1.
        CurveCase{3, 0.995, 0.0f, 100.0f, 0.01f, 0.80f, 0.005f}, CurveCase{3, 0.995, 0.0f, 100.0f, 0.1f, 0.98f, 0.005f},
        CurveCase{3, -0.995, 0.0f, 100.0f, 0.5f, 0.0025f, 1.0e-5f}, CurveCase{3, -0.995, 0.0f, 100.0f, 0.99f, 0.20f, 0.005f},
        CurveCase{3, -0.995, 0.0f, 100.0f, 1.0f, 1.0f, 1.0e-6f}, CurveCase{3, -0.995, 0.0f, 100.0f, -1.0f, -1.0f, 1.0e-6f},
        // Mix blends the dry input with the shaped value.
        CurveCase{3, 0.0, 0.0f, 50.0f, 2.0f, 1.5f, 1.0e-6f}, CurveCase{4, 0.7, 100.0f, 0.0f, 0.37f, 0.37f, 0.0f}));

// The parameter ramps advance once per sample frame (not per channel) and reach a new value in 200 frames.
TEST (MultibandDistortion, MixRampsOverTwoHundredFrames)
{
    auto unit = settledDistortion (1, {DistortionBand{0.0, 0.0f, 0.0f, 3}, dry(), dry()});

    unit->setBand (0, 0.0f, 0.0, 100.0f);
    ASSERT_FALSE (unit->isSettled());

    // Input 2 clips to 1, so the output is 2 - mix / 100 and shows the ramp directly.
    auto signal = constant (2.0f, 2 * rampFrames);
    run (*unit, signal, 64);
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float mix = juce::jmin (100.0f, 0.5f * (float) (i + 1));
        ASSERT_NEAR (signal.left[i], 2.0f - mix / 100.0f, 1.0e-5f) << "frame " << i;
        ASSERT_EQ (signal.right[i], signal.left[i]) << "frame " << i;
    }
    EXPECT_EQ (signal.left[rampFrames - 1], 1.0f);
    EXPECT_TRUE (unit->isSettled());
}

// With every mix at 0 the split bands add back to the input: the Linkwitz-Riley sums (with the all-pass
// on the low band for three bands) have a flat magnitude. Impulse in, spectrum of the sum out.
TEST (MultibandDistortion, UnshapedBandsSumFlat)
{
    constexpr int fftOrder = 14;
    constexpr int fftSize = 1 << fftOrder;

    for (int bands : {2, 3})
    {
        SCOPED_TRACE (bands);
        auto unit = settledDistortion (bands, {dry(), dry(), dry()}, 200.0f, 2500.0f);

        Stereo impulse (fftSize);
        impulse.left[0] = impulse.right[0] = 1.0f;
        run (*unit, impulse);

        std::vector<float> spectrum (2 * fftSize, 0.0f);
        std::copy (impulse.left.begin(), impulse.left.end(), spectrum.begin());
        juce::dsp::FFT (fftOrder).performFrequencyOnlyForwardTransform (spectrum.data());

        for (int bin = 1; bin < fftSize / 2; ++bin)
            ASSERT_NEAR (20.0 * std::log10 (spectrum[(size_t) bin]), 0.0, 0.01) << "bin " << bin;
    }
}

// Which band each function shapes: crush one band to near silence and see which frequencies vanish.
struct RoutingCase
{
    int bands;
    int crushedBand;
    double frequency;
    bool expectCrushed;
};

void PrintTo (const RoutingCase& c, std::ostream* os)
{
    *os << c.bands << " bands, band " << c.crushedBand + 1 << " crushed, " << c.frequency << " Hz";
}

class DistortionRouting : public ::testing::TestWithParam<RoutingCase>
{};

TEST_P (DistortionRouting, EachFunctionShapesItsOwnBand)
{
    const auto& c = GetParam();
    std::array<DistortionBand, 3> settings{dry(), dry(), dry()};
    settings[(size_t) c.crushedBand] = {-0.995, 0.0f, 100.0f, 3};
    auto unit = settledDistortion (c.bands, settings);

    const auto gain = measureGainDb (*unit, c.frequency, defaultRate).left;
    if (c.expectCrushed)
        EXPECT_LT (gain, -20.0);
    else
        EXPECT_GT (gain, -1.0);
}

INSTANTIATE_TEST_SUITE_P (Bands, DistortionRouting,
                          ::testing::Values (RoutingCase{1, 0, 5000.0, true}, RoutingCase{2, 0, 40.0, true},
                                             RoutingCase{2, 0, 5000.0, false}, RoutingCase{2, 1, 40.0, false},
                                             RoutingCase{2, 1, 5000.0, true}, RoutingCase{3, 0, 40.0, true},
                                             RoutingCase{3, 0, 350.0, false}, RoutingCase{3, 1, 350.0, true},
                                             RoutingCase{3, 1, 40.0, false}, RoutingCase{3, 1, 5000.0, false},
                                             RoutingCase{3, 2, 5000.0, true}, RoutingCase{3, 2, 350.0, false}));

// Going from three bands to two renders both in the switching block and fades between them within it;
// from the next block on the unit sounds exactly like one that had two bands all along. Band 3 is crushed
// and bands 1 and 2 are dry, so a 5 kHz tone is nearly gone with three bands and whole with two.
TEST (MultibandDistortion, BandCountChangeCrossfadesWithinOneBlock)
{
    const std::array<DistortionBand, 3> settings{dry(), dry(), DistortionBand{-0.995, 0.0f, 100.0f, 3}};
    auto unit = settledDistortion (3, settings);
    auto threeBands = settledDistortion (3, settings);
    auto twoBands = settledDistortion (2, settings);

    auto warmUp = sine (5000.0, defaultRate, 4096, 0.5f);
    for (auto* u : {unit.get(), threeBands.get(), twoBands.get()})
    {
        auto copy = warmUp;
        run (*u, copy);
    }

    unit->setLayout (2, {1, 1, 3});
    EXPECT_TRUE (unit->isChangingLayout());

    constexpr size_t blockSize = 512;
    const auto input = sine (5000.0, defaultRate, 3 * blockSize, 0.5f);
    auto output = input, before = input, after = input;
    run (*unit, output, (int) blockSize);
    run (*threeBands, before, (int) blockSize);
    run (*twoBands, after, (int) blockSize);
    EXPECT_FALSE (unit->isChangingLayout());
    EXPECT_EQ (unit->getBandCount(), 2);

    for (size_t i = 0; i < blockSize; ++i)
    {
        const float rising = (float) i / (float) blockSize;
        ASSERT_NEAR (output.left[i], before.left[i] * (1.0f - rising) + after.left[i] * rising, 1.0e-6f) << "sample " << i;
    }
    for (size_t i = blockSize; i < output.size(); ++i)
        ASSERT_NEAR (output.left[i], after.left[i], 1.0e-6f) << "sample " << i;

    EXPECT_LT (amplitudeAt (before.left, 0, 5000.0, defaultRate), 0.01) << "three bands crush the tone";
    EXPECT_NEAR (amplitudeAt (after.left, 0, 5000.0, defaultRate), 0.5, 0.01) << "two bands leave it whole";
}

// A mode change renders the old curve, installs the new one and fades between them over the next block.
TEST (MultibandDistortion, ModeChangeIsDeferredToTheBlockAndCrossfaded)
{
    auto unit = settledDistortion (1, {DistortionBand{0.0, 0.0f, 100.0f, 3}, dry(), dry()});

    unit->setLayout (1, {4, 1, 1});
    EXPECT_TRUE (unit->isChangingLayout());

    // Clip maps 2 to 1, fold maps 2 to 0: the block falls linearly from one to the other.
    auto signal = constant (2.0f, 2 * defaultBlock);
    run (*unit, signal);
    for (size_t i = 0; i < (size_t) defaultBlock; ++i)
        ASSERT_NEAR (signal.left[i], 1.0f - (float) i / (float) defaultBlock, 1.0e-6f) << "sample " << i;
    for (size_t i = (size_t) defaultBlock; i < signal.size(); ++i)
        ASSERT_EQ (signal.left[i], 0.0f) << "sample " << i;
    EXPECT_TRUE (unit->isSettled());
    EXPECT_EQ (unit->getBand (0).mode, 4);
}

// A band-count or mode change fades between the old and the new layout over 512 samples, carried across
// blocks, so that however finely the host cuts the stream it never becomes a step. A 200 Hz tone goes from
// crushed to whole (1 -> 2 bands, the low band crushed below a 40 Hz crossover) or from half-clipped to
// whole (asymmetric -> symmetric clip): switched within one sample, either would jump by about 0.4.
enum class LayoutChange { bandCount, mode };

/** The largest sample-to-sample step in samples [start, end). */
float largestStep (const std::vector<float>& samples, size_t start, size_t end)
{
    float largest = 0.0f;
    for (size_t i = start + 1; i < end; ++i)
        largest = std::max (largest, std::abs (samples[i] - samples[i - 1]));
    return largest;
}

struct LayoutFadeCase
{
    LayoutChange change;
    int blockSize;
};

void PrintTo (const LayoutFadeCase& c, std::ostream* os)
{
    *os << (c.change == LayoutChange::bandCount ? "band count" : "mode") << ", blocks of " << c.blockSize;
}

class LayoutFade : public ::testing::TestWithParam<LayoutFadeCase>
{
protected:
    static constexpr size_t changeAt = 4020, length = 8192; // the change meets the tone at a negative peak

    /** The tone through the unit in blocks of `blockSize` (the last one before the change shorter), with the
        change requested as the settings update does. */
    static Stereo render (LayoutChange change, int blockSize)
    {
        const bool bandCount = change == LayoutChange::bandCount;
        const auto first = bandCount ? DistortionBand{-0.995, 0.0f, 100.0f, 3} : DistortionBand{0.0, 0.0f, 100.0f, 2};
        auto unit = settledDistortion (1, {first, dry(), dry()}, 40.0f);

        const auto tone = sine (200.0, defaultRate, length, 0.5f);
        Stereo before (changeAt), after (length - changeAt);
        for (auto [part, offset] : {std::pair{&before, size_t{0}}, std::pair{&after, changeAt}})
        {
            std::copy_n (tone.left.begin() + (long) offset, part->size(), part->left.begin());
            std::copy_n (tone.right.begin() + (long) offset, part->size(), part->right.begin());
        }

        run (*unit, before, blockSize);
        if (bandCount)
            unit->setLayout (2, {3, 1, 1});
        else
            unit->setLayout (1, {3, 1, 1});
        EXPECT_TRUE (unit->isChangingLayout());
        run (*unit, after, blockSize);
        EXPECT_FALSE (unit->isChangingLayout()) << "the fade has ended";
        EXPECT_TRUE (unit->isSettled());

        before.left.insert (before.left.end(), after.left.begin(), after.left.end());
        return before;
    }
};

TEST_P (LayoutFade, NeverStepsAndSoundsTheSameAtEveryBlockSize)
{
    const auto& c = GetParam();
    const auto output = render (c.change, c.blockSize).left;

    const float steady = largestStep (output, length - 2048, length); // the new layout alone
    const float duringChange = largestStep (output, changeAt - 1, changeAt + 2048);
    ::testing::Test::RecordProperty ("largestStepMillionths", (int) std::lround (1.0e6 * duringChange));
    ::testing::Test::RecordProperty ("steadyStepMillionths", (int) std::lround (1.0e6 * steady));
    EXPECT_LT (duringChange, 1.25f * steady) << "steady step " << steady;

    const auto reference = render (c.change, 512).left;
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_NEAR (output[i], reference[i], 1.0e-5f) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, LayoutFade,
                          ::testing::ValuesIn (
                              []
                              {
                                  std::vector<LayoutFadeCase> cases;
                                  for (auto change : {LayoutChange::bandCount, LayoutChange::mode})
                                      for (int blockSize : {1, 7, 64, 512, 2048})
                                          cases.push_back ({change, blockSize});
                                  return cases;
                              }()));

// A change asked for while a fade runs waits for it and then fades in from the layout it arrived at:
// 1 band crushing a 200 Hz tone, then 2 bands with the tone's band half-clipped, then that band's clip
// made symmetric. Three switches, none of them a step, and the unit ends where the last change points.
TEST (MultibandDistortion, AChangeDuringALayoutFadeFollowsItWithoutAStep)
{
    const auto crushed = DistortionBand{-0.995, 0.0f, 100.0f, 3};
    auto unit = settledDistortion (1, {crushed, DistortionBand{0.0, 0.0f, 100.0f, 2}, dry()}, 40.0f);
    auto reference = settledDistortion (2, {crushed, DistortionBand{0.0, 0.0f, 100.0f, 3}, dry()}, 40.0f);

    constexpr int block = 7; // far shorter than the fade: the second change comes in the middle of it
    const auto tone = sine (200.0, defaultRate, 8192, 0.5f);
    auto expected = tone;
    run (*reference, expected, block);

    Stereo output (0);
    size_t position = 0;
    const auto play = [&] (size_t numSamples)
    {
        Stereo part (numSamples);
        std::copy_n (tone.left.begin() + (long) position, numSamples, part.left.begin());
        std::copy_n (tone.right.begin() + (long) position, numSamples, part.right.begin());
        run (*unit, part, block);
        output.left.insert (output.left.end(), part.left.begin(), part.left.end());
        position += numSamples;
    };

    play (4032);
    unit->setLayout (2, {3, 2, 1});
    play (3 * block);
    ASSERT_TRUE (unit->isChangingLayout()) << "the second change comes while the first one fades";
    unit->setLayout (2, {3, 3, 1});
    play (tone.size() - position);
    EXPECT_FALSE (unit->isChangingLayout());
    EXPECT_TRUE (unit->isSettled());

    const float steady = largestStep (output.left, tone.size() - 2048, tone.size());
    EXPECT_LT (largestStep (output.left, 0, tone.size() - 2048), 1.25f * steady) << "steady step " << steady;

    for (size_t i = tone.size() - 1024; i < tone.size(); ++i)
        ASSERT_NEAR (output.left[i], expected.left[i], 1.0e-4f) << "sample " << i;
}

// While bypassed no band is shaped, so one band passes the input exactly.
TEST (MultibandDistortion, BypassedPassesUnshaped)
{
    auto unit = settledDistortion (1, {DistortionBand{0.5, 100.0f, 100.0f, 4}, dry(), dry()});
    unit->setBypassed (true);

    const auto input = sine (220.0, defaultRate, 1024, 0.8f);
    auto output = input;
    run (*unit, output);
    EXPECT_EQ (output.left, input.left);
    EXPECT_EQ (output.right, input.right);
}

// Mix 0 is the dry band exactly, whatever the curve, drive and band count around it.
TEST (MultibandDistortion, MixZeroPassesOneBandUnchanged)
{
    for (int mode = 1; mode <= 4; ++mode)
    {
        SCOPED_TRACE (mode);
        auto unit = settledDistortion (1, {DistortionBand{-0.9, 100.0f, 0.0f, mode}, dry(), dry()});
        const auto input = sine (440.0, defaultRate, 1024, 0.9f);
        auto output = input;
        run (*unit, output);
        EXPECT_EQ (output.left, input.left);
    }
}
}

namespace
{
/** Calls the unit with the stack pointer moved by about `padding` bytes, so that locals inside it land on
    other alignments than in a plain call. */
template <size_t padding>
[[gnu::noinline]] void processWithStackPadding (MultibandDistortion& unit, juce::dsp::AudioBlock<float> block)
{
    volatile char pad[padding];
    pad[0] = 0;
    unit.process (block);
    pad[padding - 1] = pad[0];
}

/** The fold's triangle: -1..1 passes, anything beyond reflects back at +-1. */
float triangle (float x)
{
    float t = std::fmod (x + 1.0f, 4.0f);
    if (t < 0.0f)
        t += 4.0f;
    return t < 2.0f ? t - 1.0f : 3.0f - t;
}
}

// The fold's fast path (ramps at rest, several samples at a time) spills each batch to a local array; that
// array must be aligned for the widest batch the build uses, wherever the stack and the block start.
TEST (MultibandDistortion, FoldFastPathRunsAtAnyStackAndBufferOffset)
{
    auto unit = settledDistortion (1, {DistortionBand{0.0, 0.0f, 100.0f, 4}, dry(), dry()});
    using Call = void (*) (MultibandDistortion&, juce::dsp::AudioBlock<float>);
    const Call calls[] = {processWithStackPadding<8>, processWithStackPadding<24>, processWithStackPadding<40>,
                          processWithStackPadding<56>};

    constexpr size_t length = 100;
    for (size_t offset = 0; offset < 8; ++offset)
    {
        for (size_t c = 0; c < std::size (calls); ++c)
        {
            SCOPED_TRACE ("buffer offset " + std::to_string (offset) + ", call " + std::to_string (c));
            Stereo signal (length + offset);
            for (size_t i = 0; i < signal.size(); ++i)
                signal.left[i] = signal.right[i] = -3.0f + 6.0f * (float) i / (float) signal.size();
            const auto input = signal;

            float* channels[] = {signal.left.data() + offset, signal.right.data() + offset};
            calls[c](*unit, juce::dsp::AudioBlock<float> (channels, 2, length));

            for (size_t i = offset; i < signal.size(); ++i)
            {
                ASSERT_NEAR (signal.left[i], triangle (input.left[i]), 1.0e-6f) << "sample " << i;
                ASSERT_EQ (signal.right[i], signal.left[i]) << "sample " << i;
            }
        }
    }
}
