#include "shell/paint_frame.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "core/calendar_grid.h"

#include "shell/paint_calendar.h"
#include "shell/paint_clock.h"
#include "shell/scaled_draw.h"

namespace {

Box SecondHandBoxOf(const DisplayState& state) { return SecondHandBox(state.secondTip); }

Box HourAndMinuteHandsBox(const StillKey& key) {
    return Around(HandBox(key.hourTip), HandBox(key.minuteTip));
}

// The box around the second hand kept and the one due, and around the hour
// and minute hands kept and due where those moved.
Box MovingHandsBox(const KeptFrame& kept, const StillKey& key, const DisplayState& state) {
    const Box seconds = Around(kept.handsBox, SecondHandBoxOf(state));
    if (SameStill(key, kept.key)) return seconds;
    return Around(seconds, Around(HourAndMinuteHandsBox(kept.key), HourAndMinuteHandsBox(key)));
}

// The look's font for a pass, released after it.
HGDIOBJ SelectFont(HDC hdc, HFONT font) {
    return font != nullptr ? SelectObject(hdc, font) : nullptr;
}

void RestoreFont(HDC hdc, HGDIOBJ previous) {
    if (previous != nullptr) SelectObject(hdc, previous);
}

// The background in the palette's colour, the panel, then the dial, which
// takes the text settings the panel leaves behind, and the hour and minute
// hands. The panel draws its heading opaque, as a new device context
// would: a kept one is set back.
void DrawStill(HDC hdc, Size client, DisplayState& state, const SYSTEMTIME& now,
               const WindowLook& look) {
    SetBkMode(hdc, OPAQUE);
    const HGDIOBJ previousFont = SelectFont(hdc, look.font);
    const RECT whole{0, 0, client.width, client.height};
    const HBRUSH background = CreateFillBrush(look.palette.background);
    FillRect(hdc, &whole, background);
    DeleteFillBrush(background);
    PaintCalendarPanel(hdc, state, now, look.place, look.palette, look.noteFont);
    PaintDial(hdc, look.place, look.palette);
    PaintHourAndMinuteHands(hdc, state, look.place, look.palette);
    RestoreFont(hdc, previousFont);
}

// The time text and the second hand, in the text colour, transparent.
void DrawMoving(HDC hdc, const DisplayState& state, const WindowLook& look) {
    const HGDIOBJ previousFont = SelectFont(hdc, look.font);
    SetTextColor(hdc, look.palette.text);
    SetBkMode(hdc, TRANSPARENT);
    PaintTimeText(hdc, state, look.place);
    PaintSecondHand(hdc, state, look.place, look.palette);
    RestoreFont(hdc, previousFont);
}

void Copy(HDC to, HDC from, const Box& box) {
    BitBlt(to, box.left, box.top, box.right - box.left, box.bottom - box.top, from, box.left,
           box.top, SRCCOPY);
}

bool MakeLayer(PictureLayer& layer, HDC windowDc, Size size) {
    layer.dc = CreateCompatibleDC(windowDc);
    const HBITMAP bitmap =
        layer.dc != nullptr ? CreateCompatibleBitmap(windowDc, size.width, size.height) : nullptr;
    if (bitmap == nullptr) {
        return false;
    }
    // A bitmap that cannot be selected is deleted here, where it is still
    // ours: the frame is then painted directly.
    layer.firstBitmap = SelectObject(layer.dc, bitmap);
    if (layer.firstBitmap == nullptr) {
        DeleteObject(bitmap);
        return false;
    }
    return true;
}

void ReleaseLayer(PictureLayer& layer) {
    if (layer.dc == nullptr) return;
    if (layer.firstBitmap != nullptr) DeleteObject(SelectObject(layer.dc, layer.firstBitmap));
    DeleteDC(layer.dc);
}

// The boxes the second changes, where the picture is placed: the time
// text's, and the one around the hands kept and the hands due.
std::array<Box, 2> MovingBoxes(const StillKey& key, const DisplayState& state,
                               const WindowLook& look, const KeptFrame& kept) {
    return {look.place(timeTextBox), look.place(MovingHandsBox(kept, key, state))};
}

// The time text and the second hand of the kept picture drawn anew over the
// still part, in the boxes they were and now are.
void DrawMovingAgain(const std::array<Box, 2>& boxes, const DisplayState& state,
                     const WindowLook& look, KeptFrame& kept) {
    for (const Box& box : boxes) {
        Copy(kept.frame.dc, kept.still.dc, box);
    }
    DrawMoving(kept.frame.dc, state, look);
    kept.handsBox = SecondHandBoxOf(state);
}

// The layers for the client area's size, made anew when it changed.
bool HaveLayers(KeptFrame& kept, HDC windowDc, Size client) {
    if (kept.still.dc != nullptr && kept.key.width == client.width &&
        kept.key.height == client.height) {
        return true;
    }
    ReleaseKeptFrame(kept);
    if (MakeLayer(kept.still, windowDc, client) && MakeLayer(kept.frame, windowDc, client)) {
        return true;
    }
    ReleaseKeptFrame(kept);
    return false;
}

}  // namespace

