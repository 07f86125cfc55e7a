#pragma once

#include <juce_events/juce_events.h>

#include <array>

/** What the last loads could not find, in a few words with the path they looked for: the library
    folder and the current sound each keep one line; a load that finds everything clears its line.
    The library's line also says when it has not been read yet, the sound's when a file was refused.
    The root's line is a note, not a problem: where a newly dropped sample's root came from; every load
    of a sound clears it.

    Written by whichever thread loads (message, host or instrument-change thread), read on the message
    thread; the audio thread never touches it. Listeners hear of every change on the message thread. */
class LoadMessages : public juce::ChangeBroadcaster
{
public:
    enum class Topic { library, sound, root };

    /** Replaces the topic's line (empty clears it); listeners are told when the text changed. */
    void set (Topic topic, const juce::String& message);
    void clear (Topic topic) { set (topic, {}); }

    /** The topic's line; empty when it is clear. */
    juce::String line (Topic topic) const;

    /** Every problem line that is set, library first, one per line; empty when everything was found.
        The root's line is no problem and is left out. */
    juce::String allLines() const;

private:
    mutable juce::CriticalSection lock;
    std::array<juce::String, 3> lines; // by topic; under lock
};
