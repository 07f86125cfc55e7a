/*
 * Adds held-key tracking, transpose and mono legato on top of the framework synthesiser. A note-on
 * records the untransposed key in heldNotes and then does one of two things: it asks the first
 * voice to glide, or it starts a voice for each matching sound. A note-off removes the key and
 * then either glides back to the newest held key, releases every legato voice, or releases the
 * voices playing the transposed note. A glide request only sets fields on the first voice, and the
 * voice carries it out while rendering. The instrument-change calls come in a fixed order:
 * expectSoundChange, exchangeSounds, then restartKeyPressedDuringChange.
 */
#include "engine/Synthesiser.h"

Synthesiser::Synthesiser()
{
    // Grow to the full size once and trim the slack, so later adds and removes never touch the heap.
    heldNotes.resize (maxHeldNotes);
    heldNotes.minimiseStorageOverheads();
    // clearQuick empties the array but keeps its storage.
    heldNotes.clearQuick();
}

void Synthesiser::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl (lock);

    // When the list is full, the note still plays but its key is not remembered, so a legato
    // note-off cannot glide back to it.
    if (heldNotes.size() < maxHeldNotes)
        heldNotes.add (midiNoteNumber);

    // noteOff adds noteOnTranspose rather than transpose, so it still finds the note if transpose
    // changed after this note-on. For example, with transpose 2, key 60 plays 62, and its release
    // looks for 62 even if transpose is now 5, unless another note-on came in between.
    const int playedNote = midiNoteNumber + transpose;
    noteOnTranspose = transpose;
    // Only the latest key press is kept, because each note-on during the change overwrites it.
    if (soundChangeExpected)
        keyPressedDuringChange = {midiChannel, midiNoteNumber, velocity};

    // A voice fading out for an instrument change hands nothing over: the new note starts afresh.
    if (monoLegato)
        if (auto* voice = firstVoice(); voice != nullptr && voice->keySounding && ! voice->quickFadeActive.load())
        {
            // Keep the sounding note's envelope and position and only move its pitch.
            requestGlide (playedNote);
            // The key is already in heldNotes, so its release can glide back to the previous key.
            return;
        }

    startOrRetrigger (midiChannel, playedNote, velocity);
}

void Synthesiser::startOrRetrigger (int midiChannel, int playedNote, float velocity)
{
    for (auto* sound : sounds)
    {
        // Each sound that applies starts its own voice, so two overlapping sounds start two voices
        // for one key.
        if (! (sound->appliesToNote (playedNote) && sound->appliesToChannel (midiChannel)))
            continue;

        for (auto* voice : voices)
            if (voice->getCurrentlyPlayingNote() == playedNote && voice->isPlayingChannel (midiChannel))
            {
                // A repeated key first releases, with tail-off, the voice already on that note.
                // That voice no longer belongs to a held key, so its keySounding is cleared.
                voice->stopNote (1.0f, true);
                if (auto* ours = dynamic_cast<SynthesiserVoice*> (voice))
                    ours->keySounding = false;
            }

        startVoice (findFreeVoice (sound, midiChannel, playedNote, true), sound, midiChannel, playedNote, velocity);
    }
}

void Synthesiser::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    const juce::ScopedLock sl (lock);

    // One note-off clears every copy of the key, even if the key was added more than once.
    heldNotes.removeAllInstancesOf (midiNoteNumber);

    if (monoLegato)
    {
        // For example, with keys 60 then 64 held, releasing 64 glides back to 60. Releasing 60
        // after that empties the list and releases the voice.
        if (heldNotes.isEmpty())
            releaseLegatoVoices (midiChannel, velocity, allowTailOff);
        else
            requestGlide (heldNotes.getLast() + noteOnTranspose); // back to the newest key still down
        return;
    }

    releaseMatchingVoices (midiChannel, midiNoteNumber + noteOnTranspose, velocity, allowTailOff);
}

void Synthesiser::releaseLegatoVoices (int midiChannel, float velocity, bool allowTailOff)
{
    for (auto* voice : voices)
    {
        // The note is not matched here, because a glide can leave a voice on a note other than the
        // key being released.
        if (! voice->isPlayingChannel (midiChannel) || voice->getCurrentlyPlayingSound() == nullptr)
            continue;

        voice->setKeyDown (false);
        releaseVoice (*voice, velocity, allowTailOff);
    }
}

void Synthesiser::releaseMatchingVoices (int midiChannel, int playedNote, float velocity, bool allowTailOff)
{
    for (auto* voice : voices)
    {
        if (voice->getCurrentlyPlayingNote() != playedNote || ! voice->isPlayingChannel (midiChannel))
            continue;

        if (auto sound = voice->getCurrentlyPlayingSound();
            sound != nullptr && sound->appliesToNote (playedNote) && sound->appliesToChannel (midiChannel))
        {
            voice->setKeyDown (false);
            releaseVoice (*voice, velocity, allowTailOff);
        }
    }
}

