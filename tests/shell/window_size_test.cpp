// The picture at any size of the window, on the host layer: a window
// sized to a multiple of the default draws exactly the picture of that
// multiple of the DPI; the picture is centred in a window of other
// proportions; dragging keeps the proportions and the least size;
// maximising, restoring, the system menu's 기본 크기 and a DPI change; the
// tips and the font follow the scale.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/month_calculator.h"
#include "shell/system_menu.h"
#include "tests/shell/program_run.h"

namespace {

using host::Advance;
using host::Close;
using host::Op;

int At(int dpi, int layoutPixels) { return static_cast<int>(layoutPixels * dpi / 96.0 + 0.5); }

// The host layer's frame at 96 DPI: 8 pixels a side, a 31-pixel caption.
constexpr int frameWidth = 16;
constexpr int frameHeight = 39;

class WindowSize : public ProgramRun {
protected:
    // Every drawing call of the picture but the background, each with the
    // state it was made in (pens, brushes and fonts by what they are, not
    // their handles), its points taken back by the picture's offset.
    static std::vector<std::string> Picture(const host::Frame& frame, int dx = 0, int dy = 0) {
        std::vector<std::string> picture;
        for (const host::DrawCall& call : frame.calls) {
            if (call.op == Op::FillRect) continue;
            std::ostringstream line;
            const bool box = call.op == Op::Rectangle || call.op == Op::Ellipse;
            line << static_cast<int>(call.op) << " " << call.x1 - dx << "," << call.y1 - dy;
            if (box) line << "-" << call.x2 - dx << "," << call.y2 - dy;
            line << " colour " << call.colour << " '" << call.text << "' text " << call.state.textColor
                 << " bk " << call.state.bkColor << "/" << call.state.bkMode;
            const host::GdiObject& pen = ObjectOf(call.state.pen);
            line << " pen " << pen.stock << "/" << pen.width << "/" << pen.style << "/" << pen.colour;
            line << " brush " << ObjectOf(call.state.brush).colour;
            const host::GdiObject& font = ObjectOf(call.state.font);
            line << " font " << font.stock << "/" << font.height << "/" << font.face;
            picture.push_back(line.str());
        }
        return picture;
    }

    // The client area the last frame's picture was made for.
    static std::pair<int, int> CopiedSize() { return PictureSize(LastFrame()); }

    static int FontsMade() {
        int made = 0;
        for (const auto& object : host::GdiObjects()) {
            if (object.kind == host::GdiKind::Font && !object.stock && !object.givenToTip) ++made;
        }
        return made;
    }

