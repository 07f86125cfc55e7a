#include "Vst3PresetFile.h"

#include "HostPresetFileName.h"

#include <juce_data_structures/juce_data_structures.h>

// The framework names the component after the VST2 plug-in it replaces when it is allowed to; this
// plug-in never replaces one, and the class ID below is the one it declares then.
#if JUCE_VST3_CAN_REPLACE_VST2
 #error "The VST3 component's class ID is derived for JUCE_VST3_CAN_REPLACE_VST2=0"
#endif

namespace
{
// The framework's VST3 wrapper (juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp) declares the
// component's class ID from these words and the manufacturer and plug-in codes, and marks its
// private data with this text.
constexpr juce::uint32 componentIdWords[] = {0xABCDEF01u, 0x9182FAEBu, (juce::uint32) JucePlugin_ManufacturerCode,
                                             (juce::uint32) JucePlugin_PluginCode};
constexpr const char* privateDataMarker = "JUCEPrivateData";

struct Chunk
{
    const char* id;
    juce::int64 offset, size;
};

juce::String metaInformation (const Preset& preset)
{
    juce::XmlElement info ("MetaInfo");
    const auto attribute = [&info] (const char* id, const juce::String& value)
    {
        auto* element = info.createNewChildElement ("Attribute");
        element->setAttribute ("id", id);
        element->setAttribute ("value", value);
        element->setAttribute ("type", "string");
        element->setAttribute ("flags", "writeProtected");
    };
    attribute ("MediaType", "VstPreset");
    attribute ("PlugInName", JucePlugin_Name);
    attribute ("PlugInCategory", JucePlugin_Vst3Category);
    attribute ("Name", preset.name);
    if (preset.category.isNotEmpty())
        attribute ("MusicalCategory", preset.category);
    return info.toString();
}

void writeChunk (juce::MemoryOutputStream& out, std::vector<Chunk>& chunks, const char* id, const void* data, size_t size)
{
    chunks.push_back ({id, out.getPosition(), (juce::int64) size});
    out.write (data, size);
}
}

juce::String Vst3PresetFile::componentClassId()
{
    juce::String text;
    for (const auto word : componentIdWords)
        text << juce::String::toHexString ((int) word).paddedLeft ('0', 8).toUpperCase();
    return text;
}

juce::MemoryBlock Vst3PresetFile::componentState (const juce::MemoryBlock& savedState, bool pluginHasOwnBypass)
{
    // The wrapper appends: a zero int64, the private data (a value tree holding "Bypass", off in a
    // preset), the private data's size (int64) and the marker text, without a terminating zero.
    juce::MemoryOutputStream out;
    out.write (savedState.getData(), savedState.getSize());
    out.writeInt64 (0);
    const auto privateStart = out.getPosition();
    if (! pluginHasOwnBypass)
        juce::ValueTree (privateDataMarker, {{"Bypass", false}}).writeToStream (out);
    out.writeInt64 (out.getPosition() - privateStart);
    out.write (privateDataMarker, std::strlen (privateDataMarker));
    return out.getMemoryBlock();
}

juce::MemoryBlock Vst3PresetFile::fileFor (const Preset& preset, const juce::MemoryBlock& componentState)
{
    juce::MemoryOutputStream out;
    out.write ("VST3", 4);
    out.writeInt (1);
    out.write (componentClassId().toRawUTF8(), 32);
    const auto listOffsetPosition = out.getPosition();
    out.writeInt64 (0);

    std::vector<Chunk> chunks;
    writeChunk (out, chunks, "Comp", componentState.getData(), componentState.getSize());
    const auto info = metaInformation (preset);
    writeChunk (out, chunks, "Info", info.toRawUTF8(), info.getNumBytesAsUTF8());

    const auto listOffset = out.getPosition();
    out.write ("List", 4);
    out.writeInt ((int) chunks.size());
    for (const auto& chunk : chunks)
    {
        out.write (chunk.id, 4);
        out.writeInt64 (chunk.offset);
        out.writeInt64 (chunk.size);
    }

    out.setPosition (listOffsetPosition);
    out.writeInt64 (listOffset);
    return out.getMemoryBlock();
}

juce::String Vst3PresetFile::fileNameFor (const Preset& preset) { return hostPresetFileName (preset, ".vstpreset"); }
