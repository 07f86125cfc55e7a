/*
 * Converts between MIDI note numbers and names, with octave -1 starting at note 0, so C4 is 60.
 * parse takes a plain number or a letter name; findInFileName splits a file name into words and
 * tries letter names before three-digit numbers. Every parsed note is kept within 0..127.
 */
#include "tuning/NoteName.h"

namespace
{
constexpr int notesPerOctave = 12;
constexpr int highestNote = 127;
const char* const pitchClassNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// The second modulo keeps negative notes in 0..11: note -1 gives 11.
int pitchClassOfNote (int note) { return ((note % notesPerOctave) + notesPerOctave) % notesPerOctave; }

std::optional<int> inMidiRange (int note)
{
    if (note < 0 || note > highestNote)
        return std::nullopt;
    return note;
}

std::optional<int> pitchClassOf (juce::juce_wchar letter)
{
    // Semitones of the letters A..G above C.
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};
    const auto upper = juce::CharacterFunctions::toUpperCase (letter);
    if (upper < 'A' || upper > 'G')
        return std::nullopt;
    return offsets[upper - 'A'];
}

std::optional<int> parseLetterName (const juce::String& text)
{
    const auto pitchClass = pitchClassOf (text[0]);
    if (! pitchClass)
        return std::nullopt;

    int index = 1;
    int accidental = 0;
    // A 'b' counts as a flat only when more text follows it; otherwise it is left for the octave
    // check, which refuses it.
    if (text[index] == '#')
        accidental = 1, ++index;
    else if (text[index] == 'b' && text.length() > index + 1)
        accidental = -1, ++index;

    const auto octaveText = text.substring (index);
    const bool negative = octaveText.startsWithChar ('-');
    const auto digits = negative ? octaveText.substring (1) : octaveText;
    // Exactly one octave digit, optionally negated: "C-1" passes, "C10" does not.
    if (digits.length() != 1 || ! digits.containsOnly ("0123456789"))
        return std::nullopt;

    const int octave = negative ? -digits.getIntValue() : digits.getIntValue();
    // C4 gives (4+1)*12+0 = 60, Eb0 gives 12+4-1 = 15, C-1 gives 0; Cb-1 gives -1 and is refused.
    return inMidiRange ((octave + 1) * notesPerOctave + *pitchClass + accidental);
}

bool isThreeDigitNumber (const juce::String& word) { return word.length() == 3 && word.containsOnly ("0123456789"); }

bool isWordCharacter (const juce::String& text, int index)
{
    const auto c = text[index];
    if (juce::CharacterFunctions::isLetterOrDigit (c) || c == '#')
        return true;
    // "C-1" is one word; "036-030-042" is three.
    return c == '-' && index > 0 && juce::CharacterFunctions::isLetter (text[index - 1]) &&
           juce::CharacterFunctions::isDigit (text[index + 1]);
}

juce::StringArray wordsOf (const juce::String& text)
{
    juce::StringArray words;
    juce::String current;
    // Running one index past the end flushes the last word.
    for (int i = 0; i <= text.length(); ++i)
    {
        if (i < text.length() && isWordCharacter (text, i))
        {
            current += juce::String::charToString (text[i]);
            continue;
        }
        if (current.isNotEmpty())
            words.add (current);
        current.clear();
    }
    return words;
}
} // namespace

namespace NoteName
{
juce::String format (int note)
{
    // Taking off the pitch class first makes the division exact for negative notes: -1 gives
    // (-1-11)/12-1 = -2.
    const int octave = (note - pitchClassOfNote (note)) / notesPerOctave - 1;
    return pitchClassName (note) + juce::String (octave);
}

juce::String pitchClassName (int note) { return pitchClassNames[pitchClassOfNote (note)]; }

std::optional<int> parse (const juce::String& text)
{
    const auto trimmed = text.trim();
    // All-digit text is a note number; more than three digits is refused without being read.
    if (trimmed.isNotEmpty() && trimmed.containsOnly ("0123456789"))
        return trimmed.length() <= 3 ? inMidiRange (trimmed.getIntValue()) : std::nullopt;
    return parseLetterName (trimmed);
}

std::optional<int> findInFileName (const juce::String& fileNameWithoutExtension)
{
    const auto words = wordsOf (fileNameWithoutExtension);
    // A letter name anywhere wins over a number: "Bass 048 A1" gives A1, note 33.
    for (const auto& word : words)
        if (auto note = parseLetterName (word))
            return note;
    for (const auto& word : words)
        if (isThreeDigitNumber (word))
            if (auto note = inMidiRange (word.getIntValue()))
                return note;
    return std::nullopt;
}
} // namespace NoteName
