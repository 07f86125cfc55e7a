/*
 * Acts as a host's audio thread, calling processBlock in a loop on its own std::thread. Each block
 * has a random size, sometimes arrives poisoned with NaN, and carries random MIDI and automation.
 * After processing, the block is timed and checked for non-finite output, the watchdog heartbeat
 * beats, and the loop sleeps to hold four times real time. Action counts go to the shared atomic
 * SoakCounts, while findings are written only by this thread.
 */
#include "SoakAudioThread.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace
{
// Faster than real time, so that more blocks meet the other threads' actions, yet with pauses between
// blocks as a device gives them, in which loads can take the synthesiser's lock.
constexpr double speedOverRealTime = 4.0;
constexpr int lowestNote = 12, highestNote = 84;
} // namespace

// Offsetting the seed this way keeps this thread's random sequence apart from the host thread's,
// which uses seed * 3 + 2 from the same seed.
SoakAudioThread::SoakAudioThread (Tessivo_DorvexAudioProcessor& p, SoakCounts& c, SoakWatchdog::Heartbeat& h, std::int64_t seed)
    : processor (p), counts (c), heartbeat (h), random (seed * 3 + 1)
{
}

SoakAudioThread::~SoakAudioThread() { stop(); }

void SoakAudioThread::start (double sampleRate, int preparedBlockSize)
{
    // Joining any running loop first means two run loops never share the storage or the findings.
    stop();
    rate = sampleRate;
    // The largest block chosen is twice the prepared size, so the clamp to half of maxBlockSize
    // keeps it inside storage: for example, prepared 2048 gives at most 4096.
    prepared = juce::jlimit (1, maxBlockSize / 2, preparedBlockSize);
    running = true;
    thread = std::thread ([this] { run(); });
}

void SoakAudioThread::stop()
{
    running = false;
    if (thread.joinable())
        thread.join();
}

void SoakAudioThread::run()
{
    juce::MidiBuffer midi;
    // MIDI space is reserved once, before the loop.
    midi.ensureSize (4096);
    auto deadline = std::chrono::steady_clock::now();

    while (running)
    {
        const int numSamples = chooseBlockSize();
        // The block wraps the preallocated storage pointers with numSamples samples, so no block
        // allocates.
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, numSamples);

        // A host may hand in output channels holding anything; the processor has to overwrite them.
        if (random.nextInt (8) == 0)
        {
            // This happens in one block in eight; NaN in any sample that the processor leaves
            // unwritten would then show in check.
            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (block.getWritePointer (channel), std::numeric_limits<float>::quiet_NaN(), numSamples);
            counts.add (SoakCounts::poisonedBuffers);
        }

        fillMidi (midi, numSamples);
        automate();

        const auto started = std::chrono::steady_clock::now();
        processor.processBlock (block, midi);
        const auto finished = std::chrono::steady_clock::now();

        check (block, std::chrono::duration<double, std::micro> (finished - started).count());
        counts.add (SoakCounts::blocks);
        heartbeat.beat();
        // Pacing comes last, so the sleep is spent outside processBlock.
        keepPace (numSamples, deadline);
    }
}

int SoakAudioThread::chooseBlockSize()
{
    const int kind = random.nextInt (20);
    int size;
    // One kind in 20 gives prepared+1 to 2*prepared samples; with prepared 512 that is 513 to
    // 1024.
    if (kind == 0)
        size = prepared + 1 + random.nextInt (prepared); // up to twice the prepared size
    else if (kind < 4)
        size = 1 + random.nextInt (2048);
    else
        size = 1 + random.nextInt (prepared);

    // Oversized blocks are counted whichever branch produced them.
    if (size > prepared)
        counts.add (SoakCounts::oversizedBlocks);
    return size;
}

