#include "PresetFullState.h"

#include "PluginProcessor.h"
#include "library/LibraryLocation.h"
#include "parameters/ParameterTable.h"

#include <cstdlib>
#include <optional>

namespace
{
/** Points TESSIVO_LIBRARY at a folder that does not exist while it lives; the previous value comes back. */
class NoLibrary
{
public:
    NoLibrary()
    {
        if (const char* value = std::getenv (LibraryLocation::environmentVariable))
            previous = juce::String::fromUTF8 (value);
        const auto none =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessivo-no-library-" + juce::Uuid().toString());
        setenv (LibraryLocation::environmentVariable, none.getFullPathName().toRawUTF8(), 1);
    }

    ~NoLibrary()
    {
        if (previous.has_value())
            setenv (LibraryLocation::environmentVariable, previous->toRawUTF8(), 1);
        else
            unsetenv (LibraryLocation::environmentVariable);
    }

private:
    std::optional<juce::String> previous;
};

void setParameter (Tessivo_DorvexAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
}

juce::Result PresetFullState::of (const Preset& preset, juce::MemoryBlock& state)
{
    const NoLibrary noLibrary;
    Tessivo_DorvexAudioProcessor processor;

    // Without a library the instrument stays the one in place: it is named here first, so that the
    // preset finds its own number in place and the state keeps it.
    const bool fromLibrary = preset.source.kind == Preset::Source::Kind::instrument;
    if (fromLibrary)
        setParameter (processor, ParameterIDs::idNumber, (float) preset.source.idNumber);

    const auto problem = processor.loadPreset (preset);
    if (problem.isNotEmpty() && ! fromLibrary)
        return juce::Result::fail (problem);

    state.reset();
    processor.getStateInformation (state);
    return juce::Result::ok();
}
