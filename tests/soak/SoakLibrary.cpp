/*
 * Builds a small instrument library on disk for the soak run and hands out random "Current
 * Instrument" codes for it. The constructor writes one settings text that lists every instrument
 * with its number and group, then the audio folders. It also counts how many instruments each
 * group holds, and randomInstrumentCode uses those counts to aim codes at real entries or just
 * past them. The three loose files stand for what a user drops on the window: one real sound, one
 * that is text, and one that never exists.
 */
#include "SoakLibrary.h"

#include "PluginProcessor.h"

namespace
{
/** Which group each listed instrument is in; the processor lists each group in name order. */
struct ListedInstrument
{
    const char* name;
    int idNumber, group;
};

// "Deep Seven" carries number 7, which a fresh instance loads at its first prepareToPlay.
constexpr ListedInstrument listed[] = {
    {"Deep One", 1, 0}, {"Deep Seven", 7, 0}, {"Grit Two", 2, 1}, {"Broken", 4, 2}, {"Hollow", 3, 2},
};

// The listing names every instrument first, then gives one settings line per instrument, for
// example "Instruments: Deep One, Deep Seven, Grit Two, Broken, Hollow", then "-END", then "Deep
// One Settings: 1, 0," and so on.
juce::String settingsText()
{
    juce::StringArray names;
    juce::String lines;
    for (const auto& instrument : listed)
    {
        names.add (instrument.name);
        lines << instrument.name << " Settings: " << instrument.idNumber << ", " << instrument.group << ",\n";
    }
    return "Instruments: " + names.joinIntoString (", ") + "\n-END\n" + lines;
}

/** A low tone with a little second harmonic, a different pitch on each channel. */
float bassTone (int sampleIndex, int channel, double sampleRate)
{
    // Channel 0 sounds at 55 Hz and channel 1 at 58 Hz, so a swapped or duplicated channel shows
    // in the output.
    const double phase = juce::MathConstants<double>::twoPi * (55.0 + 3.0 * channel) * sampleIndex / sampleRate;
    // The amplitudes add up to at most 0.6, so the tone never clips.
    return (float) (0.5 * std::sin (phase) + 0.1 * std::sin (2.0 * phase));
}
} // namespace

SoakLibrary::SoakLibrary()
{
    library.addSettings ("Soak Settings.txt", settingsText());
    for (const auto& instrument : listed)
        ++groupSizes[(size_t) instrument.group];

    // "Hollow" is listed but gets no folder here, so loading it must cope with audio that is
    // absent.
    writeInstrument ("Deep One", {"036-000-040 low.wav", "048-041-052 mid.wav", "060-053-127 high.wav"}, 48000.0, 2, 3.0);
    writeInstrument ("Deep Seven", {"040-dow-041 sub.wav", "041-041-127 top.wav"}, 44100.0, 1, 2.0);
    writeInstrument ("Grit Two", {"030-000-045 grit.wav", "052-046-127 bite.wav"}, 96000.0, 2, 1.5);
    writeInstrument ("Broken", {"036-000-127 whole.wav"}, 48000.0, 1, 1.0);
    library.root.getChildFile ("Broken").getChildFile ("048-040-060 broken.wav").replaceWithText ("not a sound file");

    // The dropped sample is 96000 frames at 48 kHz, which is two seconds of stereo.
    droppedSample = test_support::writeWav (library.root.getChildFile ("dropped.wav"), 96000, 48000.0, 2,
                                            [] (int i, int channel) { return bassTone (i, channel, 48000.0); });
    notAudioSample = library.root.getChildFile ("not-audio.wav");
    notAudioSample.replaceWithText ("this text is not a sound");
    // Nothing is ever written to this path, so drops of it always name a file that does not exist.
    missingSample = library.root.getChildFile ("gone.wav");
}

void SoakLibrary::writeInstrument (const juce::String& name, const juce::StringArray& zoneFiles, double sampleRate, int channels,
                                   double seconds) const
{
    for (const auto& fileName : zoneFiles)
        test_support::writeWav (library.root.getChildFile (name).getChildFile (fileName), (int) (seconds * sampleRate), sampleRate,
                                channels, [sampleRate] (int i, int channel) { return bassTone (i, channel, sampleRate); });
}

int SoakLibrary::randomInstrumentCode (juce::Random& random) const
{
    const int kind = random.nextInt (20);
    if (kind == 0)
        return InstrumentCode::customSample;
    if (kind == 1)
        return random.nextInt (5001);

    const int group = random.nextInt (3);
    const int size = groupSizes[(size_t) group];
    // Kinds 2 and 3 (one draw in ten) give a position 0 to 2 past the end of the group; for
    // example group 2 holds two instruments, so these codes are 202 to 204 while the real ones are
    // 200 and 201.
    const int position = kind < 4 ? size + random.nextInt (3) : random.nextInt (size);
    // Codes run in hundreds per group: group 1's only instrument is 100.
    return group * 100 + position;
}
