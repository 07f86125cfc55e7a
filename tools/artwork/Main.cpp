// tessivo-make-artwork: draws every picture of the editor into a folder (normally resources/images);
// with --icon, the installed application's icon into one PNG file instead.
#include "AppIcon.h"
#include "ControlArt.h"
#include "IconSheet.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    // The old file is deleted first because juce::FileOutputStream appends to a file that already
    // exists.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // Fails if the stream did not open or the PNG encoder could not write the image.
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    // --icon needs exactly three arguments (flag, size, file); any other run takes exactly one
    // folder argument.
    const bool icon = argc == 4 && juce::String (argv[1]) == "--icon";
    if (argc != 2 && ! icon)
    {
        std::cerr << "usage: tessivo-make-artwork OUTPUT_FOLDER   (normally resources/images)\n"
                     "       tessivo-make-artwork --icon SIZE FILE.png\n";
        // Exit code 2 is for wrong usage; failures to write exit with 1.
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    if (icon)
    {
        // getIntValue gives 0 for text that is not a number, and 0 then fails the size check.
        const int size = juce::String (argv[2]).getIntValue();
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]);
        // Sizes outside 16 to 1024 are refused before anything is drawn, because the || checks
        // stop before writePng.
        if (size < 16 || size > 1024 || ! writePng (drawAppIcon (size), file))
        {
            std::cerr << "tessivo-make-artwork: cannot write a " << argv[2] << " px icon to " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "wrote " << file.getFullPathName() << "\n";
        return 0;
    }
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // The check only fails when the folder neither exists nor can be made, so an existing folder
    // is reused.
    if (! folder.createDirectory())
    {
        std::cerr << "tessivo-make-artwork: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // Each picture pairs a file name with its draw function. The loop stops at the first failed
    // write, and files written before it stay in place.
    const std::pair<const char*, juce::Image (*)()> pictures[] = {
        {"tabstrip.png", drawTabStrip},           {"scrollthumb.png", drawScrollThumb}, {"bandicons.png", drawIconSheet},
        {"selectedrow.png", drawSelectedRowEdge}, {"pretabstrip.png", drawPreTabStrip}, {"sliderthumb.png", drawSliderThumb},
    };
    for (const auto& [name, draw] : pictures)
    {
        const auto file = folder.getChildFile (name);
        if (! writePng (draw(), file))
        {
            std::cerr << "tessivo-make-artwork: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "wrote " << file.getFullPathName() << "\n";
    }
    return 0;
}
