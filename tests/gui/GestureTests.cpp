/*
 * Drives the editor's continuous controls through their own mouse handlers, called directly with
 * made-up events, and checks what a HostRecorder sees. The behaviours covered are drags and finer
 * shift-drags, wheel notches, double-click resets, hover captions and tooltips, and right presses
 * that change nothing. The Control table gives each control's component ID, the parameter it
 * moves, a start value set through the host and the texts expected at that value. Each table test
 * loops over all of its rows. The EQ box's handles have a fixture of their own, because the box
 * takes their events.
 */
#include "GestureTestSupport.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
/** The editor, with the mouse working its controls through their own handlers. */
struct Gestures : EditorFixture
{
    // Every test starts with the editor open.
    Gestures() { openEditor(); }

    juce::AudioProcessorParameter& parameter (const juce::String& id) { return *processor().parameters.getParameter (id); }
    // The normalised 0 to 1 value, which is what the host sees.
    float normalised (const juce::String& id) { return parameter (id).getValue(); }

    /** Presses at the control's centre, drags `pixels` up and lets go; returns the normalised change
        from the value after the press (an envelope slider jumps to the press). */
    float dragUp (juce::Component& c, const juce::String& id, float pixels, juce::ModifierKeys extra = {})
    {
        // The left button together with any extra modifier, such as shift for a fine drag.
        const auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra.getRawFlags());
        const auto at = c.getLocalBounds().getCentre().toFloat(), to = at - juce::Point<float> (0.0f, pixels);
        c.mouseDown (pointerEvent (c, at, at, mods));
        const float pressed = normalised (id);
        // The drag arrives in two steps, halfway and then the full distance, so the control sees
        // movement in between.
        c.mouseDrag (pointerEvent (c, at - juce::Point<float> (0.0f, pixels / 2.0f), at, mods));
        c.mouseDrag (pointerEvent (c, to, at, mods));
        c.mouseUp (pointerEvent (c, to, at, mods));
        return normalised (id) - pressed;
    }

    // The second press and release carry a click count of 2, as the framework reports them.
    void doubleClick (juce::Component& c, juce::Point<float> at)
    {
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        c.mouseDown (pointerEvent (c, at, at, left));
        c.mouseUp (pointerEvent (c, at, at, left));
        // In JUCE's order: the second press and release, then the double-click.
        c.mouseDown (pointerEvent (c, at, at, left, 2));
        c.mouseUp (pointerEvent (c, at, at, left, 2));
        c.mouseDoubleClick (pointerEvent (c, at, at, left, 2));
    }

    void wheel (juce::Component& c, juce::Point<float> at, int direction)
    {
        // No button is held, as with a bare wheel turn.
        c.mouseWheelMove (pointerEvent (c, at, at, {}), wheelNotch (direction));
    }
};

struct Control
{
    const char* kind;
    const char* id;
    const char* parameter;
    float start;       // not the default, away from the ends
    const char* label; // the caption label that shows the value on hover, if any
    // The label's text when nothing is hovered; for the slope it is empty.
    const char* caption;
    const char* shown;   // the label's text at `start`
    const char* tooltip; // at `start`
};

// Rows with a null label have no caption, and only their tooltip is checked.
const Control controls[] = {
    {"knob", "glide", "Legato", 200.0f, "glide-label", "glide:", "200 ms", "Glide: 200 ms"},
    {"knob", "width", "Widener", 40.0f, "width-label", "width:", "40 %", "Widener: 40 %"},
    {"envelope slider", "sustain", "Sustain", 0.5f, "sustain-label", "s", "50 %", "Sustain: 50 %"},
    {"envelope slider", "decay", "Decay", 1.5f, "decay-label", "d", "1.50 s", "Decay: 1.50 s"},
    {"read-out strip", "output-gain", "Gain", -20.0f, nullptr, nullptr, nullptr, "Gain: -20.00 dB"},
    {"read-out strip", "velocity", "Velocity", 30.0f, nullptr, nullptr, nullptr, "Velocity: 30 %"},
    {"tuning box", "transpose", "Transpose", -5.0f, nullptr, nullptr, nullptr, "Transpose: -5 semitones"},
    {"tuning box", "cents", "Cents", 40.0f, nullptr, nullptr, nullptr, "Cents: +40 cents"},
    {"crossover box", "low-crossover", "Low Crossover", 300.0f, nullptr, nullptr, nullptr, "Low Crossover: 300 Hz"},
    {"distortion control", "drive-1", "Multiplier", 50.0f, "drive-label-1", "drive:", "50 %", "Drive 1: 50 %"},
    {"distortion control", "slope-1", "Slope", 0.3f, "slope-label-1", "", "+30.0 %", "Distortion 1: +30.0 %"},
    {"distortion control", "mix-1", "Amount", 60.0f, "mix-label-1", "mix:", "60 %", "Mix 1: 60 %"},
    {"EQ knob", "eq-gain", "Band 1 Gain2", 3.0f, "eq-gain-label", "gain:", "3.0 dB", "Band 1 Gain Post: 3.0 dB"},
    {"EQ knob", "eq-freq", "Band 1 Freq2", 500.0f, "eq-freq-label", "freq:", "500 Hz", "Band 1 Freq Post: 500 Hz"},
    {"EQ knob", "eq-q", "Band 1 Q2", 2.0f, "eq-q-label", "q:", "2.00", "Band 1 Q Post: 2.00"},
};
} // namespace

