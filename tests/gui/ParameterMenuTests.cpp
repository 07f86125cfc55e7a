/*
 * Drives each control's parameter menu as a user would, and checks the items it lists, the reset
 * and typed-value gestures, and the items a host adds to it. FakeHost stands in for the host
 * context and counts picks of its one item. itemTexts and choose read and run a built PopupMenu
 * without showing it. The Menus fixture opens the editor, finds a control's ParameterMenu by
 * component ID, and opens and types into that menu's ValueEntryBox. typedCases feeds the two
 * typing tests with a start value, the prefilled text, what is typed and the raw value expected.
 */
#include "GestureTestSupport.h"
#include "gui/WithParameterMenu.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
/** A host that offers one item of its own for any parameter and records what it was asked about. */
struct FakeHost : juce::AudioProcessorEditorHostContext
{
    struct Menu : juce::HostProvidedContextMenu
    {
        // Holds a reference to the host's counter, so a pick through any menu the host returned is
        // counted on the host.
        explicit Menu (int& choices) : chosen (choices) {}
        juce::PopupMenu getEquivalentPopupMenu() const override
        {
            juce::PopupMenu menu;
            // Captures this, so choosing the item bumps the counter of the Menu the PopupMenu was
            // built from.
            menu.addItem ("show automation", [this] { ++chosen; });
            return menu;
        }
        void showNativeMenu (juce::Point<int>) const override {}
        int& chosen;
    };

    // Remembers which parameter was asked for, so a test can check that the control passed its own
    // parameter.
    std::unique_ptr<juce::HostProvidedContextMenu> getContextMenuForParameter (const juce::AudioProcessorParameter* p) const override
    {
        askedFor = p;
        return std::make_unique<Menu> (chosen);
    }

    // Mutable because getContextMenuForParameter is const.
    mutable const juce::AudioProcessorParameter* askedFor = nullptr;
    mutable int chosen = 0;
};

/** The items as the menu would list them ("---" for a separator). */
juce::StringArray itemTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    // Walks the top level of the menu in order, writing each separator as "---" so a whole menu
    // compares as one StringArray.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        texts.add (items.getItem().isSeparator ? "---" : items.getItem().text);
    return texts;
}

/** Runs the item with this text as choosing it would. */
void choose (const juce::PopupMenu& menu, const juce::String& text)
{
    // Runs the action of the first item whose text matches, and fails the test if no item matches
    // or the matching item has no action.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (items.getItem().text == text)
        {
            ASSERT_TRUE (items.getItem().action != nullptr) << text;
            return items.getItem().action();
        }
    FAIL() << "no item " << text;
}

/** A handle types its frequency, gain or Q by items of their own; here its frequency. */
juce::String typeItemOf (const juce::String& control)
{
    // A handle's menu has its own frequency, gain and Q items in place of the plain type-a-value
    // item, so typing into a handle goes through its frequency item.
    return control.startsWith ("eq-handle-") ? EQHandle::typeFrequencyItem : ParameterMenu::typeValueItem;
}

struct Menus : EditorFixture
{
    Menus() { openEditor(); }

    ParameterMenu& menuOf (const juce::String& control)
    {
        if (control.startsWith ("eq-handle-"))
            return find<EQBox> (*editor, "eq-box").getHandle (control.fromLastOccurrenceOf ("-", false, false).getIntValue()).getMenu();
        return find<ParameterSlider> (*editor, control).getMenu();
    }

    /** Opens the text box by its menu item and types `text` into it. */
    ValueEntryBox& typeInto (const juce::String& control, const juce::String& text)
    {
        auto& menu = menuOf (control);
        // Builds the menu and picks its typing item, which opens the entry box. The text is set
        // without a change notification, so nothing applies until a key or a focus change commits
        // it.
        choose (menu.build(), typeItemOf (control));
        auto& box = menu.getEntryBox();
        box.setText (text, false);
        return box;
    }

    void press (ValueEntryBox& box, int key)
    {
        box.keyPressed (juce::KeyPress (key));
        runMessageLoop (20); // the text box hands its keys on asynchronously
    }
};

struct Typed
{
    const char* control;
    const char* parameter;
    float start;
    const char* prefilled;
    const char* typed;
    float expected;
};
// Each row gives control ID, parameter ID, start value, the text the box shows at that start, the
// typed text, and the raw value it must give. Units may be left out ("250" for glide gives 250) or
// changed ("0.4 s" on attack gives 0.4, "1.2 kHz" gives 1200, "2.5k" on a handle gives 2500). A
// percent is a fraction: "-50 %" gives -0.5.
const Typed typedCases[] = {
    {"attack", "Attack", 0.12f, "120 ms", "250 ms", 0.25f},
    {"attack", "Attack", 0.12f, "120 ms", "0.4 s", 0.4f},
    {"decay", "Decay", 1.5f, "1.50 s", "2 s", 2.0f},
    {"glide", "Legato", 0.0f, "0 ms", "250", 250.0f},
    {"output-gain", "Gain", -3.0f, "-3.00 dB", "-6 dB", -6.0f},
    {"transpose", "Transpose", 0.0f, "+0 semitones", "-12", -12.0f},
    {"low-crossover", "Low Crossover", 300.0f, "300 Hz", "1.2 kHz", 1200.0f},
    {"eq-freq", "Band 1 Freq2", 500.0f, "500 Hz", "250 Hz", 250.0f},
    {"slope-1", "Slope", 0.0f, "0.0 %", "-50 %", -0.5f},
    {"eq-handle-3", "Band 3 Freq2", 1446.0f, "1446 Hz", "2.5k", 2500.0f},
};
} // namespace

