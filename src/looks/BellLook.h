#pragma once

#include "BandTypeLook.h"

/** The bell icon, for the EQ editor's band-type button of that mode. */
class BellLook : public BandTypeLook
{
public:
    BellLook() : BandTypeLook ({0, 0, 43, 27}, 6) {}
};
