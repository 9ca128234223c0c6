// The right part of the window: dial ring, hour labels, hands, seconds.
#pragma once

#include "core/display_state.h"
#include "core/palette.h"
#include "core/picture_place.h"
#include "platform/win32.h"

// Where the hands and the seconds written at the second hand's tip can
// reach, in the layout's numbers: the dial's square, with room to its right
// and below for the seconds' two digits. Everything else of the clock stays
// while the scale does.
inline constexpr Box clockHandsBox{250, 20, 474, 244};

// Expects the text colour and the font of the labels.
void PaintDial(HDC hdc, const PicturePlace& place, const Palette& palette = lightPalette);

// Expects the palette's text colour in transparent mode, for the seconds.
void PaintHands(HDC hdc, const DisplayState& state, const PicturePlace& place,
                const Palette& palette = lightPalette);
