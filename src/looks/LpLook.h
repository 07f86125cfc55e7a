#pragma once

#include "BandTypeLook.h"

/** The low-pass icon, for the EQ editor's band-type button of that mode. */
class LpLook : public BandTypeLook
{
public:
    LpLook() : BandTypeLook ({88, 53, 43, 27}, 6) {}
};
