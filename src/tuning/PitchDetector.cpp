#include "tuning/PitchDetector.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double yinTolerance = 0.15; // aubio's default: a dip below this counts as a period
constexpr double agreementCents = 50.0;
constexpr double silenceLevel = 1.0e-5; // about -100 dBFS
constexpr double analysisRate = 8000.0; // at least; plenty for fundamentals up to the low kilohertz
constexpr double analysisCutoff = 1500.0;

struct WindowPitch
{
    double frequency;
    bool sure;
};

std::vector<float> mixToMono (const juce::AudioBuffer<float>& audio)
{
    std::vector<float> mono ((size_t) audio.getNumSamples(), 0.0f);
    const float share = 1.0f / (float) juce::jmax (1, audio.getNumChannels());
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        juce::FloatVectorOperations::addWithMultiply (mono.data(), audio.getReadPointer (channel), share, audio.getNumSamples());
    return mono;
}

/** Low-passes and keeps every factor-th sample. Broadband noise roughens YIN's difference function, and
    at 20 Hz its dip is thousands of lags wide, so a ripple on its slope can pass for the minimum and
    read sharp (30 cents with noise 20 dB down at 44.1 kHz). Filtered, the dip is smooth; decimated, it
    is also cheaper to find. */
std::vector<float> lowPassAndDecimate (const std::vector<float>& mono, double sampleRate, int factor)
{
    const double cutoff = juce::jmin (analysisCutoff, 0.35 * sampleRate / factor);
    juce::IIRFilter first, second;
    first.setCoefficients (juce::IIRCoefficients::makeLowPass (sampleRate, cutoff));
    second.setCoefficients (juce::IIRCoefficients::makeLowPass (sampleRate, cutoff));

    auto filtered = mono;
    first.processSamples (filtered.data(), (int) filtered.size());
    second.processSamples (filtered.data(), (int) filtered.size());

    std::vector<float> decimated;
    decimated.reserve (filtered.size() / (size_t) factor + 1);
    for (size_t i = 0; i < filtered.size(); i += (size_t) factor)
        decimated.push_back (filtered[i]);
    return decimated;
}

double rmsOf (const float* samples, int length)
{
    double sum = 0.0;
    for (int i = 0; i < length; ++i)
        sum += (double) samples[i] * samples[i];
    return std::sqrt (sum / juce::jmax (1, length));
}

/** The window starts of the steady part: from the loudest window on, up to the first one that falls
    steadyRangeDb below it. */
std::vector<int> steadyWindowStarts (const std::vector<float>& mono, int window, int hop)
{
    std::vector<double> levels;
    for (int start = 0; start + window <= (int) mono.size(); start += hop)
        levels.push_back (rmsOf (mono.data() + start, window));
    if (levels.empty())
        return {};

    const auto loudest = (size_t) (std::max_element (levels.begin(), levels.end()) - levels.begin());
    const double floor = levels[loudest] * std::pow (10.0, -PitchDetector::steadyRangeDb / 20.0);
    if (levels[loudest] < silenceLevel)
        return {};

    std::vector<int> starts;
    for (size_t i = loudest; i < levels.size() && levels[i] >= floor; ++i)
        starts.push_back ((int) i * hop);
    return starts;
}

/** aubio's pitch object slides its window along the hops it is fed; the window ending at a hop starts
    `window` samples earlier, which is how its answers line up with steadyWindowStarts. */
class AubioYin
{
public:
    AubioYin (int windowSize, int hopSize, double sampleRate)
        : window (windowSize), hop (hopSize),
          pitch (new_aubio_pitch ("yinfast", (uint_t) window, (uint_t) hop, (uint_t) std::lround (sampleRate))),
          input (new_fvec ((uint_t) hop)), output (new_fvec (1))
    {
        aubio_pitch_set_unit (pitch, "Hz");
        aubio_pitch_set_tolerance (pitch, (smpl_t) yinTolerance);
        aubio_pitch_set_silence (pitch, (smpl_t) -120.0); // the level is judged here, not by aubio
    }

    ~AubioYin()
    {
        del_fvec (output);
        del_fvec (input);
        del_aubio_pitch (pitch);
    }

    /** One answer per window start (0, hop, 2 hop, ...) up to the last full window. */
    std::vector<WindowPitch> analyse (const std::vector<float>& mono)
    {
        std::vector<WindowPitch> pitches;
        for (size_t end = (size_t) hop; end <= mono.size(); end += (size_t) hop)
        {
            std::copy (mono.begin() + (std::ptrdiff_t) (end - (size_t) hop), mono.begin() + (std::ptrdiff_t) end, input->data);
            aubio_pitch_do (pitch, input, output);
            if (end < (size_t) window)
                continue;
            const double frequency = output->data[0];
            const bool sure = frequency > 0.0 && aubio_pitch_get_confidence (pitch) >= 1.0 - yinTolerance;
            pitches.push_back ({frequency, sure});
        }
        return pitches;
    }

private:
    int window, hop;
    aubio_pitch_t* pitch;
    fvec_t* input;
    fvec_t* output;

    JUCE_DECLARE_NON_COPYABLE (AubioYin)
};

double median (std::vector<double> values)
{
    const auto middle = values.begin() + (std::ptrdiff_t) (values.size() / 2);
    std::nth_element (values.begin(), middle, values.end());
    return *middle;
}

double centsBetween (double a, double b) { return 1200.0 * std::log2 (a / b); }
} // namespace

int PitchDetector::windowSizeFor (double sampleRate) { return juce::nextPowerOfTwo ((int) std::ceil (2.0 * sampleRate / lowestFrequency)); }

PitchDetector::Result PitchDetector::detect (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    const int factor = juce::jmax (1, (int) (sampleRate / analysisRate));
    const double rate = sampleRate / factor;
    const int window = windowSizeFor (rate);
    const int hop = window / 4;
    auto mono = lowPassAndDecimate (mixToMono (audio), sampleRate, factor);
    if ((int) mono.size() < window)
        mono.resize ((size_t) window, 0.0f); // a very short sample is still one window, padded with silence
    const auto starts = steadyWindowStarts (mono, window, hop);

    Result result;
    result.windowsAnalysed = (int) starts.size();
    if (starts.empty())
        return result;

    AubioYin yin (window, hop, rate);
    const auto pitches = yin.analyse (mono);
    std::vector<double> sureFrequencies;
    for (const int start : starts)
        if (const auto& pitch = pitches[(size_t) (start / hop)]; pitch.sure)
            sureFrequencies.push_back (pitch.frequency);
    if (sureFrequencies.empty())
        return result;

    // The median throws out octave slips; the mean of the windows near it then evens out their scatter.
    const double middle = median (sureFrequencies);
    double sumOfLogs = 0.0;
    int agreeing = 0;
    for (const double f : sureFrequencies)
        if (std::abs (centsBetween (f, middle)) <= agreementCents)
            sumOfLogs += std::log (f), ++agreeing;

    result.frequency = std::exp (sumOfLogs / agreeing);
    result.confidence = (double) agreeing / (double) starts.size();
    return result;
}
