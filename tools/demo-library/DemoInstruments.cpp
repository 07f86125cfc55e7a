/*
 * Defines the demo instruments, splits each one's keyboard among its samples, builds the settings
 * text and renders the samples. Main calls all(), then samplesOf and render for each instrument,
 * and settingsText once at the end. render has the instrument's synthesise function fill a cleared
 * buffer, then applies edge fades and either a shared peak level or a loudness target. The first
 * seven entries use the local synthesis functions here and the rest use DemoSounds.
 */
#include "DemoInstruments.h"

#include "DemoSounds.h"
#include "Loudness.h"
#include "Oscillators.h"
#include "SoundHelpers.h"

#include <cmath>

namespace
{
// Lengths of the linear ramps at each end of every rendered sample: 88 and 3528 samples at 44100
// Hz.
constexpr double fadeInSeconds = 0.002;
constexpr double fadeOutSeconds = 0.08;
constexpr float peakLevel = 0.7f; // about -3 dBFS, leaving room for the distortion and EQ boosts
constexpr int highestNote = 127;

const char* const noteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Middle C (60) comes out as C4: 60 % 12 = 0 gives "C" and 60 / 12 - 1 = 4.
juce::String noteName (int note) { return juce::String (noteNames[note % 12]) + juce::String (note / 12 - 1); }

// Equal-tempered pitch with note 69 at 440 Hz, so note 24 gives 440 * 2^(-45/12) ≈ 32.7 Hz.
double frequencyOf (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

using namespace SoundHelpers;

//==============================================================================
void deepSine (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    auto s = series (f, rate, 2.5 * f); // the fundamental and a faint second harmonic for small speakers
    // The second harmonic sits about 24 dB under the fundamental (20·log10 0.06).
    s.amplitude = [] (int k) { return k == 1 ? 1.0 : 0.06; };
    s.decayPerSecond = [] (int) { return 0.12; };
    addToAllChannels (buffer, s);
}

void boom (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // The pitch starts at (1 + dropAmount) times the note, 2.2f, and the excess shrinks by a
    // factor of e every dropSeconds, so at 45 ms it is still about 1.44f.
    constexpr double dropSeconds = 0.045, dropAmount = 1.2, decaySeconds = 1.4, drive = 1.8;
    auto* out = buffer.getWritePointer (0);
    Oscillators::addSweptSine (
        out, buffer.getNumSamples(), rate, [=] (double t) { return f * (1.0 + dropAmount * std::exp (-t / dropSeconds)); },
        [=] (double t) { return std::exp (-t / decaySeconds); });

    // A gentle tanh adds odd harmonics that fall off fast enough to stay far below Nyquist.
    const auto norm = (float) std::tanh (drive);
    // Dividing by tanh(drive), about 0.947, maps an input of ±1 back to ±1, so the shaping changes
    // the tone but not the full-scale point.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        out[i] = std::tanh ((float) drive * out[i]) / norm;
}

void sawSub (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // Saw series: every harmonic at 1/k, and higher ones fade faster (harmonic 10 at 0.35 per
    // second).
    auto saw = series (f, rate, 6000.0);
    saw.amplitude = [] (int k) { return 1.0 / k; };
    saw.decayPerSecond = [] (int k) { return 0.15 + 0.02 * k; };
    saw.gain = 0.6;
    addToAllChannels (buffer, saw);

    auto sub = series (f, rate, 1.5 * f);
    sub.gain = 0.5;
    sub.decayPerSecond = [] (int) { return 0.15; };
    addToAllChannels (buffer, sub);
}

void squareSub (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    auto s = series (f, rate, 5000.0);
    s.amplitude = [] (int k) { return k % 2 == 1 ? 1.0 / k : 0.0; };
    s.decayPerSecond = [] (int k) { return 0.1 + 0.03 * k; };
    addToAllChannels (buffer, s);
}

void triangleRumble (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    auto s = series (f, rate, 4000.0);
    // Triangle series: odd harmonics at 1/k² with alternating sign, so k = 1 gives +1, k = 3 gives
    // -1/9 and k = 5 gives +1/25.
    s.amplitude = [] (int k) { return k % 2 == 1 ? ((k / 2) % 2 == 0 ? 1.0 : -1.0) / (k * k) : 0.0; };
    s.decayPerSecond = [] (int) { return 0.2; };
    addToAllChannels (buffer, s);
}

void detunedPair (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    constexpr double detuneCents = 8.0, ownShare = 0.6, otherShare = 0.4;
    auto low = series (f * cents (-detuneCents), rate, 4000.0);
    auto high = series (f * cents (detuneCents), rate, 4000.0);
    low.amplitude = high.amplitude = [] (int k) { return 1.0 / k; };
    low.decayPerSecond = high.decayPerSecond = [] (int k) { return 0.2 + 0.03 * k; };
    // Each harmonic k of the upper copy starts at phase 1.3·k, so the two copies do not begin in
    // unison.
    high.startPhase = 1.3;

    // Each oscillator leans to one side, so the beating moves across the stereo image.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        // Channel 0 gets the low copy at 0.6 and the high copy at 0.4, and channel 1 gets the
        // reverse. Any further channel gets channel 1's mix.
        low.gain = channel == 0 ? ownShare : otherShare;
        high.gain = channel == 0 ? otherShare : ownShare;
        Oscillators::addHarmonicSeries (low, buffer.getWritePointer (channel), buffer.getNumSamples());
        Oscillators::addHarmonicSeries (high, buffer.getWritePointer (channel), buffer.getNumSamples());
    }
}

void shortPluck (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    auto s = series (f, rate, 8000.0);
    s.amplitude = [] (int k) { return 1.0 / k; };
    // Harmonic 1 decays at 3.4 per second, to about 3% after one second, while harmonic 10 decays
    // at 11.5 per second.
    s.decayPerSecond = [] (int k) { return 2.5 + 0.9 * k; }; // upper harmonics die first, as on a string
    addToAllChannels (buffer, s);
}

void setPeakLevel (juce::AudioBuffer<float>& buffer)
{
    // Takes the largest absolute sample over all channels. A silent buffer is left unchanged
    // rather than divided by zero.
    const float peak = buffer.getMagnitude (0, buffer.getNumSamples());
    if (peak > 0.0f)
        buffer.applyGain (peakLevel / peak);
}

void setLoudness (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    const double loudness = Loudness::integratedAsPlayed (buffer, sampleRate);
    const float peak = buffer.getMagnitude (0, buffer.getNumSamples());
    if (! std::isfinite (loudness) || peak <= 0.0f)
        return;

    const auto gain = (float) juce::Decibels::decibelsToGain (DemoInstruments::loudnessTarget - loudness);
    // Example: a measured -14 LUFS asks for +4.8 dB (×1.74). With a peak of 0.6 the cap 0.891 /
    // 0.6 ≈ 1.49 is lower, so the cap is applied and the sample stays under the target.
    buffer.applyGain (std::min (gain, DemoInstruments::loudnessPeakCeiling / peak));
}

void applyEdgeFades (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        Oscillators::applyEdgeFades (buffer.getWritePointer (channel), buffer.getNumSamples(), sampleRate, fadeInSeconds, fadeOutSeconds);
}

// Downward names hold the root and the count of notes covered, so root 33 over 25..33 gives
// "033-dow-009 Boom 808 A1.wav". Otherwise the name holds the root, low and high, as in
// "024-000-027 Deep Sine C1.wav".
juce::String sampleFileName (const DemoSample& sample, bool downward, const juce::String& instrumentName)
{
    const auto suffix = " " + instrumentName + " " + noteName (sample.root) + ".wav";
    if (downward)
        return juce::String::formatted ("%03d-dow-%03d", sample.root, sample.high - sample.low + 1) + suffix;
    return juce::String::formatted ("%03d-%03d-%03d", sample.root, sample.low, sample.high) + suffix;
}
}

