/*
 * Turns a RootChoice into the one-line report that add prints. It gives the note and where it came
 * from, and adds the detected pitch and its distance in cents when detection chose it. Otherwise
 * it says why no root was found.
 */
#include "RootDescription.h"

#include "tuning/NoteName.h"
#include "tuning/RootFinder.h"

namespace
{
juce::String noteText (int note) { return "root " + juce::String (note) + " (" + NoteName::format (note) + ")"; }
} // namespace

namespace RootDescription
{
juce::String of (const RootChoice& choice)
{
    const auto& detection = choice.detection;
    // Built up front because both the detected case and the unused-detection case print it, with
    // two decimals, for example "detected 65.43 Hz, confidence 0.97".
    const auto detected = "detected " + juce::String (detection.frequency, 2) + " Hz, confidence " + juce::String (detection.confidence, 2);
    switch (choice.source)
    {
        case RootChoice::Source::given: return noteText (choice.note) + " as given";
        case RootChoice::Source::metadata: return noteText (choice.note) + " from the file's sampler metadata";
        case RootChoice::Source::name: return noteText (choice.note) + " from the file name";
        case RootChoice::Source::detected:
            return noteText (choice.note) + ", " + detected + " (" +
                   juce::String (RootFinder::centsFromNote (detection.frequency, choice.note), 1) + " cents)";
        case RootChoice::Source::notFound: break;
    }
    // A positive frequency means a pitch was heard but not taken as the root, while zero means no
    // pitch was heard at all.
    if (detection.frequency > 0.0)
        return "no root: " + detected + ", too unsure; give it with --root";
    return "no root: no steady pitch found; give it with --root";
}
} // namespace RootDescription
