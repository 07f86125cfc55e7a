/*
 * Builds the transpose and cents controls. Each has a grey outlined caption to its left, plus an
 * invisible drag strip lying over a centred label that shows its signed value. A change on either
 * slider rewrites both value labels. Bounds come from the window-pixel layout and are made local
 * by subtracting the row's position.
 */
#include "TuningRow.h"

#include "gui/ControlSetup.h"
#include "layout/EditorLayout.h"
#include "looks/EditorLooks.h"
#include "looks/Palette.h"

namespace
{
namespace L = EditorLayout;

/** "+7", "+0" or "-12": the always-shown tuning read-outs. */
juce::String signedText (double value) { return (int) value < 0 ? juce::String (value) : "+" + juce::String (value); }
} // namespace

TuningRow::TuningRow (const SoundParameters& sound, EditorLooks& looks)
{
    transposeSlider.bind (sound.transpose);
    centsSlider.bind (sound.cents);
    setComponentID ("tuning");
    // Only the children take clicks; the row's own empty space lets them through.
    setInterceptsMouseClicks (false, true);
    transposeSlider.setComponentID ("transpose");
    centsSlider.setComponentID ("cents");
    transposeLabel.setComponentID ("transpose-label");
    transposeValueLabel.setComponentID ("transpose-value");
    centsValueLabel.setComponentID ("cents-value");
    centsLabel.setComponentID ("cents-label");
    for (auto* field : {&transposeSlider, &centsSlider})
    {
        field->setLookAndFeel (&looks.outline);
        ControlSetup::withoutTextBox (*field, juce::Slider::RotaryHorizontalVerticalDrag);
        // Both sliders share one handler that rewrites both value labels.
        field->onValueChange = [this] { showValues(); };
    }

    ControlSetup::caption (transposeLabel, "transpose:", 11.0f, juce::Justification::centredRight);
    ControlSetup::caption (centsLabel, "cents:", 11.0f, juce::Justification::centredRight);
    for (auto* caption : {&transposeLabel, &centsLabel})
    {
        // Only the two captions get the grey fill and black outline; the value labels keep the
        // plain caption styling.
        caption->setColour (juce::Label::backgroundColourId, Palette::lightGrey);
        caption->setColour (juce::Label::outlineColourId, juce::Colours::black);
    }
    ControlSetup::caption (transposeValueLabel, {}, 11.0f, juce::Justification::centred);
    ControlSetup::caption (centsValueLabel, {}, 11.0f, juce::Justification::centred);

    // The sliders are added after the labels, so they sit on top of the value labels that share
    // their boxes and receive the drags.
    for (juce::Component* c : std::initializer_list<juce::Component*>{&transposeLabel, &centsLabel, &transposeValueLabel, &centsValueLabel,
                                                                      &transposeSlider, &centsSlider})
        addAndMakeVisible (c);
    // Fills the value labels once at construction.
    showValues();
}

void TuningRow::showValues()
{
    // signedText adds a plus sign to zero and positive values, so 7 shows as +7 and 0 as +0.
    transposeValueLabel.setText (signedText (transposeSlider.getValue()), juce::dontSendNotification);
    centsValueLabel.setText (signedText (centsSlider.getValue()), juce::dontSendNotification);
}

void TuningRow::resized()
{
    const auto origin = getPosition();
    transposeSlider.setBounds (L::transposeSlider.rect() - origin);
    centsSlider.setBounds (L::centsSlider.rect() - origin);
    // Each value label takes exactly its slider's box, so the number shows under the drag strip.
    transposeValueLabel.setBounds (L::transposeSlider.rect() - origin);
    centsValueLabel.setBounds (L::centsSlider.rect() - origin);
    // Each caption ends at its offset to the left of the slider's x, with its own width and the
    // slider's y and height.
    transposeLabel.setBounds (L::transposeSlider.x - L::transposeCaptionOffset - origin.x, L::transposeSlider.y - origin.y,
                              L::transposeCaptionWidth, L::transposeSlider.h);
    centsLabel.setBounds (L::centsSlider.x - L::centsCaptionOffset - origin.x, L::centsSlider.y - origin.y, L::centsCaptionWidth,
                          L::centsSlider.h);
}
