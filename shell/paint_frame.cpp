#include "shell/paint_frame.h"

#include "shell/paint_calendar.h"
#include "shell/paint_clock.h"
#include "shell/scaled_draw.h"

namespace {

// The background in the palette's colour, then one pass, calendar first: the
// clock relies on the text settings the calendar leaves behind. The font,
// when the look has one, is selected for the pass and released after it.
void DrawFrame(HDC hdc, const RECT& client, DisplayState& state, const SYSTEMTIME& now,
               const WindowLook& look) {
    const HGDIOBJ previousFont = look.font != nullptr ? SelectObject(hdc, look.font) : nullptr;
    const HBRUSH background = CreateFillBrush(look.palette.background);
    FillRect(hdc, &client, background);
    DeleteFillBrush(background);
    PaintCalendarPanel(hdc, state, now, look.place, look.palette);
    PaintClockFace(hdc, state, look.place, look.palette);
    if (previousFont != nullptr) {
        SelectObject(hdc, previousFont);
    }
}

}  // namespace

void PaintFrame(HDC windowDc, const RECT& client, DisplayState& state, const SYSTEMTIME& now,
                const WindowLook& look) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) {
        return;  // nothing of the window shows
    }

    const HDC memoryDc = CreateCompatibleDC(windowDc);
    const HBITMAP bitmap =
        memoryDc != nullptr ? CreateCompatibleBitmap(windowDc, width, height) : nullptr;
    if (bitmap == nullptr) {
        if (memoryDc != nullptr) DeleteDC(memoryDc);
        DrawFrame(windowDc, client, state, now, look);
        return;
    }

    const HGDIOBJ previousBitmap = SelectObject(memoryDc, bitmap);
    DrawFrame(memoryDc, client, state, now, look);
    BitBlt(windowDc, client.left, client.top, width, height, memoryDc, client.left, client.top,
           SRCCOPY);
    SelectObject(memoryDc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memoryDc);
}
