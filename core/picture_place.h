// Where the picture goes on a window of any size: the layout (482 x 253 at
// 96 DPI) is drawn as it would be at the largest DPI whose picture fits the
// client area, and centred there; the margins are the background. The
// monitor's DPI is already in the client area's size, so a window of the
// default size draws exactly the picture of its DPI, and a window twice
// that size exactly the picture of twice the DPI.
#pragma once

#include <cstdint>

#include "core/dpi_scale.h"

inline constexpr std::int32_t layoutWidth = 482;
inline constexpr std::int32_t layoutHeight = 253;

// The picture's scale, and its top-left corner in the client area.
struct PicturePlace {
    DpiScale scale;
    std::int32_t left = 0;
    std::int32_t top = 0;

    constexpr std::int32_t X(std::int32_t layoutX) const noexcept { return left + scale(layoutX); }
    constexpr std::int32_t Y(std::int32_t layoutY) const noexcept { return top + scale(layoutY); }

    // Each edge placed alone: boxes that share an edge still share it.
    constexpr Box operator()(const Box& box) const noexcept {
        return {X(box.left), Y(box.top), X(box.right), Y(box.bottom)};
    }
};

struct Size {
    std::int32_t width;
    std::int32_t height;
    friend constexpr bool operator==(Size, Size) = default;
};

// The picture's size at a scale: the layout's size, scaled.
constexpr Size PictureSize(DpiScale scale) noexcept {
    return {scale(layoutWidth), scale(layoutHeight)};
}

// A client area is at most 32767 pixels a side (the platform's coordinates
// in messages are 16-bit); below a quarter of 96 DPI the picture is too
// small to read and is drawn at that quarter, centred or from the corner.
inline constexpr std::int32_t maxClientSide = 32767;
inline constexpr std::int32_t minPictureDpi = 24;

// The picture at a scale centred in a client area; where it is larger, from
// the client area's corner, so that the heading stays in sight.
constexpr PicturePlace PlacePicture(DpiScale scale, Size client) noexcept {
    const Size picture = PictureSize(scale);
    const auto margin = [](std::int32_t room) { return room > 0 ? room / 2 : 0; };
    return {scale, margin(client.width - picture.width), margin(client.height - picture.height)};
}

constexpr std::int32_t ClientSide(std::int32_t side) noexcept {
    return side < 0 ? 0 : side > maxClientSide ? maxClientSide : side;
}

// The largest whole DPI whose picture fits, found from above: the exact
// ratio's DPI rounded up can be one too many once each side is rounded.
constexpr PicturePlace FitPicture(Size client) noexcept {
    const std::int32_t width = ClientSide(client.width);
    const std::int32_t height = ClientSide(client.height);
    const std::int32_t byWidth = layoutDpi * (width + 1) / layoutWidth;
    const std::int32_t byHeight = layoutDpi * (height + 1) / layoutHeight;
    DpiScale scale{byWidth < byHeight ? byWidth : byHeight};
    while (scale.dpi > minPictureDpi &&
           (PictureSize(scale).width > width || PictureSize(scale).height > height)) {
        --scale.dpi;
    }
    if (scale.dpi < minPictureDpi) scale.dpi = minPictureDpi;
    return PlacePicture(scale, {width, height});
}

// The edge or corner a user drags to size a window, numbered as the
// platform's WM_SIZING numbers them.
enum class SizingEdge : std::int32_t {
    left = 1,
    right,
    top,
    topLeft,
    topRight,
    bottom,
    bottomLeft,
    bottomRight,
};

// The client area a drag asks for, made the size of a whole picture, with
// no margins: the largest that fits the side that drives. An edge drives
// its own side; a corner the side that asks for the larger picture, so the
// window follows the pointer whichever way it goes. A dragged window thus
// keeps the picture's proportions and its size steps with the DPI the
// picture is drawn at (about 5 pixels across).
constexpr Size ProportionalClient(SizingEdge edge, Size asked) noexcept {
    const DpiScale byWidth = FitPicture({asked.width, maxClientSide}).scale;
    const DpiScale byHeight = FitPicture({maxClientSide, asked.height}).scale;
    if (edge == SizingEdge::left || edge == SizingEdge::right) {
        return PictureSize(byWidth);
    }
    if (edge == SizingEdge::top || edge == SizingEdge::bottom) {
        return PictureSize(byHeight);
    }
    return PictureSize(byWidth.dpi >= byHeight.dpi ? byWidth : byHeight);
}

// The window's rectangle during a drag, made the picture's proportions: the
// client area (the window less its frame) is made proportional, and the
// edges that move are the dragged ones; on the side not dragged, the right
// or the bottom edge follows.
constexpr Box ProportionalWindow(SizingEdge edge, Box window, Size frame) noexcept {
    const Size client = ProportionalClient(
        edge, {window.right - window.left - frame.width, window.bottom - window.top - frame.height});
    const bool leftMoves =
        edge == SizingEdge::left || edge == SizingEdge::topLeft || edge == SizingEdge::bottomLeft;
    const bool topMoves =
        edge == SizingEdge::top || edge == SizingEdge::topLeft || edge == SizingEdge::topRight;
    const std::int32_t width = client.width + frame.width;
    const std::int32_t height = client.height + frame.height;
    if (leftMoves) {
        window.left = window.right - width;
    } else {
        window.right = window.left + width;
    }
    if (topMoves) {
        window.top = window.bottom - height;
    } else {
        window.bottom = window.top + height;
    }
    return window;
}
