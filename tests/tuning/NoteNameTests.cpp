/*
 * Tests NoteName's parsing of letter names and plain numbers, its formatting with middle C as C4,
 * and its search for a note in a file name. Each table pairs an input with the expected optional
 * note.
 */
#include "tuning/NoteName.h"

#include <gtest/gtest.h>

TEST (NoteName, ParsesNamesAndNumbers)
{
    struct Case
    {
        const char* text;
        std::optional<int> note;
    };
    // The valid range is 0 to 127: C-1 is 0 and G9 is 127, so G#9 (128) and Cb-1 (-1) are refused.
    // Numbers take at most three digits, so "036" passes and "0036" fails.
    const Case cases[] = {
        {"C2", 36},
        {"c2", 36},
        {"F#1", 30},
        {"Eb0", 15},
        {"Bb1", 34},
        {"b1", 35},
        {"C-1", 0},
        {"G9", 127},
        {"36", 36},
        {"036", 36},
        {"0", 0},
        {"127", 127},
        {"G#9", std::nullopt},
        {"Cb-1", std::nullopt},
        {"128", std::nullopt},
        {"0036", std::nullopt},
        {"H2", std::nullopt},
        {"C", std::nullopt},
        {"C12", std::nullopt},
        {"", std::nullopt},
        {"-3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ (NoteName::parse (c.text), c.note) << c.text;
}

TEST (NoteName, FormatsWithMiddleCAsC4)
{
    EXPECT_EQ (NoteName::format (60), "C4");
    EXPECT_EQ (NoteName::format (36), "C2");
    EXPECT_EQ (NoteName::format (30), "F#1");
    EXPECT_EQ (NoteName::format (0), "C-1");
    EXPECT_EQ (NoteName::format (127), "G9");
    // A round trip over every MIDI note shows that format only produces names parse accepts.
    for (int note = 0; note <= 127; ++note)
        EXPECT_EQ (NoteName::parse (NoteName::format (note)), note);
}

TEST (NoteName, FindsTheNoteAFileNameCarries)
{
    struct Case
    {
        const char* name;
        std::optional<int> note;
    };
    // "024-000-027 Deep Sine C1" gives 24 from either source, since C1 is note 24.
    const Case cases[] = {
        {"Bass C2", 36},
        {"bass_F#1_take3", 30},
        {"Eb0 rumble", 15},
        {"kick-C-1", 0},
        {"036 deep", 36},
        {"deep 036", 36},
        {"024-000-027 Deep Sine C1", 24}, // the letter name and the library fields agree
        {"Take 001 A1", 33},              // a letter name wins over a take number
        {"Bass A", std::nullopt},         // a letter alone is no note
        {"Deep Sub 2", std::nullopt},
        {"sample 1234", std::nullopt},
        {"sub 200", std::nullopt}, // three digits, but no MIDI note
        {"BassC2", std::nullopt},  // inside a word it is not a note
    };
    for (const auto& c : cases)
        EXPECT_EQ (NoteName::findInFileName (c.name), c.note) << c.name;
}
