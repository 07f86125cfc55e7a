/*
 * Tests loading a user's own sample by file drop, by the file button and by the waveform's context
 * menu. They check the parameters a load sets, the custom-sample page, the refusal message over
 * the waveform, root-note detection and the saved state. Other tests cover Waveform's choice of
 * points from a WaveformOverview and its painting. The helpers find controls by ID, write test
 * audio in a given format, and serialise the processor's state so that two ways of loading can be
 * compared byte for byte.
 */
#include "EditorTestSupport.h"
#include "GestureTestSupport.h"
#include "gui/EditorZoom.h"
#include "state/StateProperties.h"
#include "looks/Palette.h"
#include "support/GeneratedReader.h"
#include "support/SlowAudioFormat.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using DropZone = EditorFixture;

juce::TextButton& customButton (Editor& e) { return find<juce::TextButton> (e, "custom-sample"); }
bool hovering (Editor& e) { return find<BrowserPanel> (e, "browser").isDragHovering(); }
juce::ComboBox& sampleNoteBox (Editor& e) { return find<juce::ComboBox> (e, "sample-note"); }
juce::Label& rootNote (Editor& e) { return find<juce::Label> (e, "root-note"); }

juce::TextButton& pageTab (Editor& e, const char* name) { return find<juce::TextButton> (e, juce::String ("page-") + name); }

// Returns null unless the synth holds exactly one sound, so a stale extra sound also fails the
// checks.
SampleSound* soundOf (Tessivo_DorvexAudioProcessor& processor)
{
    auto& synth = processor.sampler.synth;
    return synth.getNumSounds() == 1 ? dynamic_cast<SampleSound*> (synth.getSound (0).get()) : nullptr;
}

// The accepted-file checks compare this with the loaded sound's length.
constexpr int toneLength = 24000;

/** Half a second of a low tone at 48 kHz in the given format, whatever the file's name says. */
juce::File writeTone (juce::AudioFormat& format, const juce::File& file)
{
    // The file is deleted first, so the stream starts on an empty file and not after earlier
    // content.
    file.deleteFile();
    const auto depths = format.getPossibleBitDepths();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), 48000.0, 1, depths.contains (24) ? 24 : depths.getLast(), {}, 0));
    // On failure the stream is still owned by its unique_ptr and is freed with it.
    if (writer == nullptr)
    {
        ADD_FAILURE() << "no writer for " << file.getFileName();
        return file;
    }
    // The stream is released only after the writer exists, because from then on the writer deletes
    // it.
    stream.release(); // the writer owns it now
    juce::AudioBuffer<float> audio (1, toneLength);
    for (int i = 0; i < toneLength; ++i)
        audio.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 55.0 * i / 48000.0));
    writer->writeFromAudioSampleBuffer (audio, 0, toneLength);
    return file;
}

int itemsNamed (const juce::PopupMenu& menu, const juce::String& text)
{
    int found = 0;
    // The iterator is built without recursive search, so only top-level items are counted.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        found += items.getItem().text == text ? 1 : 0;
    return found;
}

juce::MemoryBlock stateOf (Tessivo_DorvexAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The state blob is read back as a ValueTree, so single properties can be checked.
juce::ValueTree treeOf (const juce::MemoryBlock& block)
{
    juce::MemoryInputStream stream (block, false);
    return juce::ValueTree::readFromStream (stream);
}
} // namespace

