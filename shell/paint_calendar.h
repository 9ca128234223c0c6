// The left part of the window: heading, weekday bar, day grid, time.
#pragma once

#include "core/display_state.h"
#include "core/dpi_scale.h"
#include "core/palette.h"
#include "platform/win32.h"

// Leaves the device context with the palette's text colour, the bars'
// background colour and transparent background mode, which the clock face
// relies on. The layout's 96-DPI numbers are drawn at `scale`, in the
// palette's colours.
void PaintCalendarPanel(HDC hdc, DisplayState& state, const SYSTEMTIME& now, DpiScale scale,
                        const Palette& palette = lightPalette);
