// The picture on the machines it meets: scaled displays (the layout's
// 96-DPI numbers mapped to the window's DPI, one font per DPI), a DPI change
// while running, Windows 7 without the per-window DPI calls, and a system
// whose code page is not Korean (the Korean words still drawn as UTF-16, in
// a font that has Hangul).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/program_run.h"

namespace {

using host::Op;

// The program's rounding, worked out independently: to the nearest pixel.
int At(int dpi, int layoutPixels) {
    return static_cast<int>(layoutPixels * dpi / 96.0 + 0.5);
}

class Display : public ProgramRun {
protected:
    // The picture's fonts: those made, but the tips'.
    static std::vector<const host::GdiObject*> Fonts() {
        std::vector<const host::GdiObject*> fonts;
        for (const auto& object : host::GdiObjects()) {
            if (object.kind == host::GdiKind::Font && !object.stock && !object.givenToTip) {
                fonts.push_back(&object);
            }
        }
        return fonts;
    }

    static const host::DrawCall* TextAt(const host::Frame& frame, const std::string& text) {
        for (const auto& call : frame.calls) {
            if (call.op == Op::TextOut && call.text == text) return &call;
        }
        return nullptr;
    }
};

struct ScaledCase {
    const char* name;
    int systemDpi;   // what the default font is made for
    int monitorDpi;  // the window's
    int fontsMade;   // for the text and the notes: 0 where the default font serves (the
                     // height wanted, at 96 DPI)
};

// From twice the layout's size the day cells carry notes under their
// numbers, in rows 24 high from 55, the numbers 2 layout pixels above
// their row; the notes are written in a font of their own, 7/16 of the
// text's height, and today's mark is its cell's box, filled.
bool WithNotes(int dpi) { return dpi >= 192; }

class ScaledDisplay : public Display, public testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledDisplay, ScalesEveryCoordinateAndMakesItsFontsOnce) {
    const ScaledCase c = GetParam();
    machine.systemDpi = c.systemDpi;
    machine.monitorDpi = c.monitorDpi;
    Run(april23, {host::Advance(1000), host::Advance(1000), host::Close()});
    const int dpi = c.monitorDpi;
    ASSERT_EQ(host::Frames().size(), 3u);
    const host::Frame& frame = host::Frames().back();

    // A picture of the client area the layout needs, at this DPI, of which
    // a tick copies the time text's box and the box around the second hand
    // of this second and the one before (at 14:42:10 and 11 its tip is
    // highest, y 75 with its pen, the seconds written right of it reach
    // x 446, and the centre with its pen is leftmost at x 345 and lowest at
    // y 125), not the whole dial (250 to 474, 20 to 244).
    EXPECT_EQ(PictureSize(frame), std::make_pair(At(dpi, 482), At(dpi, 253)));
    ASSERT_EQ(frame.windowCalls.size(), 2u);
    const host::DrawCall& time = frame.windowCalls[0];
    EXPECT_EQ((std::vector<int>{time.x1, time.y1, time.x2, time.y2}),
              (std::vector<int>{0, At(dpi, 210), At(dpi, 250), At(dpi, 253)}));
    const host::DrawCall& hands = frame.windowCalls[1];
    EXPECT_EQ((std::vector<int>{hands.x1, hands.y1, hands.x2, hands.y2}),
              (std::vector<int>{At(dpi, 345), At(dpi, 75), At(dpi, 446), At(dpi, 125)}));