TEST_F (DropZone, ADroppedFileBecomesTheCustomSample)
{
    const auto kick = test_support::writeSineWav (library.root.getChildFile ("kick.wav"), 55.0, 0.5f, 1.0);
    auto& e = openEditor();
    // Before the drop "Sample Note" is 3.
    ASSERT_EQ (raw ("Sample Note"), 3.0f) << "\"C\"";

    const juce::StringArray files (kick.getFullPathName());
    ASSERT_TRUE (e.isInterestedInFileDrag (files));
    e.fileDragEnter (files, 100, 300);
    e.filesDropped (files, 100, 300);

    auto* sound = soundOf (processor());
    ASSERT_NE (sound, nullptr);
    // The note moves from 3 to 0, an offset of −3, and the sound's root becomes 45.
    EXPECT_EQ (sound->getRootNote(), 45) << "offset -3: the tone is an A";
    EXPECT_EQ (raw ("Sample Note"), 0.0f) << "\"A\"";
    EXPECT_EQ (sampleNoteBox (e).getText(), "A");
    EXPECT_EQ (customButton (e).getButtonText(), "kick.wav");
    EXPECT_TRUE (customButton (e).getToggleState());
    EXPECT_TRUE (customButton (e).isVisible());
    EXPECT_FALSE (hovering (e));
    EXPECT_EQ (raw ("Current Group"), 3.0f);
    EXPECT_FALSE (isShowing (e, "list-0"));
    // A dropped sample uses code 1000 and an "ID Num" of 0, the pair that puts the browser on page
    // 3.
    EXPECT_EQ (raw ("Current Instrument"), 1000.0f);
    EXPECT_EQ ((int) processor().parameters.getParameterAsValue ("ID Num").getValue(), 0);
    EXPECT_EQ (processor().parameters.state.getProperty ("Custom Sample").toString(), kick.getFullPathName());
    EXPECT_EQ (processor().droppedSamplePath(), kick.getFullPathName());
    for (const char* list : {"list-0", "list-1", "list-2"})
        EXPECT_EQ (find<BrowserList> (e, list).listBox.getNumSelectedRows(), 0) << list;
    EXPECT_EQ (shownLength (e), 48000);
    EXPECT_EQ (customButton (e).findColour (juce::TextButton::buttonOnColourId), Palette::lilac);

    // After the message loop runs, "ID Num" and the page must still be unchanged, and the root
    // label must report the detected A.
    runMessageLoop (100);
    EXPECT_EQ (raw ("ID Num"), 0.0f);
    EXPECT_EQ (raw ("Current Group"), 3.0f);
    EXPECT_EQ (rootNote (e).getText(), "root A detected (55.0 Hz)");
    writeSnapshot (snapshot(), "dropped-sample.png");
}

