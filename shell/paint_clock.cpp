#include "shell/paint_clock.h"

#include "core/day_colours.h"
#include "core/labels.h"
#include "shell/scaled_draw.h"

namespace {

struct HandPen {
    int width;
    COLORREF colour;
};

constexpr HandPen hourPen{6, red};
constexpr HandPen minutePen{4, blue};
constexpr HandPen secondPen{2, green};

void DrawDialRing(HDC hdc, DpiScale scale) {
    for (std::int32_t degree = 0; degree < dialDotCount; ++degree) {
        ScaledDot(hdc, scale, DialPoint(degree), blue);
    }
}

// A line from the centre to the tip with a pen of its own; the seconds
// text, when given, is written at the tip before the pen is released.
void DrawHand(HDC hdc, DpiScale scale, HandPen handPen, Point tip,
              const TextBuffer* tipText = nullptr) {
    const HPEN pen = CreateScaledPen(scale, handPen.width, handPen.colour);
    const HGDIOBJ previous = SelectObject(hdc, pen);
    ScaledLine(hdc, scale, clockCentre, tip);
    if (tipText != nullptr) {
        ScaledText(hdc, scale, tip.x, tip.y, *tipText);
    }
    SelectObject(hdc, previous);
    DeleteObject(pen);
}

void DrawHourLabels(HDC hdc, DpiScale scale) {
    ScaledText(hdc, scale, 340, 5, twelveLabel);
    ScaledText(hdc, scale, 340, 225, sixLabel);
    ScaledText(hdc, scale, 455, 115, threeLabel);
    ScaledText(hdc, scale, 225, 115, nineLabel);
}

}  // namespace

// Later drawing covers earlier: minute over hour, second over both, labels last.
void PaintClockFace(HDC hdc, const DisplayState& state, DpiScale scale) {
    DrawDialRing(hdc, scale);
    DrawHand(hdc, scale, hourPen, state.hourTip);
    DrawHand(hdc, scale, minutePen, state.minuteTip);
    DrawHand(hdc, scale, secondPen, state.secondTip, &state.secondText);
    DrawHourLabels(hdc, scale);
}