    // The bars, today's circle and the cells where the layout puts them.
    const auto bars = CallsOf(frame, Op::Rectangle);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ((std::vector<int>{bars[0].x1, bars[0].y1, bars[0].x2, bars[0].y2}),
              (std::vector<int>{0, At(dpi, 30), At(dpi, 220), At(dpi, 55)}));
    EXPECT_EQ((std::vector<int>{bars[1].x1, bars[1].y1, bars[1].x2, bars[1].y2}),
              (std::vector<int>{0, At(dpi, 200), At(dpi, 220), At(dpi, 210)}));
    std::vector<host::DrawCall> outlined = bars;
    const auto circles = CallsOf(frame, Op::Ellipse);
    if (WithNotes(dpi)) {
        EXPECT_TRUE(circles.empty());
        const auto fills = CallsOf(frame, Op::FillRect);
        ASSERT_EQ(fills.size(), 2u);  // the background, then today's box
        EXPECT_EQ((std::vector<int>{fills[1].x1, fills[1].y1, fills[1].x2, fills[1].y2}),
                  (std::vector<int>{At(dpi, 121), At(dpi, 127), At(dpi, 149), At(dpi, 151)}));
    } else {
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ((std::vector<int>{circles[0].x1, circles[0].y1, circles[0].x2, circles[0].y2}),
                  (std::vector<int>{At(dpi, 123), At(dpi, 111), At(dpi, 147), At(dpi, 135)}));
        outlined.push_back(circles[0]);
    }
    // Their outline a scaled pixel wide, inside the box; the device
    // context's own pen where that is one pixel.
    for (const auto& box : outlined) {
        if (At(dpi, 1) <= 1) {
            EXPECT_EQ(box.state.pen, GetStockObject(BLACK_PEN));
        } else {
            const host::GdiObject& pen = ObjectOf(box.state.pen);
            EXPECT_EQ(pen.width, At(dpi, 1));
            EXPECT_EQ(pen.style, PS_INSIDEFRAME);
            EXPECT_EQ(pen.colour, RGB(0, 0, 0));
        }
    }
    const host::DrawCall* day23 = TextAt(frame, "23");
    ASSERT_NE(day23, nullptr);
    EXPECT_EQ(day23->x1, At(dpi, 127));
    EXPECT_EQ(day23->y1, At(dpi, WithNotes(dpi) ? 125 : 115));
    const host::DrawCall* friday = TextAt(frame, "금");
    ASSERT_NE(friday, nullptr);
    EXPECT_EQ(friday->x1, At(dpi, 154));
    EXPECT_EQ(friday->y1, At(dpi, 35));

    // The hands from the scaled centre with scaled pens; the dial's dots a
    // scaled pixel square each.
    const auto lines = CallsOf(frame, Op::LineTo);
    ASSERT_EQ(lines.size(), 3u);
    const int widths[] = {6, 4, 2};
    for (std::size_t hand = 0; hand < 3; ++hand) {
        EXPECT_EQ(lines[hand].x1, At(dpi, 350));
        EXPECT_EQ(lines[hand].y1, At(dpi, 120));
        EXPECT_EQ(ObjectOf(lines[hand].state.pen).width, At(dpi, widths[hand]));
    }
    const int dot = At(dpi, 1) > 0 ? At(dpi, 1) : 1;
    EXPECT_EQ(CallsOf(frame, Op::SetPixel).size(), 360u * static_cast<std::size_t>(dot * dot));

    // One font for the run, made outside every paint, used by every text
    // but the notes, as high as the 16-pixel default font at this DPI; with
    // notes one more, 7/16 as high, used by the notes alone ("3.29" and
    // the like); none left behind.
    const auto fonts = Fonts();
    ASSERT_EQ(static_cast<int>(fonts.size()), c.fontsMade);
    HGDIOBJ textFont = host::DefaultFont();
    HGDIOBJ noteFont = host::DefaultFont();
    for (const auto* font : fonts) {
        EXPECT_EQ(font->createdInFrame, -1);
        EXPECT_EQ(font->charSet, HANGUL_CHARSET);
        if (font->height == At(dpi, 16)) {
            textFont = font->handle;
        } else {
            EXPECT_TRUE(WithNotes(dpi));
            EXPECT_EQ(font->height, At(dpi, 7));
            noteFont = font->handle;
        }
    }
    // The notes are written 12 and 18 layout pixels into their cell's row,
    // left of the clock.
    const auto onANoteLine = [&](int y) {
        for (int row = 0; row < 6 && WithNotes(dpi); ++row) {
            if (y == At(dpi, 67 + 24 * row) || y == At(dpi, 73 + 24 * row)) return true;
        }
        return false;
    };
    int lunarDates = 0;
    for (const auto& call : CallsOf(frame, Op::TextOut)) {
        const bool note = call.x1 < At(dpi, 220) && onANoteLine(call.y1);
        lunarDates += note && call.text.find('.') != std::string::npos ? 1 : 0;
        EXPECT_EQ(call.state.font, note ? noteFont : textFont) << call.text;
    }
    // Every day's lunar date but where two names take both lines.
    if (WithNotes(dpi)) {
        EXPECT_GE(lunarDates, 26);
        EXPECT_LE(lunarDates, 30);
    } else {
        EXPECT_EQ(lunarDates, 0);
    }
    EXPECT_EQ(host::LiveFonts(), 0);
    EXPECT_FALSE(frame.endedWithOwnObjectsSelected);
}