// Which files load is the sampler's own decision, by the types its format manager reads: a drop and the
// file chooser take the same files, and a file of any other type (even one holding audio) is refused
// with the message over the waveform, changing nothing else.
TEST_F (DropZone, TakesTheTypesTheSamplerReadsInAnyCaseAndSaysWhyItRefusesOthers)
{
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    struct Case
    {
        const char* name;
        juce::AudioFormat& format;
        bool accepted;
    };
    // The mixed-case names show that extensions are matched in any case. "song.m4a" holds WAV
    // audio yet is refused, and "kick.wav.txt" and "bass" show that only the last extension
    // counts.
    const Case cases[] = {
        {"kick.WAV", wav, true},
        {"bass.Flac", flac, true},
        {"sub.AIFF", aiff, true},
        {"low.aif", aiff, true},
        {"tone.ogg", ogg, true},
        {"notes.txt", wav, false},
        {"song.m4a", wav, false},
        {"bass", wav, false},
        {"kick.wav.txt", wav, false},
#if ! JUCE_USE_MP3AUDIOFORMAT
        {"bass.mp3", wav, false},
#endif
    };
    // The list of formats in the refusal message depends on whether MP3 support is built in; the
    // mp3 case only exists when it is not.
    const juce::String formats = JUCE_USE_MP3AUDIOFORMAT ? "wav, aiff, flac, ogg, mp3" : "wav, aiff, flac, ogg";

    const test_support::TemporaryLibrary folder;
    auto& e = openEditor();
    auto& browser = find<BrowserPanel> (e, "browser");
    auto& message = find<juce::Label> (e, "load-message");
    runMessageLoop (50);

    const std::pair<const char*, std::function<void (const juce::File&)>> ways[] = {
        {"dropped",
         [&e] (const juce::File& file)
         {
             const juce::StringArray files (file.getFullPathName());
             EXPECT_TRUE (e.isInterestedInFileDrag (files)) << "every drop is taken, to be refused visibly";
             e.fileDragEnter (files, 100, 300);
             e.filesDropped (files, 100, 300);
         }},
        {"chosen",
         [&e, &browser] (const juce::File& file)
         {
             // The chooser is replaced by a callback that hands back this case's file.
             browser.askForSampleFile = [file] (std::function<void (const juce::File&)> done) { done (file); };
             find<juce::Button> (e, "open-sample").onClick();
         }},
    };

    for (const auto& c : cases)
        for (const auto& [way, load] : ways)
        {
            SCOPED_TRACE (juce::String (c.name) + ", " + way);
            // A file of its own for each way, so that each is a new sample that finds its root.
            const auto wayFolder = folder.root.getChildFile (way);
            wayFolder.createDirectory();
            const auto file = writeTone (c.format, wayFolder.getChildFile (c.name));
            // The synth page is selected before each load, so a refusal can be seen to leave the
            // page at 1.
            pageTab (e, "synth").setToggleState (true, juce::sendNotificationSync);
            const auto* soundBefore = loadedSound();
            const auto pathBefore = processor().parameters.state.getProperty ("Custom Sample").toString();
            const auto instrumentBefore = raw ("Current Instrument");

            load (file);
            runMessageLoop (50);

            EXPECT_FALSE (hovering (e));
            if (c.accepted)
            {
                ASSERT_NE (soundOf (processor()), nullptr);
                EXPECT_EQ (soundOf (processor())->getLength(), toneLength);
                EXPECT_EQ (processor().parameters.state.getProperty ("Custom Sample").toString(), file.getFullPathName());
                EXPECT_EQ (customButton (e).getButtonText(), c.name);
                EXPECT_EQ (raw ("Current Group"), 3.0f);
                EXPECT_FALSE (message.isVisible()) << message.getText();
                EXPECT_TRUE (rootNote (e).isVisible());
                EXPECT_TRUE (rootNote (e).getText().startsWith ("root A detected (55.")) << rootNote (e).getText();
            }
            else
            {
                EXPECT_TRUE (message.isVisible());
                EXPECT_EQ (message.getText(),
                           "Cannot load " + juce::String (c.name) + ": not an audio file this plug-in reads (" + formats + ")");
                EXPECT_EQ (loadedSound(), soundBefore);
                EXPECT_EQ (processor().parameters.state.getProperty ("Custom Sample").toString(), pathBefore);
                EXPECT_EQ (raw ("Current Instrument"), instrumentBefore);
                // A refused file must leave the sound, the stored path, the code and the page
                // exactly as they were.
                EXPECT_EQ (raw ("Current Group"), 1.0f) << "the page stays";
                EXPECT_FALSE (isShowing (e, "custom-sample"));
            }
        }
}

TEST_F (DropZone, ADamagedFileOfAReadableTypeIsSaid)
{
    const test_support::TemporaryLibrary folder;
    const auto damaged = folder.root.getChildFile ("damaged.wav");
    // The file is named .wav and starts with "RIFF", so its type is accepted. Reading it then
    // fails, which gives a different message that names the full path.
    damaged.replaceWithText ("RIFF, but nothing a sampler could play");
    auto& e = openEditor();
    e.filesDropped (juce::StringArray (damaged.getFullPathName()), 0, 0);
    runMessageLoop (50);

    auto& message = find<juce::Label> (e, "load-message");
    EXPECT_TRUE (message.isVisible());
    EXPECT_EQ (message.getText(), "Cannot read the sample " + damaged.getFullPathName());
}

