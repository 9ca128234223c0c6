// The left part of the window: heading, weekday bar, day grid, time.
#pragma once

#include "core/display_state.h"
#include "core/picture_place.h"
#include "core/palette.h"
#include "platform/win32.h"

// Leaves the device context with the palette's text colour, the bars'
// background colour and transparent background mode, which the clock face
// relies on. The layout's 96-DPI numbers are drawn at the picture's place, in the
// palette's colours. Where the picture is large enough for the day cells'
// notes, they are written in `noteFont` (null: the system font).
void PaintCalendarPanel(HDC hdc, DisplayState& state, const SYSTEMTIME& now,
                        const PicturePlace& place, const Palette& palette = lightPalette,
                        HFONT noteFont = nullptr);

// Below the lower bar, the box the time text is written in, which changes
// every second while the rest of the panel stays.
inline constexpr Box timeTextBox{0, 210, 250, layoutHeight};

// The time text, in the device context's text colour and mode.
void PaintTimeText(HDC hdc, const DisplayState& state, const PicturePlace& place);