INSTANTIATE_TEST_SUITE_P(
    Dpis, ScaledDisplay,
    testing::Values(ScaledCase{"at96", 96, 96, 0}, ScaledCase{"at120", 120, 120, 1},
                    ScaledCase{"at144", 144, 144, 1}, ScaledCase{"at192", 192, 192, 2},
                    ScaledCase{"at288", 288, 288, 2},
                    // A second monitor at another scale than the system's.
                    ScaledCase{"at144OnA96System", 96, 144, 1},
                    // The notes' font made too, though of the default font's height.
                    ScaledCase{"at192OnA96System", 96, 192, 2},
                    ScaledCase{"at96OnA192System", 192, 96, 1}),
    [](const testing::TestParamInfo<ScaledCase>& param) { return std::string(param.param.name); });

TEST_F(Display, ADpiChangeResizesTheWindowAndReplacesTheFont) {
    std::size_t framesBefore = 0;
    host::WindowRecord before{};
    Run(april23, {host::Do([&] {
                      framesBefore = host::Frames().size();
                      before = host::Windows()[0];
                  }),
                  host::ChangeDpi(144), host::Advance(1000), host::ChangeDpi(120),
                  host::Advance(1000), host::Close()});

    // The window's client area was scaled by each change, so it stays
    // exactly the default size at each DPI, whatever each DPI's rounding
    // (253 at 120 DPI is 316.25, where 380 at 144 scaled to 120 is 316.67),
    // in the frame of that DPI.
    const host::WindowRecord& after = host::Windows()[0];
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.width, At(120, 482) + 2 * At(120, 8));
    EXPECT_EQ(after.height, At(120, 253) + At(120, 31) + At(120, 8));

    // A paint follows each change, drawn at the new DPI with the new font.
    ASSERT_GE(host::Frames().size(), framesBefore + 2);
    const auto fonts = Fonts();
    ASSERT_EQ(fonts.size(), 2u);  // one for 144, one for 120; none at 96
    EXPECT_EQ(fonts[0]->height, 24);
    EXPECT_EQ(fonts[1]->height, 20);
    for (const auto* font : fonts) EXPECT_EQ(font->createdInFrame, -1);
    EXPECT_TRUE(fonts[0]->deleted);  // replaced at the second change
    const host::Frame& last = host::Frames().back();
    const host::DrawCall* friday = TextAt(last, "금");
    ASSERT_NE(friday, nullptr);
    EXPECT_EQ(friday->x1, At(120, 154));
    EXPECT_EQ(friday->state.font, fonts[1]->handle);
    EXPECT_EQ(PictureSize(last).first, At(120, 482));

    // Nothing is left: fonts, device contexts, selections.
    EXPECT_EQ(host::LiveFonts(), 0);
    EXPECT_EQ(host::LiveDeviceContexts(), 0);
    for (const auto& object : host::GdiObjects()) EXPECT_FALSE(object.deletedWhileSelected);
}

