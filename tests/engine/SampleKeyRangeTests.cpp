/*
 * Checks how SampleKeyRange reads a root note and key range from fixed three-character fields of a
 * file name, and how a range becomes a set of MIDI notes.
 */
#include "engine/SampleKeyRange.h"

#include <gtest/gtest.h>

TEST (SampleKeyRange, FileNamesGiveRootAndRangeFromFixedPositions)
{
    struct Case
    {
        const char* fileName;
        int root, low, high;
    };
    // With "dow" in the middle field the range reaches down from the root: "040-dow-005" gives 40
    // - 5 + 1 = 36 up to the root 40, so the count includes the root.
    const Case cases[] = {
        {"040-dow-005 Sub.wav", 40, 36, 40},
        {"036-030-042 Sub.wav", 36, 30, 42},
        {"036_dow_003.aif", 36, 34, 36}, // any separator
        {"036-DOW-003.wav", 36, 0, 3},   // only lower-case "dow" reaches down
        {"005-dow-010.wav", 5, -4, 5},
        {" 36- 30- 42", 36, 30, 42}, // atoi skips leading blanks
        {"+36-+30-+42", 36, 30, 42},
        {"36a-30b-42c", 36, 30, 42}, // and stops at the first non-digit
        {"abc.wav", 0, 0, 0},
        {"12", 12, 0, 0}, // shorter than the fields
        {"", 0, 0, 0},
        {"127-120-127", 127, 120, 127},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        const auto range = SampleKeyRange::fromFileName (c.fileName);
        EXPECT_EQ (range.root, c.root);
        EXPECT_EQ (range.low, c.low);
        EXPECT_EQ (range.high, c.high);
    }
}

TEST (SampleKeyRange, TheNoteSetHoldsTheRangeWithoutNegativeNotes)
{
    struct Case
    {
        int low, high, firstNote, count;
    };
    // Notes below zero are dropped and an inverted range sets no bits: -4..5 keeps 0..5, six
    // notes, while 60..50 gives findNextSetBit -1.
    for (const auto& c : {Case{30, 42, 30, 13}, Case{-4, 5, 0, 6}, Case{60, 50, -1, 0}, Case{0, 0, 0, 1}, Case{-9, -1, -1, 0}})
    {
        SCOPED_TRACE (testing::Message() << c.low << ".." << c.high);
        const auto notes = SampleKeyRange{0, c.low, c.high}.noteSet();
        EXPECT_EQ (notes.countNumberOfSetBits(), c.count);
        EXPECT_EQ (notes.findNextSetBit (0), c.firstNote);
    }
}
