/*
 * Keeps one line per topic under a lock and broadcasts only when a line's text really changes.
 */
#include "library/LoadMessages.h"

void LoadMessages::set (Topic topic, const juce::String& message)
{
    {
        const juce::ScopedLock sl (lock);
        auto& line = lines[(size_t) topic];
        // The same text returns before any broadcast, so repeated loads finding the same problem
        // wake no listener.
        if (line == message)
            return;
        line = message;
    }
    sendChangeMessage(); // asynchronous: listeners hear of it on the message thread
}

juce::String LoadMessages::line (Topic topic) const
{
    const juce::ScopedLock sl (lock);
    return lines[(size_t) topic];
}

juce::String LoadMessages::allLines() const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray problems;
    for (const auto topic : {Topic::library, Topic::sound})
        if (const auto& line = lines[(size_t) topic]; line.isNotEmpty())
            problems.add (line);
    return problems.joinIntoString ("\n");
}
