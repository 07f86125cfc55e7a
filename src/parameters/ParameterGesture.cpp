/*
 * Sets a parameter inside a begin and end change gesture, and skips it when the normalised value
 * already matches exactly.
 */
#include "parameters/ParameterGesture.h"

namespace ParameterGesture
{
void setNormalised (juce::AudioProcessorParameter& parameter, float normalised)
{
    if (parameter.getValue() == normalised)
        return;
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

// The plain value is mapped through the parameter's range: for a linear range of 0 to 100, 25
// becomes 0.25.
void set (juce::RangedAudioParameter& parameter, float value) { setNormalised (parameter, parameter.convertTo0to1 (value)); }
} // namespace ParameterGesture
