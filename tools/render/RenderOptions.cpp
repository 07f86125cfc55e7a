/*
 * Parses the render tool's command line into a RenderOptions value and builds its help text.
 * parseRenderOptions walks the arguments once, left to right; an option that takes a value
 * consumes the following argument, numbers pass parseNumber's character and range check, and paths
 * are resolved against the current working directory. The first bad argument returns no options
 * with a message in error, while help returns no options with an empty error, so the caller can
 * tell the two apart. A bare argument is the MIDI file, and only one is allowed.
 */
#include "RenderOptions.h"

#include "PluginProcessor.h"
#include "gui/EditorZoom.h"

namespace
{
// The character check rejects text like "12Hz" or "abc" that getDoubleValue would otherwise read
// as 12 or 0; result is written even when out of range, but then false is returned.
bool parseNumber (const juce::String& text, double minimum, double maximum, double& result)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
        return false;
    result = trimmed.getDoubleValue();
    return result >= minimum && result <= maximum;
}
} // namespace

// The wait time is taken from the processor's constant so the text stays in step with it.
juce::String renderUsage()
{
    return "usage: tessivo-render [options] [file.mid]\n"
           "  renders a MIDI file (or, without one, a built-in bass phrase) through Tessivo Dorvex\n"
           "  -o, --output FILE     24-bit WAV to write (default tessivo-render.wav)\n"
           "  -r, --rate HZ         sample rate, 22050 to 192000 (default 48000)\n"
           "  -b, --block N         block size, 1 to 8192 (default 512)\n"
           "  -s, --state FILE      restore a saved plug-in state first\n"
           "  -i, --instrument N    play the library instrument with this number\n"
           "  -l, --library DIR     read the sample library from DIR (default: $TESSIVO_LIBRARY, else\n"
           "                        the folder chosen in the plug-in window, else the installed one)\n"
           "      --save-state FILE write the instance's state (after --state, --instrument, --set\n"
           "                        and --drop; a dropped sample's audio goes with it)\n"
           "      --preset NAME|FILE  load a preset (a factory or user preset's name, or a preset file)\n"
           "                        after --state and --instrument, before --set\n"
           "      --list-presets    print the factory and user presets (category, name) and exit\n"
           "      --save-preset FILE  write the sound (after every other setting) as a preset named\n"
           "                        after the file; --preset-category TEXT and --preset-note TEXT\n"
           "                        fill its header\n"
           "      --set ID=VALUE    set a parameter (real units), e.g. --set \"Bands=3\"; repeatable\n"
           "  -t, --tail SECONDS    render this long after the last MIDI event (default 2)\n"
           "      --loudness        also print the render's integrated loudness and true peak\n"
           "                        (ITU-R BS.1770)\n"
           "  -p, --picture FILE    also draw the waveform and spectrogram into a PNG\n"
           "      --snapshot FILE   write a PNG of the plug-in window instead of rendering audio\n"
           "                        (after --state, --instrument and --set)\n"
           "      --drop FILE       play this audio file as the dropped sample (after --state,\n"
           "                        --instrument and --set; it finds its root as a drop does, else\n"
           "                        plays at the \"Sample Note\" set); with --snapshot, drop it on\n"
           "                        the window; repeatable, the last one stays\n"
           "      --click ID        for the snapshot, click the window's button with this component\n"
           "                        ID first (e.g. preset-name opens the preset browser); repeatable\n"
           "      --scale N         snapshot scale, 1 to 3 (2 shows a 200 % display; default 1)\n"
           "      --zoom PERCENT    the window's own zoom for the snapshot: 100, 125, 150, 175 or\n"
           "                        200 (default 100, whatever zoom the user keeps)\n"
           "      --bench [RUNS]    render RUNS times (default 5) without writing and print the\n"
           "                        real-time factor (audio seconds per CPU second, median)\n"
           "  -h, --help            show this text\n"
           "  An instrument change in the render waits at most " +
           juce::String (Tessivo_DorvexAudioProcessor::offlineLoadWaitMilliseconds) +
           " ms for its files; a change that takes longer\n"
           "  is given up (the render keeps the instrument it had) and a warning says so.\n";
}

