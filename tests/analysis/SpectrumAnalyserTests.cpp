#include "analysis/SpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;

std::vector<float> sine (double hz, float amplitude, int count)
{
    std::vector<float> samples ((size_t) count);
    for (int i = 0; i < count; ++i)
        samples[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate);
    return samples;
}

/** The analyser after it has heard a steady sine long enough to have risen to it. */
void listenTo (SpectrumAnalyser& analyser, double hz, float amplitude)
{
    const auto samples = sine (hz, amplitude, SpectrumAnalyser::fftSize);
    analyser.addSamples (samples.data(), (int) samples.size());
    for (int i = 0; i < 20; ++i)
        analyser.analyse();
}

float levelAround (const SpectrumAnalyser& analyser, double hz) { return analyser.levelDb (hz / 1.02, hz * 1.02, rate); }
} // namespace

TEST (SpectrumAnalyser, ASineReadsItsOwnLevelAtItsFrequencyAndFarLessTwoOctavesAway)
{
    struct Case
    {
        double hz;
        float amplitude;
    };
    for (const auto& c : {Case{41.2, 0.5f}, Case{100.0, 1.0f}, Case{1000.0, 0.25f}, Case{9000.0, 0.1f}})
    {
        SpectrumAnalyser analyser;
        listenTo (analyser, c.hz, c.amplitude);
        const float expected = 20.0f * std::log10 (c.amplitude);
        SCOPED_TRACE (c.hz);
        // Between two bins the Hann window reads up to 1.42 dB low.
        EXPECT_NEAR (levelAround (analyser, c.hz), expected, 1.5f);
        EXPECT_LT (levelAround (analyser, c.hz * 4.0), expected - 60.0f);
        EXPECT_LT (levelAround (analyser, c.hz / 4.0), expected - 60.0f);
    }
}

TEST (SpectrumAnalyser, ASpanBetweenTwoBinsReadsBetweenTheirLevelsAndASpanOverManyReadsItsLoudest)
{
    SpectrumAnalyser analyser;
    listenTo (analyser, 3000.0, 1.0f);
    const double bin = rate / SpectrumAnalyser::fftSize;
    // Below a bin's width (the low octaves of the graph): between the levels of the neighbouring bins.
    const float narrow = analyser.levelDb (3000.0 + 0.2 * bin, 3000.0 + 0.3 * bin, rate);
    EXPECT_LT (narrow, 0.0f);
    EXPECT_GT (narrow, analyser.levelDb (3000.0 + 2.0 * bin, 3000.0 + 2.0 * bin, rate));
    // A wide span (the top octaves) keeps the peak inside it.
    EXPECT_NEAR (analyser.levelDb (2000.0, 5000.0, rate), 0.0f, 1.5f);
    EXPECT_EQ (analyser.levelDb (30000.0, 40000.0, rate), SpectrumAnalyser::floorDb); // above half the rate
}

TEST (SpectrumAnalyser, LevelsRiseWithinAFewFramesFallSlowlyAndStopMovingAtTheFloor)
{
    SpectrumAnalyser analyser;
    const auto samples = sine (200.0, 1.0f, SpectrumAnalyser::fftSize);
    analyser.addSamples (samples.data(), (int) samples.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (analyser.analyse());
    const float risen = levelAround (analyser, 200.0);
    EXPECT_GT (risen, -3.0f);

    analyser.addSilence (SpectrumAnalyser::fftSize);
    analyser.analyse();
    const float afterOneSilentFrame = levelAround (analyser, 200.0);
    EXPECT_LT (afterOneSilentFrame, risen);
    EXPECT_GT (afterOneSilentFrame, risen - 3.0f);

    int frames = 1;
    while (analyser.analyse() && frames < 1000)
        ++frames;
    EXPECT_LT (frames, 100); // a few seconds at the window's rate
    EXPECT_EQ (levelAround (analyser, 200.0), SpectrumAnalyser::floorDb);
    EXPECT_FALSE (analyser.analyse()); // nothing left to repaint
}
