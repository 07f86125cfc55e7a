// The embedded fonts are read by our own FreeType typeface (which skips the framework's scan of the
// system's fonts): text in them must come out exactly as the framework's own reader of the same bytes
// draws it, for TrueType (quadratic) and CFF (cubic) outlines alike, and text without a font of its own
// must use the embedded menu font once a window is open.
#include "BinaryData.h"
#include "gui/EditorTestSupport.h"
#include "looks/EmbeddedTypeface.h"
#include "looks/Resources.h"

namespace
{
struct FontCase
{
    const char* name;
    const char* data;
    int size;
};

const FontCase fontCases[] = {
    {"DotGothic16 (TrueType)", BinaryData::DotGothic16Latin_ttf, BinaryData::DotGothic16Latin_ttfSize},
    {"Manrope (TrueType)", BinaryData::ManropeRegular_ttf, BinaryData::ManropeRegular_ttfSize},
    {"Comfortaa (TrueType)", BinaryData::ComfortaaRegular_ttf, BinaryData::ComfortaaRegular_ttfSize},
    {"Cantarell (CFF)", BinaryData::CantarellRegular_otf, BinaryData::CantarellRegular_otfSize},
};

const juce::String sample = juce::CharPointer_UTF8 ("Quick sub-bass: 808 @ -3.00 dB, \xe2\x80\x9cWavy\xe2\x80\x9d {&%} \xc3\xa9\xc3\xbc AVATAR fi Tj");

/** The text's outlines, laid out and filled. (Not drawn as text: the renderer's glyph cache knows fonts by
    name, so a second typeface of the same name would be drawn from the first one's cached glyphs.) */
juce::Image drawn (const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, sample, 2.3f, 40.0f);
    juce::Path outlines;
    glyphs.createPath (outlines);

    juce::Image image (juce::Image::ARGB, 900, 60, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.fillPath (outlines);
    return image;
}

using DefaultFont = editor_test::EditorFixture;

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y);
    return count;
}
} // namespace

TEST (EmbeddedTypeface, DrawsEveryEmbeddedFontExactlyAsTheFrameworksReader)
{
    juce::ScopedJuceInitialiser_GUI gui;
    for (const auto& c : fontCases)
    {
        SCOPED_TRACE (c.name);
        const auto ours = EmbeddedTypeface::create (c.data, (size_t) c.size);
        const auto theirs = juce::Typeface::createSystemTypefaceFor (c.data, (size_t) c.size);
        ASSERT_NE (ours, nullptr);
        EXPECT_EQ (ours->getName(), theirs->getName());
        EXPECT_FLOAT_EQ (ours->getAscent(), theirs->getAscent());
        EXPECT_FLOAT_EQ (ours->getStringWidth (sample), theirs->getStringWidth (sample));
        for (float height : {11.0f, 14.0f, 37.5f})
        {
            const auto mine = drawn (juce::Font (ours).withHeight (height));
            EXPECT_EQ (differingPixels (mine, drawn (juce::Font (theirs).withHeight (height))), 0) << height << " px";
            EXPECT_GT (differingPixels (mine, juce::Image (juce::Image::ARGB, 900, 60, true)), 100) << "nothing drawn";
        }
    }
}

TEST (EmbeddedTypeface, RefusesBytesThatAreNoFont)
{
    const char notAFont[] = "RIFF....WAVEfmt ";
    EXPECT_EQ (EmbeddedTypeface::create (notAFont, sizeof (notAFont)), nullptr);
}

TEST_F (DefaultFont, TextWithoutAFontOfItsOwnUsesTheEmbeddedMenuFontOnceAWindowIsOpen)
{
    openEditor();
    EXPECT_EQ (juce::Font (13.0f).getTypefacePtr(), Resources::typeface (Resources::menuFont));
}
