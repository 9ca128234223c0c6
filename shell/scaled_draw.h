// The painters' drawing calls in the layout's 96-DPI numbers, drawn where
// the picture goes on the window: every point and box goes through the
// picture's place (its scale and offset), every pen width and dot size
// through its scale, here and nowhere else.
#pragma once

#include <string_view>

#include "core/clock_geometry.h"
#include "core/picture_place.h"
#include "core/text_format.h"
#include "shell/draw_text.h"

inline void ScaledRectangle(HDC hdc, const PicturePlace& place, const Box& box) {
    const Box at = place(box);
    Rectangle(hdc, at.left, at.top, at.right, at.bottom);
}

inline void ScaledEllipse(HDC hdc, const PicturePlace& place, const Box& box) {
    const Box at = place(box);
    Ellipse(hdc, at.left, at.top, at.right, at.bottom);
}

inline void ScaledText(HDC hdc, const PicturePlace& place, Point at, std::u16string_view text) {
    DrawText16(hdc, place.X(at.x), place.Y(at.y), text);
}

inline void ScaledText(HDC hdc, const PicturePlace& place, Point at, const TextBuffer& text) {
    ScaledText(hdc, place, at, TextOf(text));
}

inline void ScaledLine(HDC hdc, const PicturePlace& place, Point from, Point to) {
    MoveToEx(hdc, place.X(from.x), place.Y(from.y), nullptr);
    LineTo(hdc, place.X(to.x), place.Y(to.y));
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
// that the dial keeps its weight at any scale.
inline void ScaledDot(HDC hdc, const PicturePlace& place, Point at, COLORREF colour) {
    const int size = place.scale.Width(1);
    const int left = place.X(at.x);
    const int top = place.Y(at.y);
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            SetPixel(hdc, x, y, colour);
        }
    }
}
