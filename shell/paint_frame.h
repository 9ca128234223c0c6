// One whole frame: the background, the calendar panel and the clock face,
// of which only the time text and the hands change from second to second.
#pragma once

#include <type_traits>

#include "core/display_state.h"
#include "platform/win32.h"
#include "shell/window_look.h"

// Everything the still part of the picture (the background, the calendar
// panel without the time, the dial's dots and labels, the hour and minute
// hands) is drawn from: while it stays the same, so does that part. Words
// without padding, compared whole; all zero (a client area of no size) when
// nothing is kept, so that the program's state starts as zeros. The hands
// come last: a key that differs only there changes the still part only in
// the hands' boxes.
struct StillKey {
    HFONT font;
    HFONT noteFont;
    std::int32_t cellLayout;  // the grid's, at the picture's scale
    std::int32_t width, height;   // the client area
    std::int32_t dpi, left, top;  // the picture's place in it
    // The palette's colours of the still part: background, text, notes,
    // bars, outline, red days, Saturdays, today's fill, today's cell and
    // today's text (none: all ones, which no colour is), dial.
    Colour colours[11];
    std::int32_t shownYear, shownMonth;
    WORD today[3];  // year, month, day
    WORD styles;    // the user's days' colours, bold red days, underlined user's days
    HolidayMask holidays;
    DayMarks marks;  // with the digest of the user's names and colours the cells write
    Point hourTip, minuteTip;
    Colour hourHand, minuteHand;
};
static_assert(std::has_unique_object_representations_v<StillKey>, "the key has no padding");

// The key of the still part of a frame of this window now.
StillKey StillKeyOf(Size client, const DisplayState& state, const SYSTEMTIME& now,
                    const WindowLook& look);
bool SameStill(const StillKey& a, const StillKey& b);
// The same but for the hour and minute hands.
bool SameBesideTheHands(const StillKey& a, const StillKey& b);

// An off-screen bitmap of the client area's size in a memory device
// context of its own.
struct PictureLayer {
    HDC dc;
    HGDIOBJ firstBitmap;  // the one the device context came with
};

// Kept from frame to frame while the client area keeps its size: the still
// part, and the whole picture the window is copied from (the still part
// with the time and the second hand over it), and where the second hand
// and its seconds in that picture reach (SecondHandBox, in the layout's
// numbers).
struct KeptFrame {
    PictureLayer still;
    PictureLayer frame;
    StillKey key;
    Box handsBox;
};

// Makes the window's picture in the kept frame (the still part drawn again
// only when what it shows changed; else the time and the second hand
// restored from it and drawn anew) and copies the part to paint to the
// window with one copy, so the window never shows a half-drawn picture. Should the
// bitmaps not be available (the system out of GDI resources), it draws the
// whole frame on the window directly rather than not at all.
// The layout is drawn at the look's scale, its text in the look's font.
// The key is the frame's (StillKeyOf), the client area's size in it.
void PaintFrame(HDC windowDc, const RECT& paintBox, const StillKey& key, DisplayState& state,
                const SYSTEMTIME& now, const WindowLook& look, KeptFrame& kept);

// The new second on the window, without a paint: where the kept picture's
// still part is the one of `key` but for the hour and minute hands (drawn
// again there when they moved), the time text and the second hand drawn
// again in it and copied straight to the window in the boxes of the time
// text and of the hands that moved, old and new; else (nothing kept, or
// more of the still part changed) those boxes invalidated, for a paint.
void ShowMovingParts(HWND hwnd, const StillKey& key, DisplayState& state, const SYSTEMTIME& now,
                     const WindowLook& look, KeptFrame& kept);

// Frees the bitmaps and device contexts: the window is going, minimised,
// or its picture is of another size.
void ReleaseKeptFrame(KeptFrame& kept);
