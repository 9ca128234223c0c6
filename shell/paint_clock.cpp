#include "shell/paint_clock.h"

#include "core/day_colours.h"
#include "core/labels.h"
#include "shell/scaled_draw.h"

namespace {

struct HandPen {
    int width;
    COLORREF colour;
};

constexpr int hourPenWidth = 6;
constexpr int minutePenWidth = 4;
constexpr int secondPenWidth = 2;

void DrawDialRing(HDC hdc, DpiScale scale, Colour colour) {
    for (std::int32_t degree = 0; degree < dialDotCount; ++degree) {
        ScaledDot(hdc, scale, DialPoint(degree), colour);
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
void PaintClockFace(HDC hdc, const DisplayState& state, DpiScale scale, const Palette& palette) {
    DrawDialRing(hdc, scale, palette.dial);
    DrawHand(hdc, scale, {hourPenWidth, palette.hourHand}, state.hourTip);
    DrawHand(hdc, scale, {minutePenWidth, palette.minuteHand}, state.minuteTip);
    DrawHand(hdc, scale, {secondPenWidth, palette.secondHand}, state.secondTip,
             &state.secondText);
    DrawHourLabels(hdc, scale);
}
