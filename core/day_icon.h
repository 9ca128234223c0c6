// The notification area icon's picture: the day of the month in blocky
// digits (3 × 5 cells, each cell `side / 8` pixels square), centred on a
// square of the background colour, as the 32-bit pixels CreateIcon takes
// (0xAARRGGBB, rows from the top, every pixel opaque). Drawn by the
// program itself, so that it looks the same on every system and takes no
// font, and crisp at every size: 16 pixels at 96 DPI, 20, 24, 32 …
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/day_colours.h"

inline constexpr std::int32_t largestIconSide = 64;
using IconPixels = std::array<std::uint32_t, largestIconSide * largestIconSide>;

// The digits, 3 cells wide and 5 high, each row's three cells in three bits
// (the left one highest), the top row highest.
inline constexpr std::array<std::uint16_t, 10> iconDigits{
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b111'001'111'100'111, 0b111'001'111'001'111,
    0b101'101'111'001'001, 0b111'100'111'001'111, 0b111'100'111'101'111, 0b111'001'001'001'001,
    0b111'101'111'101'111, 0b111'101'111'001'111,
};

// A COLORREF (0x00BBGGRR) as an opaque icon pixel (0xFFRRGGBB).
constexpr std::uint32_t IconPixel(Colour colour) noexcept {
    return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

// Fills side × side pixels (side from 8 to largestIconSide; others are
// taken as the nearest) with `day` (1 to 31; others draw no digits).
// Returns the side drawn.
constexpr std::int32_t DrawDayIcon(IconPixels& pixels, std::int32_t side, std::int32_t day,
                                   Colour text, Colour background) noexcept {
    side = side < 8 ? 8 : side > largestIconSide ? largestIconSide : side;
    const std::uint32_t paper = IconPixel(background);
    const std::uint32_t ink = IconPixel(text);
    for (std::int32_t i = 0; i < side * side; ++i) pixels[static_cast<std::size_t>(i)] = paper;
    if (day < 1 || day > 31) return side;
    const std::int32_t cell = side / 8;
    const std::int32_t count = day >= 10 ? 2 : 1;
    const std::int32_t width = count * 3 * cell + (count - 1) * cell;  // a cell between two digits
    const std::int32_t left = (side - width) / 2;
    const std::int32_t top = (side - 5 * cell) / 2;
    const std::int32_t digits[2] = {count == 2 ? day / 10 : day % 10, day % 10};
    for (std::int32_t k = 0; k < count; ++k) {
        const std::uint16_t glyph = iconDigits[static_cast<std::size_t>(digits[k])];
        for (std::int32_t y = 0; y < 5 * cell; ++y) {
            for (std::int32_t x = 0; x < 3 * cell; ++x) {
                const std::int32_t bit = 14 - (y / cell) * 3 - x / cell;
                if ((glyph >> bit & 1u) == 0) continue;
                const std::int32_t at = (top + y) * side + left + k * 4 * cell + x;
                pixels[static_cast<std::size_t>(at)] = ink;
            }
        }
    }
    return side;
}
