#include "EditorTestSupport.h"
#include "looks/Palette.h"
#include "support/GeneratedReader.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using DropZone = EditorFixture;

juce::TextButton& customButton (Editor& e) { return find<juce::TextButton> (e, "custom-sample"); }
bool hovering (Editor& e) { return find<BrowserPanel> (e, "browser").isDragHovering(); }
juce::ComboBox& sampleNoteBox (Editor& e) { return find<juce::ComboBox> (e, "sample-note"); }

SampleSound* soundOf (Tessivo_DorvexAudioProcessor& processor)
{
    auto& synth = processor.sampler.synth;
    return synth.getNumSounds() == 1 ? dynamic_cast<SampleSound*> (synth.getSound (0).get()) : nullptr;
}
} // namespace

TEST_F (DropZone, ADroppedFileBecomesTheCustomSample)
{
    const auto kick = test_support::writeSineWav (library.root.getChildFile ("kick.wav"), 55.0, 0.5f, 1.0);
    auto& e = openEditor();
    ASSERT_EQ (raw ("Sample Note"), 3.0f) << "\"C\"";

    const juce::StringArray files (kick.getFullPathName());
    ASSERT_TRUE (e.isInterestedInFileDrag (files));
    e.fileDragEnter (files, 100, 300);
    e.filesDropped (files, 100, 300);

    auto* sound = soundOf (processor());
    ASSERT_NE (sound, nullptr);
    EXPECT_EQ (sound->getRootNote(), 48) << "offset 0";
    EXPECT_EQ (customButton (e).getButtonText(), "kick.wav");
    EXPECT_TRUE (customButton (e).getToggleState());
    EXPECT_TRUE (customButton (e).isVisible());
    EXPECT_FALSE (hovering (e));
    EXPECT_EQ (raw ("Current Group"), 3.0f);
    EXPECT_FALSE (isShowing (e, "list-0"));
    EXPECT_EQ (raw ("Current Instrument"), 1000.0f);
    EXPECT_EQ ((int) processor().parameters.getParameterAsValue ("ID Num").getValue(), 0);
    EXPECT_EQ (processor().parameters.state.getProperty ("Custom Sample").toString(), kick.getFullPathName());
    EXPECT_EQ (processor().customSamplePath, kick.getFullPathName());
    EXPECT_TRUE (processor().customSampleLoaded);
    for (const char* list : {"list-0", "list-1", "list-2"})
        EXPECT_EQ (find<BrowserList> (e, list).listBox.getNumSelectedRows(), 0) << list;
    EXPECT_EQ (shownLength (e), 48000);
    EXPECT_EQ (customButton (e).findColour (juce::TextButton::buttonOnColourId), Palette::lilac);

    runMessageLoop (100);
    EXPECT_EQ (raw ("ID Num"), 0.0f);
    EXPECT_EQ (raw ("Current Group"), 3.0f);
    writeSnapshot (snapshot(), "dropped-sample.png");
}

TEST_F (DropZone, AcceptsPathsThatContainAnAudioExtension)
{
    struct Case
    {
        const char* path;
        bool accepted;
    };
    const Case cases[] = {
        {"/tmp/kick.wav", true},  {"/tmp/song.WAV", false},     {"/tmp/bass.aiff", true},
        {"/tmp/bass.mp3", true},  {"/tmp/bass.m4a", true},      {"/tmp/notes.txt", false},
        {"/tmp/x.wav.txt", true}, {"/tmp/a.wav.d/notes", true}, {"/tmp/bass.flac", false},
    };
    auto& e = openEditor();
    for (const auto& c : cases)
        EXPECT_EQ (e.isInterestedInFileDrag (juce::StringArray (c.path)), c.accepted) << c.path;
    EXPECT_TRUE (e.isInterestedInFileDrag (juce::StringArray (juce::String ("/tmp/notes.txt"), juce::String ("/tmp/kick.wav"))))
        << "one accepted path is enough";
}

