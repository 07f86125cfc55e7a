#include "BandTypeLook.h"

#include "Palette.h"
#include "Resources.h"

namespace
{
constexpr int verticalInset = 2;

struct Icon
{
    juce::Rectangle<int> source; // on the icon sheet
    int inset;                   // horizontal margin of the icon in the button
};

// By mode: bell, off (the power sign), low-pass, high-pass, low shelf, high shelf.
const Icon icons[] = {{{0, 0, 43, 27}, 6},  {{5, 47, 33, 33}, 9},  {{88, 53, 43, 27}, 6},
                      {{88, 0, 43, 27}, 6}, {{170, 0, 43, 27}, 6}, {{170, 53, 43, 27}, 6}};

const Icon& iconFor (int mode) { return icons[juce::jlimit (1, (int) std::size (icons), mode) - 1]; }

const juce::Identifier modeProperty ("bandMode");
} // namespace

void BandTypeLook::setMode (juce::Button& button, int mode) { button.getProperties().set (modeProperty, mode); }

int BandTypeLook::getMode (const juce::Button& button) { return (int) button.getProperties()[modeProperty]; }

BandTypeLook::BandTypeLook() : iconSheet (Resources::image (Resources::bandIcons))
{
    setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    setColour (juce::TextButton::buttonOnColourId, Palette::paleLilac);
}

void BandTypeLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool)
{
    const int w = button.getWidth(), h = button.getHeight();
    const auto& [source, inset] = iconFor (getMode (button));
    g.setColour (backgroundColour);
    g.fillRect (0, 0, w, h);

    // The shelf icons' source rectangles reach past the sheet's edge: drawImage cuts the source to the
    // sheet but keeps the scale of the full rectangle, so every icon is drawn at the same scale.
    g.setOpacity (1.0f); // images take the opacity of the current colour, which may be the transparent fill
    g.drawImage (iconSheet, inset, verticalInset, w - 2 * inset, h - 2 * verticalInset, source.getX(), source.getY(), source.getWidth(),
                 source.getHeight());

    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h), 1.0f);
}
