#pragma once

#include "BandTypeLook.h"

/** The power sign icon, for the EQ editor's band-type button of that mode. */
class OffLook : public BandTypeLook
{
public:
    OffLook() : BandTypeLook ({5, 47, 33, 33}, 9) {}
};
