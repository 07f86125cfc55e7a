#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's background picture (resource 1): every frame, caption and track that no control draws,
    placed from the editor's layout table and drawn at the picture's 4x scale. */
juce::Image drawBackgroundArt();