TEST_F (DropZone, ADragOfFilesTheSamplerDoesNotReadLeavesThePageAlone)
{
    auto& e = openEditor();
    runMessageLoop (100);
    const auto* sound = loadedSound();
    // This file is never written; the drag is judged by the name alone.
    const juce::StringArray files ("/tmp/notes.txt");
    EXPECT_TRUE (e.isInterestedInFileDrag (files)) << "taken, so that a drop can say why it is refused";
    e.fileDragEnter (files, 100, 300);
    // The editor takes the drag, but no hover hint appears and the page stays at 0.
    EXPECT_FALSE (hovering (e));
    EXPECT_EQ (raw ("Current Group"), 0.0f);
    e.fileDragExit (files);
    EXPECT_FALSE (isShowing (e, "custom-sample")) << "the custom page's button stays off the list page";
    EXPECT_TRUE (isShowing (e, "list-0"));
    EXPECT_EQ (loadedSound(), sound);
}

// The file button and the waveform's menu, for hosts that pass no drag and drop to the window: the chosen
// file goes the way a drop goes, so the instance ends in the very state a drop of it leaves.
TEST_F (DropZone, TheFileButtonAndTheWaveformMenuLoadTheChosenFileAsADrop)
{
    const test_support::TemporaryLibrary folder;
    const auto chosen = test_support::writeConstantWav (folder.root.getChildFile ("chosen.wav"), 0.3f, 1.0);
    const auto other = test_support::writeConstantWav (folder.root.getChildFile ("other.wav"), 0.6f, 0.5);
    auto& e = openEditor();
    int asks = 0;
    // The chooser counts its calls and answers with chosen.wav, so each way must ask exactly once.
    find<BrowserPanel> (e, "browser").askForSampleFile = [&asks, &chosen] (std::function<void (const juce::File&)> done)
    {
        ++asks;
        done (chosen);
    };

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the file button", [&e] { find<juce::Button> (e, "open-sample").onClick(); }},
        {"the waveform's menu",
         [&e]
         {
             // The menu item is found by its text and its action is run, as a click would.
             juce::PopupMenu menu = find<Waveform> (e, "waveform").contextMenu();
             juce::PopupMenu::MenuItemIterator items (menu);
             int found = 0;
             while (items.next())
                 if (items.getItem().text == "load a sample...")
                 {
                     ++found;
                     items.getItem().action();
                 }
             EXPECT_EQ (found, 1);
             EXPECT_EQ (itemsNamed (menu, EditorZoom::name (150)), 1) << "the window's zoom stays a right-click away";
         }},
    };
    for (const auto& [name, open] : ways)
    {
        SCOPED_TRACE (name);
        // A library instrument is selected first, so each way loads the file over a library sound.
        find<BrowserList> (e, "list-1").listBox.selectRow (0);
        waitForInstrumentChange();
        asks = 0;

        open();
        runMessageLoop (100);
        EXPECT_EQ (asks, 1);
        EXPECT_NEAR (loadedLevel(), 0.3f, 1.0e-3f);
        EXPECT_NEAR (shownLevel (e), 0.3f, 1.0e-3f) << "the waveform shows it";
        EXPECT_EQ (customButton (e).getButtonText(), "chosen.wav");
        EXPECT_TRUE (customButton (e).getToggleState());
        EXPECT_EQ (raw ("Current Group"), 3.0f);
        EXPECT_EQ (raw ("ID Num"), 0.0f);
        EXPECT_EQ (raw ("Current Instrument"), 1000.0f);
        for (const char* list : {"list-0", "list-1", "list-2"})
            EXPECT_EQ (find<BrowserList> (e, list).listBox.getNumSelectedRows(), 0) << list;
        // The state after the chooser must store the path and carry the sample's audio under
        // StateProperties::customSampleAudio.
        const auto viaChooser = stateOf (processor());
        EXPECT_EQ (treeOf (viaChooser).getProperty ("Custom Sample").toString(), chosen.getFullPathName());
        EXPECT_TRUE (treeOf (viaChooser).hasProperty (StateProperties::customSampleAudio));

        // other.wav is dropped first, so the compared state comes from loading chosen.wav afresh.
        e.filesDropped (juce::StringArray (other.getFullPathName()), 0, 0);
        e.filesDropped (juce::StringArray (chosen.getFullPathName()), 0, 0);
        runMessageLoop (100);
        EXPECT_EQ (stateOf (processor()), viaChooser) << "the same state as a drop of the file";
    }
}

