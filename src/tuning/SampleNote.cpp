/*
 * Converts between the "Sample Note" value (0 = A to 11 = G#), MIDI notes and the sampler's root
 * offset, and builds the line shown after a drop from a RootChoice. When no root was found, the
 * line falls back to a reason taken from the pitch detection.
 */
#include "tuning/SampleNote.h"

#include "tuning/NoteName.h"

namespace
{
constexpr int valueOfC = 3;
constexpr int pitchClassOfA = 9; // value 0
constexpr int notesPerOctave = 12;

juce::String rootText (const RootChoice& choice) { return "root " + NoteName::pitchClassName (choice.note); }

juce::String whyNotFound (const PitchDetector::Result& detection)
{
    if (detection.frequency > 0.0)
        return "the pitch found, " + juce::String (detection.frequency, 1) + " Hz, is too unsure";
    return "no steady pitch";
}
} // namespace

namespace SampleNote
{
int rootOffset (int value) { return value - valueOfC; }

// The second modulo keeps notes below 9 in range: note 2 gives (2 - 9) % 12 = -7, then (-7 + 12) %
// 12 = 5. Note 60 gives 51 % 12 = 3, the value for C.
int valueForNote (int midiNote) { return ((midiNote - pitchClassOfA) % notesPerOctave + notesPerOctave) % notesPerOctave; }

juce::String name (int value) { return NoteName::pitchClassName (value + pitchClassOfA); }

juce::String describeFoundRoot (const RootChoice& choice, int valueInPlace)
{
    switch (choice.source)
    {
        case RootChoice::Source::given: return rootText (choice) + " as given";
        case RootChoice::Source::metadata: return rootText (choice) + " from the file's sampler chunk";
        case RootChoice::Source::name: return rootText (choice) + " from the file name";
        case RootChoice::Source::detected: return rootText (choice) + " detected (" + juce::String (choice.detection.frequency, 1) + " Hz)";
        case RootChoice::Source::notFound: break;
    }
    return "root not found (" + whyNotFound (choice.detection) + "): \"Sample Note\" stays " + name (valueInPlace);
}
} // namespace SampleNote
