/*
 * Random message-thread actions against one processor: instrument changes by call and by browser
 * write, dropped files, state saves and restores, editor open, paint and close, and a second
 * instance closed mid-load. runRandomAction picks one action per call, and restartPlayback runs
 * between rendering phases. Each step writes its name into the atomic action before it starts, so
 * the watchdog can report where a hang happened. Saved states collect in a bounded pool, and
 * restoreState replays them whole, truncated, byte-damaged, as random noise or empty.
 */
#include "SoakMessageActions.h"

namespace
{
constexpr double sampleRates[] = {44100.0, 48000.0, 96000.0};
constexpr int blockSizes[] = {1, 16, 64, 128, 256, 441, 512, 1024, 2048};
constexpr size_t maxSavedStates = 12;
constexpr int sampleNoteOffset = 3; // the "Sample Note" parameter's 0 to 11 is -3 to 8 for loadCustomInst

// Returns a uniformly chosen element of a fixed-size array; the array size is taken from its type,
// so it cannot go out of range.
template <typename Item, size_t size>
const Item& pick (juce::Random& random, const Item (&items)[size])
{
    return items[(size_t) random.nextInt ((int) size)];
}
} // namespace

SoakMessageActions::SoakMessageActions (Tessivo_DorvexAudioProcessor& p, const SoakLibrary& l, SoakCounts& c, std::int64_t seed)
    : processor (p), library (l), counts (c), random (seed * 3)
{
}

SoakMessageActions::~SoakMessageActions() { closeEditor(); }

// The audio thread is stopped before prepareToPlay and started again with the new rate and block
// size, so processBlock never overlaps the prepare.
void SoakMessageActions::restartPlayback (SoakAudioThread& audio)
{
    action = "stopping the audio thread";
    audio.stop();
    preparePlayback();
    audio.start (sampleRate, blockSize);
    action = "idle";
}

void SoakMessageActions::preparePlayback()
{
    // A release happens one time in four and a real-time/offline switch one time in three, each
    // before the prepare; reset follows the prepare half the time.
    if (random.nextInt (4) == 0)
    {
        action = "releaseResources";
        processor.releaseResources();
        counts.add (SoakCounts::releases);
    }
    if (random.nextInt (3) == 0)
    {
        action = "setNonRealtime";
        processor.setNonRealtime (! processor.isNonRealtime());
        counts.add (SoakCounts::nonRealtimeToggles);
    }

    action = "prepareToPlay";
    sampleRate = pick (random, sampleRates);
    blockSize = pick (random, blockSizes);
    // This sets no inputs, two outputs and the chosen rate and block size on the processor before
    // prepareToPlay receives the same values.
    processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    counts.add (SoakCounts::prepares);

    if (random.nextBool())
    {
        action = "reset";
        processor.reset();
        counts.add (SoakCounts::resets);
    }
}

void SoakMessageActions::runRandomAction()
{
    // The shares are changeInstrument 30%, browser 10%, drop 8%, save 8%, restore 10%, editor
    // toggle 4%, paint 2% and close-while-loading 4%; rolls 76 to 99 do nothing, which leaves that
    // time to the dispatch loop.
    const int roll = random.nextInt (100);
    if (roll < 30)
        changeInstrument();
    else if (roll < 40)
        chooseInBrowser();
    else if (roll < 48)
        dropFile();
    else if (roll < 56)
        saveState();
    else if (roll < 66)
        restoreState();
    else if (roll < 70)
        toggleEditor();
    else if (roll < 72)
        paintEditor();
    else if (roll < 76)
        closeInstanceWhileItLoads();
    action = "idle";
}

void SoakMessageActions::closeInstanceWhileItLoads()
{
    // A second instance on the same library: it loads the default instrument, is asked for another
    // (with a note sounding, half the time, so the change fades first) and is closed at a random
    // moment of that load.
    action = "instance closed while it loads";
    auto other = std::make_unique<Tessivo_DorvexAudioProcessor>();
    other->getLibrary().setFolder (library.root());
    other->setPlayConfigDetails (0, 2, 48000.0, 256);
    // The second instance is prepared at a fixed 48 kHz and 256 samples, independent of the main
    // processor's random settings.
    other->prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    if (random.nextBool())
        midi.addEvent (juce::MidiMessage::noteOn (1, 40 + random.nextInt (20), 1.0f), 0);
    other->processBlock (buffer, midi);
    auto* code = other->parameters.getParameter ("Current Instrument");
    // The random code is turned into the parameter's 0 to 1 range before it is set, as host
    // automation would send it.
    code->setValueNotifyingHost (code->convertTo0to1 ((float) library.randomInstrumentCode (random)));
    midi.clear();
    other->processBlock (buffer, midi); // the audio thread asks the change thread
    // A random pause of 0 to 39 ms makes the close land at a different point of the load each
    // time.
    juce::Thread::sleep (random.nextInt (40));

    const auto start = juce::Time::getHighResolutionTicks();
    other.reset();
    // The destruction time is recorded in microseconds, and the report shows the worst one.
    counts.noteCloseTime (juce::roundToInt (1.0e6 * juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start)));
    counts.add (SoakCounts::instancesClosedDuringLoads);
}

