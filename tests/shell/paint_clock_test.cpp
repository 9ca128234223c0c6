// What the clock face draws: the dial ring, the three hands with their own
// pens, the seconds at the second hand's tip and the hour labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/shell/program_run.h"

namespace {

using host::Op;

class ClockFace : public ProgramRun {};

// The ring: a dot a degree, blue, 100 pixels around the centre (350, 120),
// degree 0 straight below it and 90 to its right, each offset truncated
// toward the centre. The dial's degrees are turned into radians with 3.14
// for π, so each dot sits a little short of its degree: the quarters fall
// a pixel short (449, not 450, at 90°) and 30° gives 49, not 50.
TEST_F(ClockFace, DrawsTheDialRingBlueAtEveryDegree) {
    Run(MakeTime(2009, 4, 23, 14, 42, 9), {host::Close()});
    const auto dots = CallsOf(LastFrame(), Op::SetPixel);
    ASSERT_EQ(dots.size(), 360u);
    struct Known {
        int degree, x, y;
    };
    for (const Known k : {Known{0, 350, 220}, Known{30, 399, 206}, Known{45, 420, 190},
                          Known{60, 436, 170}, Known{90, 449, 120}, Known{180, 350, 21},
                          Known{270, 251, 120}, Known{359, 348, 219}}) {
        SCOPED_TRACE(k.degree);
        EXPECT_EQ(dots[static_cast<std::size_t>(k.degree)].x1, k.x);
        EXPECT_EQ(dots[static_cast<std::size_t>(k.degree)].y1, k.y);
    }
    constexpr double pi = 3.14159265358979323846;
    for (int degree = 0; degree < 360; ++degree) {
        SCOPED_TRACE(degree);
        const host::DrawCall& dot = dots[static_cast<std::size_t>(degree)];
        EXPECT_EQ(dot.colour, 0xFF0000u);
        // On the ring, within the truncation of each offset...
        const double dx = dot.x1 - 350.0;
        const double dy = dot.y1 - 120.0;
        EXPECT_LE(std::hypot(dx, dy), 100.0);
        EXPECT_GT(std::hypot(dx, dy), 100.0 - std::sqrt(2.0));
        // ...and at its degree (of the dial's 3.14), counted from straight
        // down toward the right.
        double angle = std::atan2(dx, dy) * 180.0 / pi;
        if (angle < -0.5) angle += 360.0;
        EXPECT_NEAR(angle, degree * 3.14 / pi, 1.0);
    }
}

TEST_F(ClockFace, DrawsTheHandsFromTheCentreWithTheirPensAndTheSecondsAtTheTip) {
    struct Case {
        SYSTEMTIME now;
        POINT hour, minute, second;
        std::string seconds;
    };
    const Case cases[] = {
        {MakeTime(2009, 4, 23, 0, 0, 0), {350, 70}, {350, 52}, {350, 41}, "0"},
        {MakeTime(2009, 4, 23, 14, 42, 9), {399, 112}, {285, 141}, {413, 73}, "9"},
    };
    struct Pen {
        int width;
        COLORREF colour;
    };
    const Pen pens[] = {{6, 0x0000FF}, {4, 0xFF0000}, {2, 0x00FF00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Run(c.now, {host::Close()});
        const auto moves = CallsOf(LastFrame(), Op::MoveTo);
        const auto lines = CallsOf(LastFrame(), Op::LineTo);
        ASSERT_EQ(moves.size(), 3u);
        ASSERT_EQ(lines.size(), 3u);
        const POINT tips[] = {c.hour, c.minute, c.second};
        for (std::size_t hand = 0; hand < 3; ++hand) {
            EXPECT_EQ(moves[hand].x1, 350);
            EXPECT_EQ(moves[hand].y1, 120);
            EXPECT_EQ(lines[hand].x1, 350);
            EXPECT_EQ(lines[hand].y1, 120);
            EXPECT_EQ(lines[hand].x2, tips[hand].x);
            EXPECT_EQ(lines[hand].y2, tips[hand].y);
            const host::GdiObject& pen = ObjectOf(lines[hand].state.pen);
            EXPECT_EQ(pen.kind, host::GdiKind::Pen);
            EXPECT_EQ(pen.style, PS_SOLID);
            EXPECT_EQ(pen.width, pens[hand].width);
            EXPECT_EQ(pen.colour, pens[hand].colour);
        }

        // The four labels, drawn with the dial before the hands; the seconds,
        // drawn black on no background while the second hand's pen is still
        // selected, last.
        const auto texts = CallsOf(LastFrame(), Op::TextOut);
        ASSERT_GE(texts.size(), 6u);
        const host::DrawCall& seconds = texts.back();
        EXPECT_EQ(seconds.text, c.seconds);
        EXPECT_EQ(seconds.x1, c.second.x);
        EXPECT_EQ(seconds.y1, c.second.y);
        EXPECT_EQ(seconds.state.pen, lines[2].state.pen);
        EXPECT_EQ(seconds.state.textColor, 0x000000u);
        EXPECT_EQ(seconds.state.bkMode, TRANSPARENT);
        const struct {
            int x, y;
            std::string bytes;
        } labels[] = {{340, 5, "12시"}, {340, 225, "6시"},
                      {455, 115, "3시"}, {225, 115, "9시"}};
        for (std::size_t i = 0; i < 4; ++i) {
            const host::DrawCall& text = texts[texts.size() - 6 + i];
            EXPECT_EQ(text.state.textColor, 0x000000u);
            EXPECT_EQ(text.state.bkMode, TRANSPARENT);
            EXPECT_EQ(text.x1, labels[i].x);
            EXPECT_EQ(text.y1, labels[i].y);
            EXPECT_EQ(text.text, labels[i].bytes);
        }
        EXPECT_EQ(LastFrame().calls.back().op, Op::TextOut);  // the seconds come last
    }
}

// Every pen and brush a paint makes is deselected and deleted in that same
// paint, over many paints; the two bitmaps of the kept picture are made at
// the first paint and deleted with the window; a tick makes only the second
// hand's pen, but for the tick that turns the minute, which draws the still
// part again with the hour and minute hands (the bars' brush and their two
// pens) under it; and every frame shows the same dial.
TEST_F(ClockFace, EveryPaintReleasesItsObjectsAndKeepsTheDial) {
    std::vector<host::Step> ticks(60, host::Advance(1000));
    Run(MakeTime(2009, 4, 23, 14, 42, 9), {host::Do([&] {
            host::AddSteps(ticks);
            host::AddSteps({host::Close()});
        })});
    ASSERT_EQ(host::Frames().size(), 61u);

    std::vector<int> createdPerFrame(host::Frames().size(), 0);
    for (const host::GdiObject& object : host::GdiObjects()) {
        if (object.stock || object.givenToTip) continue;
        ASSERT_GE(object.createdInFrame, 0);
        EXPECT_TRUE(object.deleted);
        EXPECT_FALSE(object.deletedWhileSelected);
        if (object.kind == host::GdiKind::Bitmap) {
            EXPECT_EQ(object.createdInFrame, 0);
            EXPECT_EQ(object.deletedInFrame, -1);  // with the window, outside any paint
        } else {
            EXPECT_EQ(object.deletedInFrame, object.createdInFrame);
        }
        ++createdPerFrame[static_cast<std::size_t>(object.createdInFrame)];
    }
    EXPECT_EQ(createdPerFrame[0], 6);  // two bitmaps, a brush and three pens
    const auto firstDots = CallsOf(host::Frames()[0], Op::SetPixel);
    ASSERT_EQ(firstDots.size(), 360u);
    for (std::size_t i = 0; i < host::Frames().size(); ++i) {
        const host::Frame& frame = host::Frames()[i];
        EXPECT_FALSE(frame.endedWithOwnObjectsSelected) << "frame " << i;
        const bool minuteTurns = i == 51;  // 14:42:59 to 14:43:00
        if (i > 0) {
            EXPECT_EQ(createdPerFrame[i], minuteTurns ? 4 : 1) << "frame " << i;
        }
        auto dots = CallsOf(frame, Op::SetPixel);
        ASSERT_EQ(dots.size(), firstDots.size());
        for (std::size_t d = 0; d < dots.size(); ++d) {
            ASSERT_EQ(dots[d].x1, firstDots[d].x1);
            ASSERT_EQ(dots[d].y1, firstDots[d].y1);
        }
    }
}

}  // namespace