StillKey StillKeyOf(Size client, const DisplayState& state, const SYSTEMTIME& now,
                    const WindowLook& look) {
    const Palette& p = look.palette;
    const PicturePlace& place = look.place;
    return {look.font,
            look.noteFont,
            static_cast<std::int32_t>(CellLayoutAt(place.scale)),
            client.width,
            client.height,
            place.scale.dpi,
            place.left,
            place.top,
            {p.background, p.text, p.note, p.barFill, p.outline, p.redDay, p.saturday,
             p.todayFill, p.todayCell, p.todayText.value_or(~Colour{0}), p.dial},
            state.shownYear,
            state.shownMonth,
            {now.wYear, now.wMonth, now.wDay},
            static_cast<WORD>(static_cast<unsigned>(p.userDays) | (p.boldRedDays ? 4U : 0U) |
                              (p.underlineUserDays ? 8U : 0U)),
            state.holidayMask,
            state.dayMarks,
            state.hourTip,
            state.minuteTip,
            p.hourHand,
            p.minuteHand};
}

bool SameStill(const StillKey& a, const StillKey& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameBesideTheHands(const StillKey& a, const StillKey& b) {
    return std::memcmp(&a, &b, offsetof(StillKey, hourTip)) == 0;
}

void PaintFrame(HDC windowDc, const RECT& paintBox, const StillKey& key, DisplayState& state,
                const SYSTEMTIME& now, const WindowLook& look, KeptFrame& kept) {
    const Size client{key.width, key.height};
    if (client.width <= 0 || client.height <= 0) {
        return;  // nothing of the window shows
    }
    if (!HaveLayers(kept, windowDc, client)) {
        DrawStill(windowDc, client, state, now, look);
        DrawMoving(windowDc, state, look);
        kept.key = key;  // the ticks then ask for the moving parts, drawn here whole
        kept.handsBox = SecondHandBoxOf(state);
        return;
    }
    if (SameStill(key, kept.key)) {
        DrawMovingAgain(MovingBoxes(key, state, look, kept), state, look, kept);
    } else {
        DrawStill(kept.still.dc, client, state, now, look);
        kept.key = key;
        Copy(kept.frame.dc, kept.still.dc, {0, 0, client.width, client.height});
        DrawMoving(kept.frame.dc, state, look);
        kept.handsBox = SecondHandBoxOf(state);
    }
    Copy(windowDc, kept.frame.dc, {paintBox.left, paintBox.top, paintBox.right, paintBox.bottom});
}

void ShowMovingParts(HWND hwnd, const StillKey& key, DisplayState& state, const SYSTEMTIME& now,
                     const WindowLook& look, KeptFrame& kept) {
    const std::array<Box, 2> boxes = MovingBoxes(key, state, look, kept);
    const HDC windowDc =
        kept.frame.dc != nullptr && SameBesideTheHands(key, kept.key) ? GetDC(hwnd) : nullptr;
    if (windowDc != nullptr) {
        if (!SameStill(key, kept.key)) {
            DrawStill(kept.still.dc, {key.width, key.height}, state, now, look);
            kept.key = key;
        }
        DrawMovingAgain(boxes, state, look, kept);
        for (const Box& box : boxes) {
            Copy(windowDc, kept.frame.dc, box);
        }
        ReleaseDC(hwnd, windowDc);
        return;
    }
    for (const Box& box : boxes) {
        const RECT rect{box.left, box.top, box.right, box.bottom};
        InvalidateRect(hwnd, &rect, FALSE);
    }
}

void ReleaseKeptFrame(KeptFrame& kept) {
    ReleaseLayer(kept.still);
    ReleaseLayer(kept.frame);
    kept = {};
}