void SoakMessageActions::changeInstrument()
{
    action = "chooseInstrument";
    processor.chooseInstrument (library.randomInstrumentCode (random));
    counts.add (SoakCounts::chooseInstrumentCalls);
}

void SoakMessageActions::chooseInBrowser()
{
    // The browser lists write the code straight into the parameter tree.
    action = "browser choice";
    processor.parameters.getParameterAsValue ("Current Instrument") = library.randomInstrumentCode (random);
    counts.add (SoakCounts::instrumentCodeFromBrowser);
}

void SoakMessageActions::dropFile()
{
    action = "loadCustomInst";
    // nextInt(12) gives 0 to 11, so sampleNote runs from -3 to 8.
    const int sampleNote = random.nextInt (12) - sampleNoteOffset;
    const int kind = random.nextInt (4);
    // Half of all drops use the real sound, a quarter a missing path and a quarter a text file.
    if (kind < 2)
    {
        processor.sampler.loadCustomInst (library.droppedSample, sampleNote);
        // As the window does, so that saved states name the file and restores load it again.
        processor.parameters.state.setProperty ("Custom Sample", library.droppedSample.getFullPathName(), nullptr);
        counts.add (SoakCounts::validDrops);
    }
    else if (kind == 2)
    {
        processor.sampler.loadCustomInst (library.missingSample, sampleNote);
        counts.add (SoakCounts::missingDrops);
    }
    else
    {
        processor.sampler.loadCustomInst (library.notAudioSample, sampleNote);
        counts.add (SoakCounts::notAudioDrops);
    }
}

void SoakMessageActions::saveState()
{
    action = "getStateInformation";
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    counts.add (SoakCounts::stateSaves);

    // The pool keeps at most 12 states; once it is full, a new save overwrites a random slot.
    if (savedStates.size() < maxSavedStates)
        savedStates.push_back (std::move (state));
    else
        savedStates[(size_t) random.nextInt ((int) maxSavedStates)] = std::move (state);
}

void SoakMessageActions::restoreState()
{
    if (savedStates.empty())
    {
        // When there is nothing to restore, a save happens instead, so later restores have data.
        saveState();
        return;
    }

    // The state is copied, so damaging it leaves the pooled original whole for later restores.
    auto state = savedStates[(size_t) random.nextInt ((int) savedStates.size())];
    const int size = (int) state.getSize();
    // Kinds 0 to 4 (50%) restore the whole state, 5 and 6 (20%) a truncated one, 7 and 8 (20%) a
    // damaged one, and 9 splits between random noise and an empty restore.
    const int kind = random.nextInt (10);
    if (kind < 5)
        restore (state.getData(), size, SoakCounts::wholeRestores);
    else if (kind < 7)
        restore (state.getData(), 1 + random.nextInt (juce::jmax (1, size - 1)), SoakCounts::truncatedRestores);
    else if (kind < 9)
    {
        auto* bytes = static_cast<juce::uint8*> (state.getData());
        // One to eight random bytes get random values; the same byte may be hit twice.
        for (int damaged = 1 + random.nextInt (8); damaged > 0; --damaged)
            bytes[random.nextInt (size)] = (juce::uint8) random.nextInt (256);
        restore (state.getData(), size, SoakCounts::damagedRestores);
    }
    else if (random.nextBool())
    {
        // The noise block holds 1 to 512 random bytes, so it has no valid header at all.
        juce::MemoryBlock noise ((size_t) (1 + random.nextInt (512)));
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        restore (noise.getData(), (int) noise.getSize(), SoakCounts::noiseRestores);
    }
    else
        restore (state.getData(), 0, SoakCounts::emptyRestores);
}

void SoakMessageActions::restore (const void* data, int size, SoakCounts::Action kind)
{
    action = "setStateInformation";
    processor.setStateInformation (data, size);
    counts.add (kind);
}

void SoakMessageActions::toggleEditor()
{
    if (editor != nullptr)
    {
        closeEditor();
        return;
    }

    action = "createEditorIfNeeded";
    // The editor is owned here and deleted by closeEditor, which the destructor also calls.
    editor.reset (processor.createEditorIfNeeded());
    counts.add (SoakCounts::editorsOpened);
}

void SoakMessageActions::paintEditor()
{
    if (editor == nullptr)
        return;

    // Painted off screen, as no display is needed: this draws the waveform and the curves from the
    // processor's current state.
    action = "editor paint";
    // The snapshot image is thrown away; only the painting matters.
    editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    counts.add (SoakCounts::editorPaints);
}

void SoakMessageActions::closeEditor()
{
    if (editor == nullptr)
        return;

    action = "editor deletion";
    editor.reset();
    counts.add (SoakCounts::editorsClosed);
}
