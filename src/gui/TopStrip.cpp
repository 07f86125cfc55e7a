/*
 * Builds the top strip: the title and credit captions, two parameter-bound drag strips with their
 * text read-outs, and the set-to-default button, each at its fixed window position from the editor
 * layout. The sliders show no text box; instead, every value change rewrites both read-out labels.
 * resized() turns the layout's window coordinates into the strip's own by subtracting its
 * position.
 */
#include "TopStrip.h"

#include "gui/ControlSetup.h"
#include "layout/EditorLayout.h"
#include "looks/EditorLooks.h"

namespace
{
namespace L = EditorLayout;
}

TopStrip::TopStrip (const OutputParameters& output, EditorLooks& looks, std::function<void()> onSetToDefault)
{
    velocitySlider.bind (output.velocity);
    outputGainSlider.bind (output.gain);
    setComponentID ("top-strip");
    // The strip itself lets clicks pass through to what lies behind it; only its children take
    // them.
    setInterceptsMouseClicks (false, true);
    ControlSetup::caption (titleLabel, "dorvex", 16.0f, juce::Justification::topLeft);
    ControlSetup::caption (creditLabel, "sub-bass sampler by tessivo", 15.0f, juce::Justification::topRight);
    ControlSetup::caption (velocityLabel, {}, 13.0f, juce::Justification::topLeft);
    ControlSetup::caption (outputGainLabel, {}, 13.0f, juce::Justification::topLeft);

    velocitySlider.setComponentID ("velocity");
    outputGainSlider.setComponentID ("output-gain");
    velocityLabel.setComponentID ("velocity-label");
    outputGainLabel.setComponentID ("output-gain-label");
    for (auto* strip : {&velocitySlider, &outputGainSlider})
    {
        ControlSetup::withoutTextBox (*strip, juce::Slider::RotaryHorizontalVerticalDrag);
        strip->setLookAndFeel (&looks.topStrip);
        // A change on either slider rewrites both labels.
        strip->onValueChange = [this] { showReadouts(); };
    }

    defaultButton.setComponentID ("set-to-default");
    defaultButton.setLookAndFeel (&looks.topStrip);
    defaultButton.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    defaultButton.setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    defaultButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    defaultButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::purple);
    defaultButton.setButtonText ("set to default");
    // The caller's function is moved in; if it is empty, a click does nothing.
    defaultButton.onClick = std::move (onSetToDefault);

    for (juce::Component* c : std::initializer_list<juce::Component*>{&titleLabel, &creditLabel, &defaultButton, &velocityLabel,
                                                                      &velocitySlider, &outputGainLabel, &outputGainSlider})
        addAndMakeVisible (c);
    // Fills the read-outs once, since no value change has been reported yet.
    showReadouts();
}

void TopStrip::showReadouts()
{
    velocityLabel.setText ("velocity range: " + velocitySlider.getValueText(), juce::dontSendNotification);
    outputGainLabel.setText ("output gain: " + outputGainSlider.getValueText(), juce::dontSendNotification);
}

void TopStrip::resized()
{
    // Layout rects are in window pixels; subtracting this strip's position makes them local, so a
    // rect at x 120 in a strip placed at x 20 becomes x 100.
    const auto origin = getPosition();
    titleLabel.setBounds (L::titleLabel.rect() - origin);
    creditLabel.setBounds (L::creditLabel.rect() - origin);
    velocitySlider.setBounds (L::velocitySlider.rect() - origin);
    velocityLabel.setBounds (L::velocityLabel.rect() - origin);
    outputGainSlider.setBounds (L::outputGainSlider.rect() - origin);
    outputGainLabel.setBounds (L::outputGainLabel.rect() - origin);
    defaultButton.setBounds (L::defaultButton.rect() - origin);
}
