// Loads the built plug-in binaries through the framework's hosting classes, as a host would, on the
// demo library that TESSIVO_LIBRARY names (never the system library).
#include "PluginProcessor.h"
#include "library/LibraryLocation.h"
#include "parameters/ParameterTable.h"
#include "presets/PresetBank.h"
#include "support/MessageLoop.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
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

 #if defined(TESSIVO_FACTORY_LV2_PRESETS) && defined(TESSIVO_TEST_PRESET_FILES)

// The presets the build writes for hosts (an LV2 preset bundle, .vstpreset files), applied through
// the framework's own hosts: each gives the parameters of the preset it was written from, the
// preset's name and, saved again right away, exactly the state it holds.
namespace
{
constexpr const char* pluginUri = "https://tessivo.invalid/plugins/dorvex";

/** Host presets written by the build and the presets they were written from. */
struct HostPresetSet
{
    juce::String what;
    juce::File lv2Bundle, vst3Folder;
    std::vector<Preset> presets;
};

std::vector<HostPresetSet> hostPresetSets()
{
    std::vector<Preset> fromFiles;
    for (const auto& file : juce::File (TESSIVO_TEST_PRESET_FILES).findChildFiles (juce::File::findFiles, false, "*.xml"))
    {
        auto read = Preset::readFile (file);
        EXPECT_TRUE (read.preset.has_value()) << file.getFullPathName() << ": " << read.problem;
        if (read.preset.has_value())
            fromFiles.push_back (std::move (*read.preset));
    }
    EXPECT_GE (fromFiles.size(), 2u) << "the test presets are read";
    return {
        {"factory bank", juce::File (TESSIVO_FACTORY_LV2_PRESETS), juce::File (TESSIVO_FACTORY_VST3_PRESETS), PresetBank::factoryPresets()},
        {"test presets", juce::File (TESSIVO_TEST_LV2_PRESETS), juce::File (TESSIVO_TEST_VST3_PRESETS), fromFiles}};
}

/** The value each parameter must have once the preset is applied, in its own units, by identifier:
    every parameter a preset carries (its default where the preset names none) and the instrument's
    number. */
std::map<juce::String, float> expectedValues (const Preset& preset)
{
    std::map<juce::String, float> expected;
    for (const auto& definition : ParameterTable::all())
        if (definition.isIn (ParameterDefinition::storedInPreset))
        {
            const auto found = preset.values.find (definition.id);
            expected[definition.id] = found != preset.values.end() ? found->second : definition.defaultValue;
        }
    if (preset.source.kind == Preset::Source::Kind::instrument)
        expected[ParameterIDs::idNumber] = (float) preset.source.idNumber;
    return expected;
}

/** The hosted parameter that stands for one of ours (hosts know it by its name), and its value
    normalised as ours normalises it. */
struct HostedParameter
{
    juce::AudioProcessorParameter* parameter = nullptr;
    float normalised = 0.0f;
};

HostedParameter hosted (juce::AudioProcessor& plugin, Tessivo_DorvexAudioProcessor& reference, const juce::String& id, float value)
{
    auto* ours = reference.parameters.getParameter (id);
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == ours->getName (100))
            return {parameter, ours->convertTo0to1 (value)};
    return {};
}

/** Runs a few blocks, so that parameter changes pass between the host and the plug-in both ways. */
void runBlocks (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> buffer (2, hostBlock);
    for (int block = 0; block < 4; ++block)
    {
        juce::MidiBuffer midi;
        buffer.clear();
        plugin.processBlock (buffer, midi);
    }
    test_support::runMessageLoop (50);
}

/** Moves every parameter the preset sets away from the value it sets, as a host's automation would,
    and lets the playing instance take the change, so that a preset that is not applied shows. */
void moveAwayFrom (juce::AudioPluginInstance& plugin, const std::map<juce::String, float>& expected)
{
    Tessivo_DorvexAudioProcessor reference;
    plugin.setPlayConfigDetails (0, 2, hostRate, hostBlock);
    plugin.prepareToPlay (hostRate, hostBlock);
    for (const auto& [id, value] : expected)
    {
        const auto found = hosted (plugin, reference, id, value);
        ASSERT_NE (found.parameter, nullptr) << id;
        found.parameter->setValueNotifyingHost (found.normalised < 0.5f ? 0.95f : 0.05f);
    }
    runBlocks (plugin);
}

/** The host's parameters hold the values (normalised as ours are: a VST3 host's are). */
void expectHostedValues (juce::AudioPluginInstance& plugin, const std::map<juce::String, float>& expected)
{
    Tessivo_DorvexAudioProcessor reference;
    for (const auto& [id, value] : expected)
    {
        const auto found = hosted (plugin, reference, id, value);
        ASSERT_NE (found.parameter, nullptr) << id;
        EXPECT_NEAR (found.parameter->getValue(), found.normalised, 1.0e-4f) << id;
    }
}

