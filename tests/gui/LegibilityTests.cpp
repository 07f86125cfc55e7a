// Every caption and read-out of the window must stand out from what lies behind it at every zoom: the
// typical stroke (the 75th percentile of its glyph pixels' contrast) reaches 4.5 : 1 against the caption's own
// background, 7 : 1 for values and the preset's name. The glyph pixels are found by drawing the window
// a second time with the caption's text made transparent: what changed is ink, what it changed from is
// the background.
#include "EditorTestSupport.h"

using namespace editor_test;

namespace
{
double luminance (juce::Colour c)
{
    auto channel = [] (juce::uint8 v)
    {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

double contrast (juce::Colour a, juce::Colour b)
{
    const double la = luminance (a), lb = luminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

/** The typical stroke contrast of a picture with text against the same picture without it: the 75th
    percentile of the changed pixels' contrast (the faint fringe of anti-aliasing counts little, the
    body of the strokes counts). */
double strokeContrast (const juce::Image& withText, const juce::Image& without)
{
    std::vector<double> ink;
    for (int y = 0; y < withText.getHeight(); ++y)
        for (int x = 0; x < withText.getWidth(); ++x)
        {
            const auto a = withText.getPixelAt (x, y), b = without.getPixelAt (x, y);
            if (a != b)
                ink.push_back (contrast (a, b));
        }
    if (ink.empty())
        return 0.0;
    std::sort (ink.begin(), ink.end());
    return ink[ink.size() * 3 / 4];
}

/** A caption or read-out: a label, or a button's text. */
struct Caption
{
    juce::Component* component;
    juce::String text;
    std::vector<int> colourIds; // the colours its text is drawn in
};

/** The captions that are drawn (the window itself is on no screen here). */
void collectCaptions (juce::Component& root, std::vector<Caption>& captions)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isVisible())
            continue;
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText().trim().isNotEmpty())
            captions.push_back ({label, label->getText(), {juce::Label::textColourId}});
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText().trim().isNotEmpty())
            captions.push_back ({button, button->getButtonText(), {juce::TextButton::textColourOffId, juce::TextButton::textColourOnId}});
        collectCaptions (*child, captions);
    }
}

/** Values (read-outs with a digit) and the preset's name must be read at a glance; a button's number
    ("2" bands) names it like a word. */
double requiredContrast (const Caption& caption)
{
    const bool value = dynamic_cast<juce::Label*> (caption.component) != nullptr && caption.text.containsAnyOf ("0123456789");
    return value || caption.component->getComponentID() == "preset-name" ? 7.0 : 4.5;
}

/** The window's pixels around a caption, drawn with its text in the colours it has or all transparent. */
juce::Image picture (Editor& e, const Caption& caption, bool withText)
{
    std::vector<juce::Colour> kept;
    for (int id : caption.colourIds)
    {
        kept.push_back (caption.component->findColour (id));
        if (! withText)
            caption.component->setColour (id, juce::Colours::transparentBlack);
    }
    const auto area = e.getLocalArea (caption.component, caption.component->getLocalBounds()).expanded (2);
    auto image = e.createComponentSnapshot (area, true, 1.0f).convertedToFormat (juce::Image::RGB);
    for (size_t i = 0; i < kept.size(); ++i)
        caption.component->setColour (caption.colourIds[i], kept[i]);
    return image;
}

struct Legibility : EditorFixture, ::testing::WithParamInterface<int>
{};
} // namespace

TEST_P (Legibility, EveryCaptionAndReadOutStandsOutFromItsBackground)
{
    const int percent = GetParam();
    auto& e = openEditor();
    e.setZoom (percent, false);
    test_support::runMessageLoop (60);

    std::vector<Caption> captions;
    collectCaptions (e, captions);
    ASSERT_GT (captions.size(), 30u) << "the window's captions are labels and text buttons";
    for (const auto& caption : captions)
        EXPECT_GE (strokeContrast (picture (e, caption, true), picture (e, caption, false)), requiredContrast (caption))
            << "\"" << caption.text << "\" (" << caption.component->getComponentID() << ") at " << percent << " %";
}

INSTANTIATE_TEST_SUITE_P (Zoom, Legibility, ::testing::Values (100, 125, 150, 200));
