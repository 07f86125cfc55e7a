#pragma once

#include "BandTypeLook.h"
#include "CaptionLook.h"
#include "DistortionLook.h"
#include "OutlineLook.h"
#include "PanelLook.h"
#include "PowerButtonLook.h"
#include "SampleButtonLook.h"
#include "TabLook.h"
#include "TopStripLook.h"
#include "ViewTabLook.h"

/** Every look of one window, made once and shared by its panels. The window holds it ahead of the
    panels, so it outlives every control that uses it. */
struct EditorLooks
{
    EditorLooks();

    CaptionLook caption; // the window's own: labels, and what has no look of its own
    PanelLook panel;
    TabLook pageTab{Resources::tabStrip, 3, 1};
    ViewTabLook viewTab;
    OutlineLook outline;
    PowerButtonLook powerButton;
    TopStripLook topStrip;
    SampleButtonLook sampleButton;
    DistortionLook distortion;
    BandTypeLook bandType;

    JUCE_DECLARE_NON_COPYABLE (EditorLooks)
};
