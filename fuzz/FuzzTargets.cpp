#include "FuzzTargets.h"

#include "PluginProcessor.h"
#include "library/InstrumentLibrary.h"

#include <cstdio>
#include <cstdlib>

namespace
{
void check (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

// Deliberately not a static object: destroyed at exit, after the framework's own statics, it would
// stop its thread with them gone. releaseProcessor() deletes it while everything still exists.
Tessivo_DorvexAudioProcessor* sharedProcessor = nullptr;

Tessivo_DorvexAudioProcessor& preparedProcessor()
{
    if (sharedProcessor == nullptr)
    {
        sharedProcessor = new Tessivo_DorvexAudioProcessor();
        sharedProcessor->getLibrary().setFolder (juce::File ("/nonexistent/tessivo-fuzz-library"));
        sharedProcessor->setPlayConfigDetails (0, 2, 48000.0, 64);
        sharedProcessor->prepareToPlay (48000.0, 64);
    }
    return *sharedProcessor;
}
}

namespace fuzz_targets
{
void restoreState (const uint8_t* data, size_t size)
{
    auto& processor = preparedProcessor();
    processor.setStateInformation (data, (int) size);

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, 1.0f), 0);
    processor.processBlock (buffer, midi);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 64; ++i)
            check (std::isfinite (buffer.getSample (channel, i)), "finite output");

    for (auto* parameter : processor.getParameters())
        check (parameter->getValue() >= 0.0f && parameter->getValue() <= 1.0f, "normalised parameter value");
}

void readSettingsText (const uint8_t* data, size_t size)
{
    // A zero byte splits the input into two settings texts, to reach the merging of several files.
    // The bytes become text the way a settings file is read (UTF-8 or UTF-16 when valid, else bytes).
    const auto* text = reinterpret_cast<const char*> (data);
    const auto* split = static_cast<const char*> (std::memchr (text, 0, size));
    std::vector<juce::String> texts;
    texts.push_back (juce::String::createStringFromData (text, (int) ((split != nullptr ? split : text + size) - text)));
    if (split != nullptr)
        texts.push_back (juce::String::createStringFromData (split + 1, (int) (text + size - split - 1)));

    const auto instruments = InstrumentLibrary::parseInstruments (texts);
    for (size_t i = 0; i < instruments.size(); ++i)
    {
        check (instruments[i].name.isNotEmpty(), "named record");
        check (instruments[i].listIndex == (int) i, "list index");
        if (i > 0)
            check (! (instruments[i].name < instruments[i - 1].name), "sorted names");
    }
}

void loadSample (const uint8_t* data, size_t size)
{
    // The loader reads files, so the bytes go through one; its name lets every format try to read it.
    static const auto file = juce::File::createTempFile (".wav");
    if (! file.replaceWithData (data, size))
        return;

    auto& processor = preparedProcessor();
    processor.sampler.loadCustomInst (file, 45);

    if (const auto overview = processor.sampler.getWaveformOverview())
    {
        const auto shown = overview->getSourceLength();
        check (shown >= 0 && (size_t) shown <= size * 8 + (1u << 25), "waveform bounded by what the file can hold");
        check (overview->getBuckets().size() <= 2 * SamplerInstrument::waveformColumns, "waveform overview small");
        for (const auto& bucket : overview->getBuckets())
            check (std::isfinite (bucket.first) && std::isfinite (bucket.minimum) && std::isfinite (bucket.maximum), "finite waveform");
    }

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 48, 1.0f), 0);
    for (int block = 0; block < 4; ++block)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        midi.clear();
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 64; ++i)
                check (std::isfinite (buffer.getSample (channel, i)), "finite output");
    }
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    processor.processBlock (buffer, midi);
}
}

void fuzz_targets::releaseProcessor()
{
    delete sharedProcessor;
    sharedProcessor = nullptr;
}