    // The heading's place in the last frame: where the layout's (50, 10) went.
    static std::pair<int, int> HeadingAt() {
        for (const auto& call : LastFrame().calls) {
            if (call.op == Op::TextOut && call.text.find("[년]") != std::string::npos) {
                return {call.x1, call.y1};
            }
        }
        return {-1, -1};
    }
};

struct Multiple {
    const char* name;
    int width, height;  // the client area at 96 DPI
    int dpi;            // whose default window draws the same picture
    int dx, dy;         // where the picture then is in the larger window
    int fonts;          // made for the scale: the text's, and from twice the
                        // layout's size the notes'
    int systemDpi = 96;  // the system's, where the default window is drawn
};

class SizeAsDpi : public WindowSize, public testing::WithParamInterface<Multiple> {};

// The picture of the default window at that DPI, call for call; and the
// fonts are made once for the scale, outside every paint.
TEST_P(SizeAsDpi, DrawsThePictureOfTheDefaultWindowAtThatDpi) {
    const Multiple c = GetParam();
    machine.monitorDpi = c.dpi;
    machine.systemDpi = c.systemDpi;
    Run(april23, {Advance(1000), Close()});
    const std::vector<std::string> atDpi = Picture(LastFrame());

    machine.monitorDpi = 96;
    machine.systemDpi = 96;
    Run(april23, {host::Resize(c.width + frameWidth, c.height + frameHeight), Advance(1000),
                  Advance(1000), Close()});
    const host::Frame& resized = host::Frames()[host::Frames().size() - 2];
    EXPECT_EQ(Picture(resized, c.dx, c.dy), atDpi);
    EXPECT_EQ(CopiedSize(), std::make_pair(c.width, c.height));
    EXPECT_EQ(FontsMade(), c.fonts);
    for (const auto& object : host::GdiObjects()) {
        if (object.kind == host::GdiKind::Font) {
            EXPECT_EQ(object.createdInFrame, -1);
        }
    }
    EXPECT_EQ(host::LiveFonts(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Multiples, SizeAsDpi,
    testing::Values(Multiple{"twice", 964, 506, 192, 0, 0, 2},
                    Multiple{"oneAndAHalf", 723, 380, 144, 0, 0, 1},
                    Multiple{"oneAndAQuarter", 603, 316, 120, 0, 0, 1},
                    Multiple{"twiceWiderStill", 1100, 506, 192, 68, 0, 2},
                    Multiple{"twiceTaller", 964, 600, 192, 0, 47, 2},
                    Multiple{"threeTimesAndAPixel", 1447, 760, 288, 0, 0, 2},
                    // The display set to that DPI for the whole system (as
                    // Wine's LogPixels sets it): its default font is not
                    // the picture's, whose text keeps its shape at any scale.
                    Multiple{"twiceOnASystemAt192", 964, 506, 192, 0, 0, 2, 192},
                    Multiple{"oneAndAHalfOnASystemAt144", 723, 380, 144, 0, 0, 1, 144}),
    [](const testing::TestParamInfo<Multiple>& param) { return std::string(param.param.name); });

struct Drag {
    const char* what;
    WPARAM edge;
    int dx, dy;
    int clientWidth, clientHeight;
    int left, top;  // where the window is then; it starts at (26, 26)
};

// Dragging keeps the picture's proportions; the window never gets smaller
// than the default size at its DPI.
TEST_F(WindowSize, DraggingKeepsProportionsAndTheLeastSize) {
    const Drag drags[] = {
        {"right edge", WMSZ_RIGHT, 482, 0, 964, 506, 26, 26},
        {"bottom edge", WMSZ_BOTTOM, 0, 253, 964, 506, 26, 26},
        {"bottom right, the width asks more", WMSZ_BOTTOMRIGHT, 482, 10, 964, 506, 26, 26},
        {"top left, the width asks more", WMSZ_TOPLEFT, -241, -20, 723, 380, 26 - 241, 26 - 127},
        {"left edge inwards: the least size", WMSZ_LEFT, 100, 0, 482, 253, 26, 26},
        {"corner inwards: the least size", WMSZ_BOTTOMRIGHT, -50, -50, 482, 253, 26, 26},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.what);
        Run(april23, {host::DragEdge(drag.edge, drag.dx, drag.dy), Advance(1000), Close()});
        const host::WindowRecord& window = host::Windows()[0];
        EXPECT_EQ(window.width, drag.clientWidth + frameWidth);
        EXPECT_EQ(window.height, drag.clientHeight + frameHeight);
        EXPECT_EQ(window.x, drag.left);
        EXPECT_EQ(window.y, drag.top);
        EXPECT_EQ(CopiedSize(), std::make_pair(drag.clientWidth, drag.clientHeight));
        const int dpi = 96 * drag.clientWidth / 482;
        EXPECT_EQ(HeadingAt(), std::make_pair(At(dpi, 50), At(dpi, 10)));
    }
}

// The least size is the default at the window's DPI.
TEST_F(WindowSize, TheLeastSizeIsTheDefaultAtTheWindowsDpi) {
    for (const int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        machine.monitorDpi = dpi;
        MINMAXINFO limits{};
        Run(april23, {host::Do([&] {
                          SendMessageA(host::Windows()[0].handle, WM_GETMINMAXINFO, 0,
                                       reinterpret_cast<LPARAM>(&limits));
                      }),
                      host::DragEdge(WMSZ_BOTTOMLEFT, 200, -100), Close()});
        EXPECT_EQ(limits.ptMinTrackSize.x, At(dpi, 482) + 2 * At(dpi, 8));
        EXPECT_EQ(limits.ptMinTrackSize.y, At(dpi, 253) + At(dpi, 31) + At(dpi, 8));
        EXPECT_EQ(host::Windows()[0].width, limits.ptMinTrackSize.x);
        EXPECT_EQ(host::Windows()[0].height, limits.ptMinTrackSize.y);
    }
}

// Maximised on 1920 x 1080 (a 1904 x 1001 client area in the work area):
// the picture as at 379 DPI, centred; restored, the first picture again;
// the text's and the notes' fonts for the large scale, made once, deleted
// when no longer needed; the tips' font, which is the window's DPI's and
// not the picture's, stays the one made at the start.
TEST_F(WindowSize, MaximisedFillsTheWorkAreaAndRestoredComesBack) {
    std::vector<std::string> first;
    std::pair<int, int> maximisedHeading;
    std::pair<int, int> maximisedSize;
    int fontsWhileMaximised = 0;
    Run(april23, {host::Do([&] { first = Picture(LastFrame()); }), host::Maximize(), Advance(1000),
                  Advance(1000), Advance(1000), host::Do([&] {
                      maximisedHeading = HeadingAt();
                      maximisedSize = CopiedSize();
                      fontsWhileMaximised = host::LiveFonts();
                  }),
                  host::Restore(), Advance(1000), Close()});
    EXPECT_EQ(maximisedSize, std::make_pair(1904, 1001));
    EXPECT_EQ(maximisedHeading, std::make_pair(At(379, 50), 1 + At(379, 10)));
    EXPECT_EQ(fontsWhileMaximised, 3);  // the text's, the notes', the tips'
    EXPECT_EQ(FontsMade(), 2);
    EXPECT_EQ(CopiedSize(), std::make_pair(482, 253));
    // The same picture but for the seconds that passed.
    const std::vector<std::string> restored = Picture(LastFrame());
    ASSERT_EQ(restored.size(), first.size());
    int differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differing += restored[i] != first[i] ? 1 : 0;
    EXPECT_LE(differing, 4);  // the time text, the second hand and its text
    EXPECT_EQ(host::LiveFonts(), 0);
}

// 기본 크기 puts the default size back, from an enlarged window and from a
// maximised one, at the window's place.
TEST_F(WindowSize, TheMenusDefaultSizePutsTheDefaultBack) {
    const std::vector<host::Step> enlargements[] = {
        {host::DragEdge(WMSZ_BOTTOMRIGHT, 700, 300)},
        {host::Maximize()},
        {host::DragEdge(WMSZ_RIGHT, 482, 0), host::Maximize()},
    };
    for (const auto& enlarge : enlargements) {
        Run(april23, {host::Do([&] {
                          host::AddSteps(enlarge);
                          host::AddSteps({host::ChooseFromSystemMenu(defaultSizeCommand),
                                          Advance(1000), Close()});
                      })});
        EXPECT_FALSE(host::RanOutOfScript());
        const host::WindowRecord& window = host::Windows()[0];
        EXPECT_EQ(window.width, 482 + frameWidth);
        EXPECT_EQ(window.height, 253 + frameHeight);
        EXPECT_EQ(window.x, 26);
        EXPECT_EQ(window.y, 26);
        EXPECT_EQ(CopiedSize(), std::make_pair(482, 253));
        EXPECT_EQ(HeadingAt(), std::make_pair(50, 10));
    }
}

// On a monitor of another DPI the window stays as large against the default
// size: twice the default at 96 DPI is twice the default at 144.
TEST_F(WindowSize, ADpiChangeKeepsTheScaleAgainstTheDefault) {
    Run(april23, {host::Resize(964 + frameWidth, 506 + frameHeight), host::ChangeDpi(144),
                  Advance(1000), Close()});
    EXPECT_EQ(CopiedSize(), std::make_pair(1446, 759));
    EXPECT_EQ(HeadingAt(), std::make_pair(At(288, 50), At(288, 10)));
    EXPECT_EQ(host::Windows()[0].width, 1446 + 2 * At(144, 8));
}

// On a monitor of another DPI a window with margins around its picture
// keeps its proportions and its margins, and a maximised one stays
// maximised, its picture filling the work area at the new DPI: on Windows
// 10 from 1703, which asks for the size first (WM_GETDPISCALEDSIZE) and
// draws the frame at the window's DPI, and on Windows 8.1 and 10 before
// 1607, which have no call for a window's DPI and keep the frame at the
// system's.
TEST_F(WindowSize, ADpiChangeKeepsTheMarginsAndTheMaximisedWindow) {
    struct Case {
        const char* what;
        host::DpiApis apis;
        int frameWidth144, frameHeight144;  // the frame at 144 DPI
        bool sizeAsked;
    };
    const Case cases[] = {
        {"Windows 10 from 1703", host::DpiApis::perWindow, 2 * At(144, 8), At(144, 31) + At(144, 8), true},
        {"Windows 8.1", host::DpiApis::perMonitor, frameWidth, frameHeight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = host::Machine{};
        machine.dpiApis = c.apis;
        // Twice the default and wider still: 68 pixels of margin each side.
        Run(april23, {host::Resize(1100 + frameWidth, 506 + frameHeight), host::ChangeDpi(144),
                      Advance(1000), Close()});
        EXPECT_EQ(CopiedSize(), std::make_pair(1650, 759));
        EXPECT_EQ(HeadingAt(), std::make_pair(102 + At(288, 50), At(288, 10)));
        EXPECT_EQ(host::Windows()[0].width, 1650 + c.frameWidth144);
        EXPECT_EQ(host::Windows()[0].height, 759 + c.frameHeight144);
        EXPECT_EQ(Count("WM_GETDPISCALEDSIZE") > 0, c.sizeAsked);
        // Where the system asks, the rectangle it suggests is already the
        // window's new size, so it places the window by it.
        const std::string suggested = "WM_DPICHANGED 144 " + std::to_string(1650 + c.frameWidth144) +
                                      " " + std::to_string(759 + c.frameHeight144);
        EXPECT_EQ(Count(suggested) == 1, c.sizeAsked);

        bool zoomed = false;
        Run(april23, {host::Maximize(), Advance(1000), host::ChangeDpi(144), Advance(1000),
                      host::Do([&] { zoomed = IsZoomed(host::Windows()[0].handle) != FALSE; }),
                      Close()});
        EXPECT_TRUE(zoomed);
        // The work area, 1920 x 1040, less the frame at the new DPI.
        EXPECT_EQ(CopiedSize(), std::make_pair(1920 - c.frameWidth144, 1040 - c.frameHeight144));
    }
}

// The tip of a day is found over that day in an enlarged window, also where
// the picture is centred with a margin; the clock's tool covers the clock.
TEST_F(WindowSize, TheTipOfADayIsOverThatDayAtAnyScale) {
    struct Case {
        const char* what;
        int width, height;
        int dpi, dx, dy;
    };
    const Case cases[] = {
        {"twice", 964, 506, 192, 0, 0},
        {"twice in a wider window", 1100, 506, 192, 68, 0},
        {"maximised", 1904, 1001, 379, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int cell = FirstWeekday(2009, 4) + 23 - 1;
        const int x = c.dx + At(c.dpi, 28 * (cell % 7) + 23);
        // The cells' rows with notes: 24 high from 55.
        const int y = c.dy + At(c.dpi, 24 * (cell / 7) + 67);
        std::string date;
        std::string beside;
        Run(april23, {host::Resize(c.width + frameWidth, c.height + frameHeight),
                      host::RestPointer(x, y, 600), host::Do([&] {
                          const auto tip = host::Tip();
                          date = tip ? tip->lines.front() : "";
                      }),
                      // The next cell's first column, in the margin-free picture.
                      host::RestPointer(x + At(c.dpi, 28), y, 600), host::Do([&] {
                          const auto tip = host::Tip();
                          beside = tip ? tip->lines.front() : "";
                      }),
                      Close()});
        EXPECT_EQ(date, "2009년 4월 23일 목요일");
        EXPECT_EQ(beside, "2009년 4월 24일 금요일");
    }
}

}  // namespace
