#include "parameters/ParameterGesture.h"

namespace ParameterGesture
{
void set (juce::RangedAudioParameter& parameter, float value)
{
    const float normalised = parameter.convertTo0to1 (value);
    if (parameter.getValue() == normalised)
        return;
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}
} // namespace ParameterGesture
