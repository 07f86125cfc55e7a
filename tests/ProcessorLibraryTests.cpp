/*
 * Checks where the processor finds its instrument library and what it does with it: an environment
 * variable wins over the per-user setting, which wins over the system folder; choosing a folder
 * reloads the same instrument number; nothing is read before the first prepare; each missing piece
 * yields a load message naming the path; and folder changes race safely with audio-thread
 * automation. The helpers change process-wide state: ScopedEnvironment edits and restores an
 * environment variable, and UserSetting writes and clears the per-user choice. Tests that choose a
 * folder clear the user setting at their end, because it persists into new instances.
 */
#include "PluginProcessor.h"
#include "library/InstrumentLibrary.h"
#include "library/LibraryLocation.h"
#include "support/MessageLoop.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

using namespace test_support;

namespace
{
/** Sets (or, with an empty value, removes) an environment variable for one scope. */
struct ScopedEnvironment
{
    // The old value is read before the change so the destructor can put it back. An empty value
    // unsets the variable, so `{}` and `""` both leave it absent.
    ScopedEnvironment (const char* variableName, const juce::String& value) : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = juce::String (old);
        // Kept apart from `previous` because a variable that exists but is empty also yields an
        // empty string; without this flag the destructor would unset it instead of restoring it.
        hadPrevious = std::getenv (name) != nullptr;
        if (value.isEmpty())
            unsetenv (name);
        else
            setenv (name, value.toRawUTF8(), 1);
    }

    // Restores the variable exactly as it was, set or unset.
    ~ScopedEnvironment()
    {
        if (hadPrevious)
            setenv (name, previous.toRawUTF8(), 1);
        else
            unsetenv (name);
    }

    // Only the pointer is stored, so the caller's string must outlive this object.
    const char* name;
    juce::String previous;
    bool hadPrevious = false;
};

/** A library whose one instrument, number 7, plays a constant level. */
struct LevelLibrary : TemporaryLibrary
{
    // The settings text lists the one instrument under number 7, the number a fresh instance
    // loads.
    LevelLibrary (const juce::String& name, float level)
    {
        addSettings ("Test Settings.txt", "Instruments: " + name + "\n-END\n" + name + " Settings: 7, 0,\n");
        addConstantInstrument (name, level);
    }
};

/** The per-user setting of one test, removed again afterwards. */
struct UserSetting
{
    // The destructor's empty folder clears the setting, so a later test or a new instance does not
    // pick it up.
    explicit UserSetting (const juce::File& folder) { LibraryLocation::chooseForUser (folder); }
    ~UserSetting() { LibraryLocation::chooseForUser ({}); }
};

