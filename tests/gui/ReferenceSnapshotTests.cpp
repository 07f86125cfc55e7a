// The window compared pixel by pixel with reference pictures kept in tests/gui/reference: a change of
// the editor's wiring must not change a single pixel of what the musician sees.
//
// To accept a deliberate change of the picture, run the test program with
// TESSIVO_UPDATE_REFERENCE_SNAPSHOTS=1: it writes the references anew (after letting the window settle
// through a second paint) and the diff of the PNG files goes into review.
#include "EditorTestSupport.h"
#include "layout/EditorLayout.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
struct Setting
{
    const char* id;
    float value;
};

struct SnapshotCase
{
    const char* name;
    std::vector<Setting> settings;
    bool dropSample = false;
    float scale = 1.0f; // the display's pixel density
    int zoom = 100;     // the window's own zoom
};

const SnapshotCase snapshotCases[] = {
    {"fresh", {}},
    {"one-band", {{"Bands", 1.0f}, {"Mode Band 1", 2.0f}, {"Multiplier", 40.0f}}},
    {"two-bands", {{"Bands", 2.0f}, {"Mode Band 2", 3.0f}, {"Slope2", 2.5f}, {"Low Crossover", 180.0f}}},
    {"three-bands", {{"Bands", 3.0f}, {"Mode Band 3", 4.0f}, {"Amount3", 60.0f}, {"High Crossover", 900.0f}}},
    {"eq-pre", {{"Band 3 Freq", 1000.0f}, {"Band 3 Gain", 9.0f}, {"Band 2 Gain2", -6.0f}, {"EQ View", 1.0f}}},
    {"eq-post", {{"Band 3 Freq", 1000.0f}, {"Band 3 Gain", 9.0f}, {"Band 2 Gain2", -6.0f}, {"Band 4 Mode2", 2.0f}, {"EQ View", 2.0f}}},
    {"effects-off", {{"Effects On", 0.0f}}},
    {"dropped-sample", {}, true},
    {"fresh-200", {}, false, 2.0f},
    {"zoom-150", {{"Bands", 3.0f}, {"EQ View", 2.0f}}, false, 1.0f, 150},
    {"zoom-200", {}, true, 1.0f, 200},
};

void PrintTo (const SnapshotCase& c, std::ostream* out) { *out << c.name; }

juce::File referenceFolder() { return juce::File (TESSIVO_GUI_REFERENCE_DIR); }

bool updatingReferences() { return juce::SystemStats::getEnvironmentVariable ("TESSIVO_UPDATE_REFERENCE_SNAPSHOTS", {}) == "1"; }

juce::Image readPng (const juce::File& file)
{
    juce::FileInputStream in (file);
    return in.openedOk() ? juce::PNGImageFormat().decodeImage (in) : juce::Image();
}

void writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** How many pixels differ, and the first that does. */
struct Difference
{
    int pixels = 0;
    juce::Point<int> first{-1, -1};
};

/** Compares every pixel outside `skipped`. */
Difference compare (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> skipped)
{
    Difference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! skipped.contains (x, y) && a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB() && d.pixels++ == 0)
                d.first = {x, y};
    return d;
}

/** The library row names the test's own temporary folder, different in every run: its text is not
    compared (the tests of the browser check it). */
juce::Rectangle<int> variableText (float scale)
{
    return (EditorLayout::libraryPath.rect().toFloat() * scale).getSmallestIntegerContainer().expanded (2);
}

/** A one-second 55 Hz tone under a fixed file name, since the window shows the name. */
struct DroppedTone
{
    DroppedTone() { test_support::writeSineWav (file, 55.0, 0.8f, 1.0); }
    ~DroppedTone() { folder.deleteRecursively(); }

    juce::File folder{test_support::uniqueTempFile ("tessivo-drop")};
    juce::File file{folder.getChildFile ("low tone.wav")};
};

struct ReferenceSnapshots : EditorFixture, ::testing::WithParamInterface<SnapshotCase>
{};
} // namespace

TEST_P (ReferenceSnapshots, WindowMatchesItsReferencePixelForPixel)
{
    const auto& c = GetParam();
    for (const auto& s : c.settings)
        setHost (s.id, s.value);
    auto& e = openEditor();
    e.setZoom (c.zoom, false);
    DroppedTone tone;
    if (c.dropSample)
    {
        const juce::StringArray files (tone.file.getFullPathName());
        e.fileDragEnter (files, 150, 300);
        e.filesDropped (files, 150, 300);
    }
    runMessageLoop (120);
    waitForInstrumentChange();

    auto picture = e.createComponentSnapshot (e.getLocalBounds(), true, c.scale);
    const auto referenceFile = referenceFolder().getChildFile (juce::String (c.name) + ".png");
    if (updatingReferences())
    {
        runMessageLoop (120);
        picture = e.createComponentSnapshot (e.getLocalBounds(), true, c.scale);
        writePng (picture, referenceFile);
        GTEST_SKIP() << "wrote " << referenceFile.getFullPathName();
    }

    writeSnapshot (picture, juce::String ("now-") + c.name + ".png");
    const auto reference = readPng (referenceFile);
    ASSERT_TRUE (reference.isValid()) << "no reference picture " << referenceFile.getFullPathName();
    ASSERT_EQ (picture.getBounds(), reference.getBounds());
    const auto d = compare (picture.convertedToFormat (juce::Image::ARGB), reference.convertedToFormat (juce::Image::ARGB),
                            variableText (c.scale * (float) c.zoom / 100.0f));
    EXPECT_EQ (d.pixels, 0) << c.name << ": first difference at " << d.first.toString() << " (the picture is in "
                            << snapshotFolder().getFullPathName() << ")";
}

INSTANTIATE_TEST_SUITE_P (Window, ReferenceSnapshots, ::testing::ValuesIn (snapshotCases),
                          [] (const ::testing::TestParamInfo<SnapshotCase>& testCase)
                          {
                              auto name = juce::String (testCase.param.name).replaceCharacter ('-', '_');
                              return name.toStdString();
                          });