namespace DemoInstruments
{
std::vector<DemoInstrument> all()
{
    // Fields run in order: name, ID number, group, sample rate, channels, seconds, roots, downward
    // names and synthesis, then an optional level kind and pitch-settle time. Entries that give no
    // level use peak.
    constexpr auto byLoudness = DemoInstrument::Level::loudness;

    // Number 7 is the "ID Num" a fresh instance loads, so it is the plainest, most useful sound.
    return {
        {"Deep Sine", 7, 0, 44100.0, 1, 4.0, {24, 31, 38, 45, 52, 59}, false, deepSine},
        {"Boom 808", 1, 0, 44100.0, 1, 5.0, {24, 33, 42, 51, 60}, true, boom},
        {"Saw Sub", 2, 1, 48000.0, 1, 3.0, {24, 31, 38, 45, 52, 59}, false, sawSub},
        {"Square Sub", 3, 1, 44100.0, 1, 3.0, {24, 31, 38, 45, 52, 59}, true, squareSub},
        {"Triangle Rumble", 4, 1, 48000.0, 1, 3.0, {26, 36, 46, 56}, false, triangleRumble},
        {"Detuned Pair", 5, 2, 48000.0, 2, 3.0, {24, 33, 42, 51, 60}, true, detunedPair},
        {"Short Pluck", 6, 2, 44100.0, 1, 1.5, {28, 36, 44, 52, 60, 68}, false, shortPluck},

        // Levelled by loudness. The 808s name how long their pitch takes to land on the note.
        {"Long Drop 808", 8, 0, 44100.0, 1, 4.0, {24, 33, 42, 51, 60}, true, DemoSounds::longDrop808, byLoudness, 0.7},
        {"Knock 808", 9, 0, 44100.0, 1, 2.0, {24, 33, 42, 51, 60}, true, DemoSounds::knock808, byLoudness, 0.15},
        {"Glide 808", 10, 0, 44100.0, 1, 4.0, {24, 33, 42, 51, 60}, true, DemoSounds::glide808, byLoudness, 2.0},
        {"Dirty 808", 11, 2, 44100.0, 1, 3.0, {24, 33, 42, 51}, true, DemoSounds::dirty808, byLoudness, 0.5},
        {"Clean Sub", 12, 0, 44100.0, 1, 4.0, {24, 31, 38, 45, 52, 59}, false, DemoSounds::cleanSub, byLoudness},
        {"Analog Sub", 13, 0, 48000.0, 1, 4.0, {24, 31, 38, 45, 52, 59}, false, DemoSounds::analogSub, byLoudness},
        {"Pulse Sub", 14, 1, 44100.0, 1, 3.0, {24, 33, 42, 51, 60}, false, DemoSounds::pulseSub, byLoudness},
        {"Soft Saw", 15, 1, 48000.0, 1, 3.0, {24, 33, 42, 51, 60}, false, DemoSounds::softSaw, byLoudness},
        {"Triangle Sub", 16, 1, 44100.0, 1, 3.0, {24, 33, 42, 51, 60}, true, DemoSounds::triangleSub, byLoudness},
        {"FM Growl", 17, 2, 48000.0, 1, 3.0, {24, 33, 42, 51, 60}, false, DemoSounds::fmGrowl, byLoudness},
        {"FM Pluck", 18, 1, 44100.0, 1, 1.5, {28, 36, 44, 52, 60, 68}, false, DemoSounds::fmPluck, byLoudness},
        {"Reese", 19, 2, 48000.0, 1, 3.0, {24, 33, 42, 51, 60}, false, DemoSounds::reese, byLoudness},
        {"Muted Pluck", 20, 1, 44100.0, 1, 1.0, {28, 36, 44, 52, 60, 68}, true, DemoSounds::mutedPluck, byLoudness},
        {"Organ Sub", 21, 2, 44100.0, 1, 3.0, {24, 33, 42, 51, 60}, false, DemoSounds::organSub, byLoudness},
        {"Vowel Sub", 22, 2, 48000.0, 1, 3.0, {24, 31, 38, 45, 52, 59}, false, DemoSounds::vowelSub, byLoudness},
    };
}

std::vector<DemoSample> samplesOf (const DemoInstrument& instrument)
{
    std::vector<DemoSample> samples;
    const auto& roots = instrument.rootNotes;

    for (size_t i = 0; i < roots.size(); ++i)
    {
        DemoSample sample;
        sample.root = roots[i];
        const bool last = i + 1 == roots.size();

        // The "dow" form can only reach down to its root, so the top sample keeps the low/high form.
        const bool downward = instrument.downwardNames && ! last;
        // Each sample starts one note above the previous sample's high, and the first starts at 0,
        // so the ranges tile 0..127 with no gap or overlap.
        sample.low = samples.empty() ? 0 : samples.back().high + 1;
        // With roots 24, 31, 38, 45, 52, 59 and midpoints, the ranges are 0-27, 28-34, 35-41,
        // 42-48, 49-55 and 56-127. With downward names and roots 24, 33, 42, 51, 60 they are 0-24,
        // 25-33, 34-42, 43-51 and 52-127.
        sample.high = last ? highestNote : (downward ? roots[i] : (roots[i] + roots[i + 1]) / 2);
        sample.fileName = sampleFileName (sample, downward, instrument.name);
        samples.push_back (sample);
    }

    return samples;
}

juce::String settingsText (const std::vector<DemoInstrument>& instruments)
{
    juce::StringArray names;
    for (const auto& instrument : instruments)
        names.add (instrument.name);

    // Plain LF line ends: the reader drops exactly one character before "-END".
    juce::String text = "Instruments: " + names.joinIntoString (", ") + "\n-END\n";
    for (const auto& instrument : instruments)
        text << instrument.name << " Settings: " << instrument.idNumber << ", " << instrument.group << ",\n";
    return text;
}

juce::AudioBuffer<float> render (const DemoInstrument& instrument, int rootNote)
{
    // The length truncates seconds × rate, so 4 s at 44100 Hz gives 176400 frames. Clearing is
    // needed because the oscillators add into what is already there.
    juce::AudioBuffer<float> buffer (instrument.numChannels, (int) (instrument.seconds * instrument.sampleRate));
    buffer.clear();
    instrument.synthesise (buffer, frequencyOf (rootNote), instrument.sampleRate);

    if (instrument.level == DemoInstrument::Level::peak)
    {
        // The fades only scale samples down, so applying them after normalising never pushes the
        // peak above peakLevel.
        setPeakLevel (buffer);
        applyEdgeFades (buffer, instrument.sampleRate);
    }
    else
    {
        // The fades first, so the level is measured on what is heard.
        applyEdgeFades (buffer, instrument.sampleRate);
        setLoudness (buffer, instrument.sampleRate);
    }
    return buffer;
}
}
