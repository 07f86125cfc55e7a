// The window on a real screen (a virtual X server in the tests' own CTest entry), worked through the
// framework's own mouse, keyboard and focus handling: the paths a musician's clicks and keys take.
// Without a display these tests are skipped, unless TESSIVO_ON_SCREEN says a display must be there.
#include "EditorTestSupport.h"
#include "gui/FocusRing.h"
#include "gui/KeyboardStep.h"

#include <cstdlib>
#include <dlfcn.h>

using namespace editor_test;
using test_support::runMessageLoop;
using test_support::runMessageLoopUntil;

namespace
{
/** A plug-in's host handles X errors (a bare X server without a window manager lacks atoms the
    framework asks about); the framework leaves that to the host outside a standalone application, and
    Xlib's default handler would end the process. */
void handleXErrorsAsAHostDoes()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);
    // RTLD_NOLOAD only finds the X library if the process already has it loaded; otherwise nothing
    // is installed. The handler returns 0, so X errors are ignored.
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_NOLOAD))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
}

struct OnScreen : EditorFixture
{
    void SetUp() override
    {
        // Without a primary display the test is skipped, or fails if TESSIVO_ON_SCREEN is set.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            if (std::getenv ("TESSIVO_ON_SCREEN") != nullptr)
                FAIL() << "TESSIVO_ON_SCREEN is set but there is no display";
            GTEST_SKIP() << "needs a display";
        }
        // Installed before the window opens, since opening it is what asks the X server for the
        // atoms.
        handleXErrorsAsAHostDoes();
        auto& e = openEditor();
        // The undo test starts from an empty history, without the changes made while opening.
        processor().editHistory().clear();
        e.setTopLeftPosition (40, 40);
        // The editor becomes a top-level window of its own, with no style flags.
        e.addToDesktop (0);
        e.setVisible (true);
        e.toFront (true);
        // Waits up to 3 seconds for the window system to hand the window the keyboard.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return e.getPeer() != nullptr && e.getPeer()->isFocused(); }, 3000))
            << "the window never got the keyboard";
        runMessageLoop (300); // the X server's focus events for the new window, which arrive later
        // Checked again after the late focus events, which could have taken the focus away.
        ASSERT_TRUE (e.getPeer()->isFocused());
    }

    juce::ComponentPeer& peer() { return *editor->getPeer(); }

    /** A press and release of these buttons at a point of a control, as the window system reports them. */
    void click (juce::Component& c, juce::Point<float> at, juce::ModifierKeys buttons)
    {
        auto& p = *c.getPeer();
        // The control's point is converted to the peer's coordinates through screen coordinates,
        // as the window system would report it.
        const auto position = p.globalToLocal (c.localPointToGlobal (at));
        const auto time = juce::Time::currentTimeMillis();
        p.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons, 1.0f, 0.0f, time);
        // The release carries no buttons and comes 20 ms after the press.
        p.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {}, 1.0f, 0.0f, time + 20);
        // The click's effects, such as a menu opening or a box closing, are handled before the
        // caller checks them.
        runMessageLoop (10);
    }

    void key (const juce::KeyPress& k)
    {
        // Sent through the peer, so the keys go to whichever component has the focus.
        peer().handleKeyPress (k);
        runMessageLoop (10);
    }

    void typeText (const juce::String& text)
    {
        // Each character becomes a key press whose code and text are that character.
        for (auto character : text)
            key (juce::KeyPress ((int) character, {}, character));
    }

    /** The window a popup menu opened in, once it is on the desktop. */
    juce::Component* openMenuWindow()
    {
        juce::Component* found = nullptr;
        runMessageLoopUntil (
            [&]
            {
                auto& desktop = juce::Desktop::getInstance();
                // Every showing desktop component other than the editor counts; scanning down from
                // the top index, the last match kept is the lowest-indexed one.
                for (int i = desktop.getNumComponents(); --i >= 0;)
                    if (auto* c = desktop.getComponent (i); c != editor.get() && c->isShowing())
                        found = c;
                return found != nullptr;
            },
            2000);
        // Null if no menu window showed within 2 seconds.
        return found;
    }

    /** Right-clicks the control and chooses the first item of its menu with the menu's own keys. */
    void chooseFirstMenuItem (juce::Component& control)
    {
        click (control, control.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
        auto* menu = openMenuWindow();
        ASSERT_NE (menu, nullptr) << "no menu opened";
        // Down highlights the first item and Return chooses it, sent straight to the menu's
        // component.
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    // The type-in box belongs to the slider's own menu.
    ValueEntryBox& entryOf (const juce::String& control) { return find<ParameterSlider> (*editor, control).getMenu().getEntryBox(); }
};
} // namespace

