// The processor's dropped sample: loading it, keeping its audio for the saved state and bringing it
// back from there.
#include "PluginProcessor.h"

#include "engine/SampleFileTypes.h"
#include "library/InstrumentCode.h"
#include "parameters/ParameterGesture.h"
#include "parameters/ParameterTable.h"
#include "state/StateProperties.h"
#include "tuning/RootFinder.h"
#include "tuning/SampleNote.h"

namespace
{
namespace ID = ParameterIDs;

/** The root the sampler plays a "Sample Note" value at. */
int playedRoot (int sampleNote) { return SampleReading::customRootOffset + SampleNote::rootOffset (sampleNote); }

/** Finds a file's root in what the sampler reads of it, so that the file is read once (pitch detection
    on 10 s takes about 10 ms more); the sampler plays its pitch class, and `found` keeps the choice. */
SampleReading::RootPicker rootPickerFor (const juce::File& file, std::optional<RootChoice>& found)
{
    return [&file, &found] (const juce::AudioFormatReader& reader, const SampleSound& sound) -> std::optional<int>
    {
        found = RootFinder::find (reader, file, sound.getAudioData());
        if (! found->found())
            return std::nullopt;
        return SampleNote::rootOffset (SampleNote::valueForNote (found->note));
    };
}

/** Sets "Sample Note" to the root found, as one host gesture, and says where the root came from. */
void takeFoundRoot (const RootChoice& root, juce::RangedAudioParameter& sampleNote, LoadMessages& messages)
{
    if (root.found())
        ParameterGesture::set (sampleNote, (float) SampleNote::valueForNote (root.note));
    const int valueInPlace = (int) sampleNote.convertFrom0to1 (sampleNote.getValue());
    messages.set (LoadMessages::Topic::root, SampleNote::describeFoundRoot (root, valueInPlace));
}
} // namespace

bool Tessivo_DorvexAudioProcessor::loadDroppedSample (const juce::File& file)
{
    const EditHistory::SoundChange step (history, "sample");
    if (! readsSampleFile (file))
    {
        loadMessages.set (LoadMessages::Topic::sound, SampleFileTypes::refusal (sampler.formatManager(), file));
        return false;
    }

    // Only a new file finds its root. A retune, a preset and a restore keep the "Sample Note" they have,
    // and so does the sample in place dropped again (the window recalls it so when it opens). The
    // sampler plays the root found before "Sample Note" names it, so the retune that the change asks
    // for finds nothing to do.
    const bool newSample = ! droppedSampleAudio.holdsCopyOf (file);
    std::optional<RootChoice> root;
    if (! useDroppedSample (file, newSample ? rootPickerFor (file, root) : SampleReading::RootPicker()))
        return false;
    if (root.has_value())
        takeFoundRoot (*root, *parameters.getParameter (ID::sampleNote), loadMessages);
    return true;
}

bool Tessivo_DorvexAudioProcessor::useDroppedSample (const juce::File& file, const SampleReading::RootPicker& pickRoot)
{
    const auto path = file.getFullPathName();
    if (! playDroppedSample (file, truncated (raw.sampleNote), pickRoot))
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
    if (customSampleLoaded && playedRoot (sampleNote) != droppedSampleRoot)
        playDroppedSample (juce::File (customSamplePath), sampleNote);
}

bool Tessivo_DorvexAudioProcessor::playDroppedSample (const juce::File& file, int sampleNoteParameter,
                                                      const SampleReading::RootPicker& pickRoot)
{
    const auto path = file.getFullPathName();
    const int sampleNote = SampleNote::rootOffset (sampleNoteParameter);

    if (auto reader = sampler.createReaderFor (file))
    {
        const auto load = sampler.loadCustomSound (std::move (reader), sampleNote, {}, pickRoot);
        if (! load.installed)
            return false; // an instrument change overtook it while the file was read
        keepAudioOf (file, load.sound.get());
        droppedSampleRoot = load.sound != nullptr ? load.sound->getRootNote() : -1;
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
        const auto load = sampler.loadCustomSound (std::move (stored), sampleNote, problem);
        if (! load.installed)
            return false;
        droppedSampleRoot = load.sound != nullptr ? load.sound->getRootNote() : -1;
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
    const int sampleNote = SampleNote::rootOffset (truncated (raw.sampleNote));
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
