// The tooltips of the window, the common controls' own: resting on a day of
// the grid, the pointer gets the day's date, lunar date, holidays and
// "오늘"; resting on the clock, today's. One control with two tools, one for
// the clock and one for the grid, whose box is always the day cell under
// the pointer: moving to another day leaves the old box and enters the new
// one, so the tip hides and comes back after the hover time with that
// day's text. The texts are asked for when a tip is about to show, never
// per tick. Where the control cannot be made the window has no tips.
#pragma once

#include "core/day_tip.h"
#include "core/display_state.h"
#include "core/hover_areas.h"
#include "platform/win32.h"

// The tooltip control and the day cell its grid tool is on (noCell: none),
// in the program's state. No member initialisers: the state is zeroed
// static storage (.bss), which an initialiser would move into the file.
struct TipsState {
    HWND window;
    std::int32_t hoveredCell;
};

// Made after the window's look and first refresh.
void CreateTips(HWND hwnd);

// After a change of the window's size or look: the tips' font, width and
// boxes follow the picture.
void FitTipsToLook(HWND hwnd);

// Every message of the window: its mouse messages, moves and buttons, go
// to the control, to show and hide the tips by (what its subclass of the
// window would pass it); the others are left.
void RelayToTip(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_MOUSEMOVE, after RelayToTip: puts the grid's tool on the day under the
// pointer, if any.
void FollowPointer(HWND hwnd, WPARAM wParam, LPARAM lParam, const DisplayState& state);

// Hides a tip that input has made wrong (a key or the wheel moving the
// month); the tip can show again once the pointer moves to another day.
void HideTip();

// The window without its tips while its place in the z-order changes, then
// with new ones: Wine keeps a window's owned popups above it and places the
// window after the last of them, so a window owning a tip would never
// become topmost there (Windows brings the owned windows along).
void ChangeZOrderWithoutTips(HWND hwnd, HWND insertAfter);

// The grid shows another month: a tip over it is of a day no longer there.
void ForgetHoveredDay(HWND hwnd);

// WM_NOTIFY: the text of the tip about to show, written into `text`, where
// it stays while the tip shows.
LRESULT OnTipNotify(LPARAM lParam, const DisplayState& state, TipText& text,
                    const SYSTEMTIME& now);
