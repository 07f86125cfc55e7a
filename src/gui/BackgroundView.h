#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The window's background, placed over the layout's background box. It paints the picture drawn for
    the physical pixel size it is shown at (the window's zoom times the display's scale), copied pixel for
    pixel: nothing is resampled at paint time. The picture for a new size is drawn on the first paint at
    that size; it is shared with every other window through BackgroundArt. Message thread. */
class BackgroundView : public juce::Component
{
public:
    BackgroundView();

    void paint (juce::Graphics&) override;

    /** The picture the last paint showed (invalid before the first paint). */
    const juce::Image& shownPicture() const { return picture; }

private:
    juce::Image picture;
    float pictureScale = 0.0f;
};
