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

// The box around two boxes.
constexpr Box Around(const Box& a, const Box& b) noexcept {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Where a hand to this tip reaches, in the layout's numbers: the box
// around the centre and the tip, grown by half the widest pen and two
// pixels of rounding (the box's right and bottom lie past it). Within
// clockHandsBox, the hands being shorter than the dial's radius.
constexpr Box HandBox(Point tip) noexcept {
    constexpr std::int32_t penRoom = 5;
    return {std::min(clockCentre.x, tip.x) - penRoom, std::min(clockCentre.y, tip.y) - penRoom,
            std::max(clockCentre.x, tip.x) + penRoom, std::max(clockCentre.y, tip.y) + penRoom};
}

// The second hand's, with the room of the seconds' two digits written to
// the right of and below its tip (what clockHandsBox leaves past the dial).
constexpr Box SecondHandBox(Point tip) noexcept {
    constexpr std::int32_t secondsRoom = 24;
    return Around(HandBox(tip), {tip.x, tip.y, tip.x + secondsRoom, tip.y + secondsRoom});
}

// Expects the text colour and the font of the labels.
void PaintDial(HDC hdc, const PicturePlace& place, const Palette& palette = lightPalette);

// The hour hand, and the minute hand over it: they move with the minute.
void PaintHourAndMinuteHands(HDC hdc, const DisplayState& state, const PicturePlace& place,
                             const Palette& palette = lightPalette);

// The second hand, over the other two, with the seconds written at its tip;
// expects the palette's text colour in transparent mode.
void PaintSecondHand(HDC hdc, const DisplayState& state, const PicturePlace& place,
                     const Palette& palette = lightPalette);
