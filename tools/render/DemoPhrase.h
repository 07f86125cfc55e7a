#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A four-bar sub-bass line at 120 BPM, with time stamps in seconds. */
juce::MidiMessageSequence makeDemoPhrase();
