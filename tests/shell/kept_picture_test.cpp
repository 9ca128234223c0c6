// The window keeps the still part of its picture (the background, the
// calendar without the time, the dial) between paints and draws only the
// time and the hands each second: after every change that alters the still
// part, and at the tick after it, the window shows exactly what a frame
// drawn whole, with nothing kept, shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar_grid.h"
#include "shell/paint_frame.h"
#include "shell/window_look.h"
#include "tests/shell/program_run.h"

namespace {

// Used both to change the file during a run and to give it at the start. The count of one user's
// day asserted in the test of the key shows that the program reads this path.
const std::u16string daysFile = u"C:\\Users\\사용자\\AppData\\Roaming\\Sorelan\\days.txt";

// The helpers are static so that steps made from lambdas without captures can call them. They need
// a running program with its window open and a frame already drawn, so call them only from steps
// inside Run.
class KeptPicture : public ProgramRun {
protected:
    // Set before the first Run of each test, because the comparisons below read colours back from
    // bitmaps and from the window.
    void SetUp() override { modelPixels = true; }

    // A frame drawn whole, with nothing kept, from the program's state at
    // the time of the last paint.
    static std::vector<std::uint64_t> WholeFrame(Size& size) {
        const HWND hwnd = host::Windows()[0].handle;
        RECT client;
        GetClientRect(hwnd, &client);
        // A client rectangle starts at 0, 0, so its right and bottom are the width and the height.
        size = {client.right, client.bottom};
        const HDC dc = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, size.width, size.height);
        const HGDIOBJ first = SelectObject(dc, bitmap);
        // Starts empty on each call, so PaintFrame has no earlier still part to reuse and must
        // draw all of it.
        KeptFrame nothingKept{};
        const WindowLook look = GetWindowLook(hwnd);
        // The time is that of the last frame, not of the clock now: the second hand and the time
        // text of a later moment would differ from what the window shows, even with a correct kept
        // picture.
        const StillKey key = StillKeyOf(size, MainDisplayState(), LastFrame().time, look);
        PaintFrame(dc, client, key, MainDisplayState(), LastFrame().time, look, nothingKept);
        // The pixels are copied out before anything is released, since they are read through the
        // DC.
        std::vector<std::uint64_t> whole = host::BitmapPixels(dc);
        ReleaseKeptFrame(nothingKept);
        // A bitmap can't be deleted while it is selected into a DC, so the DC's first bitmap goes
        // back before the deletion.
        SelectObject(dc, first);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return whole;
    }

    // Returns void because the ASSERT macros need that. A failed one leaves only this function,
    // and the steps after it in the script still run.
    static void ExpectTheWholeFrameShows(const std::string& when) {
        SCOPED_TRACE(when);
        const HWND hwnd = host::Windows()[0].handle;
        Size size{};
        const std::vector<std::uint64_t> whole = WholeFrame(size);

        const std::vector<std::uint64_t> shown = host::WindowPixels(hwnd);
        // The loop indexes both pictures with one index, so a window of another size must stop the
        // check here.
        ASSERT_EQ(shown.size(), whole.size());
        // Ties the index to rows of size.width pixels, on which the position in the message
        // depends: in a picture 500 wide, index 1203 is x = 203, y = 2.
        ASSERT_EQ(whole.size(), static_cast<std::size_t>(size.width) * size.height);
        std::size_t differing = 0, firstAt = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // The count grows only for a differing pixel, and the value before the increment is 0
            // only for the first of them, so firstAt keeps that one. With no difference it stays
            // 0, but then the message isn't built.
            if (shown[i] != whole[i] && differing++ == 0) firstAt = i;
        }
        EXPECT_EQ(differing, 0u) << "first at (" << firstAt % size.width << ", "
                                 << firstAt / size.width << ") of " << size.width << " x "
                                 << size.height;
    }
};

