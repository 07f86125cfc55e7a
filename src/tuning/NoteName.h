#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** MIDI note names with middle C (60) as C4, the convention of the demo library's file names
    (note 36 is C2, note 24 is C1). */
namespace NoteName
{
/** "C2", "F#1", "C-1". */
juce::String format (int note);

/** The note's pitch class alone, with sharps: "C", "F#". */
juce::String pitchClassName (int note);

/** A note written as a name ("C2", "F#1", "Eb0", "c#-1") or as a plain number ("36"); none when
    the text is neither or the note lies outside 0..127. */
std::optional<int> parse (const juce::String& text);

/** The note a file name carries: the first word written as a note name, else the first word of
    exactly three digits (000 to 127). Words are split at anything but letters, digits, '#' and a
    '-' that stands before an octave digit. */
std::optional<int> findInFileName (const juce::String& fileNameWithoutExtension);
} // namespace NoteName
