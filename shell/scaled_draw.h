// The painters' drawing calls in the layout's 96-DPI numbers, drawn at the
// window's DPI: every point, box, pen width and dot size goes through the
// window's DpiScale here and nowhere else.
#pragma once

#include <string_view>

#include "core/clock_geometry.h"
#include "core/dpi_scale.h"
#include "core/text_format.h"
#include "shell/draw_text.h"

inline void ScaledRectangle(HDC hdc, DpiScale scale, const Box& box) {
    Rectangle(hdc, scale(box.left), scale(box.top), scale(box.right), scale(box.bottom));
}

inline void ScaledEllipse(HDC hdc, DpiScale scale, const Box& box) {
    Ellipse(hdc, scale(box.left), scale(box.top), scale(box.right), scale(box.bottom));
}

inline void ScaledText(HDC hdc, DpiScale scale, int x, int y, std::u16string_view text) {
    DrawText16(hdc, scale(x), scale(y), text);
}

inline void ScaledText(HDC hdc, DpiScale scale, int x, int y, const TextBuffer& text) {
    ScaledText(hdc, scale, x, y, TextOf(text));
}

inline void ScaledLine(HDC hdc, DpiScale scale, Point from, Point to) {
    MoveToEx(hdc, scale(from.x), scale(from.y), nullptr);
    LineTo(hdc, scale(to.x), scale(to.y));
}

inline HPEN CreateScaledPen(DpiScale scale, int width, COLORREF colour) {
    return CreatePen(PS_SOLID, scale.Width(width), colour);
}

// The outline of boxes and circles: the device context's own one-pixel
// black pen where a layout pixel is one pixel and the outline is black
// (null: keep it), else a pen of the colour as wide as a scaled pixel,
// drawn inside the box as the thin one is.
inline HPEN CreateOutlinePen(DpiScale scale, COLORREF colour) {
    const int width = scale.Width(1);
    return width > 1 || colour != RGB(0, 0, 0) ? CreatePen(PS_INSIDEFRAME, width, colour)
                                               : nullptr;
}

// A brush to fill with for one frame: white is the stock brush (every
// device context starts with it), which is never deleted.
inline HBRUSH CreateFillBrush(COLORREF colour) {
    return colour == RGB(255, 255, 255) ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                        : CreateSolidBrush(colour);
}

inline void DeleteFillBrush(HBRUSH brush) {
    if (brush != static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) {
        DeleteObject(brush);
    }
}

// A one-pixel dot of the layout: a square as wide as a scaled pixel, so
// that the dial keeps its weight on a scaled display.
inline void ScaledDot(HDC hdc, DpiScale scale, Point at, COLORREF colour) {
    const int size = scale.Width(1);
    const int left = scale(at.x);
    const int top = scale(at.y);
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            SetPixel(hdc, x, y, colour);
        }
    }
}
