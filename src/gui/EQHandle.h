#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/ParameterMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** One band's numbered circle on the EQ curve: it shows where the band sits and is the control that
    moves it. It owns the bindings of the band's frequency, gain and Q, so a drag is one host gesture on
    frequency and gain, opened at the press and closed at the release, and a wheel step one on the Q.
    Its right-click menu types the frequency, gain or Q, or resets the band.

    The curve editor finds which handle a press grabs (the lowest band wins where circles overlap) and
    passes the drag on; the circle itself takes no mouse events. */
class EQHandle : public juce::Component
{
public:
    static constexpr int diameter = 14;
    static inline const juce::String typeFrequencyItem = juce::CharPointer_UTF8 ("type a frequency\xe2\x80\xa6");
    static inline const juce::String typeGainItem = juce::CharPointer_UTF8 ("type a gain\xe2\x80\xa6");
    static inline const juce::String typeQItem = juce::CharPointer_UTF8 ("type a Q\xe2\x80\xa6");

    EQHandle (int bandNumber, juce::Font numberFont);

    /** Edits this band of the viewed EQ from now on. */
    void bind (const EQBandParameters&);

    /** Places the circle (editor-box coordinates) and the graph rows it may show in. */
    void place (juce::Rectangle<float> circle, int graphHeight);
    juce::Rectangle<float> getCircle() const { return circle; }

    void setHighlight (bool focused, bool off);

    void beginDrag();
    void dragTo (double frequency, float gainDb);
    void endDrag();
    /** Puts the band's frequency and gain back to their defaults, as one change each. */
    void resetToDefaults();
    /** Multiplies the band's Q by `ratio` (within its range), as one change. */
    void scaleQ (double ratio);

    /** "Band 2 Post: 267 Hz, 0.0 dB, Q 1.00". */
    juce::String describe() const;
    ParameterMenu& getMenu() { return *menu; }

    void paint (juce::Graphics&) override;

private:
    int band;
    juce::Font font;
    juce::Rectangle<float> circle;
    int graphRows = 0;
    bool focused = false, off = false;
    const EQBandParameters* parameters = nullptr;
    std::unique_ptr<juce::ParameterAttachment> frequency, gain, q;
    std::unique_ptr<ParameterMenu> menu;
};
