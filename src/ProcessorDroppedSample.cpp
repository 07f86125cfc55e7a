// The processor's dropped sample: loading it, keeping its audio for the saved state and bringing it
// back from there.
#include "PluginProcessor.h"

#include "engine/SampleFileTypes.h"
#include "library/InstrumentCode.h"
#include "parameters/ParameterTable.h"
#include "state/StateProperties.h"

namespace
{
namespace ID = ParameterIDs;
constexpr int rootNoteOffset = 3; // "Sample Note" 3 ("C") is the sampler's root offset 0
}

bool Tessivo_DorvexAudioProcessor::loadDroppedSample (const juce::File& file)
{
    const EditHistory::SoundChange step (history, "sample");
    if (! readsSampleFile (file))
    {
        loadMessages.set (LoadMessages::Topic::sound, SampleFileTypes::refusal (sampler.formatManager(), file));
        return false;
    }

    return useDroppedSample (file);
}

bool Tessivo_DorvexAudioProcessor::useDroppedSample (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (! playDroppedSample (file, truncated (raw.sampleNote)))
        return false;

    customSamplePath = path;
    parameters.state.setProperty (StateProperties::customSample, path, nullptr);
    parameters.getParameterAsValue (ID::currentInstrument) = InstrumentCode::customSample;
    customSampleLoaded = true;
    return true;
}

bool Tessivo_DorvexAudioProcessor::readsSampleFile (const juce::File& file) const
{
    return SampleFileTypes::reads (sampler.formatManager(), file);
}

juce::String Tessivo_DorvexAudioProcessor::sampleFilePatterns() const { return SampleFileTypes::chooserPatterns (sampler.formatManager()); }

void Tessivo_DorvexAudioProcessor::retuneDroppedSample (int sampleNote)
{
    if (customSampleLoaded)
        playDroppedSample (juce::File (customSamplePath), sampleNote);
}

bool Tessivo_DorvexAudioProcessor::playDroppedSample (const juce::File& file, int sampleNoteParameter)
{
    const auto path = file.getFullPathName();
    const int sampleNote = sampleNoteParameter - rootNoteOffset;

    if (auto reader = sampler.createReaderFor (file))
    {
        const auto load = sampler.loadCustomSound (std::move (reader), sampleNote, {});
        if (! load.installed)
            return false; // an instrument change overtook it while the file was read
        keepAudioOf (file, load.sound.get());
    }
    else
    {
        // The file went away since the state brought its audio (a reloaded project, a root-note change):
        // that audio plays on.
        std::unique_ptr<juce::AudioFormatReader> stored;
        if (const auto audio = droppedSampleAudio.audioFor (path))
            stored = DroppedSampleAudio::decode (audio->getData(), audio->getSize());
        if (stored == nullptr)
            droppedSampleAudio.forget();
        const auto problem =
            stored != nullptr ? juce::String() : (file.existsAsFile() ? "Cannot read the sample " : "Sample not found: ") + path;
        if (! sampler.loadCustomSound (std::move (stored), sampleNote, problem).installed)
            return false;
    }
    parameters.getParameterAsValue (ID::idNumber) = 0; // the saved state reloads the dropped sample
    return true;
}

void Tessivo_DorvexAudioProcessor::keepAudioOf (const juce::File& file, const SampleSound* sound)
{
    if (sound == nullptr || sound->getLength() <= 0)
    {
        droppedSampleAudio.forget();
        return;
    }
    if (droppedSampleAudio.holdsCopyOf (file))
        return; // the same file again, unchanged: its audio is kept already

    // What the sampler plays (at most its first 12 s and two channels) is what the state carries. The
    // sound's data never changes once built, so reading it beside the audio thread is safe.
    droppedSampleAudio.keep (file.getFullPathName(),
                             DroppedSampleAudio::encode (sound->getAudioData(), sound->getLength(), sound->getSourceSampleRate()),
                             file.getSize(), file.getLastModificationTime());
}

void Tessivo_DorvexAudioProcessor::restoreDroppedSample (juce::ValueTree& restored)
{
    // The processor keeps the audio apart and writes it back with every save, so the live tree (which
    // the framework copies often) never carries megabytes.
    const auto path = restored.getProperty (StateProperties::customSample).toString();
    if (const auto* block = restored.getProperty (StateProperties::customSampleAudio).getBinaryData();
        block != nullptr && path.isNotEmpty())
        droppedSampleAudio.keep (path, *block);
    else
        droppedSampleAudio.forget();
    restored.removeProperty (StateProperties::customSampleAudio, nullptr);
}

void Tessivo_DorvexAudioProcessor::loadRestoredDroppedSample()
{
    const auto path = parameters.state.getProperty (StateProperties::customSample).toString();
    const int sampleNote = truncated (raw.sampleNote) - rootNoteOffset;
    // A path that is not absolute names no file.
    const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();

    if (auto reader = sampler.createReaderFor (file))
    {
        // The file may have changed since the project was saved: what plays is what the next save keeps.
        if (const auto load = sampler.loadCustomSound (std::move (reader), sampleNote, {}); load.installed)
            keepAudioOf (file, load.sound.get());
        return;
    }

    juce::String problem;
    if (const auto audio = droppedSampleAudio.audioFor (path))
    {
        if (auto stored = DroppedSampleAudio::decode (audio->getData(), audio->getSize()))
        {
            sampler.loadCustomSound (std::move (stored), sampleNote, {});
            return;
        }
        droppedSampleAudio.forget(); // damaged: not written again with the next save
        problem = "Sample not found: " + path + " (its copy in the saved state is damaged)";
    }
    else if (path.isNotEmpty())
    {
        problem = (file.existsAsFile() ? "Cannot read the sample " : "Sample not found: ") + path;
    }
    sampler.loadCustomSound (nullptr, sampleNote, problem);
}
