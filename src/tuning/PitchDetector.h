#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Finds the fundamental of a sample's steady part with aubio's YIN (the FFT form, "yinfast").

    The sample is mixed to mono, low-passed and decimated to about 8 kHz, and cut into overlapping windows; only windows from the loudest
   moment on, while the level stays within `steadyRangeDb` of that peak, count, so an attack that sweeps in from above (an 808's drop) or a
   fading tail does not pull the result. The frequency is the median of the windows YIN is sure of; the confidence is the share of all
   counted windows that are sure and agree with that median within a quarter tone. */
class PitchDetector
{
public:
    struct Result
    {
        double frequency = 0.0;  // Hz; 0 when nothing was found
        double confidence = 0.0; // 0..1
        int windowsAnalysed = 0;
    };

    static constexpr double lowestFrequency = 18.0; // a little under 20 Hz, so E0 and D#0 still fit
    static constexpr double minimumConfidence = 0.6;
    static constexpr double steadyRangeDb = 30.0;

    /** The YIN window for this rate: YIN compares a window's first half with lags of up to half a window,
        so the window must hold two periods of the lowest frequency. */
    static int windowSizeFor (double sampleRate);

    static Result detect (const juce::AudioBuffer<float>& audio, double sampleRate);

    static bool isConfident (const Result& result) { return result.frequency > 0.0 && result.confidence >= minimumConfidence; }
};
