#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

/** The EQ graph's scale: lines at 50 Hz to 10 kHz and at +6, +3, 0, -3 and -6 dB, with their labels.
    The lines are faint, so the window keeps its quiet look: slate over the card, white over the curve's
    fill. Each label is black text in the handles' number font on a small plate of the card's colour, which keeps its contrast wherever
    the curve, the lines or the spectrum run. (Light text on the slate blurs at 100 %, and so does the
    window's pixel font at this size.)

    Laid out again when the graph's size changes; drawing only draws. Threads: message thread. */
class EQGrid
{
public:
    static constexpr std::array<double, 8> frequencies{50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0};
    static constexpr std::array<float, 5> gains{6.0f, 3.0f, 0.0f, -3.0f, -6.0f};
    static constexpr float labelHeight = 10.0f;

    struct Label
    {
        juce::String text;
        juce::Rectangle<float> plate; // graph pixels
        juce::Path glyphs;
    };

    /** Lays the scale out for a graph of this size (graph pixels, the log-frequency and dB mapping of EQBox). */
    void layOut (float width, float height);

    /** The frequency labels first, in the order of `frequencies`, then the gain labels in the order of `gains`. */
    const std::vector<Label>& getLabels() const noexcept { return labels; }

    /** The text of the label for a scale frequency: with its unit at 50 Hz, 1 kHz and 10 kHz (wider
        labels would run into their neighbours at 100 %), between them the number alone, thousands as "2k". */
    static juce::String frequencyText (double frequency, bool withUnit);
    static juce::String gainText (float gainDb);

    /** The lines, darker over the card and lighter over the curve's fill (the area inside curveFill). */
    void drawLines (juce::Graphics&, const juce::Path& curveFill) const;

    /** The labels on their plates. */
    void drawLabels (juce::Graphics&) const;

private:
    void addLabel (const juce::String& text, juce::Rectangle<float> area, juce::Justification);

    juce::Rectangle<float> bounds;
    juce::Path lines, zeroLine;
    std::vector<Label> labels;
};
