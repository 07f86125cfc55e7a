/*
 * Builds the accepted sample file types, the file-chooser wildcards and the user-facing messages
 * from whatever formats the manager has registered.
 */
#include "engine/SampleFileTypes.h"

namespace SampleFileTypes
{
bool reads (const juce::AudioFormatManager& formats, const juce::File& file)
{
    // The first format that accepts the file decides; a manager with no formats accepts nothing.
    for (auto* format : formats)
        if (format->canHandleFile (file))
            return true;
    return false;
}

juce::String chooserPatterns (const juce::AudioFormatManager& formats)
{
    juce::StringArray patterns;
    for (auto* format : formats)
        for (const auto& extension : format->getFileExtensions())
        {
            // Leading dots are trimmed, so ".wav" and "wav" both become "*.wav"; each pattern goes
            // in twice, in lower and upper case.
            const auto pattern = "*." + extension.trimCharactersAtStart (".").toLowerCase();
            patterns.add (pattern);
            patterns.add (pattern.toUpperCase());
        }
    // The comparison is case-sensitive, so "*.wav" and "*.WAV" both stay; only repeats from
    // formats that share an extension are dropped.
    patterns.removeDuplicates (false);
    return patterns.joinIntoString (";");
}

juce::String formatList (const juce::AudioFormatManager& formats)
{
    juce::StringArray names;
    for (auto* format : formats)
        if (const auto extensions = format->getFileExtensions(); ! extensions.isEmpty())
            names.addIfNotAlreadyThere (extensions[0].trimCharactersAtStart (".").toLowerCase());
    return names.joinIntoString (", ");
}

juce::String refusal (const juce::AudioFormatManager& formats, const juce::File& file)
{
    return "Cannot load " + file.getFileName() + ": not an audio file this plug-in reads (" + formatList (formats) + ")";
}
} // namespace SampleFileTypes
