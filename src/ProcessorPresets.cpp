// The processor's presets: the sound in place as a preset, loading one, and what the saved state keeps
// of the preset in place.
#include "PluginProcessor.h"

#include "library/InstrumentCode.h"
#include "parameters/ParameterGesture.h"
#include "parameters/ParameterTable.h"
#include "state/StateProperties.h"

namespace
{
namespace ID = ParameterIDs;

std::map<juce::String, float> valuesOf (const juce::AudioProcessorValueTreeState& parameters)
{
    std::map<juce::String, float> values;
    for (const auto& definition : ParameterTable::all())
        if (definition.isIn (ParameterDefinition::storedInPreset))
            values[definition.id] = parameters.getRawParameterValue (definition.id)->load();
    return values;
}
}

Preset::Source Tessivo_DorvexAudioProcessor::soundSourceIn (const juce::ValueTree& state) const
{
    // "ID Num" 0 with a path in the state is the dropped sample, also one a restore brought back.
    Preset::Source source;
    const auto samplePath = state.getProperty (StateProperties::customSample).toString();
    if (truncated (raw.idNumber) == 0 && samplePath.isNotEmpty())
    {
        source.kind = Preset::Source::Kind::sample;
        source.samplePath = samplePath;
        if (const auto audio = droppedSampleAudio.audioFor (samplePath))
            source.audio = *audio;
        return source;
    }
    source.idNumber = truncated (raw.idNumber);
    if (const auto instrument = library.findByIdNumber (source.idNumber))
        source.folderName = instrument->name;
    return source;
}

Preset Tessivo_DorvexAudioProcessor::captureSound (const juce::String& name, const juce::String& category, const juce::String& author,
                                                   const juce::String& note)
{
    if (library.isPending()) // before the first prepare: the folder name needs the lists
        readLibrary();

    Preset preset;
    preset.name = name.trim();
    preset.category = category.trim();
    preset.author = author;
    preset.note = note;
    preset.pluginVersion = JucePlugin_VersionString;
    preset.values = valuesOf (parameters);
    preset.source = soundSourceIn (parameters.state);
    return preset;
}

juce::String Tessivo_DorvexAudioProcessor::loadPreset (const Preset& preset)
{
    const EditHistory::SoundChange step (history, "preset");
    // Every parameter the preset changes is one host gesture of its own, so automation and the host's
    // undo see the load; the units glide to the new values as they do for any change.
    for (const auto& definition : ParameterTable::all())
        if (definition.isIn (ParameterDefinition::storedInPreset))
        {
            const auto found = preset.values.find (definition.id);
            ParameterGesture::set (*parameters.getParameter (definition.id),
                                   found != preset.values.end() ? found->second : definition.defaultValue);
        }

    const auto problem = loadPresetSource (preset);
    {
        const juce::ScopedLock hold (presetLock);
        presetInPlace = {preset.name, valuesOf (parameters), soundSourceIn (parameters.state), false};
    }
    presetBroadcaster.sendChangeMessage();
    return problem;
}

