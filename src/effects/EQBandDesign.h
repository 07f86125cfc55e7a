#pragma once

#include "effects/BiquadDesign.h"
#include "effects/EQ.h"

#include <optional>

/** The filter one EQ band runs for its mode: the mapping the EQ rebuilds its sets with, shared with the
    curve editor so that the picture is computed from exactly the coefficients the audio path uses.
    An "off" band is a flat bell; an unknown mode gives nothing (the EQ then keeps the band's old filter). */
std::optional<BiquadDesign> designEQBand (int mode, double sampleRate, const EQBand& band) noexcept;