TEST_F (DropZone, ARefusedDragChangesNothing)
{
    auto& e = openEditor();
    runMessageLoop (100);
    const auto* sound = loadedSound();
    EXPECT_FALSE (e.isInterestedInFileDrag (juce::StringArray ("/tmp/song.WAV")));
    EXPECT_FALSE (hovering (e));
    EXPECT_EQ (loadedSound(), sound);
    EXPECT_EQ (raw ("Current Group"), 0.0f);
}

TEST_F (DropZone, OfTwoDroppedFilesTheSecondStays)
{
    const auto first = test_support::writeConstantWav (library.root.getChildFile ("first.wav"), 0.3f, 1.0);
    const auto second = test_support::writeConstantWav (library.root.getChildFile ("second.wav"), 0.6f, 0.5);
    auto& e = openEditor();
    e.filesDropped (juce::StringArray (first.getFullPathName(), second.getFullPathName()), 0, 0);

    auto* sound = soundOf (processor());
    ASSERT_NE (sound, nullptr);
    EXPECT_NEAR (sound->getAudioData().getSample (0, 100), 0.6f, 1.0e-3f);
    EXPECT_EQ (customButton (e).getButtonText(), "second.wav");
    EXPECT_EQ (processor().parameters.state.getProperty ("Custom Sample").toString(), second.getFullPathName());
}

TEST_F (DropZone, TheRootNoteBoxReloadsOnlyTheCustomSample)
{
    const auto kick = test_support::writeSineWav (library.root.getChildFile ("kick.wav"), 55.0, 0.5f, 1.0);
    auto& e = openEditor();
    e.filesDropped (juce::StringArray (kick.getFullPathName()), 0, 0);

    sampleNoteBox (e).setSelectedItemIndex (0, juce::sendNotificationSync); // "A"
    ASSERT_NE (soundOf (processor()), nullptr);
    EXPECT_EQ (soundOf (processor())->getRootNote(), 45) << "offset -3";
    EXPECT_EQ (raw ("Sample Note"), 0.0f);

    find<BrowserList> (e, "list-1").listBox.selectRow (0); // a library instrument turns the custom-sample button off
    waitForInstrumentChange();
    const auto* librarySound = loadedSound();
    sampleNoteBox (e).setSelectedItemIndex (11, juce::sendNotificationSync);
    EXPECT_EQ (loadedSound(), librarySound);
    EXPECT_EQ (raw ("Sample Note"), 11.0f);
}

TEST_F (DropZone, HoveringShowsTheDropHintOverTheBrowser)
{
    auto& e = openEditor();
    const auto before = snapshot();
    const juce::StringArray files ("/tmp/kick.wav");
    e.fileDragEnter (files, 100, 300);
    EXPECT_TRUE (hovering (e));
    EXPECT_TRUE (find<juce::TextButton> (e, "page-custom").getToggleState());
    EXPECT_FALSE (customButton (e).isVisible());
    EXPECT_TRUE (sampleNoteBox (e).isVisible());

    const auto picture = snapshot();
    writeSnapshot (picture, "drag-hover.png");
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
        const auto hash = (juce::uint32) ((juce::uint64) i * 2654435761u) >> 20;
        return 0.6f * (float) std::sin ((double) i * 0.0007) + 0.3f * ((float) hash / 4096.0f - 0.5f);
    };
    const juce::int64 lengths[] = {1, 50, 312, 313, 600, 625, 626, 48000, 441000, 14400000, (juce::int64) 1 << 25};
    for (const auto length : lengths)
    {
        SCOPED_TRACE (length);
        test_support::GeneratedReader reader (length, signal);
        const auto overview = WaveformOverview::read (reader, length, SamplerInstrument::waveformColumns);

        std::vector<float> wholeChannelPoints;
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
    EXPECT_TRUE (column (25));
    EXPECT_FALSE (column (200));
}
