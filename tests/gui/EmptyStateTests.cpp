/*
 * Checks what the editor window shows when the library gives it nothing to list. The window shows
 * a message over the waveform naming what is missing, with its path, and a short note in the
 * instrument list. Each case builds a temporary library, opens a Window on it (prepared or not),
 * switches page and compares both labels' text and visibility with the expected words; an empty
 * expected string means the label must be hidden. Two further tests check that a late prepare
 * updates an already open window, and that the messages are legible and lie over no control.
 */
#include "EditorTestSupport.h"

#include <map>

using namespace editor_test;
using test_support::runMessageLoop;
using test_support::TemporaryLibrary;

namespace
{
/** An instance on a library of the test's own, prepared as a host prepares it or not yet, with its
    window open. */
struct Window
{
    // The folder is set before any prepare, so the first read finds this library. The editor is
    // made only afterwards, so it opens on the state that read left, and the message loop then
    // gives queued updates time to reach the labels.
    Window (const juce::File& library, bool prepared)
    {
        processor.getLibrary().setFolder (library);
        // With prepared false the library stays unread, which is the "not read yet" case.
        if (prepared)
            prepare();
        // As the plug-in wrappers open it: the processor knows its window.
        editor.reset (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
        runMessageLoop (60);
    }

    // The editor goes first, and the loop runs so that messages it left queued are handled while
    // the processor still exists.
    ~Window()
    {
        editor.reset();
        runMessageLoop (60);
    }

    void prepare()
    {
        // No inputs, two outputs, 48 kHz and 512-sample blocks are declared before prepareToPlay,
        // as a host does; this prepare is what reads the library.
        processor.setPlayConfigDetails (0, 2, 48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
    }

    void showPage (const char* name)
    {
        // Pages are toggle buttons with the ID "page-" plus the page name; the synchronous
        // notification switches the page before the next check reads the labels.
        find<juce::TextButton> (*editor, juce::String ("page-") + name).setToggleState (true, juce::sendNotificationSync);
    }

    juce::Label& message() { return find<juce::Label> (*editor, "load-message"); }
    juce::Label& note() { return find<juce::Label> (*editor, "list-note"); }

    Tessivo_DorvexAudioProcessor processor;
    std::unique_ptr<Editor> editor;
};

// A settings text that lists one instrument, Seven, for the cases that need a listed instrument.
const char* const sevenSettings = "Instruments: Seven\n-END\nSeven Settings: 7, 0,\n";

double relativeLuminance (juce::Colour c)
{
    // Linearises an 8-bit channel with the sRGB curve: 0 gives 0.0 and 255 gives 1.0.
    const auto linear = [] (juce::uint8 channel)
    {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
    };
    // Red, green and blue weighted into one relative luminance: white gives 1.0 and black 0.0.
    return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
}

/** The contrast of the darkest pixel (the text) against the commonest one (the ground) in an area. */
double textContrast (const juce::Image& image, juce::Rectangle<int> area)
{
    // Counts each ARGB value so that the most frequent colour can be taken as the ground.
    std::map<juce::uint32, int> counts;
    // Starts at white so that any darker pixel replaces it; an all-white area gives a contrast of
    // 1.
    juce::Colour darkest = juce::Colours::white;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            ++counts[pixel.getARGB()];
            if (relativeLuminance (pixel) < relativeLuminance (darkest))
                darkest = pixel;
        }
    // The commonest colour; on a tie, max_element keeps the first, which is the lowest ARGB value
    // in map order.
    const auto ground = std::max_element (counts.begin(), counts.end(), [] (auto& a, auto& b) { return a.second < b.second; })->first;
    // Ground over text, so a light ground gives at least 1: black text on white is (1 + 0.05) / (0
    // + 0.05) = 21.
    return (relativeLuminance (juce::Colour (ground)) + 0.05) / (relativeLuminance (darkest) + 0.05);
}

bool visibleWithin (const juce::Component& c, const juce::Component& root)
{
    // Climbs from c to root and fails on a hidden component, c included, or on reaching null
    // before root; root's own visibility is not checked.
    for (auto* p = &c; p != &root; p = p->getParentComponent())
        if (p == nullptr || ! p->isVisible())
            return false;
    return true;
}
} // namespace

// Over the waveform the window says what it could not find, with the path; an empty list says in a few
// words why it is empty. The processor words both; the window only shows them.
TEST (EmptyWindow, SaysWhyItShowsNothing)
{
    struct Case
    {
        const char* name;
        std::function<void (TemporaryLibrary&)> build;
        bool prepared;
        const char* page;
        // The expected message is built from the root because the path exists only once
        // TemporaryLibrary has made it.
        std::function<juce::String (const juce::File&)> message;
        juce::String note;
    };
    // The "-Settings" folder under the root, which the "lists nothing" message names.
    const auto settingsOf = [] (const juce::File& root) { return root.getChildFile ("-Settings").getFullPathName(); };
    const Case cases[] = {
        {"not read yet", [] (TemporaryLibrary&) {}, false, "pure",
         [] (const juce::File&)
         { return juce::String ("Library not read yet: it is read when the host first prepares the plug-in to play."); },
         "the library is read when audio starts"},
        {"no library folder", [] (TemporaryLibrary& l) { l.root.deleteRecursively(); }, true, "pure",
         [] (const juce::File& root) { return "Library folder not found: " + root.getFullPathName(); },
         "no library folder: choose one below"},
        {"an empty library folder", [] (TemporaryLibrary&) {}, true, "pure",
         [] (const juce::File& root) { return "Library folder is empty: " + root.getFullPathName(); },
         "the library folder is empty: choose another below"},
        {"settings that list nothing", [] (TemporaryLibrary& l) { l.addSettings ("S Settings.txt", "nothing here\n"); }, true, "pure",
         [=] (const juce::File& root) { return "No instruments listed in the settings texts of " + settingsOf (root); },
         "the library lists no instruments"},
        {"nothing in this group",
         [] (TemporaryLibrary& l)
         {
             l.addSettings ("S Settings.txt", sevenSettings);
             // The library reads fine, so no message is expected, but the "synth" page's list must
             // show nothing of it.
             l.addConstantInstrument ("Seven", 0.2f);
         },
         true, "synth", [] (const juce::File&) { return juce::String(); }, "no instruments in this group"},
        {"the instrument's folder missing",
         [] (TemporaryLibrary& l) { l.addSettings ("S Settings.txt", sevenSettings); },
         true,
         "pure",
         [] (const juce::File& root) { return "Instrument folder not found: " + root.getChildFile ("Seven").getFullPathName(); },
         {}},
        {"a sample file missing",
         [] (TemporaryLibrary& l)
         {
             l.addSettings ("S Settings.txt", sevenSettings);
             const auto folder = l.addConstantInstrument ("Seven", 0.2f);
             // A link named like a sample, pointing at a file that does not exist, makes one of
             // the folder's two samples unreadable: "1 of 2".
             l.root.getChildFile ("nowhere.wav").createSymbolicLink (folder.getChildFile ("030-000-047 gone.wav"), true);
         },
         true,
         "pure",
         [] (const juce::File& root)
         { return "Could not read 1 of 2 samples in " + root.getChildFile ("Seven").getFullPathName() + ": 030-000-047 gone.wav"; },
         {}},
    };

    // Every case gets a fresh library and window; SCOPED_TRACE puts the case's name into any
    // failure.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryLibrary library;
        c.build (library);
        Window window (library.root, c.prepared);
        window.showPage (c.page);

        const auto message = c.message (library.root);
        EXPECT_EQ (window.message().getText(), message);
        // A label must be shown exactly when it has text.
        EXPECT_EQ (window.message().isVisible(), message.isNotEmpty());
        EXPECT_EQ (window.note().getText(), c.note);
        EXPECT_EQ (window.note().isVisible(), c.note.isNotEmpty());

        // Whatever the note said on the list pages, the custom page must hide it.
        window.showPage ("custom");
        EXPECT_FALSE (window.note().isVisible()) << "the custom page has no list";
    }
}

