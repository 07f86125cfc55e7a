// Loads the built plug-in binaries through the framework's hosting classes, as a host would, on the
// demo library that TESSIVO_LIBRARY names (never the system library).
#include "PluginProcessor.h"
#include "engine/LibraryLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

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

/** The loudest sample of eight blocks after a note-on at the start of the first. */
float playNote (juce::AudioPluginInstance& plugin)
{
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

TEST (PluginHosting, TheBuiltLV2LoadsAndPlaysTheLibraryTheVariableNames)
{
    const juce::File bundle (TESSIVO_LV2_BUNDLE);
    ASSERT_TRUE (bundle.getChildFile ("manifest.ttl").existsAsFile()) << bundle.getFullPathName();

    juce::LV2PluginFormat format;
    const auto uris = format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
    ASSERT_TRUE (uris.contains ("https://tessivo.invalid/plugins/dorvex")) << uris.joinIntoString (", ");

    auto plugin = instantiate (format, "https://tessivo.invalid/plugins/dorvex");
    ASSERT_NE (plugin, nullptr);
    expectWorkingInstrument (*plugin);
    expectSilenceWithoutTheLibrary ([&] { return instantiate (format, "https://tessivo.invalid/plugins/dorvex"); });
}

#endif
