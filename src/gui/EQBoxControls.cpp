// The EQ box's control row (knobs and band-type buttons) and its host gestures.
#include "EQBox.h"

#include "PluginProcessor.h"

namespace
{
constexpr double passQ = 0.72; // the Q a band gets when its type changes (not for "off")
} // namespace

const char* EQBox::caption (KnobKind kind)
{
    switch (kind)
    {
    case KnobKind::gain:
        return "gain:";
    case KnobKind::freq:
        return "freq:";
    case KnobKind::q:
        break;
    }
    return "q:";
}

juce::String EQBox::knobText (const juce::Slider& knob, KnobKind kind)
{
    switch (kind)
    {
    case KnobKind::gain:
        return juce::String (knob.getValue()) + " db";
    case KnobKind::freq:
        return juce::String ((int) knobPositionToFrequency (knob.getValue())) + " hz";
    case KnobKind::q:
        break;
    }
    return juce::String (knob.getValue());
}

juce::RangedAudioParameter* EQBox::bandParameter (const char* kind, int band) const
{
    // The parameter of the set the box edits, so a gesture always brackets the values it writes.
    return processor.parameters.getParameter ("Band " + juce::String (band) + kind + (isViewingPre() ? "" : "2"));
}

void EQBox::beginGesture (juce::RangedAudioParameter* parameter)
{
    if (parameter != nullptr)
        parameter->beginChangeGesture();
}

void EQBox::endGestureAfterPendingValues (juce::RangedAudioParameter* parameter)
{
    if (parameter == nullptr)
        return;
    // The values of this gesture reach the parameter through slider notifications that are already
    // queued on the message thread; ending behind them keeps every value inside its gesture.
    juce::MessageManager::callAsync (
        [owner = juce::WeakReference<Tessivo_DorvexAudioProcessor> (&processor), parameter]
        {
            if (owner != nullptr)
                parameter->endChangeGesture();
        });
}

void EQBox::requestEngineUpdate()
{
    // The audio thread applies the new values at its next block; the box never touches the EQ units.
    processor.requestSettingsUpdate();
}

void EQBox::knobDragStarted (juce::Slider& knob, juce::Label& label, KnobKind kind)
{
    static const char* const kinds[] = {" Gain", " Freq", " Q"};
    auto& gesture = knobGestures[(size_t) kind];
    if (selectedBand >= 1 && selectedBand <= numBands)
    {
        gesture = bandParameter (kinds[(size_t) kind], selectedBand);
        beginGesture (gesture);
    }

    knob.onValueChange = [this, &knob, &label, kind]
    {
        copyKnobToFocusBand (knob, kind);
        label.setText (knobText (knob, kind), juce::dontSendNotification);
        repaint();
    };
}

void EQBox::knobDragEnded (juce::Slider& knob, juce::Label& label, KnobKind kind)
{
    auto& gesture = knobGestures[(size_t) kind];
    endGestureAfterPendingValues (gesture);
    gesture = nullptr;
    label.setText (caption (kind), juce::dontSendNotification);

    // From the first drag on, the knob keeps its band in step, also when selectBand() moves it.
    knob.onValueChange = [this, &knob, kind]
    {
        copyKnobToFocusBand (knob, kind);
        repaint();
    };
}

void EQBox::copyKnobToFocusBand (const juce::Slider& knob, KnobKind kind)
{
    const auto band = (size_t) focusBand - 1;
    switch (kind)
    {
    case KnobKind::gain:
        boundGain[band]->setValue (knob.getValue(), juce::sendNotificationAsync);
        break;
    case KnobKind::freq:
        boundFreq[band]->setValue (knobPositionToFrequency (knob.getValue()), juce::sendNotificationAsync);
        break;
    case KnobKind::q:
        boundQ[band]->setValue (knob.getValue(), juce::sendNotificationAsync);
        break;
    }
    requestEngineUpdate();
}

void EQBox::bandTypeClicked (juce::TextButton& button, int mode)
{
    // Lighting one button of the group turns the others off with a click of their own: only the
    // button that is now on chooses the type (an "off" turned dark must not reset the Q).
    if (!button.getToggleState())
        return;
    const auto band = (size_t) focusBand - 1;
    boundMode[band]->setValue (mode, juce::sendNotificationAsync);
    if (mode != EQ::off)
        boundQ[band]->setValue (passQ, juce::sendNotificationAsync);
    requestEngineUpdate();
    repaint();
}
