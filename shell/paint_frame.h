// One whole frame: the background, the calendar panel and the clock face.
#pragma once

#include "core/display_state.h"
#include "platform/win32.h"
#include "shell/window_look.h"

// Draws the frame into an off-screen bitmap and puts it on the window with
// one copy, so the window never shows a half-drawn picture. Should the
// bitmap not be available (the system out of GDI resources), it draws on the
// window directly rather than not at all.
// The layout is drawn at the look's scale, its text in the look's font.
void PaintFrame(HDC windowDc, const RECT& client, DisplayState& state, const SYSTEMTIME& now,
                const WindowLook& look);
