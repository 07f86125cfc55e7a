/*
 * Renders the processor offline over a timed MIDI sequence, cutting the timeline into blocks of
 * the configured size and handing each block the MIDI events whose timestamps fall inside it. The
 * constructor prepares the processor once for stereo output with no inputs. render and
 * measureRealTimeFactor both size the run with lengthInSamples and share renderInto, which either
 * copies each block into a destination buffer or discards it. Free helpers load a MIDI file as one
 * merged sequence timed in seconds, restore a saved state after checking it, and write a stereo
 * 24-bit WAV, each reporting failure through an error string.
 */
#include "OfflineRenderer.h"

#include "state/StateBlockCheck.h"

#include <algorithm>
#include <ctime>

OfflineRenderer::OfflineRenderer (Tessivo_DorvexAudioProcessor& p, double rate, int block)
    : processor (p), sampleRate (rate), blockSize (block)
{
    // Zero inputs and two outputs, matching the two-channel buffers renderInto passes to
    // processBlock.
    processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    processor.setNonRealtime (true); // as a host's export: every change lands in the block it was made for
    // Prepared only here, so sample rate and block size stay fixed for this renderer's lifetime;
    // every later call goes straight to processBlock.
    processor.prepareToPlay (sampleRate, blockSize);
}

int OfflineRenderer::lengthInSamples (const juce::MidiMessageSequence& sequence, double tailSeconds, double rate)
{
    // Rounded up so a partial last sample still counts: events ending at 1.5 s with a 2 s tail at
    // 48000 Hz give 3.5 × 48000 = 168000 samples.
    return (int) std::ceil ((sequence.getEndTime() + tailSeconds) * rate);
}

juce::AudioBuffer<float> OfflineRenderer::render (const juce::MidiMessageSequence& sequence, double tailSeconds)
{
    const int total = lengthInSamples (sequence, tailSeconds, sampleRate);
    juce::AudioBuffer<float> result (2, total);
    result.clear();
    renderInto (sequence, &result, total);
    return result;
}

double OfflineRenderer::measureRealTimeFactor (const juce::MidiMessageSequence& sequence, double tailSeconds, int runs)
{
    const int total = lengthInSamples (sequence, tailSeconds, sampleRate);
    std::vector<double> factors;
    for (int run = 0; run < runs; ++run)
    {
        // Each run starts from a reset processor rather than from wherever the previous run ended.
        processor.reset();
        // std::clock counts processor time used by the program, so the factor is audio seconds per
        // CPU second rather than per wall-clock second.
        const auto start = std::clock();
        renderInto (sequence, nullptr, total);
        const double cpuSeconds = (double) (std::clock() - start) / CLOCKS_PER_SEC;
        // For example, 10 s of audio taking 0.5 CPU seconds gives 20; the 1e-9 floor keeps a
        // render finishing within one clock tick from dividing by zero.
        factors.push_back ((total / sampleRate) / std::max (cpuSeconds, 1.0e-9));
    }
    std::sort (factors.begin(), factors.end());
    // The median: 5 runs give sorted index 2; an even count such as 4 also gives index 2, the
    // upper of the two middle values.
    return factors[factors.size() / 2];
}

void OfflineRenderer::renderInto (const juce::MidiMessageSequence& sequence, juce::AudioBuffer<float>* destination, int totalSamples)
{
    // Allocated once at full block size; the last argument of setSize lets shorter final blocks
    // reuse that memory instead of reallocating.
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    // Persists across blocks because the sequence is in time order: each event is consumed exactly
    // once, by the first block whose end lies past its timestamp.
    int nextEvent = 0;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        // A short final block takes what remains, e.g. 1000 samples in blocks of 512 give 512 then
        // 488.
        const int length = std::min (blockSize, totalSamples - start);
        block.setSize (2, length, false, false, true);
        midi.clear();

        const double blockEnd = (start + length) / sampleRate;
        for (; nextEvent < sequence.getNumEvents(); ++nextEvent)
        {
            const auto& message = sequence.getEventPointer (nextEvent)->message;
            if (message.getTimeStamp() >= blockEnd)
                break;
            // Sample-accurate offset within the block: an event at 0.0105 s at 48000 Hz lands on
            // sample 504, which in the block starting at 0 is offset 504; the clamp keeps negative
            // timestamps at offset 0.
            const int offset = juce::jlimit (0, length - 1, (int) std::floor (message.getTimeStamp() * sampleRate) - start);
            midi.addEvent (message, offset);
        }

        processor.processBlock (block, midi);
        // A null destination is the benchmark case: the audio is produced and thrown away.
        if (destination != nullptr)
            for (int channel = 0; channel < 2; ++channel)
                destination->copyFrom (channel, start, block, channel, 0, length);
    }
}

bool loadMidiSequence (const juce::File& file, juce::MidiMessageSequence& sequence, juce::String& error)
{
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
    {
        error = "cannot open MIDI file " + file.getFullPathName();
        return false;
    }

    juce::MidiFile midiFile;
    if (! midiFile.readFrom (stream))
    {
        error = "not a readable MIDI file: " + file.getFullPathName();
        return false;
    }

    // Converted to seconds because renderInto compares timestamps against block ends in seconds.
    midiFile.convertTimestampTicksToSeconds();
    sequence.clear();
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        sequence.addSequence (*midiFile.getTrack (track), 0.0);
    // Re-links note-ons to their note-offs after the merge.
    sequence.updateMatchedPairs();
    return true;
}

bool restoreProcessorState (Tessivo_DorvexAudioProcessor& processor, const juce::File& file, juce::String& error)
{
    juce::MemoryBlock data;
    if (! file.existsAsFile() || ! file.loadFileAsData (data))
    {
        error = "cannot read state file " + file.getFullPathName();
        return false;
    }

    juce::MemoryInputStream stream (data, false);
    // Both checks must pass before the bytes reach setStateInformation: the block check first,
    // then the stream must parse as a ValueTree whose root type is "Parameters", so an unrelated
    // file ends with an error instead.
    if (! StateBlockCheck::isSafeToRead (data.getData(), data.getSize()) ||
        ! juce::ValueTree::readFromStream (stream).hasType ("Parameters"))
    {
        error = "not a saved Tessivo Dorvex state: " + file.getFullPathName();
        return false;
    }

    processor.setStateInformation (data.getData(), (int) data.getSize());
    return true;
}

bool writeWav24 (const juce::AudioBuffer<float>& audio, double sampleRate, const juce::File& file, juce::String& error)
{
    // FileOutputStream writes after the end of an existing file, so the old file is removed first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    // Stereo, 24 bits, no metadata; if this returns null the stream is still owned by the
    // unique_ptr and closes on return.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, 2, 24, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot create a WAV writer for " + file.getFullPathName();
        return false;
    }
    stream.release(); // the writer owns the stream now

    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        error = "writing failed: " + file.getFullPathName();
        return false;
    }
    return true;
}
