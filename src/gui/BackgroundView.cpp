#include "gui/BackgroundView.h"

#include "looks/BackgroundArt.h"

BackgroundView::BackgroundView()
{
    setInterceptsMouseClicks (false, false);
    setOpaque (true);
}

void BackgroundView::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (scale != pictureScale)
    {
        picture = BackgroundArt::picture (scale);
        pictureScale = scale;
    }

    // Undoing the context's scale leaves a translation only, so the renderer copies the picture's pixels
    // (rounding the origin to whole pixels) instead of resampling it.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / scale));
}
