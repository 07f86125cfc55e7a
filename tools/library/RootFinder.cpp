/*
 * Chooses a sample's root note by trying, in order, a note the user gave, the file's sampler
 * metadata, a note in the file name and pitch detection, and stops at the first that answers. It
 * also converts between frequency and MIDI note for the detection step and for the cents in the
 * report. It can describe a choice as a line of text.
 */
#include "RootFinder.h"

#include "NoteName.h"

#include "engine/SamplerInstrument.h"

#include <cmath>

namespace
{
juce::String noteText (int note) { return "root " + juce::String (note) + " (" + NoteName::format (note) + ")"; }

RootChoice chosen (RootChoice::Source source, int note)
{
    RootChoice choice;
    choice.source = source;
    choice.note = note;
    return choice;
}
} // namespace

juce::String RootChoice::describe() const
{
    const auto detected = "detected " + juce::String (detection.frequency, 2) + " Hz, confidence " + juce::String (detection.confidence, 2);
    switch (source)
    {
        case Source::given: return noteText (note) + " as given";
        case Source::metadata: return noteText (note) + " from the file's sampler metadata";
        case Source::name: return noteText (note) + " from the file name";
        case Source::detected:
            return noteText (note) + ", " + detected + " (" + juce::String (RootFinder::centsFromNote (detection.frequency, note), 1) +
                   " cents)";
        case Source::notFound: break;
    }
    if (detection.frequency > 0.0)
        return "no root: " + detected + ", too unsure; give it with --root";
    return "no root: no steady pitch found; give it with --root";
}

namespace RootFinder
{
// Equal temperament with 440 Hz as note 69. For example, 65.41 Hz gives 69 + 12 · log2(0.1487) ≈
// 69 − 33 = 36.
int nearestNote (double frequency) { return (int) std::lround (69.0 + 12.0 * std::log2 (frequency / 440.0)); }

// Positive when the frequency is sharp of the note. For example, 65.43 Hz against note 36 comes
// out at about +0.6 cents.
double centsFromNote (double frequency, int note) { return 1200.0 * std::log2 (frequency / 440.0) - 100.0 * (note - 69); }

RootChoice find (const SampleFile& sample, const juce::File& file, std::optional<int> givenRoot)
{
    // A given root wins even over metadata, and it is not range-checked here.
    if (givenRoot)
        return chosen (RootChoice::Source::given, *givenRoot);
    if (const auto note = sample.metadataRoot())
        return chosen (RootChoice::Source::metadata, *note);
    if (const auto note = NoteName::findInFileName (file.getFileNameWithoutExtension()))
        return chosen (RootChoice::Source::name, *note);

    // Only what the plug-in plays is analysed.
    RootChoice choice;
    // Only the first maxSampleSeconds are read, the same length the plug-in plays.
    choice.detection = PitchDetector::detect (sample.readAudio (SamplerInstrument::maxSampleSeconds), sample.reader->sampleRate);
    // An unconfident result, or a note outside 0 to 127, leaves the source notFound but keeps the
    // detection, so the report can still give the frequency heard.
    if (PitchDetector::isConfident (choice.detection))
    {
        const int note = nearestNote (choice.detection.frequency);
        if (note >= 0 && note <= 127)
        {
            choice.source = RootChoice::Source::detected;
            choice.note = note;
        }
    }
    return choice;
}
} // namespace RootFinder
