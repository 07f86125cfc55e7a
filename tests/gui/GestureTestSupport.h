#pragma once

#include "EditorTestSupport.h"

namespace editor_test
{
/** What a host sees of parameter changes: gesture starts, values and gesture ends, in order. */
struct HostRecorder : juce::AudioProcessorListener
{
    explicit HostRecorder (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { add ("value", index); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ("begin", index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add ("end", index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void add (const char* what, int index)
    {
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
        events.add (juce::String (what) + " " + (parameter != nullptr ? parameter->paramID : juce::String (index)));
    }

    /** The events of one parameter, collapsed: runs of values become one "value". */
    std::string eventsOf (const juce::String& id) const
    {
        juce::StringArray result;
        for (const auto& e : events)
            if (e.endsWith (" " + id) && ! (e.startsWith ("value") && result.size() > 0 && result[result.size() - 1] == "value"))
                result.add (e.upToFirstOccurrenceOf (" ", false, false));
        return result.joinIntoString (" ").toStdString();
    }

    juce::AudioProcessor& processor;
    juce::StringArray events;
};

/** A mouse event with these modifiers (buttons included); each one a millisecond after the last, so
    that wheel events are never taken for duplicates. */
inline juce::MouseEvent pointerEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> downPosition,
                                      juce::ModifierKeys mods, int clicks = 1)
{
    static auto time = juce::Time::getCurrentTime();
    time += juce::RelativeTime::milliseconds (1);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, juce::MouseInputSource::defaultPressure,
                             0.0f, 0.0f, 0.0f, 0.0f, &c, &c, time, downPosition, time, clicks, position != downPosition);
}

/** One notch of a mouse wheel, up (1) or down (-1), as a typical Linux mouse reports it. */
inline juce::MouseWheelDetails wheelNotch (int direction)
{
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    wheel.deltaY = (float) direction * 50.0f / 256.0f;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    return wheel;
}
} // namespace editor_test
