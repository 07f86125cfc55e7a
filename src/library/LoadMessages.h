#pragma once

#include <juce_events/juce_events.h>

/** What the last loads could not find, in a few words with the path they looked for: the library
    folder and the current sound each keep one line; a load that finds everything clears its line.
    The library's line also says when it has not been read yet, the sound's when a file was refused
    and, after a drop, where the sample's root came from.

    Written by whichever thread loads (message, host or instrument-change thread), read on the message
    thread; the audio thread never touches it. Listeners hear of every change on the message thread. */
class LoadMessages : public juce::ChangeBroadcaster
{
public:
    enum class Topic { library, sound };

    /** Replaces the topic's line (empty clears it); listeners are told when the text changed. */
    void set (Topic topic, const juce::String& message);
    void clear (Topic topic) { set (topic, {}); }

    /** Every line that is set, library first, one per line; empty when everything was found. */
    juce::String allLines() const;

private:
    mutable juce::CriticalSection lock;
    juce::String library, sound; // under lock
};
