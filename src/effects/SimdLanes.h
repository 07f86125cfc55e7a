#pragma once

#include <xsimd/xsimd.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <type_traits>

/** Fixed-width lanes for the filter kernels, whose layout needs an exact lane count (four float
    lanes for the band split, two double lanes for a stereo cascade).

    Lanes<T, N> is an xsimd batch of N values when the target has such a register: the default
    architecture when its registers are that wide (SSE2 on x86-64, NEON on aarch64), else the widest
    enabled set that is (SSE4 with -march=native on an AVX machine). A target without one (32-bit ARM
    has no double lanes) gets PlainLanes, an array the compiler works through one value at a time with
    the same operations in the same order, so the samples do not depend on the path. Defining
    TESSIVO_PLAIN_LANES forces the plain path everywhere. */
namespace simd_lanes
{
template <typename T, std::size_t N>
struct PlainLanes
{
    std::array<T, N> values{};

    PlainLanes() = default;
    PlainLanes (T value) noexcept { values.fill (value); }

    template <typename... Ts, std::enable_if_t<sizeof...(Ts) == N && (N > 1), int> = 0>
    PlainLanes (Ts... lanes) noexcept : values{{static_cast<T> (lanes)...}}
    {
    }

    static PlainLanes load_aligned (const T* source) noexcept
    {
        PlainLanes result;
        std::copy (source, source + N, result.values.begin());
        return result;
    }

    void store_aligned (T* destination) const noexcept { std::copy (values.begin(), values.end(), destination); }

    T get (std::size_t lane) const noexcept { return values[lane]; }

    template <typename Op>
    friend PlainLanes lanewise (const PlainLanes& a, const PlainLanes& b, Op op) noexcept
    {
        PlainLanes result;
        for (std::size_t i = 0; i < N; ++i)
            result.values[i] = op (a.values[i], b.values[i]);
        return result;
    }

    friend PlainLanes operator+ (const PlainLanes& a, const PlainLanes& b) noexcept { return lanewise (a, b, std::plus<T>()); }
    friend PlainLanes operator- (const PlainLanes& a, const PlainLanes& b) noexcept { return lanewise (a, b, std::minus<T>()); }
    friend PlainLanes operator* (const PlainLanes& a, const PlainLanes& b) noexcept { return lanewise (a, b, std::multiplies<T>()); }
};

namespace detail
{
template <typename T, std::size_t N, typename Arch>
constexpr bool hasLanes() noexcept
{
    if constexpr (xsimd::types::has_simd_register<T, Arch>::value)
        return xsimd::batch<T, Arch>::size == N;
    else
        return false;
}

template <typename T, std::size_t N, typename ArchList>
struct FirstArchWithLanes
{
    using type = PlainLanes<T, N>;
};

template <typename T, std::size_t N, typename Arch, typename... Others>
struct FirstArchWithLanes<T, N, xsimd::arch_list<Arch, Others...>>
{
    using type = std::conditional_t<hasLanes<T, N, Arch>(), xsimd::batch<T, Arch>,
                                    typename FirstArchWithLanes<T, N, xsimd::arch_list<Others...>>::type>;
};

template <typename L>
constexpr bool isPlain = false;
template <typename T, std::size_t N>
constexpr bool isPlain<PlainLanes<T, N>> = true;

template <typename T, std::size_t N>
struct ChooseLanes
{
#ifdef TESSIVO_PLAIN_LANES
    using type = PlainLanes<T, N>;
#else
    // The default architecture first, then every enabled one from the widest down.
    using onDefault = typename FirstArchWithLanes<T, N, xsimd::arch_list<xsimd::default_arch>>::type;
    using type = std::conditional_t<isPlain<onDefault>, typename FirstArchWithLanes<T, N, xsimd::supported_architectures>::type, onDefault>;
#endif
};
}

template <typename T, std::size_t N>
using Lanes = typename detail::ChooseLanes<T, N>::type;

/** Lanes 0 and 1 of `a` followed by lanes 0 and 1 of `b` (four lanes). */
template <typename L>
L lowHalves (const L& a, const L& b) noexcept
{
    if constexpr (detail::isPlain<L>)
    {
        return {a.values[0], a.values[1], b.values[0], b.values[1]};
    }
    else
    {
        using Arch = typename L::arch_type;
        if constexpr (xsimd::types::has_simd_register<double, Arch>::value)
        {
            // The two halves as one double each: a single unpack instruction on SSE2 and NEON.
            using Pairs = xsimd::batch<double, Arch>;
            return xsimd::bitwise_cast<L> (xsimd::zip_lo (xsimd::bitwise_cast<Pairs> (a), xsimd::bitwise_cast<Pairs> (b)));
        }
        else
        {
            alignas (16) std::array<typename L::value_type, 4> first, second;
            a.store_aligned (first.data());
            b.store_aligned (second.data());
            return {first[0], first[1], second[0], second[1]};
        }
    }
}

/** Lanes 2 and 3 of `a` followed by its lanes 0 and 1 (four lanes). */
template <typename L>
L highThenLowHalves (const L& a) noexcept
{
    if constexpr (detail::isPlain<L>)
    {
        return {a.values[2], a.values[3], a.values[0], a.values[1]};
    }
    else
    {
        using Arch = typename L::arch_type;
        if constexpr (xsimd::types::has_simd_register<double, Arch>::value)
        {
            using Pairs = xsimd::batch<double, Arch>;
            const auto pairs = xsimd::bitwise_cast<Pairs> (a);
            return xsimd::bitwise_cast<L> (xsimd::zip_lo (xsimd::zip_hi (pairs, pairs), pairs));
        }
        else
        {
            alignas (16) std::array<typename L::value_type, 4> lanes;
            a.store_aligned (lanes.data());
            return {lanes[2], lanes[3], lanes[0], lanes[1]};
        }
    }
}

/** Lanes 0 and 1 of `a` followed by lanes 2 and 3 of `b` (four lanes). */
template <typename L>
L lowOfFirstHighOfSecond (const L& a, const L& b) noexcept
{
    if constexpr (detail::isPlain<L>)
    {
        return {a.values[0], a.values[1], b.values[2], b.values[3]};
    }
    else
    {
        using Mask = xsimd::batch_bool<typename L::value_type, typename L::arch_type>;
        return xsimd::select (Mask{true, true, false, false}, a, b);
    }
}
}