void Synthesiser::releaseVoice (juce::SynthesiserVoice& voice, float velocity, bool allowTailOff)
{
    // With a pedal down the voice keeps sounding. Its key is already marked up, so the framework
    // can stop it when the pedal lifts.
    if (voice.isSustainPedalDown() || voice.isSostenutoPedalDown())
        return;

    voice.stopNote (velocity, allowTailOff);
    if (auto* ours = dynamic_cast<SynthesiserVoice*> (&voice))
        ours->keySounding = false;
}

void Synthesiser::allNotesOff (int midiChannel, bool allowTailOff)
{
    // The framework's version stops every voice and clears the sustain pedals; the held keys stay
    // listed on purpose, so that a later legato note-off can still glide to a key that is down.
    juce::Synthesiser::allNotesOff (midiChannel, allowTailOff);
}

void Synthesiser::handleMidiEvent (const juce::MidiMessage& message)
{
    if (message.isAllNotesOff() || message.isAllSoundOff())
    {
        const juce::ScopedLock sl (lock);
        // Held keys are forgotten before the base class handles the message.
        heldNotes.clearQuick();
    }
    juce::Synthesiser::handleMidiEvent (message);
}

void Synthesiser::startVoice (juce::SynthesiserVoice* voice, juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber,
                              float velocity)
{
    if (voice == nullptr || sound == nullptr)
        return;

    // A hard stop comes first so that the voice gets its own stop handling before it is restarted.
    if (voice->getCurrentlyPlayingSound() != nullptr)
        voice->stopNote (0.0f, false);

    juce::Synthesiser::startVoice (voice, sound, midiChannel, midiNoteNumber, velocity);
}

juce::SynthesiserVoice* Synthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int, int midiNoteNumber) const
{
    // The lowest and the highest note still held (not released) are protected while others can go.
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;
    for (auto* voice : voices)
        if (voice->canPlaySound (soundToPlay) && ! voice->isPlayingButReleased())
        {
            const int note = voice->getCurrentlyPlayingNote();
            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;
            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    // With only one held candidate, that single voice is the one protected voice.
    if (top == low)
        top = nullptr;

    auto oldestWhere = [&] (auto&& condition) -> juce::SynthesiserVoice*
    {
        juce::SynthesiserVoice* oldest = nullptr;
        for (auto* voice : voices)
            if (voice->canPlaySound (soundToPlay) && condition (*voice) && (oldest == nullptr || voice->wasStartedBefore (*oldest)))
                oldest = voice;
        return oldest;
    };
    auto unprotected = [&] (const juce::SynthesiserVoice& voice) { return &voice != low && &voice != top; };

    // Voices are tried in order: the oldest on the same note, then the oldest unprotected voice
    // that is released, then one whose key is up, then any unprotected voice. For example, with
    // held keys 48, 60 and 72 and a new note 65, only 60 is unprotected, so it is chosen.
    if (auto* voice = oldestWhere ([&] (auto& v) { return v.getCurrentlyPlayingNote() == midiNoteNumber; }))
        return voice;
    if (auto* voice = oldestWhere ([&] (auto& v) { return unprotected (v) && v.isPlayingButReleased(); }))
        return voice;
    if (auto* voice = oldestWhere ([&] (auto& v) { return unprotected (v) && ! v.isKeyDown(); }))
        return voice;
    if (auto* voice = oldestWhere (unprotected))
        return voice;
    // Reached only when every candidate is protected. The highest note is given up before the
    // lowest.
    return top != nullptr ? top : low;
}

SynthesiserVoice* Synthesiser::firstVoice() const
{
    // Returns null when the first voice is not this subclass. noteOn then starts the note normally
    // instead of gliding.
    return voices.isEmpty() ? nullptr : dynamic_cast<SynthesiserVoice*> (voices.getFirst());
}

void Synthesiser::requestGlide (int targetNote)
{
    if (auto* voice = firstVoice())
    {
        voice->glideRequested = true;
        voice->glideTargetNote = targetNote;
        // Resetting the count makes a new request start its glide from step zero.
        voice->glideStepCount = 0;
    }
}

void Synthesiser::exchangeSounds (juce::ReferenceCountedArray<juce::SynthesiserSound>& newSounds)
{
    const juce::ScopedLock sl (lock);
    sounds.swapWith (newSounds);
}

void Synthesiser::expectSoundChange() noexcept
{
    const juce::ScopedLock sl (lock);
    soundChangeExpected = true;
    keyPressedDuringChange = {};
}

void Synthesiser::restartKeyPressedDuringChange()
{
    const juce::ScopedLock sl (lock);
    // A note that met the change (legato or not) may have started on the old sounds, or been faded
    // out with them: it sounds the new ones from here on.
    const auto pressed = std::exchange (keyPressedDuringChange, {});
    soundChangeExpected = false;
    if (pressed.note < 0 || ! heldNotes.contains (pressed.note))
        return;
    startOrRetrigger (pressed.channel, pressed.note + noteOnTranspose, pressed.velocity);
}
