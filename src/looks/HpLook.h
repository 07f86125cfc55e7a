#pragma once

#include "BandTypeLook.h"

/** The high-pass icon, for the EQ editor's band-type button of that mode. */
class HpLook : public BandTypeLook
{
public:
    HpLook() : BandTypeLook ({88, 0, 43, 27}, 6) {}
};