/** The plug-in's saved state inside what the framework's VST3 wrapper writes as its component state
    (which appends data of its own) or the state itself. */
juce::ValueTree savedStateTree (const juce::MemoryBlock& state) { return juce::ValueTree::readFromData (state.getData(), state.getSize()); }

/** The 'Comp' chunk of a .vstpreset file, found through its chunk list; empty when there is none. */
juce::MemoryBlock componentChunkOf (const juce::MemoryBlock& file)
{
    juce::MemoryInputStream in (file, false);
    in.setPosition (40);
    in.setPosition (in.readInt64());
    char id[4] = {};
    if (in.read (id, 4) != 4 || std::memcmp (id, "List", 4) != 0)
        return {};
    const int count = in.readInt();
    for (int i = 0; i < count && ! in.isExhausted(); ++i)
    {
        in.read (id, 4);
        const auto offset = in.readInt64();
        const auto size = in.readInt64();
        if (std::memcmp (id, "Comp", 4) == 0 && offset >= 0 && size >= 0 && offset + size <= (juce::int64) file.getSize())
            return {static_cast<const char*> (file.getData()) + offset, (size_t) size};
    }
    return {};
}

/** The component state the VST3 host keeps for the plug-in (its own saved state holds it as base64). */
juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState, component;
    plugin.getStateInformation (hostState);
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (const auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());
    return component;
}

/** The saved state in the value of the LV2 wrapper's state property, in a Turtle text (a preset's file,
    or a state the LV2 host saved). */
juce::MemoryBlock lv2StateIn (const juce::String& turtle)
{
    const auto afterProperty = turtle.fromFirstOccurrenceOf (juce::String (pluginUri) + ":StateString>", false, false);
    const auto text = afterProperty.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    juce::MemoryBlock state;
    if (text.isNotEmpty())
        state.fromBase64Encoding (text);
    return state;
}

juce::MemoryBlock lv2StateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    return lv2StateIn (saved.toString());
}

/** The program the LV2 host lists under the name, once and only once; -1 otherwise. */
int programNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    juce::StringArray listed;
    for (int i = 0; i < plugin.getNumPrograms(); ++i)
        listed.add (plugin.getProgramName (i));
    const auto count = std::count (listed.begin(), listed.end(), name);
    EXPECT_EQ (count, 1) << name << " among the programs " << listed.joinIntoString (", ");
    return count == 1 ? listed.indexOf (name) : -1;
}

/** Loads a .vstpreset file into a VST3 instance, as the framework's host offers it. */
bool loadVstPreset (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& file)
{
    struct Loader : juce::ExtensionsVisitor
    {
        explicit Loader (const juce::MemoryBlock& presetFile) : bytes (presetFile) {}
        void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (bytes); }
        const juce::MemoryBlock& bytes;
        bool loaded = false;
    } loader (file);
    plugin.getExtensions (loader);
    return loader.loaded;
}

juce::String presetNameIn (const juce::MemoryBlock& state) { return savedStateTree (state).getProperty ("Preset Name").toString(); }

/** The saved state holds the values, each in its parameter's own units. */
void expectStateValues (const juce::MemoryBlock& state, const std::map<juce::String, float>& expected)
{
    const auto tree = savedStateTree (state);
    for (const auto& [id, value] : expected)
    {
        const auto parameter = tree.getChildWithProperty ("id", id);
        ASSERT_TRUE (parameter.isValid()) << id;
        EXPECT_NEAR ((float) parameter.getProperty ("value"), value, 1.0e-4f * std::max (1.0f, std::abs (value))) << id;
    }
}

/** An instance made while this lives reads no library (TESSIVO_LIBRARY names a folder that does not
    exist), so the instrument code of a state it restores stays as the state has it. */
struct NoLibrary
{
    NoLibrary() { setenv (LibraryLocation::environmentVariable, TESSIVO_TEST_LIBRARY "/does-not-exist", 1); }
    ~NoLibrary() { setenv (LibraryLocation::environmentVariable, TESSIVO_TEST_LIBRARY, 1); }
};

/** Every .vstpreset file in the folder, by the name of the preset its state holds. */
std::map<juce::String, juce::MemoryBlock> vstPresetsByName (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> found;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.vstpreset"))
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        found[presetNameIn (componentChunkOf (bytes))] = bytes;
    }
    return found;
}

