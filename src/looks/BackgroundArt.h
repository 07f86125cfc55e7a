#pragma once

#include <juce_graphics/juce_graphics.h>

/** The window's background: every frame, caption well and track that no control draws, placed from the
    editor's layout table. It is drawn for the size it is shown at, never stretched from a picture. */
namespace BackgroundArt
{
/** The background drawn at `scale` pixels per layout unit, large enough to cover the layout's background
    box at that scale, with a pixel to spare on the right and at the bottom. Shared by every window through the image cache: drawn on first use and
    kept while any window shows it (and for the cache's few seconds after). Message thread. */
juce::Image picture (float scale);

/** The pixel size of picture (scale). */
juce::Rectangle<int> pictureBounds (float scale);
} // namespace BackgroundArt