std::optional<RenderOptions> parseRenderOptions (const juce::StringArray& args, juce::String& error)
{
    RenderOptions options;
    // Relative paths become children of the working directory; an absolute path stays as given.
    auto cwd = juce::File::getCurrentWorkingDirectory();

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Advances i past the consumed value so the loop doesn't later read it as an option or a
        // MIDI file; a value-taking option given as the last argument fails here.
        auto nextValue = [&] (juce::String& value)
        {
            if (i + 1 >= args.size())
            {
                error = "option " + arg + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        // Sets the error message itself for both a missing and a malformed value, so callers only
        // need to return nothing.
        auto numberOption = [&] (double minimum, double maximum, double& result)
        {
            juce::String value;
            if (! nextValue (value))
                return false;
            if (! parseNumber (value, minimum, maximum, result))
            {
                error = "bad value for " + arg + ": " + value;
                return false;
            }
            return true;
        };

        juce::String value;
        double number = 0.0;
        if (arg == "-o" || arg == "--output")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.outputFile = cwd.getChildFile (value);
        }
        else if (arg == "-s" || arg == "--state")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.stateFile = cwd.getChildFile (value);
        }
        else if (arg == "-p" || arg == "--picture")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.pictureFile = cwd.getChildFile (value);
        }
        else if (arg == "-l" || arg == "--library")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.libraryFolder = cwd.getChildFile (value);
        }
        else if (arg == "--set")
        {
            if (! nextValue (value))
                return std::nullopt;
            // Splits at the first '=': "Bands=3" gives ID "Bands" and text "3"; "A=1=2" gives text
            // "1=2", which parseNumber rejects because '=' is not an allowed character.
            const auto id = value.upToFirstOccurrenceOf ("=", false, false).trim();
            const auto text = value.fromFirstOccurrenceOf ("=", false, false);
            // The wide range only checks that the text is a number; the parsed value is discarded
            // and the trimmed text is what gets stored.
            if (id.isEmpty() || ! value.contains ("=") || ! parseNumber (text, -1.0e9, 1.0e9, number))
            {
                error = "bad value for --set (expected ID=NUMBER): " + value;
                return std::nullopt;
            }
            // set replaces an earlier value for the same ID, while parameterOrder keeps every
            // occurrence, so "--set A=1 --set A=2" lists A twice, both times with value 2.
            options.parameterValues.set (id, text.trim());
            options.parameterOrder.add (id);
        }
        else if (arg == "--snapshot")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.snapshotFile = cwd.getChildFile (value);
        }
        else if (arg == "--drop")
        {
            if (! nextValue (value))
                return std::nullopt;
            // Stored as a full path string; repeated drops accumulate in order.
            options.droppedFiles.add (cwd.getChildFile (value).getFullPathName());
        }
        else if (arg == "--scale")
        {
            if (! numberOption (1.0, 3.0, number))
                return std::nullopt;
            // Any real value in range is kept, e.g. 1.5.
            options.snapshotScale = (float) number;
        }
        else if (arg == "--zoom")
        {
            // Accepts a value only if EditorZoom::nearestStep maps it to itself; the comparison
            // uses the unrounded number, so 125.5 fails even though its integer part is 125.
            if (! numberOption (100.0, 200.0, number) || EditorZoom::nearestStep ((int) number) != number)
            {
                error = "bad value for --zoom (expected 100, 125, 150, 175 or 200)";
                return std::nullopt;
            }
            options.snapshotZoom = (int) number;
        }
        else if (arg == "--save-state")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.saveStateFile = cwd.getChildFile (value);
        }
        else if (arg == "-r" || arg == "--rate")
        {
            // Parsed straight into the option, since a sample rate may be fractional.
            if (! numberOption (22050.0, 192000.0, options.sampleRate))
                return std::nullopt;
        }
        else if (arg == "-b" || arg == "--block")
        {
            if (! numberOption (1.0, 8192.0, number))
                return std::nullopt;
            // Truncated toward zero: "512.9" gives a block of 512.
            options.blockSize = (int) number;
        }
        else if (arg == "-t" || arg == "--tail")
        {
            if (! numberOption (0.0, 600.0, options.tailSeconds))
                return std::nullopt;
        }
        else if (arg == "-i" || arg == "--instrument")
        {
            // Truncated like the block size; -1 remains the default when this option is absent.
            if (! numberOption (1.0, 2000.0, number))
                return std::nullopt;
            options.instrumentNumber = (int) number;
        }
        else if (arg == "--click")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.clicks.add (value);
        }
        else if (arg == "--preset")
        {
            // Taken verbatim; whether it names a preset or a file is not checked here.
            if (! nextValue (options.preset))
                return std::nullopt;
        }
        else if (arg == "--list-presets")
        {
            options.listPresets = true;
        }
        else if (arg == "--loudness")
        {
            options.measureLoudness = true;
        }
        else if (arg == "--save-preset")
        {
            if (! nextValue (value))
                return std::nullopt;
            options.savePresetFile = cwd.getChildFile (value);
        }
        else if (arg == "--preset-category")
        {
            if (! nextValue (options.presetCategory))
                return std::nullopt;
        }
        else if (arg == "--preset-note")
        {
            if (! nextValue (options.presetNote))
                return std::nullopt;
        }
        else if (arg == "--bench")
        {
            options.bench = true;
            // The run count is optional: the next argument is consumed only if it parses as a
            // number from 1 to 1000, so in "--bench song.mid" the file name is left to be read as
            // the MIDI file.
            if (i + 1 < args.size() && parseNumber (args[i + 1], 1.0, 1000.0, number))
            {
                options.benchRuns = (int) number;
                ++i;
            }
        }
        else if (arg == "-h" || arg == "--help")
        {
            // Empty error marks help rather than failure.
            error = {};
            return std::nullopt;
        }
        else if (arg.startsWith ("-"))
        {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        else if (options.midiFile == juce::File())
        {
            options.midiFile = cwd.getChildFile (arg);
        }
        else
        {
            error = "more than one MIDI file given";
            return std::nullopt;
        }
    }
    return options;
}