/** The level an instance plays note 48 at, dry. */
float playedLevel (PreparedProcessor& host)
{
    // Effects are off so the sample read is the instrument's dry level. Four blocks let the note
    // settle before sample 100 of the fifth block is read.
    setParameter (host.processor, "Effects On", 0.0f);
    host.renderBlocks (4, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    const float level = host.renderBlock().getSample (0, 100);
    // All notes off and 100 silent blocks let the release die out, so a second call does not hear
    // this note.
    host.renderBlock ({juce::MidiMessage::allNotesOff (1)});
    host.renderBlocks (100);
    return level;
}

/** A processor prepared without being told its library, as in a host. */
struct UntoldHost
{
    UntoldHost()
    {
        // No library folder is given, so the first prepare reads whichever location
        // LibraryLocation picks.
        processor.setPlayConfigDetails (0, 2, 48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
    }
    Tessivo_DorvexAudioProcessor processor;
};
} // namespace

TEST (ProcessorLibrary, TheVariableWinsOverTheUserSettingWhichWinsOverTheSystemLibrary)
{
    const LevelLibrary fromVariable ("Variable", 0.3f), fromSetting ("Setting", 0.2f);
    struct Case
    {
        const char* name;
        juce::String variable;
        bool setting;
        juce::File expected;
    };
    // The last two cases differ only in how the variable is written; both are empty, so both unset
    // it and the setting decides.
    const Case cases[] = {
        {"variable and setting", fromVariable.root.getFullPathName(), true, fromVariable.root},
        {"variable only", fromVariable.root.getFullPathName(), false, fromVariable.root},
        {"setting only", {}, true, fromSetting.root},
        {"setting and an empty variable", "", true, fromSetting.root},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const ScopedEnvironment variable (LibraryLocation::environmentVariable, c.variable);
        // Optional so that only cases asking for a setting have one; its destructor clears it at
        // the end of each iteration.
        std::optional<UserSetting> setting;
        if (c.setting)
            setting.emplace (fromSetting.root);

        EXPECT_EQ (LibraryLocation::current(), c.expected);
        UntoldHost host;
        EXPECT_EQ (host.processor.libraryFolder(), c.expected);
        ASSERT_EQ (host.processor.getLibrary().getAllInstruments().size(), 1u);
        EXPECT_EQ (host.processor.sampler.synth.getNumSounds(), 1) << "instrument 7 of that library loads";
        EXPECT_TRUE (host.processor.loadMessage().isEmpty()) << host.processor.loadMessage();
    }

    // With neither variable nor setting, the system folder is used, and an unprepared instance
    // already reports it.
    const ScopedEnvironment noVariable (LibraryLocation::environmentVariable, {});
    EXPECT_EQ (LibraryLocation::current(), InstrumentLibrary::systemLibraryFolder());
    EXPECT_EQ (Tessivo_DorvexAudioProcessor().libraryFolder(), InstrumentLibrary::systemLibraryFolder());
}

TEST (ProcessorLibrary, ChoosingAFolderKeepsItForTheUserAndReloadsTheInstrumentByNumber)
{
    const ScopedEnvironment noVariable (LibraryLocation::environmentVariable, {});
    const LevelLibrary first ("First", 0.1f), second ("Second", 0.4f);
    PreparedProcessor host (48000.0, 512, first.root);
    // The processor plays 3 dB below the instrument's level: 0.1 × 0.708 ≈ 0.0708.
    EXPECT_NEAR (playedLevel (host), 0.1f * juce::Decibels::decibelsToGain (-3.0f), 2.0e-3f);

    // Switches the library, stores the folder for the user, and reloads instrument 7 from the new
    // library.
    host.processor.chooseLibraryFolder (second.root);
    EXPECT_EQ (host.processor.libraryFolder(), second.root);
    EXPECT_EQ (LibraryLocation::fromUserSetting(), second.root) << "kept in the per-user settings file";
    ASSERT_EQ (host.processor.getLibrary().getAllInstruments().size(), 1u);
    EXPECT_EQ (host.processor.getLibrary().getAllInstruments()[0].name, "Second");
    ASSERT_EQ (host.processor.instrumentsOnPage (0).size(), 1u);
    // 0.4 × 0.708 ≈ 0.283, so the new library's instrument is the one playing.
    EXPECT_NEAR (playedLevel (host), 0.4f * juce::Decibels::decibelsToGain (-3.0f), 2.0e-3f) << "instrument 7 of the new library";

    EXPECT_EQ (UntoldHost().processor.libraryFolder(), second.root) << "a new instance reads the chosen folder";
    // Clears the stored choice; without this, later tests and new instances would keep reading
    // this temporary folder.
    LibraryLocation::chooseForUser ({});
    EXPECT_EQ (LibraryLocation::fromUserSetting(), juce::File());
}

TEST (ProcessorLibrary, ChoosingAFolderBeforeTheFirstPrepareLeavesTheReadingToIt)
{
    const ScopedEnvironment noVariable (LibraryLocation::environmentVariable, {});
    const LevelLibrary library ("Early", 0.2f);
    Tessivo_DorvexAudioProcessor processor;
    processor.chooseLibraryFolder (library.root);
    // Before any prepare, choosing a folder only records it; the lists stay empty until
    // prepareToPlay reads it.
    EXPECT_TRUE (processor.getLibrary().getAllInstruments().empty());
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getLibrary().getAllInstruments().size(), 1u);
    EXPECT_EQ (processor.sampler.synth.getNumSounds(), 1);
    LibraryLocation::chooseForUser ({});
}

