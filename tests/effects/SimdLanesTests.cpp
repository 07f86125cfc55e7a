// The lane shuffles of the band split, on the lanes this build targets (SSE2, NEON, ...) and on the
// plain fallback: both must pick the same lanes, or the split mixes up channels and bands.
#include "effects/SimdLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
template <typename L>
std::array<float, 4> lanesOf (const L& lanes)
{
    alignas (16) std::array<float, 4> values;
    lanes.store_aligned (values.data());
    return values;
}

template <typename L>
class SimdLanesShuffle : public testing::Test
{
};

using FourFloatLanes = testing::Types<simd_lanes::Lanes<float, 4>, simd_lanes::PlainLanes<float, 4>>;

struct LaneKind
{
    template <typename L>
    static std::string GetName (int) // NOLINT: the name GoogleTest looks for
    {
        return simd_lanes::detail::isPlain<L> ? "Plain" : "TargetSimd";
    }
};
TYPED_TEST_SUITE (SimdLanesShuffle, FourFloatLanes, LaneKind);
}

TYPED_TEST (SimdLanesShuffle, PicksTheLanesTheSplitExpects)
{
    const TypeParam a{1.0f, 2.0f, 3.0f, 4.0f}, b{5.0f, 6.0f, 7.0f, 8.0f};

    struct Case
    {
        const char* name;
        TypeParam result;
        std::array<float, 4> expected;
    };
    const Case cases[] = {
        {"low halves of both", simd_lanes::lowHalves (a, b), {1.0f, 2.0f, 5.0f, 6.0f}},
        {"low half of the first, high half of the second", simd_lanes::lowOfFirstHighOfSecond (a, b), {1.0f, 2.0f, 7.0f, 8.0f}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (lanesOf (c.result), c.expected) << c.name;
}