// The standalone application reads its library once it has an audio device, which may be long after its
// window opened: the window then shows what was read.
TEST (EmptyWindow, AWindowOpenedBeforeTheFirstPrepareShowsTheLibraryOnceItIsRead)
{
    TemporaryLibrary library;
    library.addSettings ("S Settings.txt", sevenSettings);
    library.addConstantInstrument ("Seven", 0.2f);
    // Opened unprepared, as the standalone application's window is before it has an audio device.
    Window window (library.root, false);
    auto& list = find<BrowserList> (*window.editor, "list-0");
    ASSERT_EQ (list.list.shownInstruments.size(), 0u);
    ASSERT_TRUE (window.note().isVisible());
    ASSERT_TRUE (window.message().isVisible());

    window.prepare();
    // Time for the read the prepare starts and its update to reach the list.
    runMessageLoop (100);
    ASSERT_EQ (list.list.shownInstruments.size(), 1u);
    EXPECT_EQ (list.list.shownInstruments[0].name, "Seven");
    EXPECT_EQ (list.listBox.getSelectedRow(), 0) << "instrument 7 is selected";
    EXPECT_FALSE (window.note().isVisible()) << window.note().getText();
    EXPECT_FALSE (window.message().isVisible()) << window.message().getText();
}

// Dark text on the light ground (at least 4.5 : 1), over no control, and clicks go through to what lies
// under it: a right-click on the message still opens the waveform's menu.
TEST (EmptyWindow, MessagesAreLegibleAndLeaveTheControlsReachable)
{
    TemporaryLibrary library;
    // Deleting the root gives the "no library folder" message and note, both visible.
    library.root.deleteRecursively();
    Window window (library.root, true);
    auto& e = *window.editor;
    e.setVisible (true); // a hidden window finds no component under a point
    // Taken at scale 1 with children, so the snapshot's pixels line up with the editor's local
    // coordinates.
    const auto picture = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
    writeSnapshot (picture, "no-library.png");

    juce::Array<juce::Component*> controls;
    // Gathers visible buttons, sliders and combo boxes at any depth; it still recurses into hidden
    // children, and visibleWithin drops what they hold.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (visibleWithin (*child, e) &&
                (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::Slider*> (child) != nullptr ||
                 dynamic_cast<juce::ComboBox*> (child) != nullptr))
                controls.add (child);
            collect (*child);
        }
    };
    collect (e);
    // More than 20 controls, so the overlap checks below cannot pass on an empty list.
    ASSERT_GT (controls.size(), 20);

    for (auto* label : {&window.message(), &window.note()})
    {
        SCOPED_TRACE (label->getComponentID());
        ASSERT_TRUE (label->isVisible());
        // The label's bounds in editor coordinates, the frame both the snapshot and the controls
        // are measured in.
        const auto area = e.getLocalArea (label, label->getLocalBounds());
        // Shrunk by 2 pixels to keep the label's border out of the counted area.
        EXPECT_GE (textContrast (picture, area.reduced (2)), 4.5);
        // The label must not be what a click at its centre hits, so the click passes to whatever
        // lies under it.
        EXPECT_NE (e.getComponentAt (area.getCentre()), label);
        for (auto* control : controls)
            EXPECT_FALSE (area.intersects (e.getLocalArea (control, control->getLocalBounds())))
                << control->getComponentID() << " " << control->getName();
    }
    // What lies under the message's centre is the waveform, which is what receives the
    // right-click.
    EXPECT_EQ (e.getComponentAt (e.getLocalArea (&window.message(), window.message().getLocalBounds()).getCentre()), &find (e, "waveform"));
}