TEST_F (Gestures, EveryContinuousControlDragsFinerWithShiftAndEachDragIsOneGesture)
{
    for (const auto& c : controls)
    {
        SCOPED_TRACE (std::string (c.kind) + " " + c.id);
        auto& control = find (*editor, c.id);
        // Sets the value as a host would, before the recorder starts, so the setup records no
        // events.
        setHost (c.parameter, c.start);
        HostRecorder host (processor());
        // 20 pixels up must raise the value in one begin, value, end gesture.
        const float plain = dragUp (control, c.parameter, 20.0f);
        EXPECT_EQ (host.eventsOf (c.parameter), "begin value end");

        // The fine drag starts from the same value, so the two changes compare like for like.
        setHost (c.parameter, c.start);
        const float fine = dragUp (control, c.parameter, 20.0f, juce::ModifierKeys::shiftModifier);
        EXPECT_GT (plain, 0.0f);
        EXPECT_GT (fine, 0.0f);
        // The shift drag must move by less than half the plain drag's change over the same 20
        // pixels.
        EXPECT_LT (fine, plain * 0.5f);
    }
}

TEST_F (Gestures, TheWheelStepsEveryControlAsOneGesture)
{
    for (const auto& c : controls)
    {
        SCOPED_TRACE (std::string (c.kind) + " " + c.id);
        auto& control = find (*editor, c.id);
        setHost (c.parameter, c.start);
        const float before = normalised (c.parameter);
        HostRecorder host (processor());
        // One notch up must raise the value, as a single gesture.
        wheel (control, control.getLocalBounds().getCentre().toFloat(), 1);
        EXPECT_GT (normalised (c.parameter), before);
        EXPECT_EQ (host.eventsOf (c.parameter), "begin value end");

        const float up = normalised (c.parameter);
        // One notch down from the raised value must lower it again.
        wheel (control, control.getLocalBounds().getCentre().toFloat(), -1);
        EXPECT_LT (normalised (c.parameter), up);
    }
}

TEST_F (Gestures, DoubleClickPutsEveryControlsParameterBackToItsDefaultAsOneGesture)
{
    for (const auto& c : controls)
    {
        SCOPED_TRACE (std::string (c.kind) + " " + c.id);
        auto& control = find (*editor, c.id);
        setHost (c.parameter, c.start);
        HostRecorder host (processor());
        doubleClick (control, control.getLocalBounds().getCentre().toFloat());
        // Exact equality: the reset sets the default, not a value near it.
        EXPECT_EQ (normalised (c.parameter), parameter (c.parameter).getDefaultValue());
        // The first click is a touch (an empty gesture); the second press drags nothing.
        EXPECT_EQ (host.eventsOf (c.parameter), "begin end begin value end");
    }
}

TEST_F (Gestures, HoveringShowsTheValueWithItsUnitInTheCaptionAndTheTooltipNamesTheParameter)
{
    for (const auto& c : controls)
    {
        SCOPED_TRACE (std::string (c.kind) + " " + c.id);
        auto& control = find (*editor, c.id);
        setHost (c.parameter, c.start);
        // Time for the host's change to reach the control's tooltip and caption label.
        runMessageLoop (20);
        EXPECT_EQ (dynamic_cast<juce::TooltipClient&> (control).getTooltip(), c.tooltip);
        if (c.label == nullptr)
            continue;
        auto& label = find<juce::Label> (*editor, c.label);
        const auto at = control.getLocalBounds().getCentre().toFloat();
        // The caption shows before the hover, the value with its unit during it, and the caption
        // again after the exit.
        EXPECT_EQ (label.getText(), c.caption);
        control.mouseEnter (pointerEvent (control, at, at, {}));
        EXPECT_EQ (label.getText(), c.shown);
        control.mouseExit (pointerEvent (control, at, at, {}));
        EXPECT_EQ (label.getText(), c.caption);
    }
}