TEST (ProcessorLibrary, EveryMissingPieceIsSaidWithThePathLookedFor)
{
    struct Case
    {
        const char* name;
        std::function<void (TemporaryLibrary&)> build;
        std::function<juce::String (const juce::File&)> message;
        int sounds;
    };
    // The messages about settings texts name the library's "-Settings" subfolder, not the root.
    const auto settingsOf = [] (const juce::File& root) { return root.getChildFile ("-Settings").getFullPathName(); };
    const Case cases[] = {
        {"everything there",
         [] (TemporaryLibrary& l)
         {
             l.addSettings ("S Settings.txt", "Instruments: Seven\n-END\nSeven Settings: 7, 0,\n");
             l.addConstantInstrument ("Seven", 0.2f);
         },
         [] (const juce::File&) { return juce::String(); }, 1},
        {"no library folder", [] (TemporaryLibrary& l) { l.root.deleteRecursively(); },
         [] (const juce::File& root) { return "Library folder not found: " + root.getFullPathName(); }, 0},
        {"an empty library folder", [] (TemporaryLibrary&) {},
         [] (const juce::File& root) { return "Library folder is empty: " + root.getFullPathName(); }, 0},
        {"no settings texts", [] (TemporaryLibrary& l) { l.addConstantInstrument ("Seven", 0.2f); },
         [=] (const juce::File& root) { return "No settings texts in " + settingsOf (root); }, 0},
        {"settings that list nothing", [] (TemporaryLibrary& l) { l.addSettings ("S Settings.txt", "nothing here\n"); },
         [=] (const juce::File& root) { return "No instruments listed in the settings texts of " + settingsOf (root); }, 0},
        {"no instrument with the number",
         [] (TemporaryLibrary& l)
         {
             l.addSettings ("S Settings.txt", "Instruments: One\n-END\nOne Settings: 1, 0,\n");
             l.addConstantInstrument ("One", 0.2f);
         },
         [=] (const juce::File& root) { return "No instrument has number 7 in the settings texts of " + settingsOf (root); }, 0},
        {"the instrument's folder missing",
         [] (TemporaryLibrary& l) { l.addSettings ("S Settings.txt", "Instruments: Seven\n-END\nSeven Settings: 7, 0,\n"); },
         [] (const juce::File& root) { return "Instrument folder not found: " + root.getChildFile ("Seven").getFullPathName(); }, 0},
        {"the instrument's folder empty",
         [] (TemporaryLibrary& l)
         {
             l.addSettings ("S Settings.txt", "Instruments: Seven\n-END\nSeven Settings: 7, 0,\n");
             l.root.getChildFile ("Seven").createDirectory();
         },
         [] (const juce::File& root) { return "No samples in " + root.getChildFile ("Seven").getFullPathName(); }, 0},
        {"some samples missing",
         [] (TemporaryLibrary& l)
         {
             l.addSettings ("S Settings.txt", "Instruments: Seven\n-END\nSeven Settings: 7, 0,\n");
             const auto folder = l.addConstantInstrument ("Seven", 0.2f);
             // A text file with a sample's name cannot be read as audio.
             folder.getChildFile ("060-061-127 broken.wav").replaceWithText ("not audio");
             // The link in the instrument folder points at a file that never exists, so it is
             // listed but cannot be read.
             l.root.getChildFile ("nowhere.wav").createSymbolicLink (folder.getChildFile ("030-000-047 gone.wav"), true);
         },
         [] (const juce::File& root)
         {
             const auto folder = root.getChildFile ("Seven");
             juce::StringArray names{"060-061-127 broken.wav", "030-000-047 gone.wav"};
             juce::StringArray found;
             // The expected order is taken from sampleFilesIn itself, so the test does not depend
             // on how the file system orders entries.
             for (const auto& file : InstrumentLibrary::sampleFilesIn (folder))
                 if (names.contains (file.getFileName()))
                     found.add (file.getFileName()); // in the order the folder lists them
             // Three files are listed (the constant sample, the broken one and the dangling link),
             // and two fail, yet one sound still loads.
             return "Could not read 2 of 3 samples in " + folder.getFullPathName() + ": " + found.joinIntoString (", ");
         },
         1},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryLibrary library;
        c.build (library);
        PreparedProcessor host (48000.0, 512, library.root);
        // Each case builds a fresh library, and the message must match exactly, path included.
        EXPECT_EQ (host.processor.loadMessage(), c.message (library.root));
        EXPECT_EQ (host.processor.sampler.synth.getNumSounds(), c.sounds) << "what exists loads";
    }
}

