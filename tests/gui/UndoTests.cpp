// Undo and redo of the window's edits: one step per gesture, whole-sound changes as one step, host
// automation never recorded, and the history forgotten when the host restores a state.
#include "GestureTestSupport.h"
#include "gui/BrowserList.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
// Empties the history after opening the editor, so whatever opening the window records never
// counts as a step in the tests.
struct Undo : EditorFixture
{
    Undo()
    {
        openEditor();
        history().clear();
    }

    EditHistory& history() { return processor().editHistory(); }

    // Types text into a control's value box through its menu and presses return. The message loop
    // then runs for a while so the edit is handled before the test reads the parameter.
    void type (const juce::String& control, const juce::String& text)
    {
        auto& menu = find<ParameterSlider> (*editor, control).getMenu();
        menu.typeValue();
        menu.getEntryBox().setText (text, false);
        menu.getEntryBox().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        runMessageLoop (20);
    }

    // Press, two moves (half-way, then the full distance) and release. Several value changes thus
    // fall within one gesture, which must still give one undo step.
    void dragUp (const juce::String& control, float pixels)
    {
        auto& c = find<juce::Component> (*editor, control);
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        const auto at = c.getLocalBounds().getCentre().toFloat(), to = at - juce::Point<float> (0.0f, pixels);
        c.mouseDown (pointerEvent (c, at, at, left));
        c.mouseDrag (pointerEvent (c, at - juce::Point<float> (0.0f, pixels / 2.0f), at, left));
        c.mouseDrag (pointerEvent (c, to, at, left));
        c.mouseUp (pointerEvent (c, to, at, left));
    }

    // Keys go to the editor itself, where the undo and redo shortcuts are handled.
    void pressKeys (const juce::KeyPress& key) { editor->keyPressed (key); }
};

// Command-Z undoes, and both command-shift-Z and command-Y redo; the first test uses all three.
const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress redoKey ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress redoKeyY ('y', juce::ModifierKeys::commandModifier, 0);
} // namespace

