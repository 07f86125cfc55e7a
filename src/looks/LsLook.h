#pragma once

#include "BandTypeLook.h"

/** The high-shelf icon, for the EQ editor's band-type button of that mode. */
class LsLook : public BandTypeLook
{
public:
    LsLook() : BandTypeLook ({170, 53, 43, 27}, 6) {}
};