// The library is read by the first prepare: until then the lists are empty, and the window says why,
// in the words that fit the program it runs in.
TEST (ProcessorLibrary, UntilTheFirstPrepareTheLibraryIsSaidNotToBeReadYet)
{
    const LevelLibrary library ("Seven", 0.2f);
    struct Case
    {
        juce::AudioProcessor::WrapperType wrapper;
        const char* message;
    };
    const Case cases[] = {
        {juce::AudioProcessor::wrapperType_VST3, "Library not read yet: it is read when the host first prepares the plug-in to play."},
        {juce::AudioProcessor::wrapperType_Standalone,
         "Library not read yet: it is read once audio runs. Choose an audio device under Options > Audio/MIDI Settings."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        // The wrapper type applies only to the next constructed processor; it is reset at once so
        // later instances are not affected.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.wrapper);
        Tessivo_DorvexAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        // setFolder only points the library at the folder; the reading waits for prepareToPlay.
        processor.getLibrary().setFolder (library.root);

        EXPECT_EQ (processor.loadMessage(), c.message);
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ (processor.emptyPageNote (page), "the library is read when audio starts") << page;

        processor.prepareToPlay (48000.0, 512);
        EXPECT_TRUE (processor.loadMessage().isEmpty()) << processor.loadMessage();
        // Instrument 7 falls on page 0, so only the other pages report that they are empty.
        EXPECT_TRUE (processor.emptyPageNote (0).isEmpty()) << "instrument 7 is on page 0";
        EXPECT_EQ (processor.emptyPageNote (1), "no instruments in this group");
    }
}

TEST (ProcessorLibrary, ListenersHearOfAChangedMessageOnTheMessageThread)
{
    struct Listener : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            // Stays false once any call arrives off the message thread.
            onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
            ++calls;
        }
        int calls = 0;
        bool onMessageThread = true;
    } listener;

    const LevelLibrary good ("Good", 0.2f);
    const auto missing = uniqueTempFile ("tessivo-missing-library");
    Tessivo_DorvexAudioProcessor processor;
    processor.loadMessageChanges().addChangeListener (&listener);

    processor.getLibrary().setFolder (missing);
    processor.prepareToPlay (48000.0, 512);
    // Change messages are delivered asynchronously, so the loop must run before the count is
    // checked.
    runMessageLoop (50);
    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (processor.loadMessage(), "Library folder not found: " + missing.getFullPathName());

    // Loads run on the instrument-change thread too.
    std::thread loader ([&processor] { processor.sampler.loadMessages->set (LoadMessages::Topic::sound, "Sample not found: /x.wav"); });
    // A message set from another thread must still reach the listener, and on the message thread.
    loader.join();
    runMessageLoop (50);
    EXPECT_EQ (listener.calls, 2);

    processor.chooseLibraryFolder (good.root);
    runMessageLoop (50);
    EXPECT_EQ (listener.calls, 3);
    EXPECT_TRUE (processor.loadMessage().isEmpty()) << "the instrument of the new library loaded";
    EXPECT_TRUE (listener.onMessageThread);

    // The same folder gives the same empty message, so no change is broadcast.
    processor.chooseLibraryFolder (good.root);
    runMessageLoop (50);
    EXPECT_EQ (listener.calls, 3) << "nothing changed, nobody is told";
    processor.loadMessageChanges().removeChangeListener (&listener);
    LibraryLocation::chooseForUser ({});
}

TEST (ProcessorLibrary, ChoosingAFolderWhileTheAudioThreadFollowsInstrumentCodesIsSafe)
{
    const LevelLibrary first ("First", 0.1f), second ("Second", 0.3f);
    // Blocks of 64 samples make the audio thread run many blocks while the folder changes.
    PreparedProcessor host (48000.0, 64, first.root);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};

    std::thread audio (
        [&]
        {
            // Host automation of the instrument code on the audio thread, as some hosts send it.
            auto* code = host.processor.parameters.getParameter ("Current Instrument");
            juce::AudioBuffer<float> buffer (2, 64);
            juce::MidiBuffer midi;
            for (int i = 0; ! stop; ++i)
            {
                // Every third block flips the code between 0 and 1 from the audio thread, as host
                // automation would.
                if (i % 3 == 0)
                    code->setValueNotifyingHost (code->convertTo0to1 ((float) ((i / 3) % 2)));
                buffer.clear();
                host.processor.processBlock (buffer, midi);
                ++blocks;
            }
        });

    // Forty alternating choices end on i = 39, which is odd, so the First library is the last
    // chosen.
    for (int i = 0; i < 40; ++i)
    {
        host.processor.chooseLibraryFolder (i % 2 == 0 ? second.root : first.root);
        runMessageLoop (2);
    }
    stop = true;
    audio.join();
    // Pending instrument changes must finish before the library and sounds are checked.
    host.processor.waitForInstrumentChanges();

    // More than 40 blocks shows the audio thread kept running through all the folder changes.
    EXPECT_GT (blocks.load(), 40);
    ASSERT_EQ (host.processor.getLibrary().getAllInstruments().size(), 1u);
    EXPECT_EQ (host.processor.getLibrary().getAllInstruments()[0].name, "First");
    LibraryLocation::chooseForUser ({});
}
