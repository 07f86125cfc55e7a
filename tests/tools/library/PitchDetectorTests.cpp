/*
 * Tests PitchDetector, using RootFinder's note helpers to judge its answers. The cases are the
 * window-size rule, generated tones with harmonics and noise at three sample rates, renders of the
 * demo instruments, noise, silence and empty input, and a very short tone. ErrorFigures collects
 * absolute cent errors and prints count, mean and worst to stdout as a record beside the pass/fail
 * checks. expectDetected bundles the usual checks: confident, nearest note correct, and under 10
 * cents off.
 */
#include "LibraryToolTestSupport.h"

#include "DemoInstruments.h"
#include "tuning/PitchDetector.h"
#include "tuning/RootFinder.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace library_tool_test;

namespace
{
struct ErrorFigures
{
    // worst is the largest absolute error seen and sum is the total used for the mean; both are in
    // cents.
    double worst = 0.0, sum = 0.0;
    int count = 0;

    void add (double cents)
    {
        worst = std::max (worst, std::abs (cents));
        sum += std::abs (cents);
        ++count;
    }

    void print (const char* what) const
    {
        std::cout << "[ figures  ] " << what << ": " << count << " cases, mean |error| " << sum / count << " cents, worst " << worst
                  << " cents\n";
    }
};

/** Detects, expects the right note and a small error, and returns the error in cents. */
double expectDetected (const juce::AudioBuffer<float>& audio, double sampleRate, int note, const juce::String& what)
{
    const auto result = PitchDetector::detect (audio, sampleRate);
    EXPECT_TRUE (PitchDetector::isConfident (result)) << what << ": confidence " << result.confidence;
    EXPECT_EQ (RootFinder::nearestNote (result.frequency), note) << what << ": " << result.frequency << " Hz";
    // The error is taken against the expected note's centre, not against a true frequency.
    const double cents = RootFinder::centsFromNote (result.frequency, note);
    EXPECT_LT (std::abs (cents), 10.0) << what;
    return cents;
}
} // namespace

TEST (PitchDetector, WindowHoldsTwoPeriodsOf20HzAtEveryRate)
{
    // The window must span two periods of the lowest pitch, 20 Hz; at 48000 Hz that is at least
    // 4800 samples.
    for (const double rate : {22050.0, 44100.0, 48000.0, 96000.0, 192000.0})
        EXPECT_GE (PitchDetector::windowSizeFor (rate), 2.0 * rate / 20.0) << rate;
}

TEST (PitchDetector, FindsGeneratedTonesFrom20To200HzWithHarmonicsAndNoise)
{
    struct Timbre
    {
        const char* name;
        std::vector<double> harmonics;
        double noiseDb;
    };
    // A noiseDb of -200 adds no audible noise, so the first timbre is a plain sine.
    const Timbre timbres[] = {
        {"sine", {1.0}, -200.0},
        {"sine in noise at -20 dB", {1.0}, -20.0},
        {"saw-like, 8 harmonics, noise -30 dB", {1.0, 0.5, 0.33, 0.25, 0.2, 0.17, 0.14, 0.12}, -30.0},
        {"strong second harmonic, noise -25 dB", {1.0, 0.9, 0.3}, -25.0},
        {"odd harmonics (square-like), noise -30 dB", {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14}, -30.0},
    };

    // Every note from E0 (20.6 Hz) to G3 (196 Hz), off its centre by up to 30 cents, and near the two ends.
    // (20 Hz itself lies a hair from the quarter tone between D#0 and E0, so no detector can name its note.)
    std::vector<double> frequencies{20.25, 200.0};
    // Indexed by note % 5, so neighbouring notes cycle through the offsets; note 16 gets +17
    // cents, and note 19 gets +30 cents yet still rounds to 19.
    const double offsetsInCents[] = {0.0, 17.0, -30.0, 30.0, -11.0};
    for (int note = 16; note <= 55; ++note)
        frequencies.push_back (frequencyOf (note) * std::pow (2.0, offsetsInCents[note % 5] / 1200.0));

    ErrorFigures figures;
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const auto& timbre : timbres)
            for (const double hz : frequencies)
            {
                // The expected note comes from the true frequency, so the off-centre cases must
                // still round to the same note.
                const int note = RootFinder::nearestNote (hz);
                const auto audio = tone (hz, rate, 2.0, timbre.harmonics, timbre.noiseDb);
                const auto result = PitchDetector::detect (audio, rate);
                const juce::String what = juce::String (timbre.name) + " at " + juce::String (hz, 2) + " Hz, " + juce::String (rate);
                EXPECT_TRUE (PitchDetector::isConfident (result)) << what << ": confidence " << result.confidence;
                EXPECT_EQ (RootFinder::nearestNote (result.frequency), note) << what << ": " << result.frequency << " Hz";
                // The error is measured against the true frequency, so the deliberate offsets
                // don't count. The worst case must stay under 5 cents, tighter than
                // expectDetected's 10.
                figures.add (1200.0 * std::log2 (result.frequency / hz));
            }
    figures.print ("detected vs true frequency, tones 20-200 Hz");
    EXPECT_LT (figures.worst, 5.0);
}

TEST (PitchDetector, FindsTheRootsOfTheDemoInstruments)
{
    ErrorFigures figures;
    for (const auto& instrument : DemoInstruments::all())
    {
        ErrorFigures own;
        for (const auto& sample : DemoInstruments::samplesOf (instrument))
        {
            // Each sample is rendered at its named root, and the error is taken against that root
            // note.
            const double cents = expectDetected (DemoInstruments::render (instrument, sample.root), instrument.sampleRate, sample.root,
                                                 instrument.name + " " + sample.fileName);
            figures.add (cents);
            own.add (cents);
        }
        // Prints one line per instrument, then the total over the whole demo library.
        own.print (instrument.name.toRawUTF8());
    }
    figures.print ("demo library, detected vs named root");
}

TEST (PitchDetector, IsNotSureOfNoiseOrSilence)
{
    juce::AudioBuffer<float> noise (1, 96000);
    // A fixed seed makes the noise the same on every run; 96000 samples is 2 s at 48 kHz.
    juce::Random random (7);
    for (int i = 0; i < noise.getNumSamples(); ++i)
        noise.setSample (0, i, random.nextFloat() * 2.0f - 1.0f);
    EXPECT_FALSE (PitchDetector::isConfident (PitchDetector::detect (noise, 48000.0)));

    // Two channels of zeros, and then a buffer with no samples at all, must both give a result
    // that is not confident.
    juce::AudioBuffer<float> silence (2, 96000);
    silence.clear();
    EXPECT_FALSE (PitchDetector::isConfident (PitchDetector::detect (silence, 48000.0)));

    juce::AudioBuffer<float> empty (1, 0);
    EXPECT_FALSE (PitchDetector::isConfident (PitchDetector::detect (empty, 48000.0)));
}

// 0.12 s at 48 kHz is 5760 samples, not far above the 4800 that two periods of 20 Hz take; note 40
// is about 82.4 Hz.
TEST (PitchDetector, FindsAVeryShortSample) { expectDetected (tone (frequencyOf (40), 48000.0, 0.12), 48000.0, 40, "0.12 s at note 40"); }
