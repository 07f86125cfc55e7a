#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** How one parameter's value reads as text with its unit, and how typed text reads back. Hosts and the
    window use the same text: the parameter table gives each parameter its format.

    Text: "120 ms", "1.50 s", "267 Hz", "12.5 kHz", "-3.00 dB", "50 %", "+35.0 %", "+7 semitones",
    "-35 cents", "0.72". Parsing takes a number with an optional unit of the same kind ("1.2 kHz", "250",
    "0.4 s"); a plain number is in the unit shown for small values (ms, Hz, dB, %, semitones, cents).
    Anything else does not parse. */
class ValueFormat
{
public:
    enum class Kind { percent, time, frequency, decibels, plain, semitones, cents };

    /** `scale` turns the parameter's value into the displayed number: 100 for a 0-1 fraction shown in
        percent, 1000 for seconds shown in milliseconds. */
    static ValueFormat percent (double scale, int decimals, bool withSign = false);
    static ValueFormat time (double millisecondsPerUnit);
    static ValueFormat frequency();
    static ValueFormat decibels (int decimals);
    static ValueFormat plain (int decimals);
    static ValueFormat semitones();
    static ValueFormat cents();

    juce::String toText (float value) const;
    std::optional<float> fromText (const juce::String& text) const;

private:
    ValueFormat (Kind, double scale, int decimals, bool withSign);

    juce::String number (double displayed) const;
    std::optional<double> unitFactor (const juce::String& unit) const;

    Kind kind;
    double scale;
    int decimals;
    bool withSign;
};