TEST_F (DropZone, OfSeveralDroppedFilesTheLastReadableOneStays)
{
    const auto first = test_support::writeConstantWav (library.root.getChildFile ("first.wav"), 0.3f, 1.0);
    const auto second = test_support::writeConstantWav (library.root.getChildFile ("second.wav"), 0.6f, 0.5);
    const auto notes = library.root.getChildFile ("notes.txt");
    auto& e = openEditor();
    // The last file cannot be read, so second.wav, the last readable one, must be the one that
    // stays.
    e.filesDropped (juce::StringArray (first.getFullPathName(), second.getFullPathName(), notes.getFullPathName()), 0, 0);

    auto* sound = soundOf (processor());
    ASSERT_NE (sound, nullptr);
    // first.wav is at 0.3 and second.wav at 0.6, so a sample taken from the loaded audio tells
    // them apart.
    EXPECT_NEAR (sound->getAudioData().getSample (0, 100), 0.6f, 1.0e-3f);
    EXPECT_EQ (customButton (e).getButtonText(), "second.wav");
    EXPECT_EQ (processor().parameters.state.getProperty ("Custom Sample").toString(), second.getFullPathName());
}

TEST_F (DropZone, TheRootNoteBoxReloadsOnlyTheCustomSample)
{
    const auto kick = test_support::writeSineWav (library.root.getChildFile ("kick.wav"), 55.0, 0.5f, 1.0);
    auto& e = openEditor();
    e.filesDropped (juce::StringArray (kick.getFullPathName()), 0, 0);

    // With a dropped sample, index 0 ("A") retunes the sound to root 45.
    sampleNoteBox (e).setSelectedItemIndex (0, juce::sendNotificationSync); // "A"
    ASSERT_NE (soundOf (processor()), nullptr);
    EXPECT_EQ (soundOf (processor())->getRootNote(), 45) << "offset -3";
    EXPECT_EQ (raw ("Sample Note"), 0.0f);

    find<BrowserList> (e, "list-1").listBox.selectRow (0); // a library instrument turns the custom-sample button off
    waitForInstrumentChange();
    const auto* librarySound = loadedSound();
    // With a library instrument loaded, the box only writes "Sample Note"; the sound keeps the
    // same pointer.
    sampleNoteBox (e).setSelectedItemIndex (11, juce::sendNotificationSync);
    EXPECT_EQ (loadedSound(), librarySound);
    EXPECT_EQ (raw ("Sample Note"), 11.0f);
}

TEST_F (DropZone, HoveringShowsTheDropHintOverTheBrowser)
{
    auto& e = openEditor();
    const auto before = snapshot();
    // The file does not exist; entering a drag needs only its name.
    const juce::StringArray files ("/tmp/kick.wav");
    e.fileDragEnter (files, 100, 300);
    EXPECT_TRUE (hovering (e));
    EXPECT_TRUE (find<juce::TextButton> (e, "page-custom").getToggleState());
    EXPECT_FALSE (customButton (e).isVisible());
    EXPECT_TRUE (sampleNoteBox (e).isVisible());

    const auto picture = snapshot();
    writeSnapshot (picture, "drag-hover.png");
    // The pixel at (60, 80) is compared before and during the hover. Its brightness must drop to 1
    // − 0x66 / 255, about 0.6 of the lit value, within 0.03.
    const auto lit = before.getPixelAt (60, 80), dimmed = picture.getPixelAt (60, 80);
    EXPECT_NEAR (dimmed.getBrightness(), lit.getBrightness() * (1.0f - 0x66 / 255.0f), 0.03f);

    e.fileDragExit (files);
    EXPECT_FALSE (hovering (e));
    EXPECT_TRUE (customButton (e).isVisible());
    EXPECT_EQ (raw ("Current Group"), 3.0f) << "the page stays switched";
}