/** The state of every preset file in the bundle, by the name of the preset it holds. */
std::map<juce::String, juce::MemoryBlock> lv2PresetStatesByName (const juce::File& bundle)
{
    std::map<juce::String, juce::MemoryBlock> found;
    for (const auto& file : bundle.findChildFiles (juce::File::findFiles, false, "*.ttl"))
        if (file.getFileName() != "manifest.ttl")
        {
            const auto state = lv2StateIn (file.loadFileAsString());
            found[presetNameIn (state)] = state;
        }
    return found;
}
} // namespace

TEST (PluginHosting, EveryVstPresetTheBuildWritesLoadsIntoTheBuiltVST3AsItsPreset)
{
    const auto bundle = juce::File (TESSIVO_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    juce::VST3PluginFormat format;
    for (const auto& set : hostPresetSets())
    {
        SCOPED_TRACE (set.what);
        ASSERT_FALSE (set.presets.empty());
        const auto files = vstPresetsByName (set.vst3Folder);
        EXPECT_EQ (files.size(), set.presets.size()) << "one file per preset in " << set.vst3Folder.getFullPathName();
        for (const auto& preset : set.presets)
        {
            SCOPED_TRACE (preset.name);
            ASSERT_EQ (files.count (preset.name), 1u);
            const auto& bytes = files.at (preset.name);
            const auto component = componentChunkOf (bytes);

            // Saved again at once, an instance that reads no library (and so keeps the state's instrument
            // code) gives back the very component state the file holds.
            {
                const NoLibrary noLibrary;
                auto plugin = instantiate (format, bundle.getFullPathName());
                ASSERT_NE (plugin, nullptr);
                ASSERT_TRUE (loadVstPreset (*plugin, bytes));
                EXPECT_TRUE (componentStateOf (*plugin) == component) << "the component state is the wrapper's own";
                EXPECT_EQ (presetNameIn (componentStateOf (*plugin)), preset.name);
            }

            // Applied while an instance plays the library, after every parameter was moved away from the preset.
            const auto expected = expectedValues (preset);
            auto plugin = instantiate (format, bundle.getFullPathName());
            ASSERT_NE (plugin, nullptr);
            moveAwayFrom (*plugin, expected);
            ASSERT_TRUE (loadVstPreset (*plugin, bytes));
            runBlocks (*plugin);
            expectHostedValues (*plugin, expected);
            expectStateValues (componentStateOf (*plugin), expected);
            plugin->releaseResources();
        }
    }
}

TEST (PluginHosting, TheLV2HostListsEveryPresetTheBuildWritesAndAppliesItAsItsPreset)
{
    const juce::File pluginBundle (TESSIVO_LV2_BUNDLE);
    const EmptyHome emptyHome;
    for (const auto& set : hostPresetSets())
    {
        SCOPED_TRACE (set.what);
        ASSERT_FALSE (set.presets.empty());
        ASSERT_TRUE (set.lv2Bundle.getChildFile ("manifest.ttl").existsAsFile()) << set.lv2Bundle.getFullPathName();
        juce::LV2PluginFormat format;
        juce::FileSearchPath paths;
        paths.add (pluginBundle.getParentDirectory());
        paths.add (set.lv2Bundle.getParentDirectory());
        ASSERT_TRUE (format.searchPathsForPlugins (paths, false, false).contains (pluginUri));
        const auto states = lv2PresetStatesByName (set.lv2Bundle);
        EXPECT_EQ (states.size(), set.presets.size()) << "one file per preset in " << set.lv2Bundle.getFullPathName();

        for (const auto& preset : set.presets)
        {
            SCOPED_TRACE (preset.name);
            ASSERT_EQ (states.count (preset.name), 1u);
            const auto& inFile = states.at (preset.name);

            // Listed once by its name, and saved again at once, an instance that reads no library gives
            // back the very state the preset's file holds.
            {
                const NoLibrary noLibrary;
                auto plugin = instantiate (format, pluginUri);
                ASSERT_NE (plugin, nullptr);
                const int program = programNamed (*plugin, preset.name);
                ASSERT_GE (program, 0);
                plugin->setCurrentProgram (program);
                EXPECT_TRUE (lv2StateOf (*plugin) == inFile) << "the state is the wrapper's own";
                EXPECT_EQ (presetNameIn (lv2StateOf (*plugin)), preset.name);
            }

            // Applied while an instance plays the library, after every parameter was moved away from
            // the preset. The LV2 host normalises its parameters over their plain ranges (no skew):
            // the values are read from the state the instance saves.
            const auto expected = expectedValues (preset);
            auto plugin = instantiate (format, pluginUri);
            ASSERT_NE (plugin, nullptr);
            moveAwayFrom (*plugin, expected);
            plugin->setCurrentProgram (programNamed (*plugin, preset.name));
            runBlocks (*plugin);
            expectStateValues (lv2StateOf (*plugin), expected);
            plugin->releaseResources();
        }
    }
}

 #endif

#endif