TEST_F (Menus, OfferTypingResettingUndoAndTheHostsOwnItemsWhenItHasSome)
{
    // Starts from an empty edit history before the item lists are compared.
    processor().editHistory().clear();
    const juce::StringArray ours{ParameterMenu::typeValueItem, ParameterMenu::resetItem, "---", "undo", "redo"};
    // The typing item's text must equal this UTF-8 literal exactly, byte for byte.
    EXPECT_EQ (ParameterMenu::typeValueItem, juce::String (juce::CharPointer_UTF8 ("type a value\xe2\x80\xa6")));
    // With no host context set, the menu holds our items alone.
    EXPECT_EQ (itemTexts (menuOf ("attack").build()), ours) << "no host context: our items alone";

    FakeHost host;
    editor->setHostContext (&host);
    struct Case
    {
        const char* control;
        const char* parameter;
    };
    const juce::StringArray handleItems{EQHandle::typeFrequencyItem, EQHandle::typeGainItem, EQHandle::typeQItem, ParameterMenu::resetItem,
                                        "---", "undo", "redo"};
    // One plain slider, one EQ slider and one EQ handle; the handle's menu has its own typing
    // items, and for it the host is asked about its frequency parameter.
    for (const auto& c : {Case{"attack", "Attack"}, Case{"eq-q", "Band 1 Q2"}, Case{"eq-handle-2", "Band 2 Freq2"}})
    {
        const auto menu = menuOf (c.control).build();
        auto expected = juce::String (c.control).startsWith ("eq-handle-") ? handleItems : ours;
        // The host's items follow ours after a separator.
        expected.addArray (juce::StringArray ("---", "show automation"));
        EXPECT_EQ (itemTexts (menu), expected) << c.control;
        EXPECT_EQ (host.askedFor, processor().parameters.getParameter (c.parameter)) << c.control;
        const int before = host.chosen;
        choose (menu, "show automation");
        EXPECT_EQ (host.chosen, before + 1) << c.control;
    }
    // Detaches the host before it goes out of scope, so the editor keeps no pointer to it.
    editor->setHostContext (nullptr);
}

TEST_F (Menus, ResetToDefaultIsOneGestureOnEachParameterTheControlEdits)
{
    struct Case
    {
        const char* control;
        std::vector<std::pair<const char*, float>> changed; // parameter, value before the reset
    };
    // Each case names the parameters a control's reset must restore and the values they get first.
    // The handle resets both its frequency and its gain, and each must get its own begin-value-end
    // gesture.
    const Case cases[] = {{"sustain", {{"Sustain", 0.3f}}},
                          {"cents", {{"Cents", 40.0f}}},
                          {"eq-freq", {{"Band 1 Freq2", 900.0f}}}, // the mapped knob resets the parameter exactly
                          {"eq-handle-2", {{"Band 2 Freq2", 900.0f}, {"Band 2 Gain2", 4.0f}}}};
    for (const auto& c : cases)
    {
        for (const auto& [id, value] : c.changed)
            setHost (id, value);
        // Lets the editor take in the host values before the recorder starts, so only the reset's
        // events are recorded.
        runMessageLoop (20);
        HostRecorder host (processor());
        choose (menuOf (c.control).build(), ParameterMenu::resetItem);
        for (const auto& [id, value] : c.changed)
        {
            auto* parameter = processor().parameters.getParameter (id);
            // Exact equality: the reset must land on the default itself, not on a value near it.
            EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << c.control << " " << id;
            EXPECT_EQ (host.eventsOf (id), "begin value end") << c.control << " " << id;
        }
    }
}

TEST_F (Menus, ATypedValueIsSetAtEnterAsOneGesture)
{
    for (const auto& c : typedCases)
    {
        SCOPED_TRACE (std::string (c.control) + " " + c.typed);
        setHost (c.parameter, c.start);
        runMessageLoop (20);
        auto& box = typeInto (c.control, c.typed);
        EXPECT_TRUE (box.isOpen());
        // The box is given the control's parent, so it appears over the control in the same
        // layout.
        EXPECT_EQ (box.getParentComponent(), find (*editor, c.control).getParentComponent()) << "over the control";
        // Made after typing, so the only events it records are those of the Enter key.
        HostRecorder host (processor());
        press (box, juce::KeyPress::returnKey);
        // raw reads the parameter's own units, e.g. 0.25 for "250 ms" on attack, within 1e-4.
        EXPECT_NEAR (raw (c.parameter), c.expected, 1.0e-4f);
        EXPECT_EQ (host.eventsOf (c.parameter), "begin value end");
        EXPECT_FALSE (box.isOpen());
    }
}

