/*
 * Sends slider changes through fromSlider to the parameter, and parameter changes through toSlider
 * to the slider. The showingParameter flag stops a host change from being written back.
 */
#include "MappedSliderAttachment.h"

MappedSliderAttachment::MappedSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& s, ToSlider to, FromSlider from)
    : slider (s), toSlider (std::move (to)), fromSlider (std::move (from)),
      attachment (parameter, [this] (float value) { showParameterValue (value); })
{
    slider.addListener (this);
    // Puts the slider at the parameter's current value, without writing it back.
    attachment.sendInitialUpdate();
}

MappedSliderAttachment::~MappedSliderAttachment() { slider.removeListener (this); }

void MappedSliderAttachment::showParameterValue (float value)
{
    // Holds the flag for the whole synchronous setValue, so sliderValueChanged sees its own echo
    // and ignores it.
    const juce::ScopedValueSetter<bool> guard (showingParameter, true);
    slider.setValue (toSlider (value), juce::sendNotificationSync);
}

void MappedSliderAttachment::sliderValueChanged (juce::Slider*)
{
    if (showingParameter)
        return;
    const float value = fromSlider (slider.getValue());
    // A change outside a drag, such as a click, becomes a complete gesture of its own.
    if (dragging)
        attachment.setValueAsPartOfGesture (value);
    else
        attachment.setValueAsCompleteGesture (value);
}

void MappedSliderAttachment::sliderDragStarted (juce::Slider*)
{
    dragging = true;
    attachment.beginGesture();
}

void MappedSliderAttachment::sliderDragEnded (juce::Slider*)
{
    dragging = false;
    attachment.endGesture();
}
