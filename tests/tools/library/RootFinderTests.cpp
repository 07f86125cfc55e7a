/*
 * Tests how RootFinder picks a sample's root note and what RootDescription prints for each choice.
 * The sources rank as a given note, then file metadata (a WAV smpl chunk or an AIFF instrument
 * chunk), then a note in the file name, then pitch detection. Files are written into a
 * TemporaryFolder. findRootOf opens each one through SampleFile::open with the basic formats and
 * returns an empty RootChoice if no reader opens.
 */
#include "LibraryToolTestSupport.h"

#include "RootDescription.h"
#include "tuning/RootFinder.h"

#include <gtest/gtest.h>

using namespace library_tool_test;

namespace
{
constexpr double rate = 48000.0;

/** A WAV with a "smpl" chunk and a tone at another note in its data, so only the chunk can give its
    unity note. */
juce::File writeWavWithSmplChunk (const juce::File& file, int unityNote, double toneHz)
{
    return test_support::writeWavWithSmplChunk (file, unityNote, tone (toneHz, rate, 1.0), rate);
}

RootChoice findRootOf (const juce::File& file, std::optional<int> given = std::nullopt)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto sample = SampleFile::open (formats, file);
    EXPECT_NE (sample.reader, nullptr) << file.getFileName();
    // The empty choice lets the test go on after the EXPECT above has already reported the
    // failure.
    return sample.reader != nullptr ? RootFinder::find (*sample.reader, file, given) : RootChoice{};
}

juce::StringPairArray unityNote (int note)
{
    juce::StringPairArray metadata;
    // These are the metadata keys the tests pass to writeAudio for a unity note, with no loops.
    metadata.set ("MidiUnityNote", juce::String (note));
    metadata.set ("NumSampleLoops", "0");
    return metadata;
}
} // namespace

TEST (RootFinder, ReadsTheUnityNoteOfAHandBuiltSmplChunk)
{
    TemporaryFolder folder;
    // The chunk says 41 while the tone sounds note 48, so a result of 41 can only come from the
    // chunk.
    const auto file = writeWavWithSmplChunk (folder.root.getChildFile ("sampler export.wav"), 41, frequencyOf (48));
    const auto choice = findRootOf (file);
    EXPECT_EQ (choice.source, RootChoice::Source::metadata);
    EXPECT_EQ (choice.note, 41);
    EXPECT_TRUE (RootDescription::of (choice).contains ("root 41 (F2)")) << RootDescription::of (choice);
}

TEST (RootFinder, GivenBeatsMetadataBeatsNameBeatsDetection)
{
    using Source = RootChoice::Source;
    struct Case
    {
        const char* fileName;
        std::optional<int> metadataNote, given;
        double toneNote;
        Source source;
        int note;
    };
    // Each row keeps a lower source in conflict with the expected one. In the first row, metadata
    // 40 beats the name's C2 (36) and the tone's 43. In the third row, without metadata, the name
    // gives 36. In the seventh, the given 50 beats metadata 40.
    const Case cases[] = {
        {"bass C2.wav", 40, std::nullopt, 43, Source::metadata, 40},
        {"bass C2.aif", 41, std::nullopt, 43, Source::metadata, 41}, // the AIFF instrument chunk
        {"bass C2.wav", std::nullopt, std::nullopt, 43, Source::name, 36},
        {"bass 030.flac", std::nullopt, std::nullopt, 43, Source::name, 30},
        {"bass.wav", std::nullopt, std::nullopt, 43, Source::detected, 43},
        {"bass.ogg", std::nullopt, std::nullopt, 31, Source::detected, 31},
        {"bass C2.wav", 40, 50, 43, Source::given, 50},
        {"bass.wav", std::nullopt, std::nullopt, 43.45, Source::detected, 43}, // 45 cents sharp is still note 43
    };

    TemporaryFolder folder;
    for (const auto& c : cases)
    {
        // Each case gets its own subfolder named after its file stem, so the repeated "bass
        // C2.wav" and "bass.wav" don't overwrite each other and the file name stays exactly as
        // listed.
        const auto file =
            folder.root.getNonexistentChildFile (juce::File::createFileWithoutCheckingPath (c.fileName).getFileNameWithoutExtension(), "")
                .getChildFile (c.fileName);
        // A 1.5 s tone with a 0.4 second harmonic is written with metadata only when the case has
        // a metadata note.
        writeAudio (file, tone (frequencyOf (c.toneNote), rate, 1.5, {1.0, 0.4}), rate,
                    c.metadataNote ? unityNote (*c.metadataNote) : juce::StringPairArray());
        const auto choice = findRootOf (file, c.given);
        EXPECT_EQ (choice.source, c.source) << c.fileName << ": " << RootDescription::of (choice);
        EXPECT_EQ (choice.note, c.note) << c.fileName << ": " << RootDescription::of (choice);
    }
}

TEST (RootFinder, DetectionReportsFrequencyAndConfidence)
{
    TemporaryFolder folder;
    const auto file = writeAudio (folder.root.getChildFile ("plain.wav"), tone (55.0, rate, 1.0), rate);
    const auto choice = findRootOf (file);
    ASSERT_EQ (choice.source, RootChoice::Source::detected);
    // 55 Hz is A1, note 33, which the description below must name along with the frequency.
    EXPECT_NEAR (choice.detection.frequency, 55.0, 0.05);
    EXPECT_GT (choice.detection.confidence, 0.9);
    EXPECT_TRUE (RootDescription::of (choice).contains ("root 33 (A1), detected 55.00 Hz, confidence")) << RootDescription::of (choice);
}

TEST (RootFinder, NoiseWithoutANoteIsNotFound)
{
    TemporaryFolder folder;
    const auto choice = findRootOf (writeAudio (folder.root.getChildFile ("hiss.wav"), noise (rate, 1.0), rate));
    EXPECT_FALSE (choice.found());
    // With no root found, the description mentions the --root option.
    EXPECT_TRUE (RootDescription::of (choice).contains ("--root")) << RootDescription::of (choice);
}