TEST_F (Gestures, ARightPressOpensTheMenuAndMovesNothing)
{
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    for (const auto& c : controls)
    {
        SCOPED_TRACE (std::string (c.kind) + " " + c.id);
        auto& control = find (*editor, c.id);
        setHost (c.parameter, c.start);
        const float before = normalised (c.parameter);
        HostRecorder host (processor());
        // A right press followed by a 30-pixel drag upwards.
        const auto at = control.getLocalBounds().getCentre().toFloat(), to = at + juce::Point<float> (0.0f, -30.0f);
        control.mouseDown (pointerEvent (control, at, at, right));
        control.mouseDrag (pointerEvent (control, to, at, right));
        control.mouseUp (pointerEvent (control, to, at, right));
        EXPECT_EQ (normalised (c.parameter), before);
        // Nothing reaches the host, not even an empty gesture.
        EXPECT_EQ (host.eventsOf (c.parameter), "");
    }
}

// A press that turns into a drag keeps the value shown after the mouse has left the control, until the
// release; leaving outside a drag brings the caption back at once.
TEST_F (Gestures, ACaptionShowsTheValueUntilTheDragEndsEvenWhenTheMouseLeaves)
{
    auto& knob = find<ParameterSlider> (*editor, "glide");
    auto& label = find<juce::Label> (*editor, "glide-label");
    // 200 pixels right and 30 up, well outside the knob.
    const auto at = knob.getLocalBounds().getCentre().toFloat(), away = at + juce::Point<float> (200.0f, -30.0f);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    knob.mouseEnter (pointerEvent (knob, at, at, {}));
    knob.mouseDown (pointerEvent (knob, at, at, left));
    knob.mouseDrag (pointerEvent (knob, away, at, left));
    // The exit arrives while the button is still down.
    knob.mouseExit (pointerEvent (knob, away, at, left));
    // The drag did move the glide, read in milliseconds.
    EXPECT_GT (raw ("Legato"), 100.0f);
    // The caption shows the knob's value text in lower case while the drag lasts.
    EXPECT_EQ (label.getText(), knob.getValueText().toLowerCase());
    knob.mouseUp (pointerEvent (knob, away, at, left));
    // The release outside the knob brings the caption back.
    EXPECT_EQ (label.getText(), "glide:");
}

TEST_F (Gestures, ACrossoverWheelNotchIsTheSameRatioAtAHundredHertzAndAtAKilohertz)
{
    auto& box = find (*editor, "low-crossover");
    // Sets the start, turns one notch up and returns the new frequency over the start.
    auto ratioOfOneNotch = [&] (float from)
    {
        setHost ("Low Crossover", from);
        wheel (box, box.getLocalBounds().getCentre().toFloat(), 1);
        return raw ("Low Crossover") / from;
    };
    // If a notch takes 100 Hz to 110 Hz (a ratio of 1.10), then from 1000 Hz it must land between
    // about 1085 Hz and 1115 Hz.
    const float atHundred = ratioOfOneNotch (100.0f), atThousand = ratioOfOneNotch (1000.0f);
    EXPECT_GT (atHundred, 1.05f);
    EXPECT_LT (atHundred, 1.5f);
    EXPECT_NEAR (atThousand, atHundred, 0.015f);
}

//==============================================================================
// The EQ handles: the box takes their mouse events.

namespace
{
struct HandleGestures : Gestures
{
    // The EQ box takes the handles' mouse events, so the tests send them to the box at a handle's
    // centre.
    EQBox& box() { return find<EQBox> (*editor, "eq-box"); }
    juce::Point<float> centreOf (int band) { return box().getHandleBounds (band).getCentre(); }
    // Caption labels are looked up inside the box.
    juce::String label (const char* id) { return find<juce::Label> (box(), id).getText(); }
};
} // namespace

