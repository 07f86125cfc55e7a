#include "Resources.h"

#include "BinaryData.h"
#include "looks/EmbeddedTypeface.h"

#include <map>
#include <mutex>

namespace
{
struct Blob
{
    const char* data;
    int size;
};

Blob blobFor (Resources::Number number)
{
    using namespace BinaryData;
    switch (number)
    {
        case Resources::pixelFont: return {DotGothic16Latin_ttf, DotGothic16Latin_ttfSize};
        case Resources::tabStrip: return {tabstrip_png, tabstrip_pngSize};
        case Resources::scrollThumb: return {scrollthumb_png, scrollthumb_pngSize};
        case Resources::bandIcons: return {bandicons_png, bandicons_pngSize};
        case Resources::selectedRow: return {selectedrow_png, selectedrow_pngSize};
        case Resources::preTabStrip: return {pretabstrip_png, pretabstrip_pngSize};
        case Resources::sliderThumb: return {sliderthumb_png, sliderthumb_pngSize};
        case Resources::menuFont: return {ManropeRegular_ttf, ManropeRegular_ttfSize};
        case Resources::rowFont: return {ComfortaaRegular_ttf, ComfortaaRegular_ttfSize};
        case Resources::buttonFont: return {CantarellRegular_otf, CantarellRegular_otfSize};
    }
    return {nullptr, 0};
}
} // namespace

juce::Typeface::Ptr Resources::typeface (Number number)
{
    // Each embedded font becomes a typeface once; every later font shares it. The typefaces live until
    // the plug-in is unloaded.
    static std::mutex lock;
    static std::map<Number, juce::Typeface::Ptr> typefaces;

    const std::lock_guard<std::mutex> guard (lock);
    auto& made = typefaces[number];
    if (made == nullptr)
    {
        const auto blob = blobFor (number);
        if (blob.data == nullptr)
            return nullptr;
        made = EmbeddedTypeface::create (blob.data, (size_t) blob.size);
        if (made == nullptr) // not expected of the files we embed; the framework's reader is the fallback
            made = juce::Typeface::createSystemTypefaceFor (blob.data, (size_t) blob.size);
    }
    return made;
}

juce::Font Resources::font (Number number, float height)
{
    const auto made = typeface (number);
    return made != nullptr ? juce::Font (made).withHeight (height) : juce::Font (height);
}

void Resources::useEmbeddedDefaultFont()
{
    // Setting the same typeface again changes nothing (the framework clears its typeface cache only for
    // a new one).
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (typeface (menuFont));
}

juce::Image Resources::image (Number number)
{
    const auto blob = blobFor (number);
    return blob.data != nullptr ? juce::ImageCache::getFromMemory (blob.data, blob.size) : juce::Image();
}
