#include "LibraryToolTestSupport.h"

#include "DemoInstruments.h"
#include "Loudness.h"
#include "tuning/PitchDetector.h"
#include "tuning/RootFinder.h"

#include "library/InstrumentCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <set>

using namespace library_tool_test;

namespace
{
struct RenderedSample
{
    DemoSample sample;
    juce::AudioBuffer<float> audio;
};

struct RenderedInstrument
{
    DemoInstrument instrument;
    std::vector<RenderedSample> samples;
};

/** Every sample of the library, rendered once for all the tests here. */
const std::vector<RenderedInstrument>& library()
{
    static const auto rendered = []
    {
        std::vector<RenderedInstrument> all;
        for (const auto& instrument : DemoInstruments::all())
        {
            RenderedInstrument entry{instrument, {}};
            for (const auto& sample : DemoInstruments::samplesOf (instrument))
                entry.samples.push_back ({sample, DemoInstruments::render (instrument, sample.root)});
            all.push_back (std::move (entry));
        }
        return all;
    }();
    return rendered;
}

/** FNV-1a over the samples' bits: a change of one bit in any sample changes it. */
juce::uint64 hashOf (const juce::AudioBuffer<float>& audio, juce::uint64 hash = 14695981039346656037ull)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        const auto* bytes = reinterpret_cast<const juce::uint8*> (audio.getReadPointer (channel));
        for (size_t i = 0; i < (size_t) audio.getNumSamples() * sizeof (float); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

juce::AudioBuffer<float> from (const juce::AudioBuffer<float>& audio, int start)
{
    juce::AudioBuffer<float> rest (audio.getNumChannels(), audio.getNumSamples() - start);
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        rest.copyFrom (channel, 0, audio, channel, start, rest.getNumSamples());
    return rest;
}

/** The largest change from one sample to the next within [start, end), over all channels. */
float largestStep (const juce::AudioBuffer<float>& audio, int start, int end)
{
    float largest = 0.0f;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = std::max (start, 1); i < end; ++i)
            largest = std::max (largest, std::abs (audio.getSample (channel, i) - audio.getSample (channel, i - 1)));
    return largest;
}

juce::String describe (const RenderedInstrument& entry, const RenderedSample& sample)
{
    return entry.instrument.name + " " + sample.sample.fileName;
}
} // namespace

TEST (DemoLibrary, KeepsTheFirstSevenInstrumentsAsTheyWere)
{
    // Projects and the hosting tests name these by number and name, and their audio must not move: the
    // hash covers every sample of every sample file, in order.
    struct Kept
    {
        const char* name;
        int number, group;
        juce::uint64 hash;
    };
    const Kept kept[] = {
        {"Deep Sine", 7, 0, 0x41e695826d5c5792},       {"Boom 808", 1, 0, 0x284eec9a72e142bd},
        {"Saw Sub", 2, 1, 0x3f3d573ccc25766a},         {"Square Sub", 3, 1, 0x73ac52b1751bed28},
        {"Triangle Rumble", 4, 1, 0x82259147c08d6430}, {"Detuned Pair", 5, 2, 0x19875e965ed8fbe5},
        {"Short Pluck", 6, 2, 0x22be469bcc1b82ad},
    };

    for (const auto& k : kept)
    {
        const auto found = std::find_if (library().begin(), library().end(), [&] (const auto& e) { return e.instrument.name == k.name; });
        ASSERT_NE (found, library().end()) << k.name;
        EXPECT_EQ (found->instrument.idNumber, k.number) << k.name;
        EXPECT_EQ (found->instrument.group, k.group) << k.name;
        EXPECT_EQ (found->instrument.level, DemoInstrument::Level::peak) << k.name;

        juce::uint64 hash = 14695981039346656037ull;
        for (const auto& sample : found->samples)
            hash = hashOf (sample.audio, hash);
        EXPECT_EQ (hash, k.hash) << k.name << ": 0x" << std::hex << hash << std::dec;
    }
}