juce::String Tessivo_DorvexAudioProcessor::loadPresetSource (const Preset& preset)
{
    const auto& source = preset.source;
    if (source.kind == Preset::Source::Kind::sample)
    {
        // A path that is not absolute names no file.
        if (! juce::File::isAbsolutePath (source.samplePath))
            return "The sample of \"" + preset.name + "\" has no usable path: the sound in place stays.";
        const juce::File file (source.samplePath);
        if (! file.existsAsFile() && source.audio.isEmpty())
            return "The sample of \"" + preset.name + "\" is gone (" + source.samplePath + "): the sound in place stays.";
        // Where the file is gone, the audio the preset carries plays (as for a restored project).
        if (! file.existsAsFile())
            droppedSampleAudio.keep (source.samplePath, source.audio);
        if (! useDroppedSample (file))
            return "The sample of \"" + preset.name + "\" cannot be played: the sound in place stays.";
        return {};
    }

    // Before the first prepare (a tool, a window opened early) the lists are read here, as a prepare would.
    if (library.isPending())
        readLibrary();

    // The folder name wins: a library renumbered since the preset was saved still finds its instrument.
    std::optional<Instrument> instrument;
    for (const auto& listed : library.getAllInstruments())
        if (listed.name == source.folderName)
            instrument = listed;
    if (! instrument.has_value() && source.folderName.isEmpty())
        instrument = library.findByIdNumber (source.idNumber);

    const auto code = instrument.has_value() ? library.codeForIdNumber (instrument->idNumber) : std::nullopt;
    if (! code.has_value())
        return "The instrument \"" + source.folderName + "\" (" + juce::String (source.idNumber) + ") of \"" + preset.name +
               "\" is not in the library: the sound in place stays.";
    chooseInstrument (*code);
    return {};
}

void Tessivo_DorvexAudioProcessor::startAsInit()
{
    // A new instance is every setting at its default on the default instrument: the "Init" preset.
    const juce::ScopedLock hold (presetLock);
    presetInPlace = {Preset::initName, valuesOf (parameters), soundSourceIn (parameters.state), false};
}

void Tessivo_DorvexAudioProcessor::presetSaved (const juce::String& name)
{
    {
        const juce::ScopedLock hold (presetLock);
        presetInPlace = {name, valuesOf (parameters), soundSourceIn (parameters.state), false};
    }
    presetBroadcaster.sendChangeMessage();
}

void Tessivo_DorvexAudioProcessor::presetRenamed (const juce::String& oldName, const juce::String& newName)
{
    {
        const juce::ScopedLock hold (presetLock);
        if (presetInPlace.name != oldName)
            return;
        presetInPlace.name = newName;
    }
    presetBroadcaster.sendChangeMessage();
}

juce::String Tessivo_DorvexAudioProcessor::presetName() const
{
    const juce::ScopedLock hold (presetLock);
    return presetInPlace.name;
}

bool Tessivo_DorvexAudioProcessor::isPresetModified() const { return differsFromPresetInPlace (parameters.state); }

bool Tessivo_DorvexAudioProcessor::differsFromPresetInPlace (const juce::ValueTree& state) const
{
    const juce::ScopedLock hold (presetLock);
    if (presetInPlace.name.isEmpty())
        return false;
    return presetInPlace.modifiedWhenRestored || presetInPlace.values != valuesOf (parameters) ||
           presetInPlace.source != soundSourceIn (state);
}

void Tessivo_DorvexAudioProcessor::writePresetInPlace (juce::ValueTree& state) const
{
    // `state` is the copy being saved: on a host's thread the live tree is the message thread's.
    const auto name = presetName();
    if (name.isEmpty())
        return;
    state.setProperty (StateProperties::presetName, name, nullptr);
    state.setProperty (StateProperties::presetModified, differsFromPresetInPlace (state), nullptr);
}

void Tessivo_DorvexAudioProcessor::readPresetInPlace (juce::ValueTree& restored)
{
    // The restored sound is the reference from now on; a preset that was modified when the project was
    // saved stays marked so, whatever is done after.
    const auto name = restored.getProperty (StateProperties::presetName).toString();
    const bool modified = (bool) restored.getProperty (StateProperties::presetModified, false);
    restored.removeProperty (StateProperties::presetName, nullptr);
    restored.removeProperty (StateProperties::presetModified, nullptr);
    const juce::ScopedLock hold (presetLock);
    presetInPlace = {name, {}, {}, modified};
}

void Tessivo_DorvexAudioProcessor::rememberRestoredSound()
{
    {
        const juce::ScopedLock hold (presetLock);
        presetInPlace.values = valuesOf (parameters);
        presetInPlace.source = soundSourceIn (parameters.state);
    }
    presetBroadcaster.sendChangeMessage();
}
