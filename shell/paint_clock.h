// The right part of the window: dial ring, hour labels, hands, seconds.
#pragma once

#include <algorithm>

#include "core/display_state.h"
#include "core/palette.h"
#include "core/picture_place.h"
#include "platform/win32.h"

// Where the hands and the seconds written at the second hand's tip can
// reach, in the layout's numbers: the dial's square, with room to its right
// and below for the seconds' two digits. Everything else of the clock stays
// while the scale does.
inline constexpr Box clockHandsBox{250, 20, 474, 244};

// Where the hands at these tips and the seconds written at the second
// hand's tip reach, in the layout's numbers: the box around the centre and
// the tips, grown by half the widest pen and two pixels of rounding (the
// box's right and bottom lie past it), and the seconds' two digits' room
// to the right of and below the second hand's tip (what clockHandsBox
// leaves past the dial). Within clockHandsBox, the hands being shorter
// than the dial's radius.
constexpr Box HandsBox(Point hourTip, Point minuteTip, Point secondTip) noexcept {
    constexpr std::int32_t penRoom = 5, secondsRoom = 24;
    Box box{clockCentre.x, clockCentre.y, secondTip.x + secondsRoom - penRoom,
            secondTip.y + secondsRoom - penRoom};
    for (const Point tip : {clockCentre, hourTip, minuteTip, secondTip}) {
        if (tip.x < box.left) box.left = tip.x;
        if (tip.y < box.top) box.top = tip.y;
        if (tip.x > box.right) box.right = tip.x;
        if (tip.y > box.bottom) box.bottom = tip.y;
    }
    return {box.left - penRoom, box.top - penRoom, box.right + penRoom, box.bottom + penRoom};
}

// The box around two boxes.
constexpr Box Around(const Box& a, const Box& b) noexcept {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Expects the text colour and the font of the labels.
void PaintDial(HDC hdc, const PicturePlace& place, const Palette& palette = lightPalette);

// Expects the palette's text colour in transparent mode, for the seconds.
void PaintHands(HDC hdc, const DisplayState& state, const PicturePlace& place,
                const Palette& palette = lightPalette);
