/*
 * Lists, once, every caption drawn over the window's artwork and paints them in window
 * coordinates. makeCaptions() places each caption relative to boxes from the editor layout: the
 * sound tag, a line beside the effects button, a wordmark with its subtitle in the effects
 * header's right corner, and one caption per group tab. captions() caches that list, and both
 * paint() and glyphOutline() read it with the same pixel font at each caption's height.
 */
#include "gui/SectionCaptions.h"

#include "layout/EditorLayout.h"
#include "looks/LegibleText.h"
#include "looks/Palette.h"
#include "looks/Resources.h"

namespace
{
namespace L = EditorLayout;

juce::Rectangle<float> area (const L::Box& b) { return b.rect().toFloat(); }

std::vector<SectionCaptions::Caption> makeCaptions()
{
    using J = juce::Justification;
    const auto button = area (L::effectsOnButton);
    const auto header = area (L::effectsHeader);
    // The wordmark box is the header's rightmost 290 pixels less 20 on the right, placed 18 below
    // the header's top and 56 tall. The subtitle below it is this box moved down 50 and cut to 20
    // tall.
    const auto wordmark =
        header.withTrimmedLeft (header.getWidth() - 290.0f).withTrimmedRight (20.0f).withY (header.getY() + 18.0f).withHeight (56.0f);

    std::vector<SectionCaptions::Caption> list{
        {"sound", area (L::soundTag).reduced (7.0f, 0.0f), 12.0f, J::centredLeft, juce::Colours::white, Palette::slate},
        {"effects: pre eq, distortion, post eq",
         {button.getRight() + 8.0f, button.getY(), 260.0f, button.getHeight()},
         11.0f,
         J::centredLeft,
         Palette::black,
         Palette::card},
        {"dorvex", wordmark, 54.0f, J::centredRight, Palette::black, Palette::card},
        {"sampled sub-bass", wordmark.translated (0.0f, 50.0f).withHeight (20.0f), 14.0f, J::centredRight, Palette::slate, Palette::card},
    };
    // groupTabs and groupTabCaptions are indexed alike, so the caption list must be at least as
    // long as the tab list. Each tab is trimmed 3 pixels on the right and 1 at the bottom; its
    // text box then loses 1 more at the top and 2 more at the bottom.
    for (size_t i = 0; i < std::size (L::groupTabs); ++i)
    {
        const auto tab = area (L::groupTabs[i]).withTrimmedRight (3.0f).withTrimmedBottom (1.0f);
        list.push_back (
            {L::groupTabCaptions[i], tab.withTrimmedTop (1.0f).withTrimmedBottom (2.0f), 11.0f, J::centred, Palette::black, Palette::card});
    }
    return list;
}
} // namespace

SectionCaptions::SectionCaptions()
{
    setComponentID ("captions");
    setInterceptsMouseClicks (false, false);
}

const std::vector<SectionCaptions::Caption>& SectionCaptions::captions()
{
    // Built on the first call and reused afterwards, so the layout is read only once.
    static const auto list = makeCaptions();
    return list;
}

juce::Path SectionCaptions::glyphOutline (const Caption& caption)
{
    return LegibleText::glyphs (Resources::font (Resources::pixelFont, caption.height), caption.text, caption.area, caption.justification);
}

void SectionCaptions::paint (juce::Graphics& g)
{
    // Captions hold window pixels while this component has its own origin. Shifting by minus its
    // position draws them where they stand in the window: a caption at x 300 lands at local 260
    // when the component sits at x 40.
    g.addTransform (juce::AffineTransform::translation (-getPosition().toFloat()));
    for (const auto& caption : captions())
    {
        g.setColour (caption.colour);
        LegibleText::draw (g, Resources::font (Resources::pixelFont, caption.height), caption.text, caption.area, caption.justification);
    }
}
