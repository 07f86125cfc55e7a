#pragma once

#include "effects/LinkwitzRileySplit.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <functional>
#include <limits>

/** The settings of one distortion band, in parameter units. */
struct DistortionBand
{
    double slope = 0.0; // -0.995 .. 0.995
    float drive = 0.0f; // 0 .. 100
    float mix = 100.0f; // percent
    int mode = 1;       // 1 .. 4
};

/** One to three bands split by Linkwitz-Riley crossovers, each shaped by its own function.

    A change of band count or of a band's mode is rendered both ways and crossfaded over `layoutFadeLength`
    sample frames, whatever the block size; the drive, curve and mix of every band glide to new values over
    `rampLength` sample frames. Buffers are sized in prepare(); processing never allocates, and installing
    the shaping functions never does either (each captures only the unit, which std::function keeps
    inline). */
class MultibandDistortion
{
public:
    static constexpr int maximumBands = 3;
    static constexpr double maximumSlope = 0.995;
    static constexpr int layoutFadeLength = 512;

    /** One parameter glide. */
    struct Ramp
    {
        float current = 0.0f;
        double step = 0.0;
    };

    enum RampIndex { slope1, slope2, slope3, drive1, drive2, drive3, mix1, mix2, mix3, numRamps };

    MultibandDistortion();

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Sets one band's drive (0-100), curve (-0.995..0.995) and mix (percent); the band glides to them
        over `rampLength` frames. The same values again leave a glide under way alone. */
    void setBand (int band, float drive, double slope, float mix);

    /** Sets the number of bands and each band's mode. A change is rendered both ways and crossfaded; one
        asked for while a fade runs follows from the faded-to layout when it ends. */
    void setLayout (int bandCount, const std::array<int, maximumBands>& modes);

    /** Puts every ramp at its target and finishes a pending band or mode change without a crossfade:
        a new stream starts with its settings in place (prepare). */
    void settleAtTargets();

    /** True when no band-count or mode change is pending or fading and every ramp has reached its target. */
    bool isSettled() const noexcept;

    /** Sets the low and high crossover frequencies (Hz) of the five crossover filters; their state is kept. */
    void setCrossovers (float lowHz, float highHz);

    /** The crossover frequencies as last set (Hz), before they are held below Nyquist. */
    float getLowCrossover() const noexcept { return lowCrossover; }
    float getHighCrossover() const noexcept { return highCrossover; }

    /** The block step: split, shape, sum, and the band-count / mode crossfade. In place. */
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    /** A bypassed unit passes its input unchanged (a bulk change of the settings, from the message thread). */
    void setBypassed (bool shouldBeBypassed) noexcept { bypassed = shouldBeBypassed; }
    bool isBypassed() const noexcept { return bypassed; }

    int getBandCount() const noexcept { return bandCount; }
    const DistortionBand& getBand (int band) const noexcept { return bandSettings[(size_t) band]; }
    bool isChangingLayout() const noexcept { return bandsChanging; }

    static constexpr double rampLength = 200.0;

private:
    static constexpr int maximumChannels = 2;

    /** Copies the slopes into their targets, sets every ramp's step and installs each band's function. */
    void applyBandSettings();

    /** What a render needs of a band layout: the number of bands and each band's waveshaper. */
    struct Layout
    {
        int bands = 1;
        std::array<int, maximumBands> modes{1, 1, 1};

        bool operator== (const Layout& other) const noexcept { return bands == other.bands && modes == other.modes; }
        bool operator!= (const Layout& other) const noexcept { return ! operator== (other); }
    };

    /** The band signals of one configuration (one band uses `sum` alone). */
    struct BandBuffers
    {
        juce::AudioBuffer<float> low, mid, high, sum;
    };

    /** A band's gains and mix weights for the ramp values they were computed from. */
    struct Weights
    {
        float drive = std::numeric_limits<float>::quiet_NaN(); // NaN: never equal, so computed on first use
        float mix = std::numeric_limits<float>::quiet_NaN();
        float softGain = 1.0f, hardGain = 1.0f, dry = 0.0f, wet = 1.0f;
    };

    /** The crossover filters: the low split, and the high split of the upper band, which also runs the
        all-pass that keeps the low band in phase with it. Plain values, so a block's starting state can
        be kept. */
    struct Crossovers
    {
        LinkwitzRileySplit lowSplit, highSplit;
    };

    template <int band, int mode>
    float shape (float x) noexcept;

    template <int band>
    void installFunction (int mode);
    void installFunctions (const std::array<int, maximumBands>& modes);

    /** The waveshaper a mode value selects: 1 to 3 as they are, anything else folds. */
    static int shaperFor (int mode) noexcept { return mode >= 1 && mode <= 3 ? mode : 4; }
    Layout requestedLayout() const noexcept;
    void startLayoutFade (const Layout& from) noexcept;
    void fadeLayouts (juce::dsp::AudioBlock<float> block, float* const* output) noexcept;
    void endLayoutFade() noexcept;

    bool rampsSettled (int band) const noexcept;
    void shapeSettledBand (int band, float* const* channels, int numChannels, int numSamples) noexcept;

    static Weights weightsFor (float drive, float mix) noexcept;

    void advanceRamps (int band) noexcept;
    void applyCrossoverFrequencies();
    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;
    void renderConfiguration (const juce::dsp::AudioBlock<float>& input, int bands, BandBuffers& buffers,
                              float* const* destination) noexcept;
    void split (const juce::dsp::AudioBlock<float>& input, int bands, BandBuffers& buffers) noexcept;
    void shapeBand (int band, juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;
    void shapeBand (int band, float* const* channels, int numChannels, int numSamples) noexcept;

    void restoreCrossoversUsedBy (int bands) noexcept;

    int maxBlockSize = 0;
    std::array<std::function<float (float)>, maximumBands> bandFunctions;
    std::array<DistortionBand, maximumBands> bandSettings;
    std::array<double, maximumBands> slopeTargets{};
    std::array<Ramp, numRamps> ramps{};
    float lowCrossover = 120.0f;
    float highCrossover = 1000.0f;
    int bandCount = 1;
    // A change from `previousBandCount` bands (with the modes last heard) to the current band count and
    // modes is asked for by `bandsChanging`, also for new shaping functions by `rebuildPending`; both
    // stay set until the fade has ended.
    int previousBandCount = 1;
    bool bandsChanging = false;
    bool rebuildPending = false;
    std::atomic<bool> bypassed{false};

    Crossovers crossovers, crossoversAtBlockStart;
    std::array<Weights, maximumBands> bandWeights{};
    std::array<int, maximumBands> installedModes{1, 1, 1}; // the mode each band's function shapes with
    std::array<int, maximumBands> heardModes{1, 1, 1};     // the modes of the layout a change fades from
    Layout fadeFrom, fadeTo;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> layoutFade; // the new layout's weight
    bool layoutFading = false;
    BandBuffers current, previous;
    double sampleRate = 44100.0;
};
