#pragma once

#include <juce_graphics/juce_graphics.h>

/** The application icon of the installed package (menus, launchers): a rounded lilac tile with a deep
    sub-bass wave under a low-pass curve, in the editor's palette; `size` pixels square. */
juce::Image drawAppIcon (int size);
