#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where everything sits in the editor, in window pixels at 100 % zoom. The editor's resized() places
    its controls from this table, the background art (looks/BackgroundArt) draws the frames and slider
    tracks and the window draws its captions from the same entries, so a control and the artwork around
    it cannot drift apart. */
namespace EditorLayout
{
struct Box
{
    int x, y, w, h;

    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    juce::Rectangle<int> rect() const { return {x, y, w, h}; }
};

constexpr int windowWidth = 1015;
constexpr int windowHeight = 591;

// The panel components: each encloses every control it places, and places them from the entries
// below, which stay in window pixels.
constexpr Box topStripArea{0, 0, 1015, 22};
constexpr Box tuningRowArea{100, 71, 189, 15};
constexpr Box browserArea{32, 71, 322, 498};
constexpr Box envelopeArea{412, 386, 164, 190};
constexpr Box knobArea{576, 386, 113, 153};
constexpr Box eqArea{689, 386, 280, 156};
constexpr Box background{0, 0, 1015, 600}; // the background art is 9 pixels taller than the window

// Browser column
constexpr Box groupList{41, 238, 312, 301};
constexpr int listScrollBarThickness = 17;
constexpr Box listBox{0, 0, 312, 304};     // in the page: 3 pixels taller, so the page clips its last pixels
constexpr int scrollThumbTopInset = 15;    // the list's scroll thumb travels from this far below the top
constexpr int scrollThumbBottomInset = 19; // to this far above the bottom of its track
constexpr Box groupTabs[] = {{42, 216, 73, 23}, {115, 216, 76, 23}, {188, 216, 76, 23}, {261, 216, 76, 23}};
constexpr const char* groupTabCaptions[] = {"pure", "synth", "character", "custom"};
constexpr Box waveform{40, 93, 313, 110};
constexpr Box transposeSlider{159, 71, 30, 15};
constexpr Box centsSlider{259, 71, 30, 15};
constexpr int transposeCaptionOffset = 59, transposeCaptionWidth = 60;
constexpr int centsCaptionOffset = 39, centsCaptionWidth = 40;
constexpr Box customSampleButton{65, 323, 246, 23};
constexpr Box sampleNoteLabel{32, 366, 314, 21};
constexpr Box sampleNoteBox{151, 388, 73, 20};
constexpr Box dropHover{40, 71, 314, 469};
constexpr Box libraryPath{38, 551, 240, 18}; // below the browser: where the lists come from
constexpr Box chooseLibraryButton{280, 551, 73, 18};
constexpr Box loadMessage{40, 93, 313, 110}; // over the waveform: what a load could not find
constexpr Box dropHoverText{40, 100, 314, 469};
constexpr Box openSampleButton{151, 428, 73, 20}; // under the sample note: the file chooser
constexpr Box listNote{46, 252, 285, 48};         // in an empty list: why it lists nothing

// Envelope
constexpr Box envelopeLabel{413, 386, 163, 21};
constexpr Box envelopeSliders[] = {{420, 411, 27, 100}, {460, 411, 27, 100}, {498, 411, 27, 100}, {539, 411, 27, 100}};
constexpr Box envelopeLabels[] = {{420, 476, 28, 100}, {460, 476, 28, 100}, {498, 476, 28, 100}, {539, 476, 28, 100}};
constexpr int sliderThumbRadius = 10; // the thumb centre stays this far inside each end of the slider

// Knobs
constexpr Box glideSlider{642, 490, 39, 39};
constexpr Box glideLabel{637, 468, 51, 15};
constexpr Box widthSlider{583, 415, 39, 39};
constexpr Box widthLabel{577, 393, 51, 15};
constexpr Box saturationSlider{642, 415, 39, 39};
constexpr Box saturationLabel{637, 393, 51, 15};
constexpr Box mudSlider{583, 490, 39, 39};
constexpr Box mudLabel{577, 468, 51, 15};

// EQ and distortion
constexpr Box preTab{706, 391, 83, 18};
constexpr Box postTab{789, 391, 83, 18};
constexpr Box eqBox{689, 407, 280, 135};
// The EQ box's control row, in box pixels: the frequency and Q captions sit right of the knob before them.
constexpr Box eqGainLabel{2, 101, 39, 31};
constexpr Box eqGainKnob{39, 101, 31, 31};
constexpr Box eqFreqKnob{109, 101, 31, 31};
constexpr Box eqQKnob{167, 101, 31, 31};
constexpr int eqFreqLabelWidth = 39, eqQLabelWidth = 27;
constexpr Box eqBandTypeButtons[] = {{198, 104, 27, 13}, {198, 116, 27, 13}, {224, 104, 27, 13},
                                     {224, 116, 27, 13}, {250, 104, 27, 13}, {250, 116, 27, 13}};
constexpr Box eqStrip{0, 102, 279, 20}; // one pixel short of the box's right edge
constexpr Box distortionWindow{413, 152, 556, 229};

/** Where one band's controls sit in the distortion window at three bands, in window pixels of the
    distortion window; the slope square follows a rule of its own. The artwork's fixed positions do not
    follow one offset per column (band 1's mix knob is narrower and lower, the buttons of bands 2 and 3
    sit three pixels further right). */
struct DistortionColumn
{
    Box drive, mix, tube, retro, hard, yuck, style, driveCaption, mixCaption;
};
constexpr DistortionColumn distortionThreeBandColumns[] = {{{89, 39, 39, 39},
                                                            {141, 43, 35, 39},
                                                            {8, 41, 32, 17},
                                                            {39, 41, 32, 17},
                                                            {8, 57, 32, 17},
                                                            {39, 57, 32, 17},
                                                            {8, 21, 64, 20},
                                                            {77, 21, 64, 20},
                                                            {129, 21, 64, 20}},
                                                           {{275, 39, 39, 39},
                                                            {326, 39, 39, 39},
                                                            {196, 41, 32, 17},
                                                            {227, 41, 32, 17},
                                                            {196, 57, 32, 17},
                                                            {227, 57, 32, 17},
                                                            {193, 21, 64, 20},
                                                            {262, 21, 64, 20},
                                                            {314, 21, 64, 20}},
                                                           {{460, 39, 39, 39},
                                                            {511, 39, 39, 39},
                                                            {381, 41, 32, 17},
                                                            {412, 41, 32, 17},
                                                            {381, 57, 32, 17},
                                                            {412, 57, 32, 17},
                                                            {378, 21, 64, 20},
                                                            {447, 21, 64, 20},
                                                            {499, 21, 64, 20}}};
constexpr Box effectsOnButton{412, 45, 22, 22};
constexpr Box distortionDim{412, 151, 558, 231};
constexpr Box eqDim{689, 386, 280, 153};

// Top strip
constexpr Box titleLabel{0, 0, 121, 21};
constexpr Box creditLabel{795, 0, 220, 21};
constexpr Box velocitySlider{92, 0, 134, 20};
constexpr Box velocityLabel{95, 2, 136, 20};
constexpr Box outputGainSlider{324, 0, 154, 20};
constexpr Box outputGainLabel{327, 2, 156, 20};
constexpr Box defaultButton{223, 0, 101, 19};
constexpr Box presetBarArea{486, 0, 304, 21};
constexpr Box presetPrevious{486, 1, 20, 19};
constexpr Box presetName{508, 1, 258, 19};
constexpr Box presetNext{768, 1, 20, 19};
constexpr Box presetBrowser{412, 24, 558, 358}; // over the effects header and the distortion panel
constexpr Box versionLabel{915, 551, 103, 40};
constexpr Box zoomButton{896, 551, 73, 18}; // in the row of the library folder, under the EQ

// Lines the editor draws over its children, and the one it draws under them
constexpr Box separators[] = {{89, 3, 1, 12}, {222, 3, 1, 12}, {324, 3, 1, 12}, {480, 3, 1, 12}, {335, 238, 1, 301}, {41, 539, 312, 1}};
constexpr Box listBottomLine{41, 540, 312, 1};

// Background art only: the panels it frames
constexpr Box topStrip{0, 0, 1015, 21};
constexpr Box browserPanel{33, 45, 328, 503};
constexpr Box soundTag{40, 51, 47, 16}; // the slate tag hung on the browser card
constexpr Box browserHeader{33, 45, 328, 20};
constexpr Box effectsHeader{412, 45, 558, 98};
constexpr Box distortionPanel{412, 151, 558, 231};
constexpr Box envelopePanel{412, 386, 164, 153};
constexpr Box knobPanel{576, 386, 113, 153};
constexpr Box eqPanel{689, 386, 280, 153};
} // namespace EditorLayout
