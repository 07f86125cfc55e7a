#include "looks/EmbeddedTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <mutex>

/** A FreeType library of its own for each typeface, so that typefaces used on different threads share
    no FreeType state; the lock serialises the glyph loads of this one. */
struct EmbeddedTypeface::Face
{
    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float unitsToHeight = 1.0f; // font units to a fraction of the font's height (ascender to descender)
    std::mutex lock;
};

namespace
{
/** The glyph outline in font units as a path in fractions of the font's height, y pointing down. Each
    contour follows the TrueType and CFF rules: between two conic (quadratic) control points lies an
    implied on-curve point halfway, and a cubic segment is two control points and an end point. */
bool outlineToPath (const FT_Outline& outline, float scale, juce::Path& path)
{
    auto pointAt = [&] (int i) { return juce::Point<float> (scale * (float) outline.points[i].x, -scale * (float) outline.points[i].y); };
    auto tagAt = [&] (int i) { return FT_CURVE_TAG (outline.tags[i]); };

    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c)
    {
        const int last = outline.contours[c];
        const int count = last - first + 1;
        if (count < 1)
            return false;
        auto index = [&] (int k) { return first + (k % count); }; // k counts from the contour's first point, wrapping

        // Start on an on-curve point: the first, else the last, else the one implied between them.
        int k = 0;
        juce::Point<float> start;
        if (tagAt (first) == FT_CURVE_TAG_ON)
        {
            start = pointAt (first);
            k = 1;
        }
        else if (tagAt (last) == FT_CURVE_TAG_ON)
            start = pointAt (last);
        else
            start = (pointAt (first) + pointAt (last)) * 0.5f;
        path.startNewSubPath (start);

        while (k < count)
        {
            const int i = index (k);
            const auto tag = tagAt (i);
            if (tag == FT_CURVE_TAG_ON)
            {
                path.lineTo (pointAt (i));
                ++k;
            }
            else if (tag == FT_CURVE_TAG_CONIC)
            {
                const int next = index (k + 1);
                const bool nextIsControl = tagAt (next) == FT_CURVE_TAG_CONIC;
                const auto end = nextIsControl ? (pointAt (i) + pointAt (next)) * 0.5f : (k + 1 < count ? pointAt (next) : start);
                path.quadraticTo (pointAt (i), end);
                k += nextIsControl ? 1 : 2;
            }
            else // a cubic segment: two control points, then its end
            {
                if (k + 1 >= count || tagAt (index (k + 1)) != FT_CURVE_TAG_CUBIC)
                    return false;
                const auto end = k + 2 < count ? pointAt (index (k + 2)) : start;
                if (k + 2 < count && tagAt (index (k + 2)) != FT_CURVE_TAG_ON)
                    return false;
                path.cubicTo (pointAt (i), pointAt (index (k + 1)), end);
                k += 3;
            }
        }
        path.closeSubPath();
        first = last + 1;
    }
    return true;
}
} // namespace

juce::Typeface::Ptr EmbeddedTypeface::create (const void* data, size_t size)
{
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType (&face->library) != 0
        || FT_New_Memory_Face (face->library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face->face) != 0)
        return nullptr;
    if (FT_Select_Charmap (face->face, FT_ENCODING_UNICODE) != 0 && face->face->num_charmaps > 0)
        FT_Set_Charmap (face->face, face->face->charmaps[0]);
    const auto height = (float) (face->face->ascender - face->face->descender);
    if (height <= 0.0f)
        return nullptr;
    face->unitsToHeight = 1.0f / height;
    return new EmbeddedTypeface (std::move (face));
}

EmbeddedTypeface::EmbeddedTypeface (std::unique_ptr<Face> f) : face (std::move (f))
{
    const auto* ft = face->face;
    setCharacteristics (ft->family_name != nullptr ? ft->family_name : "", ft->style_name != nullptr ? ft->style_name : "",
                        (float) ft->ascender * face->unitsToHeight, L' ');
}

EmbeddedTypeface::~EmbeddedTypeface() = default;

bool EmbeddedTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    const std::lock_guard<std::mutex> guard (face->lock);
    auto* ft = face->face;
    const auto glyph = FT_Get_Char_Index (ft, (FT_ULong) character);
    if (FT_Load_Glyph (ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
        || ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    juce::Path outline;
    if (! outlineToPath (ft->glyph->outline, face->unitsToHeight, outline))
        return false;
    addGlyph (character, outline, (float) ft->glyph->metrics.horiAdvance * face->unitsToHeight);

    // Pairs from the font's kerning table with this character on the left.
    if (FT_HAS_KERNING (ft))
    {
        FT_UInt right = 0;
        for (auto code = FT_Get_First_Char (ft, &right); right != 0; code = FT_Get_Next_Char (ft, code, &right))
        {
            FT_Vector kerning;
            if (FT_Get_Kerning (ft, glyph, right, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
                addKerningPair (character, (juce::juce_wchar) code, (float) kerning.x * face->unitsToHeight);
        }
    }
    return true;
}
