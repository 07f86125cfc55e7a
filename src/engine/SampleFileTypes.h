#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Which files can be a sample, told from the formats a format manager decodes, by the same rule its
    createReaderFor picks a reader with (the file's extension, in any case). Drops, the file chooser and
    the refusal message all ask here, so the accepted types cannot drift from what can be decoded. */
namespace SampleFileTypes
{
/** True when one of the formats takes files with this extension (".WAV" and ".Flac" too). */
bool reads (const juce::AudioFormatManager&, const juce::File&);

/** Wildcards for a file chooser, each extension in lower and upper case ("*.wav;*.WAV;..."): a
        chooser matches case-sensitively where file names are. */
juce::String chooserPatterns (const juce::AudioFormatManager&);

/** Each format's first extension without its dot, for people: "wav, aiff, flac, ogg". */
juce::String formatList (const juce::AudioFormatManager&);

/** What the window says for a file none of the formats takes, with its name. */
juce::String refusal (const juce::AudioFormatManager&, const juce::File&);
}