TEST_F (OnScreen, TheTypeInBoxOpensFromTheMenuWithTheKeyboardEveryTime)
{
    auto& glide = find<ParameterSlider> (*editor, "glide");
    auto& box = entryOf ("glide");
    // Opened ten times in a row, so that focus reaching the box has to hold every time, not just
    // once.
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        SCOPED_TRACE (attempt);
        chooseFirstMenuItem (glide);
        // The box must be open and hold the keys within 2 seconds.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return box.isOpen() && box.hasKeyboardFocus (false); }, 2000))
            << "open: " << box.isOpen() << ", focused: " << box.hasKeyboardFocus (false);
        EXPECT_EQ (box.getHighlightedRegion().getLength(), box.getText().length()) << "the text is selected for typing over";
        // Each round types a new value (100, 110 and so on up to 190), so a value left from an
        // earlier round cannot pass.
        const auto typed = juce::String (100 + attempt * 10);
        typeText (typed + " ms");
        EXPECT_EQ (box.getText(), typed + " ms") << "the keys reach the box";
        key (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_FALSE (box.isOpen());
        // Return applies the typed text to the parameter, which then reads back the same.
        EXPECT_EQ (glide.getParameter()->getCurrentValueAsText(), typed + " ms");
    }
}

TEST_F (OnScreen, EscapeCancelsAClickElsewhereAppliesAndAZoomClosesTheBox)
{
    auto& attack = find<ParameterSlider> (*editor, "attack");
    auto& box = entryOf ("attack");
    const float start = raw ("Attack");

    // Escape must close the box and leave the attack as it was.
    chooseFirstMenuItem (attack);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return box.hasKeyboardFocus (false); }, 2000));
    typeText ("77");
    key (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (box.isOpen());
    EXPECT_EQ (raw ("Attack"), start);

    auto attackText = [this] { return processor().parameters.getParameter ("Attack")->getCurrentValueAsText(); };
    const auto startText = attackText();

    // A click on the bare background, and one on another control: the text that reads is applied.
    auto& background = find<juce::Component> (*editor, "background");
    // The first click lands on the bare background and the second on the width knob; both must
    // close the box and apply the text.
    for (auto* elsewhere : {&background, &find<juce::Component> (*editor, "width")})
    {
        chooseFirstMenuItem (attack);
        ASSERT_TRUE (runMessageLoopUntil ([&] { return box.hasKeyboardFocus (false); }, 2000));
        const juce::String typed = elsewhere == &background ? "77 ms" : "88 ms";
        typeText (typed);
        click (*elsewhere, {5.0f, 5.0f}, juce::ModifierKeys::leftButtonModifier);
        EXPECT_FALSE (box.isOpen());
        EXPECT_EQ (attackText(), typed);
    }

    chooseFirstMenuItem (attack);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return box.isOpen(); }, 2000));
    typeText ("junk");
    click (background, {5.0f, 5.0f}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (box.isOpen());
    // "junk" does not read, so the 88 ms from the last round stays.
    EXPECT_EQ (attackText(), "88 ms") << "text that does not read changes nothing";

    chooseFirstMenuItem (attack);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return box.isOpen(); }, 2000));
    // The zoom alone, with no key or click, must close the box.
    editor->setZoom (150, false);
    EXPECT_FALSE (box.isOpen()) << "the box never outlives a zoom change";
}

TEST_F (OnScreen, TabMovesThroughTheControlsInReadingOrderWithARing)
{
    auto& ring = find<FocusRing> (*editor, "focus-ring");
    // The editor takes the focus first, so that the first Tab starts from the window.
    editor->grabKeyboardFocus();
    juce::StringArray visited;
    // 80 presses of Tab; each must keep the focus inside the window and move the ring onto the
    // focused control.
    for (int i = 0; i < 80; ++i)
    {
        key (juce::KeyPress (juce::KeyPress::tabKey));
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        ASSERT_NE (focused, nullptr);
        ASSERT_TRUE (editor->isParentOf (focused)) << "Tab stays in the window";
        EXPECT_EQ (ring.getTarget(), focused);
        EXPECT_TRUE (ring.isVisible());
        visited.add (focused->getComponentID());
    }
    // Reading order: the top strip, then the sound panel on the left, then the effects on the right.
    for (const auto& [earlier, later] : {std::pair<const char*, const char*>{"velocity", "output-gain"},
                                         {"output-gain", "transpose"},
                                         {"transpose", "cents"},
                                         {"effects-on", "drive-1"},
                                         {"attack", "decay"},
                                         {"decay", "release"}})
    {
        // indexOf gives each ID's first visit, and the earlier ID of each pair must be visited
        // first.
        const int a = visited.indexOf (earlier), b = visited.indexOf (later);
        EXPECT_GE (a, 0) << earlier;
        EXPECT_GT (b, a) << earlier << " before " << later;
    }

    // Shift-Tab goes back the same way.
    auto* here = juce::Component::getCurrentlyFocusedComponent();
    // Tab then Shift-Tab must come back to the same control.
    key (juce::KeyPress (juce::KeyPress::tabKey));
    key (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), here);
}

