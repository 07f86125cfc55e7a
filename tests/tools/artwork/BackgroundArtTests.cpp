// The background compiled into the plug-in is the one the artwork generator draws from the layout
// table: a change of the table or the drawing code without a new picture shows here.
#include "BackgroundArt.h"
#include "looks/Resources.h"

#include <gtest/gtest.h>

TEST (BackgroundArt, TheEmbeddedPictureIsWhatTheGeneratorDrawsToday)
{
    const auto drawn = drawBackgroundArt().convertedToFormat (juce::Image::ARGB);
    const auto embedded = Resources::image (Resources::background).convertedToFormat (juce::Image::ARGB);
    ASSERT_EQ (drawn.getBounds(), embedded.getBounds());

    int differing = 0;
    juce::Point<int> first;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            if (drawn.getPixelAt (x, y).getARGB() != embedded.getPixelAt (x, y).getARGB() && differing++ == 0)
                first = {x, y};
    EXPECT_EQ (differing, 0) << "first at " << first.toString() << ": run tessivo-make-artwork resources/images and commit the pictures";
}