TEST (Waveform, PicksOnePointPerStepAndAtLeastEverySample)
{
    struct Case
    {
        const char* name;
        juce::int64 samples;
        int width;
        size_t points;
    };
    // For 441000 samples in 313 pixels the step is 441000 / 313 = 1408 by integer division. Points
    // at 0, 1408, … up to 313 · 1408 = 440704 give 314 points, while a file shorter than the view
    // gives one point per sample.
    const Case cases[] = {
        {"10 s at 44.1 kHz: step 1408", 441000, 313, 314},
        {"shorter than the view: step 1", 100, 313, 100},
        {"exactly the view", 313, 313, 313},
        {"an empty file", 0, 313, 0},
    };
    for (const auto& c : cases)
    {
        const std::vector<float> silence ((size_t) c.samples);
        const auto overview = WaveformOverview::fromSamples (silence.data(), c.samples, SamplerInstrument::waveformColumns);
        EXPECT_EQ (Waveform::pickPoints (overview.get(), c.width).size(), c.points) << c.name;
    }
    EXPECT_TRUE (Waveform::pickPoints (nullptr, 313).empty()) << "nothing loaded";

    // In a ramp each sample equals its index, so each picked point shows which sample it came
    // from.
    std::vector<float> ramp (441000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i;
    const auto overview = WaveformOverview::fromSamples (ramp.data(), (juce::int64) ramp.size(), SamplerInstrument::waveformColumns);
    const auto points = Waveform::pickPoints (overview.get(), 313);
    EXPECT_EQ (points[1], 1408.0f);
    EXPECT_EQ (points.back(), 313.0f * 1408.0f);
}

// What the view drew when it held the whole channel: the sample at every step. From the overview made
// for its width it draws the very same points, for any length up to the longest it shows.
TEST (Waveform, DrawsTheSamePointsAsFromTheWholeChannel)
{
    // Noise over a slow sine: neighbouring samples differ, so a point taken from the wrong sample shows.
    const auto signal = [] (juce::int64 i)
    {
        // The top 12 bits of a 32-bit multiplicative hash give 0 to 4095, which is scaled to ±0.15
        // of noise over a sine of amplitude 0.6.
        const auto hash = (juce::uint32) ((juce::uint64) i * 2654435761u) >> 20;
        return 0.6f * (float) std::sin ((double) i * 0.0007) + 0.3f * ((float) hash / 4096.0f - 0.5f);
    };
    // The lengths sit around multiples of 313, where the step changes, and run up to 2^25 samples.
    const juce::int64 lengths[] = {1, 50, 312, 313, 600, 625, 626, 48000, 441000, 14400000, (juce::int64) 1 << 25};
    for (const auto length : lengths)
    {
        SCOPED_TRACE (length);
        test_support::GeneratedReader reader (length, signal);
        const auto overview = WaveformOverview::read (reader, length, SamplerInstrument::waveformColumns);

        std::vector<float> wholeChannelPoints;
        // The reference takes every step-th sample with step = max(1, length / 313), the rule that
        // picking from the overview must match.
        const auto step = juce::jmax ((juce::int64) 1, length / 313);
        for (juce::int64 p = 0; p < length; p += step)
            wholeChannelPoints.push_back (signal (p));
        EXPECT_EQ (Waveform::pickPoints (overview.get(), 313), wholeChannelPoints);
    }
}

TEST (Waveform, DrawsAShortSampleAcrossItsLeftPart)
{
    Waveform view;
    view.setSize (313, 110);
    const std::vector<float> level (50, 0.8f);
    // 50 samples in a 313-pixel view take step 1, so the drawing covers only about the first 50
    // columns.
    view.show (WaveformOverview::fromSamples (level.data(), 50, SamplerInstrument::waveformColumns));
    juce::Image image (juce::Image::ARGB, 313, 110, true);
    juce::Graphics g (image);
    view.paintEntireComponent (g, false);

    auto column = [&] (int x)
    {
        for (int y = 0; y < 110; ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;
        return false;
    };
    // Column 25 lies inside the drawn part; column 200 must stay fully transparent.
    EXPECT_TRUE (column (25));
    EXPECT_FALSE (column (200));
}

// A drop that finds another root sets "Sample Note" in one host gesture; the box's retune that the
// change sets off finds the sample playing at that root already, so the file is opened no more often
// than by a drop that leaves "Sample Note" as it was.
TEST_F (DropZone, ARootFoundByADropIsOneHostGestureAndTheFileIsReadOnce)
{
    test_support::SlowAudioFormat::Counts reads;
    // The format manager takes ownership of the new format; false keeps it from becoming the
    // default format. The names "C1" and "A1" carry the only root these files have.
    processor().sampler.formatManager().registerFormat (new test_support::SlowAudioFormat (reads, 0), false);
    const auto first = library.root.getChildFile ("first C1.slow");
    const auto second = library.root.getChildFile ("second A1.slow");
    for (const auto& file : {first, second})
        file.replaceWithText ("a constant level: only the name has a root");
    auto& e = openEditor();

    e.filesDropped (juce::StringArray (first.getFullPathName()), 0, 0);
    ASSERT_EQ (raw ("Sample Note"), 3.0f) << "\"C\", as before";
    // The readers made by the first drop, which changes no note, are the baseline for one read of
    // a file.
    const int readersOfADrop = reads.readersMade.load();

    HostRecorder host (processor());
    e.filesDropped (juce::StringArray (second.getFullPathName()), 0, 0);
    runMessageLoop (50);
    // The second drop moves the note from "C" to "A" and must make exactly as many readers as the
    // first drop did.
    EXPECT_EQ (reads.readersMade.load() - readersOfADrop, readersOfADrop);
    // The recorder must see one begin, one value and one end for "Sample Note", so the host gets
    // one gesture.
    EXPECT_EQ (host.eventsOf ("Sample Note"), "begin value end");
    EXPECT_EQ (raw ("Sample Note"), 0.0f);
    EXPECT_EQ (sampleNoteBox (e).getText(), "A");
    ASSERT_NE (soundOf (processor()), nullptr);
    EXPECT_EQ (soundOf (processor())->getRootNote(), 45);
    EXPECT_EQ (rootNote (e).getText(), "root A from the file name");

    find<BrowserList> (e, "list-1").listBox.selectRow (0);
    waitForInstrumentChange();
    // The root label belongs to the dropped sample and hides once a library instrument is picked.
    EXPECT_FALSE (rootNote (e).isVisible()) << "the note tells of the dropped sample only";
}

// A project brings back a dropped sample with the note the user gave it. The window recalls that sample
// when it opens (a drop of the same file), and the recall keeps the note.
TEST_F (DropZone, OpeningTheWindowOnARestoredSampleKeepsItsSavedNote)
{
    const auto file = test_support::writeSineWav (library.root.getChildFile ("my sub A1.wav"), 55.0, 0.5f, 1.0);
    Tessivo_DorvexAudioProcessor saved;
    // The name's A1 sets the note to 0, which is then moved to 5 and retuned before the state is
    // saved.
    ASSERT_TRUE (saved.loadDroppedSample (file));
    ASSERT_EQ (saved.parameters.getRawParameterValue ("Sample Note")->load(), 0.0f) << "\"A\", from the name";
    test_support::setParameter (saved, "Sample Note", 5.0f);
    saved.retuneDroppedSample (5);
    const auto state = stateOf (saved);

    // The state is restored into the fixture's processor before the editor exists, so recalling
    // the sample happens when the window opens.
    processor().setStateInformation (state.getData(), (int) state.getSize());
    auto& e = openEditor();
    runMessageLoop (50);
    EXPECT_TRUE (customButton (e).getToggleState()) << "the window recalled the sample";
    EXPECT_EQ (raw ("Sample Note"), 5.0f);
    EXPECT_EQ (sampleNoteBox (e).getText(), "D");
    ASSERT_NE (soundOf (processor()), nullptr);
    // The saved note 5 is kept: "D", five semitones above A, so the root becomes 45 + 5 = 50.
    EXPECT_EQ (soundOf (processor())->getRootNote(), 50);
}