TEST_F (OnScreen, KeysStepResetAndTypeTheFocusedControlAndUndoIt)
{
    auto& attack = find<ParameterSlider> (*editor, "attack");
    // A real click, through the peer, gives the attack knob the keyboard focus.
    click (attack, attack.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (attack.hasKeyboardFocus (false)) << "a clicked control takes the keys";
    // Keeping the focus for 300 ms shows that late window-system events do not take it away.
    runMessageLoop (300);
    ASSERT_TRUE (attack.hasKeyboardFocus (false)) << "and keeps them";
    auto& parameter = *processor().parameters.getParameter ("Attack");
    // Starts at 0.5. Up adds 0.01 (0.51), shift-down takes 0.001 (0.509), Page Up adds 0.1
    // (0.609), Home and End go to 0 and 1, and Delete resets to the default.
    parameter.setValueNotifyingHost (0.5f);

    struct Case
    {
        juce::KeyPress key;
        float expected; // normalised
    };
    const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
    const Case cases[] = {
        {juce::KeyPress (juce::KeyPress::upKey), 0.51f},
        {juce::KeyPress (juce::KeyPress::downKey, shift, 0), 0.509f},
        {juce::KeyPress (juce::KeyPress::pageUpKey), 0.609f},
        {juce::KeyPress (juce::KeyPress::homeKey), 0.0f},
        {juce::KeyPress (juce::KeyPress::endKey), 1.0f},
        {juce::KeyPress (juce::KeyPress::deleteKey), parameter.getDefaultValue()},
    };
    for (const auto& c : cases)
    {
        key (c.key);
        // A tolerance of 0.002 absorbs the parameter's rounding of each step.
        EXPECT_NEAR (parameter.getValue(), c.expected, 2.0e-3f)
            << c.key.getTextDescription() << ", focus on " << juce::Component::getCurrentlyFocusedComponent()->getComponentID();
    }

    // The command modifier undoes only the last change, the Delete reset, bringing back the 1.0
    // that End set.
    key (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0));
    EXPECT_NEAR (parameter.getValue(), 1.0f, 1.0e-6f) << "Ctrl+Z undoes the reset";
    key (juce::KeyPress ('y', juce::ModifierKeys::commandModifier, 0));
    EXPECT_NEAR (parameter.getValue(), parameter.getDefaultValue(), 1.0e-6f) << "Ctrl+Y redoes it";

    // Enter opens the type-in box, and Escape closes it again, so the test ends with no box open.
    key (juce::KeyPress (juce::KeyPress::returnKey));
    auto& box = attack.getMenu().getEntryBox();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return box.hasKeyboardFocus (false); }, 2000)) << "Enter opens the type-in box";
    key (juce::KeyPress (juce::KeyPress::escapeKey));
}

TEST (KeyboardSteps, MoveByAStepATenthTenStepsOrToTheEnds)
{
    using K = juce::KeyPress;
    const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier), ctrl (juce::ModifierKeys::ctrlModifier);
    struct Case
    {
        const char* what;
        float from;
        int numSteps;
        K key;
        std::optional<float> to;
    };
    // The largest int as a step count stands for a continuous parameter.
    const int continuous = 0x7fffffff;
    // For a continuous parameter a step is 0.01, shift makes it 0.001, and a page is 0.1, all held
    // within 0 to 1. With three choices a step is 0.5, and even a fine step stays whole. Ctrl and
    // letters give no step.
    const Case cases[] = {
        {"up", 0.5f, continuous, K (K::upKey), 0.51f},
        {"right", 0.5f, continuous, K (K::rightKey), 0.51f},
        {"left, fine", 0.5f, continuous, K (K::leftKey, shift, 0), 0.499f},
        {"page down", 0.5f, continuous, K (K::pageDownKey), 0.4f},
        {"held at the top", 0.995f, continuous, K (K::upKey), 1.0f},
        {"home", 0.7f, continuous, K (K::homeKey), 0.0f},
        {"end", 0.2f, continuous, K (K::endKey), 1.0f},
        {"a choice of three, up", 0.5f, 3, K (K::upKey), 1.0f},
        {"a choice of three, fine is still a value", 0.0f, 3, K (K::upKey, shift, 0), 0.5f},
        {"a choice of three, page up stops at the end", 0.0f, 3, K (K::pageUpKey), 1.0f},
        {"ctrl is the window's", 0.5f, continuous, K (K::upKey, ctrl, 0), std::nullopt},
        {"a letter is no step", 0.5f, continuous, K ('a', {}, 'a'), std::nullopt},
    };
    for (const auto& c : cases)
    {
        const auto to = KeyboardStep::after (c.from, c.numSteps, c.key);
        // A key that makes no step must give no value, and a stepping key must give one.
        ASSERT_EQ (to.has_value(), c.to.has_value()) << c.what;
        if (to.has_value())
            EXPECT_NEAR (*to, *c.to, 1.0e-6f) << c.what;
    }
}