TEST_F(Display, OnWindows7TheSystemDpiScalesTheWindow) {
    machine.dpiApis = host::DpiApis::systemOnly;
    machine.systemDpi = 120;
    machine.monitorDpi = 192;  // what a per-monitor call would say; Windows 7 has none
    Run(april23, {host::Close()});
    // The program looked for the per-window DPI call and was handed no DPI call.
    EXPECT_GE(Count("GetProcAddress GetDpiForWindow missing"), 1);
    int handedOut = 0;
    for (const std::string& line : host::Log()) {
        const bool lookup = line.rfind("GetProcAddress ", 0) == 0;
        if (lookup && line.find(" missing") == std::string::npos) ++handedOut;
    }
    EXPECT_EQ(handedOut, 0);
    const host::Frame& frame = host::Frames().back();
    EXPECT_EQ(frame.windowCalls.at(0).x2, At(120, 482));
    EXPECT_EQ(frame.windowCalls.at(0).y2, At(120, 253));
    // The default font has the height already, but away from 96 DPI its
    // shape is not trusted: one font made for the height, from its face.
    ASSERT_EQ(Fonts().size(), 1u);
    EXPECT_EQ(Fonts()[0]->height, At(120, 16));
}

struct CodePageCase {
    const char* name;
    std::vector<std::string> hangulFaces;
    bool mapperFindsHangul;
    std::string faceWanted;  // the face the text is drawn in
    int fontsMade;
};

class OtherCodePage : public Display, public testing::WithParamInterface<CodePageCase> {};

TEST_P(OtherCodePage, DrawsTheKoreanWordsInAFontWithHangul) {
    const CodePageCase& c = GetParam();
    machine.codePage = 1252;
    machine.hangulFaces = c.hangulFaces;
    machine.mapperFindsHangul = c.mapperFindsHangul;
    Run(april23, {host::Advance(1000), host::Close()});

    // Every text is the Korean UTF-16 words, whatever the code page.
    const host::Frame& frame = host::Frames().back();
    const auto texts = CallsOf(frame, Op::TextOut);
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[0].text, Heading(2009, 4));
    const char* names[] = {"일", "월", "화", "수", "목", "금", "토"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(texts[static_cast<std::size_t>(1 + i)].text, names[i]);
    EXPECT_NE(TextAt(frame, "[현재시각] 14:42:10"), nullptr);
    EXPECT_NE(TextAt(frame, "12시"), nullptr);

    // In the one font kept: of the Hangul character set, the default
    // font's height, the face with glyphs where there is one. The fonts
    // tried for the tips, at the tooltip font's 12 pixels, are not the
    // picture's.
    std::vector<const host::GdiObject*> fonts;
    for (const auto* font : Fonts()) {
        if (font->height != machine.statusFontHeightAt96 * -1) fonts.push_back(font);
    }
    ASSERT_EQ(static_cast<int>(fonts.size()), c.fontsMade);
    int kept = 0;
    for (const auto* font : fonts) {
        if (font->deleted) continue;
        ++kept;
    }
    EXPECT_EQ(kept, 0);  // all deleted at the close
    const host::GdiObject& used = ObjectOf(texts[0].state.font);
    EXPECT_FALSE(used.stock);
    EXPECT_EQ(used.face, c.faceWanted);
    EXPECT_EQ(used.height, 16);
    EXPECT_EQ(used.charSet, HANGUL_CHARSET);
    for (const auto& call : texts) EXPECT_EQ(call.state.font, texts[0].state.font) << call.text;
    EXPECT_EQ(host::LiveFonts(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, OtherCodePage,
    testing::Values(
        // Windows with its Korean fonts: the first preference.
        CodePageCase{"windows", {"Malgun Gothic", "Gulim"}, true, "Malgun Gothic", 1},
        // Only the older Korean face.
        CodePageCase{"olderWindows", {"Gulim"}, true, "Gulim", 2},
        // As under Wine here: the mapper's Hangul font has no glyphs, so
        // the installed NanumGothic is taken.
        CodePageCase{"wine", {"NanumGothic"}, false, "NanumGothic", 3},
        // No Korean face at all: the mapper's choice, whose glyphs are kept.
        CodePageCase{"mapperOnly", {}, true, "(the mapper's Hangul font)", 4},
        // Nothing shows Hangul: the last tried, which has the height.
        CodePageCase{"noHangulAnywhere", {}, false, "(the mapper's Hangul font)", 4}),
    [](const testing::TestParamInfo<CodePageCase>& param) { return std::string(param.param.name); });

}  // namespace
