/*
 * Converts a parameter's value to text with its unit and reads typed text back. toText multiplies
 * the value by `scale`, then picks the text by kind. fromText takes the leading number found by
 * numberLength, turns the trailing unit into a factor through unitFactor, and divides by `scale`
 * so the result is back in the parameter's units. The factories fix the kind, scale, decimals and
 * sign, and the object never changes after that.
 */
#include "parameters/ValueFormat.h"

#include <cmath>

namespace
{
/** The length of the number at the start of `text`: an optional sign, digits, an optional decimal part;
    0 when there is no digit. */
int numberLength (const juce::String& text)
{
    // "-1.5 kHz" gives 4 (sign, digit, point, digit); ".5" gives 2; "." and "-" have no digit and
    // give 0.
    int i = 0, digits = 0;
    const int length = text.length();
    if (i < length && (text[i] == '+' || text[i] == '-'))
        ++i;
    for (; i < length && juce::CharacterFunctions::isDigit (text[i]); ++i)
        ++digits;
    if (i < length && text[i] == '.')
        for (++i; i < length && juce::CharacterFunctions::isDigit (text[i]); ++i)
            ++digits;
    return digits > 0 ? i : 0;
}

bool isOneOf (const juce::String& unit, std::initializer_list<const char*> names)
{
    for (auto* name : names)
        if (unit == name)
            return true;
    return false;
}

// Zero is not negative, so it shows as "+0".
juce::String signedWhole (float value)
{
    const int whole = juce::roundToInt (value);
    return whole < 0 ? juce::String (whole) : "+" + juce::String (whole);
}

} // namespace

ValueFormat::ValueFormat (Kind k, double s, int d, bool sign) : kind (k), scale (s), decimals (d), withSign (sign) {}

ValueFormat ValueFormat::percent (double scale, int decimals, bool withSign) { return {Kind::percent, scale, decimals, withSign}; }
ValueFormat ValueFormat::time (double millisecondsPerUnit) { return {Kind::time, millisecondsPerUnit, 0, false}; }
ValueFormat ValueFormat::frequency() { return {Kind::frequency, 1.0, 0, false}; }
ValueFormat ValueFormat::decibels (int decimals) { return {Kind::decibels, 1.0, decimals, false}; }
ValueFormat ValueFormat::plain (int decimals) { return {Kind::plain, 1.0, decimals, false}; }
ValueFormat ValueFormat::semitones() { return {Kind::semitones, 1.0, 0, true}; }
ValueFormat ValueFormat::cents() { return {Kind::cents, 1.0, 0, true}; }

juce::String ValueFormat::number (double displayed) const
{
    // With one decimal, 35.04 rounds to 35.0; the sign is added only when the rounded value is
    // above zero, so zero shows as "0.0".
    const double factor = std::pow (10.0, decimals);
    double rounded = std::round (displayed * factor) / factor;
    // -0.0 compares equal to 0.0, and assigning replaces it with positive zero.
    if (rounded == 0.0)
        rounded = 0.0; // no "-0"
    const auto text = decimals == 0 ? juce::String (juce::roundToInt (rounded)) : juce::String (rounded, decimals);
    return withSign && rounded > 0.0 ? "+" + text : text;
}

juce::String ValueFormat::toText (float value) const
{
    const double displayed = (double) value * scale;
    switch (kind)
    {
        case Kind::percent: return number (displayed) + " %";
        case Kind::time:
            // The choice uses the rounded milliseconds, so 1.5 s shows as "1.50 s" and 999.6 ms
            // shows as "1.00 s".
            return juce::roundToInt (displayed) < 1000 ? juce::String (juce::roundToInt (displayed)) + " ms"
                                                       : juce::String (displayed / 1000.0, 2) + " s";
        case Kind::frequency:
            // 12500 gives "12.5 kHz"; 9999.4 rounds below 10000 and gives "9999 Hz".
            return juce::roundToInt (displayed) < 10000 ? juce::String (juce::roundToInt (displayed)) + " Hz"
                                                        : juce::String (displayed / 1000.0, 1) + " kHz";
        case Kind::decibels: return number (displayed) + " dB";
        // Semitones and cents ignore `scale`; ±1 takes the singular, so -1 shows as "-1 semitone".
        case Kind::semitones: return signedWhole (value) + (std::abs (juce::roundToInt (value)) == 1 ? " semitone" : " semitones");
        case Kind::cents: return signedWhole (value) + (std::abs (juce::roundToInt (value)) == 1 ? " cent" : " cents");
        case Kind::plain: break;
    }
    return number (displayed);
}

std::optional<double> ValueFormat::unitFactor (const juce::String& unit) const
{
    switch (kind)
    {
        // fromText lowercases the unit before it gets here. An empty unit means the unit shown for
        // small values, and "s" or "k" multiplies by 1000.
        case Kind::percent: return isOneOf (unit, {"", "%"}) ? std::optional<double> (1.0) : std::nullopt;
        case Kind::time:
            if (isOneOf (unit, {"", "ms"}))
                return 1.0;
            return isOneOf (unit, {"s", "sec"}) ? std::optional<double> (1000.0) : std::nullopt;
        case Kind::frequency:
            if (isOneOf (unit, {"", "hz"}))
                return 1.0;
            return isOneOf (unit, {"khz", "k"}) ? std::optional<double> (1000.0) : std::nullopt;
        case Kind::decibels: return isOneOf (unit, {"", "db"}) ? std::optional<double> (1.0) : std::nullopt;
        case Kind::semitones:
            return isOneOf (unit, {"", "st", "semi", "semis", "semitone", "semitones"}) ? std::optional<double> (1.0) : std::nullopt;
        case Kind::cents: return isOneOf (unit, {"", "c", "ct", "cent", "cents"}) ? std::optional<double> (1.0) : std::nullopt;
        case Kind::plain: break;
    }
    // A plain number accepts no unit at all.
    return unit.isEmpty() ? std::optional<double> (1.0) : std::nullopt;
}

std::optional<float> ValueFormat::fromText (const juce::String& text) const
{
    const auto trimmed = text.trim();
    const int length = numberLength (trimmed);
    if (length == 0)
        return std::nullopt;
    // "1.2 kHz" leaves "khz", which gives a factor of 1000 for a frequency.
    const auto factor = unitFactor (trimmed.substring (length).trim().toLowerCase());
    if (! factor.has_value())
        return std::nullopt;
    // For decay (scale 1000), "0.4 s" gives 0.4 × 1000 / 1000 = 0.4 and "250" gives 250 / 1000 =
    // 0.25 seconds.
    return (float) (trimmed.substring (0, length).getDoubleValue() * *factor / scale);
}
