// The picture's scale and place in a client area of any size, and the
// drag that keeps its proportions.
#include "core/picture_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The default client area at a DPI, rounded as the platform's MulDiv does.
Size DefaultAt(int dpi) {
    return {static_cast<int>(std::floor(482.0 * dpi / 96 + 0.5)),
            static_cast<int>(std::floor(253.0 * dpi / 96 + 0.5))};
}

TEST(FitPicture, ScaleAndOffsetForClientSizes) {
    struct Case {
        const char* what;
        Size client;
        int dpi, left, top;
    };
    const Case cases[] = {
        {"the default at 96 DPI", {482, 253}, 96, 0, 0},
        {"the default at 120 DPI", {603, 316}, 120, 0, 0},
        {"the default at 144 DPI", {723, 380}, 144, 0, 0},
        {"the default at 192 DPI", {964, 506}, 192, 0, 0},
        {"one pixel over the minimum", {483, 254}, 96, 0, 0},
        {"one pixel short of the default", {481, 253}, 95, 2, 1},
        {"wide: the height limits, centred across", {1000, 253}, 96, 259, 0},
        {"tall: the width limits, centred down", {482, 1000}, 96, 0, 373},
        {"maximised on 1920 x 1080 (1904 x 1001)", {1904, 1001}, 379, 0, 1},
        {"7680 x 4320", {7680, 4320}, 1529, 1, 145},
        {"4K", {3840, 2160}, 764, 2, 73},
        {"beyond the platform's coordinates", {100000, 100000}, 6526, 0, 7784},
        {"minimised", {0, 0}, minPictureDpi, 0, 0},
        {"negative", {-5, -5}, minPictureDpi, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PicturePlace place = FitPicture(c.client);
        EXPECT_EQ(place.scale.dpi, c.dpi);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.top, c.top);
    }
}

// The window at the default size of any DPI draws that DPI's picture, at
// the corner: so twice the default at 96 DPI is the 192-DPI picture, and
// 1.5 times it the 144-DPI one.
TEST(FitPicture, TheDefaultSizeOfEachDpiDrawsThatDpisPicture) {
    for (int dpi = 48; dpi <= 960; ++dpi) {
        const PicturePlace place = FitPicture(DefaultAt(dpi));
        ASSERT_EQ(place.scale.dpi, dpi);
        ASSERT_EQ(place.left, 0);
        ASSERT_EQ(place.top, 0);
    }
}

// Over a sweep of sizes: the picture fits, one more DPI would not, and the
// margins on either side differ by at most a pixel.
TEST(FitPicture, TheLargestPictureThatFitsCentred) {
    for (int width = 300; width <= 4000; width += 37) {
        for (int height = 150; height <= 2500; height += 29) {
            const PicturePlace place = FitPicture({width, height});
            const Size picture = PictureSize(place.scale);
            const Size larger = PictureSize(DpiScale{place.scale.dpi + 1});
            ASSERT_LE(picture.width, width) << width << " x " << height;
            ASSERT_LE(picture.height, height) << width << " x " << height;
            ASSERT_TRUE(larger.width > width || larger.height > height) << width << " x " << height;
            const int right = width - picture.width - place.left;
            const int bottom = height - picture.height - place.top;
            ASSERT_TRUE(right == place.left || right == place.left + 1);
            ASSERT_TRUE(bottom == place.top || bottom == place.top + 1);
        }
    }
}

TEST(PicturePlace, OffsetsPointsAndBoxesButNotWidths) {
    const PicturePlace place{DpiScale{192}, 10, 20};
    EXPECT_EQ(place.X(15), 40);
    EXPECT_EQ(place.Y(55), 130);
    const Box box = place(Box{9, 53, 37, 73});
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}),
              (std::vector<int>{28, 126, 84, 166}));
    EXPECT_EQ(place.scale.Width(2), 4);
}

// The size of a whole picture, so that a dragged window has no margins.
TEST(ProportionalClient, KeepsThePicturesProportions) {
    struct Case {
        const char* what;
        SizingEdge edge;
        Size asked, kept;
    };
    const Case cases[] = {
        {"right edge: the width drives", SizingEdge::right, {964, 253}, {964, 506}},
        {"left edge, narrower", SizingEdge::left, {723, 600}, {723, 380}},
        {"bottom edge: the height drives", SizingEdge::bottom, {482, 506}, {964, 506}},
        {"top edge", SizingEdge::top, {2000, 380}, {723, 380}},
        {"between two DPIs: the smaller", SizingEdge::right, {1000, 0}, {999, 524}},
        {"corner, the width asks for more", SizingEdge::bottomRight, {964, 300}, {964, 506}},
        {"corner, the height asks for more", SizingEdge::topLeft, {500, 506}, {964, 506}},
        {"corner, already in proportion", SizingEdge::bottomLeft, {1446, 759}, {1446, 759}},
        {"beyond the platform's coordinates", SizingEdge::right, {90000, 10}, {32766, 17199}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProportionalClient(c.edge, c.asked), c.kept);
    }
}

// The edges that move: the dragged ones, and the right or bottom one on
// the side that follows. The frame is 16 across and 39 down.
TEST(ProportionalWindow, MovesTheDraggedEdgesAndTheFollowingSide) {
    const Size frame{16, 39};
    struct Case {
        const char* what;
        SizingEdge edge;
        Box asked, kept;
    };
    const Case cases[] = {
        {"right: the bottom follows", SizingEdge::right, {100, 50, 1080, 342}, {100, 50, 1080, 595}},
        {"left: the bottom follows", SizingEdge::left, {-400, 50, 580, 342}, {-400, 50, 580, 595}},
        {"bottom: the right follows", SizingEdge::bottom, {100, 50, 598, 595}, {100, 50, 1080, 595}},
        {"top: the right follows", SizingEdge::top, {100, -203, 598, 342}, {100, -203, 1080, 342}},
        {"top left: the top moves", SizingEdge::topLeft, {-400, 40, 580, 342}, {-400, -203, 580, 342}},
        {"top right: the top moves", SizingEdge::topRight, {100, 40, 1080, 342}, {100, -203, 1080, 342}},
        {"bottom left: the left moves", SizingEdge::bottomLeft, {500, 50, 580, 595}, {-400, 50, 580, 595}},
        {"bottom right: the right moves", SizingEdge::bottomRight, {100, 50, 200, 595}, {100, 50, 1080, 595}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Box kept = ProportionalWindow(c.edge, c.asked, frame);
        EXPECT_EQ((std::vector<int>{kept.left, kept.top, kept.right, kept.bottom}),
                  (std::vector<int>{c.kept.left, c.kept.top, c.kept.right, c.kept.bottom}));
    }
}

}  // namespace