TEST_F (HandleGestures, AShiftDragMovesAHandleATenthAsFar)
{
    auto dragRight = [&] (juce::ModifierKeys extra)
    {
        // Both drags start from band 2 at 267 Hz and 0 dB.
        setHost ("Band 2 Freq2", 267.0f);
        setHost ("Band 2 Gain2", 0.0f);
        runMessageLoop (20);
        const auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra.getRawFlags());
        // 40 pixels right and 20 up from handle 2's centre.
        const auto at = centreOf (2), to = at + juce::Point<float> (40.0f, -20.0f);
        box().mouseDown (pointerEvent (box(), at, at, mods));
        box().mouseDrag (pointerEvent (box(), to, at, mods));
        box().mouseUp (pointerEvent (box(), to, at, mods));
        // The frequency as a ratio of its start, and the gain in dB.
        return std::make_pair (raw ("Band 2 Freq2") / 267.0f, raw ("Band 2 Gain2"));
    };
    const auto plain = dragRight ({});
    const auto fine = dragRight (juce::ModifierKeys::shiftModifier);
    // 40 pixels right, 20 up; the fine drag counts 4 and 2.
    EXPECT_NEAR (std::log (fine.first), std::log (plain.first) / 10.0f, 0.01f);
    EXPECT_NEAR (fine.second, plain.second / 10.0f, 0.05f);
    // The plain drag must raise the gain by more than 3 dB, so its tenth is measurable.
    EXPECT_GT (plain.second, 3.0f);
}

TEST_F (HandleGestures, TheWheelOverAHandleChangesThatBandsQAsOneGesture)
{
    setHost ("Band 3 Q2", 1.0f);
    runMessageLoop (20);
    HostRecorder host (processor());
    // The wheel is turned over handle 3, with no press and no focus change.
    wheel (box(), centreOf (3), 1);
    const float up = raw ("Band 3 Q2");
    wheel (box(), centreOf (3), -1);
    EXPECT_GT (up, 1.05f);
    // The down notch returns the Q to 1.0 within 1e-4, so up and down steps undo each other.
    EXPECT_NEAR (raw ("Band 3 Q2"), 1.0f, 1.0e-4f);
    EXPECT_EQ (host.eventsOf ("Band 3 Q2"), "begin value end begin value end");
    // The wheel moves only the band's Q, never its frequency.
    EXPECT_EQ (host.eventsOf ("Band 3 Freq2"), "");
    EXPECT_EQ (host.eventsOf ("Band 1 Q2"), "") << "the focused band's knob is not what the wheel moves";

    const float before = raw ("Band 1 Q2");
    // A notch at (5, 5), away from every handle, changes nothing.
    wheel (box(), {5.0f, 5.0f}, 1); // empty graph
    EXPECT_EQ (raw ("Band 1 Q2"), before);
}

TEST_F (HandleGestures, HoveringAHandleShowsItsBandInTheCaptionsAndItsTooltip)
{
    setHost ("Band 2 Freq2", 440.0f);
    setHost ("Band 2 Gain2", -4.567f);
    setHost ("Band 2 Q2", 0.72f);
    runMessageLoop (20);
    (void) snapshot();

    const auto at = centreOf (2);
    // Hovering handle 2 fills the captions with that band's values, with the gain of -4.567
    // rounded to -4.6 dB.
    box().mouseMove (pointerEvent (box(), at, at, {}));
    EXPECT_EQ (label ("eq-gain-label"), "-4.6 dB");
    EXPECT_EQ (label ("eq-freq-label"), "440 Hz");
    EXPECT_EQ (label ("eq-q-label"), "0.72");
    EXPECT_EQ (box().tooltipAt (at.roundToInt()), "Band 2 Post: 440 Hz, -4.6 dB, Q 0.72");
    EXPECT_EQ (box().getFocusBand(), 1) << "hovering focuses nothing";

    // Moving off the handles brings the captions back and leaves no tooltip.
    box().mouseMove (pointerEvent (box(), {5.0f, 5.0f}, {5.0f, 5.0f}, {}));
    EXPECT_EQ (label ("eq-gain-label"), "gain:");
    EXPECT_EQ (box().tooltipAt ({5, 5}), "");
    box().mouseMove (pointerEvent (box(), at, at, {}));
    // Leaving the box from a handle also restores the captions.
    box().mouseExit (pointerEvent (box(), at, at, {}));
    EXPECT_EQ (label ("eq-freq-label"), "freq:");
}
