// What a settings change does to a steady tone through a two-set unit: the level must go from the old
// steady level to the new one without dipping below (or rising above) both on the way.
#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace effects_test;

namespace
{
constexpr double rate = 48000.0;

/** The level after a change, against the steady levels before and after it. */
struct Transient
{
    double oldLevel = 0.0, newLevel = 0.0;
    double dipDb = 0.0;         // lowest envelope below the lower steady level (0 when it never goes below)
    double overshootDb = 0.0;   // highest envelope above the higher steady level
    double msOutside = 0.0;     // time the envelope spends more than 1 % outside the range between the two levels
    double lastOutsideMs = 0.0; // how long after the change the envelope was outside that range for the last time
};

std::ostream& operator<< (std::ostream& os, const Transient& t)
{
    return os << "old " << t.oldLevel << " new " << t.newLevel << ", dip " << t.dipDb << " dB, overshoot " << t.overshootDb << " dB, "
              << t.msOutside << " ms outside (last " << t.lastOutsideMs << " ms after the change)";
}

/** The envelope of a tone of known frequency: the output mixed down to 0 Hz with the tone's cosine and sine,
    each averaged over one period of the tone (centred on the sample), gives its amplitude and phase. */
std::vector<double> envelopeOf (const std::vector<float>& samples, double frequency)
{
    const double w = juce::MathConstants<double>::twoPi * frequency / rate;
    const auto period = (size_t) std::lround (rate / frequency);
    std::vector<double> inPhase (samples.size() + 1, 0.0), quadrature (samples.size() + 1, 0.0); // running sums
    for (size_t i = 0; i < samples.size(); ++i)
    {
        inPhase[i + 1] = inPhase[i] + (double) samples[i] * std::cos (w * (double) i);
        quadrature[i + 1] = quadrature[i] + (double) samples[i] * std::sin (w * (double) i);
    }

    std::vector<double> envelope (samples.size(), 0.0);
    for (size_t i = period / 2; i + period - period / 2 <= samples.size(); ++i)
    {
        const size_t start = i - period / 2, end = start + period;
        const double a = inPhase[end] - inPhase[start], b = quadrature[end] - quadrature[start];
        envelope[i] = 2.0 * std::sqrt (a * a + b * b) / (double) period;
    }
    return envelope;
}

double meanOf (const std::vector<double>& values, size_t start, size_t end)
{
    double sum = 0.0;
    for (size_t i = start; i < end; ++i)
        sum += values[i];
    return sum / (double) (end - start);
}

/** Runs a tone through `unit` (prepared and settled by the caller) for `before` samples, calls `change`, runs
    `after` more samples, and measures the left channel's envelope. */
template <typename Unit>
Transient measureChange (Unit& unit, double frequency, const std::function<void()>& change, int blockSize = defaultBlock,
                         size_t before = 96000, size_t after = 96000)
{
    auto signal = sine (frequency, rate, before + after, 0.25f);
    Stereo first (before), second (after);
    std::copy (signal.left.begin(), signal.left.begin() + (long) before, first.left.begin());
    std::copy (signal.right.begin(), signal.right.begin() + (long) before, first.right.begin());
    std::copy (signal.left.begin() + (long) before, signal.left.end(), second.left.begin());
    std::copy (signal.right.begin() + (long) before, signal.right.end(), second.right.begin());

    run (unit, first, blockSize);
    change();
    run (unit, second, blockSize);

    std::vector<float> output (first.left);
    output.insert (output.end(), second.left.begin(), second.left.end());
    const auto envelope = envelopeOf (output, frequency);

    const size_t steady = 9600; // 0.2 s
    Transient t;
    t.oldLevel = meanOf (envelope, before - steady, before - 1000);
    t.newLevel = meanOf (envelope, output.size() - steady, output.size() - 1000);
    const double low = std::min (t.oldLevel, t.newLevel), high = std::max (t.oldLevel, t.newLevel);

    size_t outside = 0, lastOutside = 0;
    double lowest = low, highest = high;
    // The window centred on a sample reaches half a period ahead: start where it first sees the change.
    const auto period = (size_t) std::lround (rate / frequency);
    for (size_t i = before - period / 2; i + period < output.size(); ++i)
    {
        lowest = std::min (lowest, envelope[i]);
        highest = std::max (highest, envelope[i]);
        if (envelope[i] < 0.99 * low || envelope[i] > 1.01 * high)
        {
            ++outside;
            lastOutside = i + period / 2 - before + 1;
        }
    }
    t.dipDb = 20.0 * std::log10 (lowest / low);
    t.overshootDb = 20.0 * std::log10 (highest / high);
    t.msOutside = 1000.0 * (double) outside / rate;
    t.lastOutsideMs = 1000.0 * (double) lastOutside / rate;
    return t;
}

/** How far the level may leave the range between the old and the new steady level after a change. */
struct Limits
{
    double excursionDb; // below the lower or above the higher steady level
    double msOutside;   // time more than 1 % outside the range
};

void expectWithin (const Transient& t, Limits limits)
{
    ::testing::Test::RecordProperty ("dipMillidB", (int) std::lround (1000.0 * t.dipDb));
    ::testing::Test::RecordProperty ("overshootMillidB", (int) std::lround (1000.0 * t.overshootDb));
    ::testing::Test::RecordProperty ("outsideMicroseconds", (int) std::lround (1000.0 * t.msOutside));
    EXPECT_GT (t.dipDb, -limits.excursionDb) << t;
    EXPECT_LT (t.overshootDb, limits.excursionDb) << t;
    EXPECT_LE (t.msOutside, limits.msOutside) << t;
}

struct EQChangeCase
{
    const char* name;
    BandSetup from, to;
    Limits limits;
    bool alsoMoveAnOffBand = false; // a change that rebuilds the sets without changing what they do
};

void PrintTo (const EQChangeCase& c, std::ostream* os) { *os << c.name; }

bool sameBand (const BandSetup& a, const BandSetup& b)
{
    return a.band == b.band && a.mode == b.mode && a.frequency == b.frequency && a.gainDb == b.gainDb && a.q == b.q;
}

const BandSetup resonantBell{0, EQ::bell, 55.0f, 9.0f, 5.0f};
constexpr Limits inRange{0.05, 0.0};

// A 55 Hz tone through a 55 Hz bell at +9 dB, Q 5: the bell rings for about 50 ms, far longer than the
// crossfade. A rebuilt set that started from silence dipped the level by up to 4.5 dB for up to 240 ms.
class ResonantBandChange : public ::testing::TestWithParam<EQChangeCase>
{};

TEST_P (ResonantBandChange, LevelStaysBetweenTheOldAndTheNewSteadyLevel)
{
    const auto& c = GetParam();
    auto eq = settledEQ (rate, {c.from});
    const auto t = measureChange (*eq, 55.0,
                                  [&]
                                  {
                                      if (c.alsoMoveAnOffBand)
                                          configure (*eq, {c.to, {2, EQ::off, 3000.0f, 9.0f}});
                                      else
                                          configure (*eq, {c.to});
                                      const bool rebuilds = c.alsoMoveAnOffBand || ! sameBand (c.from, c.to);
                                      EXPECT_NE (eq->isSettled(), rebuilds)
                                          << "a change starts a crossfade, the same settings again do not";
                                  });
    expectWithin (t, c.limits);
}

// Moving the pole away below the tone leaves a ring at the new pole that beats against the tone: a small,
// short rise above the old level is the one thing left.
INSTANTIATE_TEST_SUITE_P (Cases, ResonantBandChange,
                          ::testing::Values (EQChangeCase{"Unchanged", resonantBell, resonantBell, inRange},
                                             // The resonant band's state carries over into the rebuilt set, which sounds the same.
                                             EQChangeCase{"RebuiltUnchanged", resonantBell, resonantBell, inRange, true},
                                             EQChangeCase{"Gain9To8", resonantBell, {0, EQ::bell, 55.0f, 8.0f, 5.0f}, inRange},
                                             EQChangeCase{"Gain9ToMinus9", resonantBell, {0, EQ::bell, 55.0f, -9.0f, 5.0f}, inRange},
                                             EQChangeCase{"Q5To4", resonantBell, {0, EQ::bell, 55.0f, 9.0f, 4.0f}, inRange},
                                             EQChangeCase{"Q5To6", resonantBell, {0, EQ::bell, 55.0f, 9.0f, 6.0f}, inRange},
                                             EQChangeCase{"Frequency55To58", resonantBell, {0, EQ::bell, 58.0f, 9.0f, 5.0f}, inRange},
                                             EQChangeCase{"Frequency55To52", resonantBell, {0, EQ::bell, 52.0f, 9.0f, 5.0f}, {0.25, 60.0}},
                                             EQChangeCase{"BellOff", resonantBell, {0, EQ::off, 55.0f, 9.0f, 5.0f}, inRange},
                                             EQChangeCase{"BellOn", {0, EQ::off, 55.0f, 9.0f, 5.0f}, resonantBell, inRange}),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// The mud EQ and the widener rebuild the same way; their bells (Q 1, 220 Hz and up) settle within the hold.
TEST (SettingsChangeTransient, MudEQAndWidenerStayBetweenTheOldAndTheNewSteadyLevel)
{
    for (const auto& gains : {std::pair{0.4f, 0.4f}, std::pair{0.4f, 0.5f}})
    {
        const float from = gains.first, to = gains.second; // (a lambda cannot capture a structured binding)
        SCOPED_TRACE ("mud gain " + std::to_string (from) + " to " + std::to_string (to));
        SingleEQ mud;
        mud.setCutPercent (mudCutForGain (from));
        mud.prepare (specFor (rate));
        settle (mud);
        expectWithin (measureChange (mud, rate / 218.0, [&] { mud.setCutPercent (mudCutForGain (to)); }), inRange);
    }

    for (const auto& widths : {std::pair{6.0f, 6.0f}, std::pair{6.0f, 7.2f}})
    {
        const float from = widths.first, to = widths.second;
        SCOPED_TRACE ("widener " + std::to_string (from) + " dB to " + std::to_string (to) + " dB");
        Widener widener;
        const auto setWidth = [&] (float db) { widener.setWidthPercent (db * 100.0f / Widener::maximumWidthDb); };
        setWidth (from);
        widener.prepare (specFor (rate));
        settle (widener);
        expectWithin (measureChange (widener, 500.0, [&] { setWidth (to); }), inRange);
    }
}
} // namespace
