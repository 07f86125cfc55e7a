#pragma once

#include "PluginProcessor.h"

/** Builds the processor's editor without a window at the given zoom (in percent; the user's kept zoom is
    neither used nor changed), drops the given files on it (if any), lets its deferred updates run and
    returns its picture at the given scale (2 shows a 200 % display). */
juce::Image snapshotEditor (Tessivo_DorvexAudioProcessor& processor, const juce::StringArray& droppedFiles, float scale, int zoom);
