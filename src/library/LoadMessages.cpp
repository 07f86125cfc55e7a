#include "library/LoadMessages.h"

void LoadMessages::set (Topic topic, const juce::String& message)
{
    {
        const juce::ScopedLock sl (lock);
        auto& line = topic == Topic::library ? library : sound;
        if (line == message)
            return;
        line = message;
    }
    sendChangeMessage(); // asynchronous: listeners hear of it on the message thread
}

juce::String LoadMessages::allLines() const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray lines;
    for (const auto* line : {&library, &sound})
        if (line->isNotEmpty())
            lines.add (*line);
    return lines.joinIntoString ("\n");
}