// Each case is a separate run of the program: start, change, compare, one more second, compare,
// close. The two comparisons catch both a stale picture left by the change itself and one that
// first shows when the next tick draws from what was kept.
TEST_F(KeptPicture, AfterEveryChangeTheWindowShowsTheWholeFrame) {
    struct Case {
        const char* what;
        SYSTEMTIME start;
        std::vector<host::Step> change;
    };
    // Invalidates 200 by 50 pixels without erasing them. The comparison afterwards still covers
    // the whole window, so a paint limited to this part must leave the rest right too.
    const auto partOfTheWindow = [] {
        const RECT part{100, 100, 300, 150};
        InvalidateRect(host::Windows()[0].handle, &part, FALSE);
    };
    // The clock cases start one second before the turn, so a single Advance(1000) crosses it: 30
    // April 23:59:59 becomes 1 May 00:00:00. Clock shifts are in milliseconds, a day being
    // 86,400,000; thirty days are 2,592,000,000, more than a 32-bit int holds, hence the LL. Where
    // a case has several changes, the Advance between them lets the program draw the state in the
    // middle before it is undone.
    const Case cases[] = {
        {"a tick", april23, {host::Advance(1000)}},
        {"a new hour", MakeTime(2009, 4, 23, 14, 59, 59), {host::Advance(1000)}},
        {"a new day", MakeTime(2009, 4, 23, 23, 59, 59), {host::Advance(1000)}},
        {"a new month by the clock", MakeTime(2009, 4, 30, 23, 59, 59), {host::Advance(1000)}},
        {"a month back", april23, {host::Click(host::Button::Left), host::Advance(1000)}},
        {"a year on", april23, {host::Key(VK_NEXT, true), host::Advance(1000)}},
        {"back to the current month", april23,
         {host::Key(VK_PRIOR), host::Advance(1000), host::Key(VK_HOME), host::Advance(1000)}},
        {"the days file changed", april23,
         {host::Do([] { host::PutFile(daysFile, "4-20 초록\n4-24 파랑\n"); }),
          host::Advance(1000)}},
        {"the days file removed", april23,
         {host::Do([] { host::PutFile(daysFile, "4-20 초록\n"); }), host::Advance(1000),
          host::Do([] { host::RemoveFile(daysFile); }), host::Advance(1000)}},
        {"another DPI", april23, {host::ChangeDpi(144)}},
        {"a new size", april23, {host::Resize(800, 600)}},
        {"a drag by a pixel", april23, {host::DragEdge(WMSZ_RIGHT, 1, 0)}},
        {"maximised", april23, {host::Maximize()}},
        {"maximised and restored", april23, {host::Maximize(), host::Advance(1000), host::Restore()}},
        {"minimised and restored", april23, {host::Minimize(), host::Advance(2000), host::Restore()}},
        {"high contrast on", april23, {host::SetHighContrast(true)}},
        {"high contrast on and off", april23,
         {host::SetHighContrast(true), host::Advance(1000), host::SetHighContrast(false)}},
        {"a dark apps theme", april23, {host::SetAppsTheme(true)}},
        {"the clock set a day on", april23, {host::SetLocalClock(86'400'000)}},
        {"the clock set a month back", april23, {host::SetLocalClock(-30LL * 86'400'000)}},
        {"another time zone", MakeTime(2009, 4, 23, 20, 0, 0), {host::ChangeTimeZone(9 * 3'600'000)}},
        {"asleep past midnight", april23, {host::Sleep(12 * 3'600'000)}},
        {"a part of the window uncovered", april23, {host::Do(partOfTheWindow)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const, so the closing steps are added to a copy.
        std::vector<host::Step> steps = c.change;
        // Compared before the clock moves on, so that the next tick can't hide a picture the
        // change left stale.
        steps.push_back(host::Do([] { ExpectTheWholeFrameShows("after the change"); }));
        steps.push_back(host::Advance(1000));
        steps.push_back(host::Do([] { ExpectTheWholeFrameShows("at the tick after it"); }));
        steps.push_back(host::Close());
        // The steps are known only at run time, so the script starts with one step that adds them.
        // The lambda refers to the local vector, which outlives Run.
        Run(c.start, {host::Do([&] { host::AddSteps(steps); })});
        EXPECT_FALSE(host::RanOutOfScript());
    }
}

// Each second draws straight on the window, without a paint: it copies the
// time text's box and one box around the hands that moved (the second
// hand, and at the minute's turn the other two) from the kept picture,
// never the whole dial, and asks for no paint. Every pixel in which the
// whole frames of the two seconds differ lies in one of the two, and the
// hands' box is smaller than the dial's square.
TEST_F(KeptPicture, EachSecondDrawsTheTimeAndTheBoxOfTheHandsOldAndNew) {
    // The script advances one second before it takes the first picture, so the tick measured is
    // the second one after the start: 14:42:58 is compared from 14:42:59 to 14:43:00, over the
    // minute's turn.
    const SYSTEMTIME starts[] = {
        MakeTime(2009, 4, 23, 14, 42, 9),   // hands apart
        MakeTime(2009, 4, 23, 11, 59, 59),  // all three near twelve, the minute turning
        MakeTime(2009, 4, 23, 14, 42, 58),  // the minute turning, the hands apart
        MakeTime(2009, 4, 23, 6, 15, 29),   // the seconds written at the bottom
        MakeTime(2009, 4, 23, 9, 45, 44),   // the seconds at the left
        MakeTime(2009, 4, 23, 2, 10, 14),   // the seconds at the right
    };
    // Static, so that lambdas without captures can fill these in one step and later steps can read
    // them. Each start writes them anew before they are read.
    static std::vector<std::uint64_t> before;
    static Size size;
    static std::size_t framesBefore;
    for (const SYSTEMTIME& start : starts) {
        SCOPED_TRACE(testing::Message() << start.wHour << ":" << start.wMinute << ":" << start.wSecond);
        Run(start, {host::Advance(1000), host::Do([] { before = WholeFrame(size); }),
                    host::Do([] {
                        // Empties the record of earlier invalidations, so that whatever it holds
                        // after the next second was asked for by that tick.
                        const_cast<std::vector<RECT>&>(host::InvalidatedRects()).clear();
                        framesBefore = host::Frames().size();
                    }),
                    host::Advance(1000),
                    host::Do([] { ExpectTheWholeFrameShows("at the tick"); }),
                    host::Do([&] {
                        EXPECT_TRUE(host::InvalidatedRects().empty()) << "the tick asked for a paint";
                        // Exactly one frame more makes back() the tick's own frame. This and the
                        // count of two calls below must hold before the calls are indexed.
                        ASSERT_EQ(host::Frames().size(), framesBefore + 1);
                        const host::Frame& tick = host::Frames().back();
                        EXPECT_FALSE(tick.painted);
                        ASSERT_EQ(tick.windowCalls.size(), 2u);
                        RECT copied[2];
                        for (std::size_t i = 0; i < 2; ++i) {
                            const host::DrawCall& copy = tick.windowCalls[i];
                            EXPECT_EQ(copy.op, host::Op::BitBlt);
                            // Source and destination corners are equal because the kept picture
                            // uses the window's own coordinates; a shifted copy would bring in
                            // pixels from elsewhere.
                            EXPECT_EQ(copy.sourceAt.x, copy.x1);
                            EXPECT_EQ(copy.sourceAt.y, copy.y1);
                            copied[i] = {copy.x1, copy.y1, copy.x2, copy.y2};
                        }
                        // The order of the copies matters to these checks: the time text's box
                        // comes first, 250 wide and 43 high at the default size, and the hands'
                        // box second.
                        EXPECT_EQ(copied[0].left, 0);
                        EXPECT_EQ(copied[0].top, 210);
                        EXPECT_EQ(copied[0].right, 250);
                        EXPECT_EQ(copied[0].bottom, 253);
                        const RECT& hands = copied[1];
                        // The dial's square runs from 250 to 474 across and from 20 to 244 down,
                        // 224 each way. The hands' box may touch its edges but must cover less
                        // than its 50,176 pixels.
                        EXPECT_GE(hands.left, 250);
                        EXPECT_GE(hands.top, 20);
                        EXPECT_LE(hands.right, 474);
                        EXPECT_LE(hands.bottom, 244);
                        EXPECT_LT((hands.right - hands.left) * (hands.bottom - hands.top), 224 * 224);
                        // Only receives the size; the loops use the size stored with the first
                        // picture, and the equal lengths asserted below keep the shared index in
                        // range.
                        Size now{};
                        const std::vector<std::uint64_t> after = WholeFrame(now);
                        ASSERT_EQ(after.size(), before.size());
                        int outside = 0;
                        for (int y = 0; y < size.height; ++y) {
                            for (int x = 0; x < size.width; ++x) {
                                const std::size_t i = static_cast<std::size_t>(y) * size.width + x;
                                if (before[i] == after[i]) continue;
                                // Right and bottom are exclusive, as in GDI: x = 249 lies in the
                                // time text's box, x = 250 doesn't.
                                const auto in = [x, y](const RECT& r) {
                                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                                };
                                // A changed pixel in neither box would be one the tick never
                                // copied, left showing the second before.
                                if (!in(copied[0]) && !in(hands)) ++outside;
                            }
                        }
                        EXPECT_EQ(outside, 0) << "pixels changed outside the copied boxes";
                    }),
                    host::Close()});
    }
}

// Everything the still part is drawn from: the key of a frame, and the
// still layer a frame draws from nothing kept.
struct StillInputs {
    Size client;
    DisplayState state;
    SYSTEMTIME now;
    WindowLook look;
};

// Returns the pixels of the still layer that PaintFrame leaves in kept, not those of the finished
// frame in dc, so whatever is drawn only on top of the layer doesn't count as a change.
std::vector<std::uint64_t> StillPixels(StillInputs& in) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, in.client.width, in.client.height);
    const HGDIOBJ first = SelectObject(dc, bitmap);
    // A new empty frame for each call makes the result depend on the inputs alone. Were it shared,
    // an input missing from the key would bring back the old layer, and the test could not see the
    // gap.
    KeptFrame kept{};
    const RECT client{0, 0, in.client.width, in.client.height};
    PaintFrame(dc, client, StillKeyOf(in.client, in.state, in.now, in.look), in.state, in.now,
               in.look, kept);
    // Must come before ReleaseKeptFrame, which gives up the layer being read.
    std::vector<std::uint64_t> pixels = host::BitmapPixels(kept.still.dc);
    ReleaseKeptFrame(kept);
    SelectObject(dc, first);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// Each input of the still drawing changed alone gives a new key, and the
// key stays where only the time text and the hands change: the still
// layer, drawn again from nothing, shows a change exactly where the key
// does. Small pictures (96 DPI) show today's circle, large ones (192 DPI)
// the cells' notes and today's filled cell.
TEST_F(KeptPicture, EveryInputOfTheStillPartIsInItsKey) {
    // A row names the base it starts from, what it changes and whether the still part must follow.
    // The change is a plain function pointer, so the lambdas can't capture; the other font is
    // passed in for that reason.
    struct Case {
        const char* what;
        bool large;
        bool still;  // the still part changes
        void (*change)(StillInputs&, HFONT otherFont);
    };
    // Static, so the lambdas can use it without a capture. It must differ from each colour it
    // replaces, or a row that expects a change would see none.
    static constexpr Colour other = 0x00123456;
    // By these rows the hour and minute hands belong to the still layer and the second hand
    // doesn't: a minute later needs a new key, a second later keeps the old one. The row for today
    // changes the date alone and leaves the state as it was, so the date itself must count.
    const Case cases[] = {
        {"a wider client area", false, true, [](StillInputs& in, HFONT) { ++in.client.width; }},
        {"a taller client area", false, true, [](StillInputs& in, HFONT) { ++in.client.height; }},
        {"the picture a pixel right", false, true, [](StillInputs& in, HFONT) { ++in.look.place.left; }},
        {"the picture a pixel lower", false, true, [](StillInputs& in, HFONT) { ++in.look.place.top; }},
        {"another scale", false, true, [](StillInputs& in, HFONT) { in.look.place.scale.dpi = 120; }},
        {"another text font", false, true, [](StillInputs& in, HFONT f) { in.look.font = f; }},
        {"another notes font", true, true, [](StillInputs& in, HFONT f) { in.look.noteFont = f; }},
        {"the background", false, true, [](StillInputs& in, HFONT) { in.look.palette.background = other; }},
        {"the text colour", false, true, [](StillInputs& in, HFONT) { in.look.palette.text = other; }},
        {"the notes' colour", true, true, [](StillInputs& in, HFONT) { in.look.palette.note = other; }},
        {"the bars' fill", false, true, [](StillInputs& in, HFONT) { in.look.palette.barFill = other; }},
        {"the outline", true, true, [](StillInputs& in, HFONT) { in.look.palette.outline = other; }},
        {"the red days' colour", false, true, [](StillInputs& in, HFONT) { in.look.palette.redDay = other; }},
        {"the Saturdays' colour", false, true, [](StillInputs& in, HFONT) { in.look.palette.saturday = other; }},
        {"today's circle's fill", false, true, [](StillInputs& in, HFONT) { in.look.palette.todayFill = other; }},
        {"today's cell's fill", true, true, [](StillInputs& in, HFONT) { in.look.palette.todayCell = other; }},
        {"today's text colour", false, true, [](StillInputs& in, HFONT) { in.look.palette.todayText = other; }},
        {"the dial's colour", false, true, [](StillInputs& in, HFONT) { in.look.palette.dial = other; }},
        {"the user's days lightened", false, true,
         [](StillInputs& in, HFONT) { in.look.palette.userDays = UserDayColours::Lightened; }},
        {"red days bold", false, true, [](StillInputs& in, HFONT) { in.look.palette.boldRedDays = true; }},
        {"the user's days underlined", false, true,
         [](StillInputs& in, HFONT) { in.look.palette.underlineUserDays = true; }},
        {"the next month shown", false, true,
         [](StillInputs& in, HFONT) {
             // The offset is changed first, then the state is refreshed from it, so that the key
             // and the drawing see one consistent state.
             in.state.monthOffset = 1;
             RefreshDisplayState(in.state, in.now);
         }},
        {"today a day on", false, true, [](StillInputs& in, HFONT) { ++in.now.wDay; }},
        {"a public holiday more", false, true, [](StillInputs& in, HFONT) { in.state.holidayMask |= 1U << 10; }},
        {"a user's day renamed", true, true,
         [](StillInputs& in, HFONT) {
             // Edits the one day that the file at the start provides, in place, then marks the
             // shown month again so that the marks follow the edited list.
             in.state.userDays.days[0].name[0] = u'파';
             MarkShownMonth(in.state);
         }},
        {"a user's day's colour", false, true,
         [](StillInputs& in, HFONT) {
             in.state.userDays.days[0].colour = other;
             MarkShownMonth(in.state);
         }},
        {"the hour hand's colour", false, true, [](StillInputs& in, HFONT) { in.look.palette.hourHand = other; }},
        {"the minute hand's colour", true, true, [](StillInputs& in, HFONT) { in.look.palette.minuteHand = other; }},
        {"the second hand's colour", false, false, [](StillInputs& in, HFONT) { in.look.palette.secondHand = other; }},
        {"an hour later", true, true,
         [](StillInputs& in, HFONT) {
             // A plain increment carries nothing over, so the run's start must stay clear of the
             // turns: from 14:42 the hour goes to 15 and, in the next row, the minute to 43.
             ++in.now.wHour;
             RefreshDisplayState(in.state, in.now);
         }},
        {"a minute later", false, true,
         [](StillInputs& in, HFONT) {
             ++in.now.wMinute;
             RefreshDisplayState(in.state, in.now);
         }},
        {"a second later", false, false,
         [](StillInputs& in, HFONT) {
             ++in.now.wSecond;
             RefreshDisplayState(in.state, in.now);
         }},
    };
    static StillInputs small, large, changed;
    HFONT otherFont = nullptr;
    // Makes a step that copies the inputs as they are when the step runs, not when the script is
    // built. A frame must have been drawn by then, as its time is one of the inputs.
    const auto take = [](StillInputs& inputs) {
        return host::Do([&inputs] {
            const HWND hwnd = host::Windows()[0].handle;
            RECT client;
            GetClientRect(hwnd, &client);
            inputs = {{client.right, client.bottom}, MainDisplayState(), LastFrame().time,
                      GetWindowLook(hwnd)};
        });
    };
    // One user's day in the month shown gives the rows that edit days[0] something to change; it
    // is set before Run so that the program starts with it.
    filesAtStart = {{daysFile, "4-24 생일 초록\n"}};
    Run(MakeTime(2009, 4, 23, 14, 42, 9),
        {host::Advance(1000), take(small), host::Resize(996, 584), host::Advance(1000), take(large),
         host::Do([&otherFont] {
             // Made inside the run because it needs the window's handle. The test owns this font
             // and deletes it after the last row.
             otherFont = MakeTextFont(host::Windows()[0].handle, {144}, FontNeed::always);
         }),
         host::Do([&] {
             // Conditions for the table: the small picture has no notes in its cells and the large
             // one has, and days[0] exists. Without them a row would fail, or pass, for the wrong
             // reason.
             ASSERT_FALSE(ShowsCellNotes(small.look.place.scale));
             ASSERT_TRUE(ShowsCellNotes(large.look.place.scale));
             ASSERT_EQ(small.state.userDays.count, 1);
             for (const Case& c : cases) {
                 SCOPED_TRACE(c.what);
                 StillInputs& base = c.large ? large : small;
                 // Copied afresh for each row, so that one input at a time differs from the base.
                 changed = base;
                 c.change(changed, otherFont);
                 const bool newKey =
                     !SameStill(StillKeyOf(base.client, base.state, base.now, base.look),
                                StillKeyOf(changed.client, changed.state, changed.now, changed.look));
                 const bool newPicture = StillPixels(base) != StillPixels(changed);
                 // Picture and key are each held to the same expectation. A picture that changes
                 // under an unchanged key would stay stale in the window; a key that changes
                 // without the picture would cost a needless redraw.
                 EXPECT_EQ(newPicture, c.still) << "the still layer drawn from nothing";
                 EXPECT_EQ(newKey, c.still) << "the key";
             }
             // Only after the loop, as the rows with another font draw with this handle.
             DeleteObject(otherFont);
         }),
         host::Close()});
}

// A minimised window shows nothing: it keeps its look (the font made for
// its size, here twice the default) but lets its kept picture go until it
// is restored.
TEST_F(KeptPicture, AMinimisedWindowKeepsItsLookButNoPicture) {
    machine.codePage = 1252;  // the default font has no Hangul: the look makes one
    struct Seen {
        int objects;
        int fontHeight;
    };
    // The values before any step ran: a font height of 0 also means that the look holds no font,
    // which the first assertion after the run rejects.
    Seen shown{-1, 0}, minimised{-1, 0}, restored{-1, 0};
    // Each snapshot is filled through a reference when its step runs, so the three must outlive
    // Run.
    const auto note = [](Seen& seen) {
        return host::Do([&seen] {
            const HFONT font = GetWindowLook(host::Windows()[0].handle).font;
            seen = {host::LiveGdiObjects(), font != nullptr ? ObjectOf(font).height : 0};
        });
    };
    // Each snapshot follows at least one tick after the change, so it sees the program settled in
    // its new state.
    Run(MakeTime(2009, 4, 23, 14, 42, 9),
        {host::Resize(996, 584), host::Advance(1000), note(shown), host::Minimize(),
         host::Advance(2000), note(minimised), host::Restore(), host::Advance(1000),
         note(restored), host::Close()});
    // Rules out that the heights compared below are equal only because neither look had a font.
    ASSERT_NE(shown.fontHeight, 0);
    EXPECT_LT(minimised.objects, shown.objects);
    // Equality rather than a lower bound: after the restore the picture must be back, and the
    // round trip must leave no GDI object behind.
    EXPECT_EQ(restored.objects, shown.objects);
    EXPECT_EQ(minimised.fontHeight, shown.fontHeight);
}

}  // namespace