TEST_F (Undo, EachGestureIsOneStepThatUndoesAndRedoes)
{
    struct Case
    {
        const char* what;
        const char* parameter;
        std::function<void (Undo&)> gesture;
    };
    // Each case names the parameter its gesture changes. The reset acts on "drive-1" but is
    // checked on "Multiplier", which the loop first sets to 70 so the reset has something to
    // change.
    const Case cases[] = {
        {"a drag", "Attack", [] (Undo& u) { u.dragUp ("attack", 40.0f); }},
        {"a typed value", "Legato", [] (Undo& u) { u.type ("glide", "250 ms"); }},
        {"a reset", "Multiplier", [] (Undo& u) { find<ParameterSlider> (*u.editor, "drive-1").getMenu().resetToDefault(); }},
        {"a burst of wheel steps", "Widener",
         [] (Undo& u)
         {
             auto& knob = find<juce::Component> (*u.editor, "width");
             // Five wheel notches in a row must collapse into one step, since one undo has to
             // empty the history.
             for (int i = 0; i < 5; ++i)
                 knob.mouseWheelMove (pointerEvent (knob, {15.0f, 15.0f}, {15.0f, 15.0f}, {}), wheelNotch (1));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from the same host value. clear() then drops whatever came before, so
        // only the gesture can leave a step.
        setHost ("Multiplier", 70.0f);
        runMessageLoop (20);
        history().clear();
        const float before = raw (c.parameter);
        c.gesture (*this);
        const float after = raw (c.parameter);
        // A gesture that changed nothing would make the undo checks below meaningless, so the case
        // stops here.
        ASSERT_NE (before, after);
        EXPECT_TRUE (history().canUndo());
        // The step's name begins with "undo " (the menu test looks for "undo Glide").
        EXPECT_TRUE (history().undoName().startsWith ("undo ")) << history().undoName();

        pressKeys (undoKey);
        EXPECT_EQ (raw (c.parameter), before);
        EXPECT_FALSE (history().canUndo()) << "one step";
        pressKeys (redoKey);
        EXPECT_EQ (raw (c.parameter), after);
        // Undoing again and redoing with command-Y must give the same value as the other shortcut
        // did.
        pressKeys (undoKey);
        pressKeys (redoKeyY);
        EXPECT_EQ (raw (c.parameter), after);
    }
}

TEST_F (Undo, AHandleDragIsOneStepOnFrequencyAndGain)
{
    auto& box = find<EQBox> (*editor, "eq-box");
    setHost ("Band 2 Freq2", 267.0f);
    setHost ("Band 2 Gain2", 0.0f);
    runMessageLoop (20);
    (void) editor->createComponentSnapshot (editor->getLocalBounds()); // places the handles
    history().clear();
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    // One drag moves the handle 40 pixels right and 20 up, changing frequency and gain together; a
    // single undo must restore both.
    const auto at = box.getHandleBounds (2).getCentre(), to = at + juce::Point<float> (40.0f, -20.0f);
    box.mouseDown (pointerEvent (box, at, at, left));
    box.mouseDrag (pointerEvent (box, to, at, left));
    box.mouseUp (pointerEvent (box, to, at, left));
    ASSERT_GT (raw ("Band 2 Freq2"), 300.0f);
    ASSERT_GT (raw ("Band 2 Gain2"), 1.0f);

    EXPECT_TRUE (history().undo());
    EXPECT_NEAR (raw ("Band 2 Freq2"), 267.0f, 0.5f);
    EXPECT_EQ (raw ("Band 2 Gain2"), 0.0f);
    EXPECT_FALSE (history().canUndo());
}

// Row 0 is chosen before clear(), so the choice of row 2 is the only step the history should hold.
TEST_F (Undo, AnInstrumentChoiceIsOneStepAndHostAutomationIsNotRecorded)
{
    auto& list = find<BrowserList> (*editor, "list-1").listBox;
    list.selectRow (0);
    waitForInstrumentChange();
    history().clear();
    const float first = raw ("ID Num");
    list.selectRow (2);
    waitForInstrumentChange();
    const float second = raw ("ID Num");
    ASSERT_NE (first, second);

    setHost ("Attack", 321.0f); // automation: no gesture
    // Changing the instrument from the host is automation too. After undo, canUndo is false, which
    // shows that neither host change was recorded.
    setHost ("Current Instrument", 100.0f);
    waitForInstrumentChange();
    ASSERT_TRUE (history().canUndo());
    EXPECT_EQ (history().undoName(), "undo instrument");

    // Undoing the choice goes back to the sound before it, not to the automated one.
    history().undo();
    waitForInstrumentChange();
    EXPECT_EQ (raw ("ID Num"), first);
    EXPECT_FALSE (history().canUndo());
    history().redo();
    waitForInstrumentChange();
    EXPECT_EQ (raw ("ID Num"), second);
}

TEST_F (Undo, KeepsAtLeastAHundredStepsAndForgetsThemWhenTheHostRestoresAState)
{
    std::vector<float> values;
    // 120 typed values. After k undos the parameter holds the value typed k entries earlier,
    // values[119 - k], which needs more entries than minimumSteps.
    for (int i = 0; i < 120; ++i)
    {
        type ("glide", juce::String (10 + i * 3) + " ms");
        values.push_back (raw ("Legato"));
    }
    for (int i = 0; i < EditHistory::minimumSteps; ++i)
        ASSERT_TRUE (history().undo()) << i;
    EXPECT_EQ (raw ("Legato"), values[119 - EditHistory::minimumSteps]);

    // A save and restore through the processor's state stands for the host restoring a state; it
    // must clear both undo and redo.
    juce::MemoryBlock state;
    processor().getStateInformation (state);
    processor().setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_FALSE (history().canUndo());
    EXPECT_FALSE (history().canRedo());
}

TEST_F (Undo, TheMenusOfferUndoAndRedo)
{
    type ("glide", "250 ms");
    // The menu is built on "attack", a control other than the one edited, and still offers the
    // glide step. Running the item's action undoes it and leaves one step to redo.
    const auto menu = find<ParameterSlider> (*editor, "attack").getMenu().build();
    bool offered = false;
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (items.getItem().text == "undo Glide" && items.getItem().isEnabled)
        {
            offered = true;
            items.getItem().action();
        }
    EXPECT_TRUE (offered);
    EXPECT_FALSE (history().canUndo());
    EXPECT_TRUE (history().canRedo());
}
