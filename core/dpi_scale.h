// The layout is written in pixels at 96 DPI (100 %); a window on a scaled
// display maps each number to its own DPI here, in one place, so that the
// painters keep the layout's numbers.
#pragma once

#include <cstdint>

inline constexpr std::int32_t layoutDpi = 96;

// A box of the layout: left and top inside it, right and bottom just past it.
struct Box {
    std::int32_t left, top, right, bottom;
};

// value x numerator / denominator rounded to the nearest whole number,
// halves away from zero, as the platform's MulDiv does. 32-bit arithmetic:
// the callers' numbers are pixels and DPIs, far from overflow, and a 64-bit
// division would pull a library routine into the 32-bit program.
constexpr std::int32_t MulDivRounded(std::int32_t value, std::int32_t numerator,
                                     std::int32_t denominator) noexcept {
    const std::int32_t twice = 2 * value * numerator;
    return twice >= 0 ? (twice + denominator) / (2 * denominator)
                      : (twice - denominator) / (2 * denominator);
}

// Rounds to the nearest pixel, halves away from zero: every coordinate,
// size and pen width is rounded the same way, so that neighbouring edges
// stay together and the picture keeps its shape.
struct DpiScale {
    std::int32_t dpi = layoutDpi;

    constexpr std::int32_t operator()(std::int32_t layoutPixels) const noexcept {
        return MulDivRounded(layoutPixels, dpi, layoutDpi);
    }

    // A width of at least one pixel, for lines and dots.
    constexpr std::int32_t Width(std::int32_t layoutPixels) const noexcept {
        const std::int32_t scaled = (*this)(layoutPixels);
        return scaled > 0 ? scaled : 1;
    }

    // Each edge scaled alone: boxes that share an edge still share it.
    constexpr Box operator()(const Box& box) const noexcept {
        return {(*this)(box.left), (*this)(box.top), (*this)(box.right), (*this)(box.bottom)};
    }
};