TEST_F (Menus, TheTextBoxStartsWithTheValuesTextEscapeAndJunkChangeNothingAndLeavingItAppliesWhatReads)
{
    for (const auto& c : typedCases)
    {
        SCOPED_TRACE (c.control);
        setHost (c.parameter, c.start);
        runMessageLoop (20);
        choose (menuOf (c.control).build(), typeItemOf (c.control));
        // The box opens with the value's text at the start value, e.g. attack at 0.12 shows "120
        // ms".
        EXPECT_EQ (menuOf (c.control).getEntryBox().getText(), c.prefilled);

        HostRecorder host (processor());
        // Escape drops even readable text.
        press (typeInto (c.control, c.typed), juce::KeyPress::escapeKey);
        // Each junk string, the empty one included, is committed with Enter and must leave the
        // value alone.
        for (const char* junk : {"fast", "", "12 parsecs", "1.2.3", "ms 120"})
            press (typeInto (c.control, junk), juce::KeyPress::returnKey);
        auto& junkLeft = typeInto (c.control, "fast");
        // Leaving the box by a mouse click with unreadable text closes it and changes nothing.
        junkLeft.focusLost (juce::Component::focusChangedByMouseClick);
        runMessageLoop (20);
        EXPECT_FALSE (junkLeft.isOpen());
        EXPECT_NEAR (raw (c.parameter), c.start, 1.0e-4f);
        // Escape, five junk commits and the junk left behind together made no gesture at all.
        EXPECT_EQ (host.eventsOf (c.parameter), "");

        auto& left = typeInto (c.control, c.typed);
        left.focusLost (juce::Component::focusChangedByMouseClick);
        runMessageLoop (20);
        EXPECT_FALSE (left.isOpen());
        EXPECT_NEAR (raw (c.parameter), c.expected, 1.0e-4f);
        // Leaving with readable text applies it as exactly one gesture.
        EXPECT_EQ (host.eventsOf (c.parameter), "begin value end");
    }
}

// The buttons that choose a value of a parameter take a right-click as the parameter's menu, not as a click.
TEST_F (Menus, ChoiceButtonsOpenTheirParametersMenuOnARightClickAndAreNotClickedByIt)
{
    // Three bands are set before any case; the bands-2 case also starts from 3.
    setHost ("Bands", 3.0f);
    runMessageLoop (20);
    struct Case
    {
        const char* button;
        const char* parameter;
        float start;
        const char* typed;
        float expected;
    };
    // Typed values are the parameters' raw values: "4" sets Mode Band 2 to 4.
    const Case cases[] = {{"hard-2", "Mode Band 2", 2.0f, "4", 4.0f},       {"bands-2", "Bands", 3.0f, "2", 2.0f},
                          {"eq-low-pass", "Band 1 Mode2", 5.0f, "2", 2.0f}, {"pre-eq", "EQ View", 2.0f, "1", 1.0f},
                          {"effects-on", "Effects On", 0.0f, "1", 1.0f},    {"sample-note", "Sample Note", 3.0f, "7", 7.0f}};
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        setHost (c.parameter, c.start);
        runMessageLoop (20);
        auto& control = find<juce::Component> (*editor, c.button);
        // A choice control here is a ParameterButton or a ParameterComboBox; the menu is taken
        // from whichever cast succeeds.
        auto* button = dynamic_cast<ParameterButton*> (&control);
        auto* box = dynamic_cast<ParameterComboBox*> (&control);
        ASSERT_TRUE (button != nullptr || box != nullptr);
        auto& menu = button != nullptr ? button->getMenu() : box->getMenu();
        HostRecorder host (processor());
        const auto at = control.getLocalBounds().getCentre().toFloat();
        // A right-button press and release at the control's centre, the way a right-click arrives.
        control.mouseDown (pointerEvent (control, at, at, right));
        control.mouseUp (pointerEvent (control, at, at, right));
        runMessageLoop (20);
        // Exact equality, since the right-click must not have touched the value.
        EXPECT_EQ (raw (c.parameter), c.start);
        EXPECT_EQ (host.eventsOf (c.parameter), "");
        if (box != nullptr)
        {
            EXPECT_FALSE (box->isPopupActive()) << "a right-click opens the parameter's menu, not the list";
        }

        // Type "4" etc. through the same menu the right-click is meant to open.
        choose (menu.build(), ParameterMenu::typeValueItem);
        auto& entry = menu.getEntryBox();
        entry.setText (c.typed, false);
        press (entry, juce::KeyPress::returnKey);
        EXPECT_EQ (raw (c.parameter), c.expected);
        choose (menu.build(), ParameterMenu::resetItem);
        auto* parameter = processor().parameters.getParameter (c.parameter);
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue());
        // Two gestures in all: the typed value, then the reset.
        EXPECT_EQ (host.eventsOf (c.parameter), "begin value end begin value end");
    }
}