void SoakAudioThread::fillMidi (juce::MidiBuffer& midi, int numSamples)
{
    midi.clear();
    // Only one block in three carries MIDI.
    if (random.nextInt (3) != 0)
        return;

    for (int events = 1 + random.nextInt (3); events > 0; --events)
    {
        const int position = random.nextInt (numSamples);
        // Of the events, 50 in 100 are note-ons, 30 note-offs, 15 pitch wheel moves and 5
        // all-notes-off.
        const int kind = random.nextInt (100);
        if (kind < 50)
        {
            // The note is drawn uniformly from 12 to 84 inclusive, 73 notes in all.
            const int note = lowestNote + random.nextInt (highestNote - lowestNote + 1);
            // Velocity 0 is a note-off in note-on form, which hosts send too.
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) random.nextInt (128)), position);
            // Note-ons are recorded in held so that addNoteOff can aim at sounding notes.
            held[(size_t) note] = true;
            counts.add (SoakCounts::noteOns);
        }
        else if (kind < 80)
            addNoteOff (midi, position);
        else if (kind < 95)
        {
            // The pitch wheel takes any value from 0 to 16383, the full 14-bit range.
            midi.addEvent (juce::MidiMessage::pitchWheel (1, random.nextInt (16384)), position);
            counts.add (SoakCounts::pitchWheels);
        }
        else
        {
            midi.addEvent (juce::MidiMessage::allNotesOff (1), position);
            held.fill (false);
            counts.add (SoakCounts::allNotesOff);
        }
    }
}

void SoakAudioThread::addNoteOff (juce::MidiBuffer& midi, int position)
{
    // Mostly a held note, sometimes one that is not sounding.
    int note = lowestNote + random.nextInt (highestNote - lowestNote + 1);
    // After up to eight more draws the note is sent whether or not it is held, so unheld note-offs
    // still occur.
    for (int tries = 0; tries < 8 && ! held[(size_t) note]; ++tries)
        note = lowestNote + random.nextInt (highestNote - lowestNote + 1);
    held[(size_t) note] = false;
    midi.addEvent (juce::MidiMessage::noteOff (1, note, (juce::uint8) random.nextInt (128)), position);
    counts.add (SoakCounts::noteOffs);
}

void SoakAudioThread::automate()
{
    // Only one block in six carries automation, with one to three changes on any parameter at a
    // random normalised value.
    if (random.nextInt (6) != 0)
        return;

    const auto& parameters = processor.getParameters();
    for (int changes = 1 + random.nextInt (3); changes > 0; --changes)
    {
        const int index = random.nextInt (parameters.size());
        parameters[index]->setValueNotifyingHost (random.nextFloat());
        counts.noteAutomated (index);
        counts.add (SoakCounts::audioThreadAutomation);
    }
}

void SoakAudioThread::check (const juce::AudioBuffer<float>& block, double microseconds)
{
    // Totals include every block, offline or real time.
    findings.totalMicroseconds += microseconds;
    // An offline block may wait for an instrument change to load; a real-time block never should.
    if (! processor.isNonRealtime())
        findings.worstRealtimeBlockMicroseconds = juce::jmax (findings.worstRealtimeBlockMicroseconds, microseconds);
    // The size, prepared size and rate of the slowest block are kept so that it can be reported.
    if (microseconds > findings.worstBlockMicroseconds)
    {
        findings.worstBlockMicroseconds = microseconds;
        findings.worstBlockSize = block.getNumSamples();
        findings.worstBlockPreparedSize = prepared;
        findings.worstBlockRate = rate;
    }

    int firstBad = -1;
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto* samples = block.getReadPointer (channel);
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            // Non-finite samples are left out of the peak. firstBad keeps the first index found,
            // and channel 0 is scanned before channel 1.
            if (! std::isfinite (samples[i]))
            {
                if (firstBad < 0)
                    firstBad = i;
                continue;
            }
            findings.peak = std::max (findings.peak, std::abs (samples[i]));
        }
    }

    if (firstBad < 0)
        return;
    if (findings.nonFiniteBlocks++ == 0)
    {
        // blocks is added only after check, so this is the count of blocks recorded before the
        // first bad one.
        findings.firstNonFiniteBlock = counts.get (SoakCounts::blocks);
        findings.firstNonFiniteSample = firstBad;
        findings.firstNonFiniteBlockSize = block.getNumSamples();
        findings.firstNonFinitePreparedSize = prepared;
        findings.firstNonFiniteRate = rate;
    }
}

void SoakAudioThread::keepPace (int numSamples, std::chrono::steady_clock::time_point& deadline) const
{
    const auto now = std::chrono::steady_clock::now();
    // The deadline advances by the block's real-time length divided by 4; 480 samples at 48000 Hz
    // is 10 ms, so 2.5 ms.
    deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration> (
        std::chrono::duration<double> (numSamples / rate / speedOverRealTime));
    // Behind (a slow sanitizer build, a long block): carry on at once without bursting to catch up.
    if (deadline < now)
        deadline = now;
    else
        std::this_thread::sleep_until (deadline);
}
