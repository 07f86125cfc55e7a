#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** Binds a slider to a parameter whose value the slider shows through a mapping (the EQ frequency knob
    holds a position on a logarithmic scale, the parameter the frequency in hertz). A drag opens the
    host gesture, its values go in as part of it and its end closes it, in that order by construction;
    a change from the host moves the slider without writing anything back. */
class MappedSliderAttachment : private juce::Slider::Listener
{
public:
    using ToSlider = std::function<double (float)>;
    using FromSlider = std::function<float (double)>;

    MappedSliderAttachment (juce::RangedAudioParameter&, juce::Slider&, ToSlider toSlider, FromSlider fromSlider);
    ~MappedSliderAttachment() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void showParameterValue (float value);

    juce::Slider& slider;
    ToSlider toSlider;
    FromSlider fromSlider;
    juce::ParameterAttachment attachment;
    bool showingParameter = false;
    bool dragging = false;
};