TEST (DemoLibrary, FillsEveryBrowserGroupWithUniquelyNumberedInstruments)
{
    std::set<int> numbers;
    std::set<juce::String> names;
    int perGroup[InstrumentCode::libraryPages] = {};
    for (const auto& entry : library())
    {
        numbers.insert (entry.instrument.idNumber);
        names.insert (entry.instrument.name);
        ASSERT_GE (entry.instrument.group, 0) << entry.instrument.name;
        ASSERT_LT (entry.instrument.group, InstrumentCode::libraryPages) << entry.instrument.name;
        ++perGroup[entry.instrument.group];
    }

    EXPECT_GE (library().size(), 20u);
    EXPECT_EQ (names.size(), library().size()) << "names repeat";
    // Numbers run 1, 2, ... with no gaps, so new instruments take the next ones.
    EXPECT_EQ (numbers.size(), library().size()) << "numbers repeat";
    EXPECT_EQ (*numbers.begin(), 1);
    EXPECT_EQ (*numbers.rbegin(), (int) library().size());
    for (int group = 0; group < InstrumentCode::libraryPages; ++group)
        EXPECT_GE (perGroup[group], 5) << "group " << group;
}

TEST (DemoLibrary, EverySampleIsInTuneWithItsRoot)
{
    // An 808's pitch falls onto the note after the attack: the settled pitch, from the time the
    // instrument names, is what must sit on the root.
    constexpr double toleranceCents = 2.0;
    for (const auto& entry : library())
    {
        double worst = 0.0;
        for (const auto& sample : entry.samples)
        {
            const auto settled = from (sample.audio, (int) (entry.instrument.pitchSettlesAfterSeconds * entry.instrument.sampleRate));
            const auto result = PitchDetector::detect (settled, entry.instrument.sampleRate);
            EXPECT_TRUE (PitchDetector::isConfident (result)) << describe (entry, sample) << ": confidence " << result.confidence;
            const double cents = RootFinder::centsFromNote (result.frequency, sample.sample.root);
            EXPECT_LE (std::abs (cents), toleranceCents) << describe (entry, sample) << ": " << result.frequency << " Hz";
            worst = std::max (worst, std::abs (cents));
        }
        std::cout << "[ figures  ] " << std::setw (16) << entry.instrument.name << ": worst tuning error " << worst << " cents\n";
    }
}

TEST (Loudness, MeasuresSinesAsTheStandardDefines)
{
    // BS.1770: a full-scale 997 Hz sine in one channel reads -3.01 LUFS. A mono sample plays on both
    // outputs, so it reads 3 LU more than that channel alone.
    struct Case
    {
        int channels;
        float peak;
        double expected;
    };
    for (const auto& c : {Case{1, 1.0f, 0.0}, Case{1, 0.1f, -20.0}, Case{2, 0.5f, -6.02}})
    {
        const auto sine = tone (997.0, 48000.0, 3.0, {1.0}, -200.0, c.peak);
        juce::AudioBuffer<float> audio (c.channels, sine.getNumSamples());
        for (int channel = 0; channel < c.channels; ++channel)
            audio.copyFrom (channel, 0, sine, 0, 0, sine.getNumSamples());
        EXPECT_NEAR (Loudness::integratedAsPlayed (audio, 48000.0), c.expected, 0.05) << c.channels << " channel(s), peak " << c.peak;
    }

    juce::AudioBuffer<float> silence (1, 48000);
    silence.clear();
    EXPECT_FALSE (std::isfinite (Loudness::integratedAsPlayed (silence, 48000.0)));
}

