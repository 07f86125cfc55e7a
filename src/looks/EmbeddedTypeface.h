#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

/** A typeface read with FreeType straight from a font file's bytes, each glyph's outline loaded the first
    time text needs it. On Linux the framework's own typefaces, even one made from bytes, first scan every
    font installed on the system (tens of milliseconds, paid by the first text a process draws); this one
    reads nothing but its bytes, which must outlive it (they are the plug-in's embedded data). */
class EmbeddedTypeface : public juce::CustomTypeface
{
public:
    /** nullptr when FreeType cannot read the bytes as a font. */
    static juce::Typeface::Ptr create (const void* data, size_t size);

    ~EmbeddedTypeface() override;

protected:
    bool loadGlyphIfPossible (juce::juce_wchar character) override;

private:
    struct Face;
    explicit EmbeddedTypeface (std::unique_ptr<Face>);

    std::unique_ptr<Face> face;
};
