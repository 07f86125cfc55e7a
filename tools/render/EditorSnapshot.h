#pragma once

#include "PluginProcessor.h"

/** Builds the processor's editor without a window at the given zoom (in percent; the user's kept zoom is
    neither used nor changed), drops the given files on it (if any), clicks the buttons with the given
    component IDs in order, lets its deferred updates run and returns its picture at the given scale (2
    shows a 200 % display). `error` names a click that found no button. */
juce::Image snapshotEditor (Tessivo_DorvexAudioProcessor& processor, const juce::StringArray& droppedFiles, float scale, int zoom,
                            const juce::StringArray& clicks, juce::String& error);
