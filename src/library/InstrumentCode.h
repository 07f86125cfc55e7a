#pragma once

/** The instrument code, the value of "Current Instrument": a library instrument is code page x 100 +
    its position in the list of its browser page (0-2); code 1000 marks a dropped custom sample, which
    the browser shows on page 3. This is the one place that knows that rule. */
namespace InstrumentCode
{
inline constexpr int codesPerPage = 100;
inline constexpr int libraryPages = 3;
inline constexpr int customSample = 1000;
inline constexpr int customSamplePage = 3;

/** The browser page of a code: customSamplePage for the custom sample, else 0-2 (codes past page 2's
    range stay on page 2). */
constexpr int pageOf (int code) noexcept
{
    if (code == customSample)
        return customSamplePage;
    return code >= 2 * codesPerPage ? 2 : (code >= codesPerPage ? 1 : 0);
}

/** The position in its page's list that a code names (may lie past the list's end). */
constexpr int positionOf (int code) noexcept { return code - pageOf (code) * codesPerPage; }

/** The code of the instrument at this position of a library page. */
constexpr int of (int page, int position) noexcept { return page * codesPerPage + position; }
} // namespace InstrumentCode