TEST (DemoLibrary, InstrumentsSitWithinOneAndAHalfLUOfTheMedian)
{
    // An instrument's level is the median loudness of its samples, each at its root, as played. The
    // instruments levelled by peak keep their audio; those that sat outside the window before the
    // library was levelled by loudness stay outside, and are listed here so that the list stays true.
    constexpr double window = 1.5;
    const std::set<juce::String> outsideByPeak = {"Saw Sub", "Square Sub", "Short Pluck", "Deep Sine", "Detuned Pair"};

    std::vector<double> levels;
    for (const auto& entry : library())
    {
        std::vector<double> own;
        for (const auto& sample : entry.samples)
            own.push_back (Loudness::integratedAsPlayed (sample.audio, entry.instrument.sampleRate));
        levels.push_back (median (own));
    }
    const double middle = median (levels);
    std::cout << "[ figures  ] median of the instruments: " << middle << " LUFS\n";

    for (size_t i = 0; i < library().size(); ++i)
    {
        const auto& instrument = library()[i].instrument;
        const double offset = levels[i] - middle;
        std::cout << "[ figures  ] " << std::setw (16) << instrument.name << ": " << levels[i] << " LUFS (" << std::showpos << offset
                  << std::noshowpos << " LU)\n";
        if (outsideByPeak.count (instrument.name) > 0)
        {
            EXPECT_EQ (instrument.level, DemoInstrument::Level::peak) << instrument.name;
            EXPECT_GT (std::abs (offset), window) << instrument.name << " is inside now: take it off the list";
        }
        else
        {
            EXPECT_LE (std::abs (offset), window) << instrument.name;
        }
    }
}

TEST (DemoLibrary, LoudnessLevelledSamplesMeetTheTargetUnlessTheirPeakIsAtTheCeiling)
{
    // A low note sounds quieter than its peak suggests (K-weighting hears little below 40 Hz); such a
    // sample may stay under the target, but only once its peak has reached the ceiling.
    for (const auto& entry : library())
    {
        if (entry.instrument.level != DemoInstrument::Level::loudness)
            continue;
        for (const auto& sample : entry.samples)
        {
            const double loudness = Loudness::integratedAsPlayed (sample.audio, entry.instrument.sampleRate);
            const float peak = sample.audio.getMagnitude (0, sample.audio.getNumSamples());
            EXPECT_LE (peak, DemoInstruments::loudnessPeakCeiling * 1.0001f) << describe (entry, sample);
            EXPECT_LE (loudness, DemoInstruments::loudnessTarget + 0.05) << describe (entry, sample);
            if (loudness < DemoInstruments::loudnessTarget - 0.05)
            {
                EXPECT_GE (peak, DemoInstruments::loudnessPeakCeiling * 0.999f) << describe (entry, sample) << ": " << loudness << " LUFS";
            }
        }
    }
}

TEST (DemoLibrary, EverySampleStartsAndEndsAtZeroWithoutAStep)
{
    // The plug-in plays a sample once from its first frame and stops at its end: a step at either end
    // would click. The first millisecond and the last ten lie inside the fades: the start may rise no
    // faster than the body ever moves (a low sine's fade spans a fraction of its cycle), and the end must
    // move far less.
    for (const auto& entry : library())
        for (const auto& sample : entry.samples)
        {
            const auto& audio = sample.audio;
            const int length = audio.getNumSamples();
            const int head = (int) (0.001 * entry.instrument.sampleRate);
            const int tail = (int) (0.010 * entry.instrument.sampleRate);
            const float body = largestStep (audio, head, length - tail);
            const float peak = audio.getMagnitude (0, length);
            const auto what = describe (entry, sample);

            for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            {
                EXPECT_LE (std::abs (audio.getSample (channel, 0)), 1.0e-4f * peak) << what;
                EXPECT_LE (std::abs (audio.getSample (channel, length - 1)), 1.0e-4f * peak) << what;
            }
            EXPECT_LE (largestStep (audio, 0, head), body) << what;
            EXPECT_LT (largestStep (audio, length - tail, length), 0.25f * body) << what;
        }
}

TEST (DemoLibrary, RendersTheSameSamplesEveryTime)
{
    // The generator must write the same bytes on every run: drift and any other randomness come from
    // fixed seeds, and nothing carries over from one sample to the next.
    for (const auto& entry : library())
    {
        const auto& first = entry.samples.front();
        const auto again = DemoInstruments::render (entry.instrument, first.sample.root);
        EXPECT_EQ (hashOf (again), hashOf (first.audio)) << describe (entry, first);
    }
}
