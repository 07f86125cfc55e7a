// Loads the built plug-in binaries through the framework's hosting classes, as a host would, on the
// demo library that TESSIVO_LIBRARY names (never the system library).
#include "PluginProcessor.h"
#include "library/LibraryLocation.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#if defined(TESSIVO_VST3_BINARY) && defined(TESSIVO_TEST_LIBRARY)

namespace
{
constexpr double hostRate = 48000.0;
constexpr int hostBlock = 512;

/** Points the plug-in at the build's demo library, also when the program runs outside ctest. */
class DemoLibraryEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { setenv (LibraryLocation::environmentVariable, TESSIVO_TEST_LIBRARY, 1); }
};
const auto* const demoLibrary = ::testing::AddGlobalTestEnvironment (new DemoLibraryEnvironment);

std::unique_ptr<juce::AudioPluginInstance> instantiate (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, fileOrIdentifier);
    if (found.isEmpty())
        return nullptr;

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], hostRate, hostBlock, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

/** How many of our own parameters the loaded plug-in exposes. Formats add parameters of their own
    (bypass, MIDI controllers) and may order them differently, so they are matched by name. */
int countOwnParameters (juce::AudioProcessor& plugin)
{
    Tessivo_DorvexAudioProcessor reference;
    juce::StringArray ours;
    for (auto* parameter : reference.getParameters())
        ours.add (parameter->getName (100));

    int count = 0;
    for (auto* parameter : plugin.getParameters())
        count += ours.contains (parameter->getName (100)) ? 1 : 0;
    return count;
}

/** The loudest sample of eight blocks after a note-on at the start of the first; -1 when a sample is
    not finite. */
float playNote (juce::AudioPluginInstance& plugin)
{
    plugin.setPlayConfigDetails (0, 2, hostRate, hostBlock);
    plugin.prepareToPlay (hostRate, hostBlock);
    juce::AudioBuffer<float> buffer (2, hostBlock);
    float peak = 0.0f;
    for (int block = 0; block < 8; ++block)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36, 1.0f), 0);
        plugin.processBlock (buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < hostBlock; ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return -1.0f;
        peak = std::max (peak, buffer.getMagnitude (0, hostBlock));
    }
    return peak;
}

/** A new instance, prepared while TESSIVO_LIBRARY names a folder that does not exist, finds no
    instrument and stays silent: the binary reads the variable, not the system library. */
void expectSilenceWithoutTheLibrary (const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& create)
{
    setenv (LibraryLocation::environmentVariable, TESSIVO_TEST_LIBRARY "/does-not-exist", 1);
    auto plugin = create();
    const float peak = plugin != nullptr ? playNote (*plugin) : -1.0f;
    setenv (LibraryLocation::environmentVariable, TESSIVO_TEST_LIBRARY, 1);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (peak, 0.0f);
    plugin->releaseResources();
}

void expectWorkingInstrument (juce::AudioPluginInstance& plugin)
{
    ASSERT_TRUE (juce::File (TESSIVO_TEST_LIBRARY).getChildFile ("-Settings").isDirectory()) << "the demo library is written first";
    EXPECT_EQ (plugin.getName(), "Tessivo Dorvex");
    EXPECT_TRUE (plugin.acceptsMidi());
    EXPECT_EQ (countOwnParameters (plugin), 65);
    EXPECT_EQ (plugin.getTotalNumOutputChannels(), 2);

    const float peak = playNote (plugin);
    ASSERT_GE (peak, 0.0f) << "every sample is finite";
    EXPECT_GT (peak, 0.01f) << "instrument 7 of the library TESSIVO_LIBRARY names plays";

    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);
    plugin.releaseResources();
}
}

TEST (PluginHosting, TheBuiltVST3LoadsAndPlaysTheLibraryTheVariableNames)
{
    // The target file lies in <bundle>/Contents/<architecture>/; the format wants the bundle.
    const auto bundle = juce::File (TESSIVO_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();

    juce::VST3PluginFormat format;
    auto plugin = instantiate (format, bundle.getFullPathName());
    ASSERT_NE (plugin, nullptr);
    expectWorkingInstrument (*plugin);
    expectSilenceWithoutTheLibrary ([&] { return instantiate (format, bundle.getFullPathName()); });
}

namespace
{
/** An empty home folder for one test: the LV2 format also reads the plug-ins installed in ~/.lv2,
    where an installed build of the same plug-in would win over the one under test. */
struct EmptyHome
{
    EmptyHome()
    {
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }
    ~EmptyHome()
    {
        setenv ("HOME", previous.c_str(), 1);
        home.deleteRecursively();
    }
    juce::File home = test_support::uniqueTempFile ("tessivo-home");
    std::string previous;
};
} // namespace

TEST (PluginHosting, TheBuiltLV2LoadsAndPlaysTheLibraryTheVariableNames)
{
    const juce::File bundle (TESSIVO_LV2_BUNDLE);
    ASSERT_TRUE (bundle.getChildFile ("manifest.ttl").existsAsFile()) << bundle.getFullPathName();

    const EmptyHome emptyHome;
    juce::LV2PluginFormat format;
    const auto uris = format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
    ASSERT_TRUE (uris.contains ("https://tessivo.invalid/plugins/dorvex")) << uris.joinIntoString (", ");

    auto plugin = instantiate (format, "https://tessivo.invalid/plugins/dorvex");
    ASSERT_NE (plugin, nullptr);
    expectWorkingInstrument (*plugin);
    expectSilenceWithoutTheLibrary ([&] { return instantiate (format, "https://tessivo.invalid/plugins/dorvex"); });
}

#endif
