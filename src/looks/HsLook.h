#pragma once

#include "BandTypeLook.h"

/** The low-shelf icon, for the EQ editor's band-type button of that mode. */
class HsLook : public BandTypeLook
{
public:
    HsLook() : BandTypeLook ({170, 0, 43, 27}, 6) {}
};
