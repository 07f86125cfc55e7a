/*
 * Checks that KeyMap turns a set of root notes into key ranges that meet halfway between
 * neighbouring roots and together span keys 0 to 127, that the file names it writes parse back to
 * the same ranges, and that followsNaming accepts and rejects names as listed.
 */
#include "KeyMap.h"

#include <gtest/gtest.h>

TEST (KeyMap, SplitsHalfwayAndCoversTheWholeKeyboard)
{
    struct Range
    {
        int root, low, high;
    };
    struct Case
    {
        std::vector<int> roots;
        std::vector<Range> expected;
    };
    // With roots 36 and 43 the halfway point is 39.5, so 36 keeps 39 and 43 starts at 40; ranges
    // come back sorted by root whatever the order the roots go in.
    const Case cases[] = {
        {{48}, {{48, 0, 127}}},
        {{36, 43, 48}, {{36, 0, 39}, {43, 40, 45}, {48, 46, 127}}},
        {{48, 36, 43}, {{36, 0, 39}, {43, 40, 45}, {48, 46, 127}}}, // any order in
        {{40, 41}, {{40, 0, 40}, {41, 41, 127}}},
        {{0, 127}, {{0, 0, 63}, {127, 64, 127}}},
    };
    for (const auto& c : cases)
    {
        const auto ranges = KeyMap::split (c.roots);
        ASSERT_EQ (ranges.size(), c.expected.size());
        for (size_t i = 0; i < ranges.size(); ++i)
        {
            EXPECT_EQ (ranges[i].root, c.expected[i].root);
            EXPECT_EQ (ranges[i].low, c.expected[i].low);
            EXPECT_EQ (ranges[i].high, c.expected[i].high);
        }
    }
}

TEST (KeyMap, WrittenNamesReadBackAsPlanned)
{
    for (const auto& range : KeyMap::split ({5, 24, 31, 99}))
    {
        const auto name = KeyMap::fileNameFor (range, "bass.flac");
        const auto read = SampleKeyRange::fromFileName (name);
        EXPECT_TRUE (KeyMap::followsNaming (name)) << name;
        EXPECT_EQ (read.root, range.root) << name;
        EXPECT_EQ (read.low, range.low) << name;
        EXPECT_EQ (read.high, range.high) << name;
    }
}

TEST (KeyMap, TellsNamesThatFollowTheConventionFromOthers)
{
    struct Case
    {
        const char* name;
        bool follows;
    };
    // Fields are three digits each; a high key below the low key, a key of 128, two-digit fields
    // and a name cut short are all rejected.
    const Case cases[] = {
        {"036-030-042 name.wav", true}, {"040-dow-005 name.wav", true}, {"036_030_042.wav", true},    {"36-30-42 name.wav", false},
        {"bass C2.wav", false},         {"036-042-030 x.wav", false},   {"036-030-128 x.wav", false}, {"003-dow-005 x.wav", false},
        {"040-dow-000 x.wav", false},   {"036-030-04", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ (KeyMap::followsNaming (c.name), c.follows) << c.name;
}
