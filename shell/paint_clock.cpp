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

void DrawDialRing(HDC hdc, const PicturePlace& place, Colour colour) {
    for (std::int32_t degree = 0; degree < dialDotCount; ++degree) {
        ScaledDot(hdc, place, DialPoint(degree), colour);
    }
}

// A line from the centre to the tip with a pen of its own; the seconds
// text, when given, is written at the tip before the pen is released.
void DrawHand(HDC hdc, const PicturePlace& place, HandPen handPen, Point tip,
              const TextBuffer* tipText = nullptr) {
    const HPEN pen = CreateScaledPen(place.scale, handPen.width, handPen.colour);
    const HGDIOBJ previous = SelectObject(hdc, pen);
    ScaledLine(hdc, place, clockCentre, tip);
    if (tipText != nullptr) {
        ScaledText(hdc, place, tip, *tipText);
    }
    SelectObject(hdc, previous);
    DeleteObject(pen);
}

void DrawHourLabels(HDC hdc, const PicturePlace& place) {
    ScaledText(hdc, place, {340, 5}, twelveLabel);
    ScaledText(hdc, place, {340, 225}, sixLabel);
    ScaledText(hdc, place, {455, 115}, threeLabel);
    ScaledText(hdc, place, {225, 115}, nineLabel);
}

}  // namespace

// The dots and the hour labels, which stay while the scale does: the hands
// and the seconds never reach the labels, so that drawing them under the
// hands shows what drawing them over would.
void PaintDial(HDC hdc, const PicturePlace& place, const Palette& palette) {
    DrawDialRing(hdc, place, palette.dial);
    DrawHourLabels(hdc, place);
}

void PaintHourAndMinuteHands(HDC hdc, const DisplayState& state, const PicturePlace& place,
                             const Palette& palette) {
    DrawHand(hdc, place, {hourPenWidth, palette.hourHand}, state.hourTip);
    DrawHand(hdc, place, {minutePenWidth, palette.minuteHand}, state.minuteTip);
}

void PaintSecondHand(HDC hdc, const DisplayState& state, const PicturePlace& place,
                     const Palette& palette) {
    DrawHand(hdc, place, {secondPenWidth, palette.secondHand}, state.secondTip,
             &state.secondText);
}
