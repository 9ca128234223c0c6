// Calls that can fail on a machine out of resources, and what the program
// does then: a timer refused once is asked for again; refused twice, the
// user is told that the clock stopped. A bitmap that cannot be selected for
// the kept picture is deleted and the window painted directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/labels.h"
#include "tests/shell/program_run.h"

namespace {

using host::Op;

using Failures = ProgramRun;

TEST_F(Failures, ARefusedTimerIsAskedAgainAndTwiceRefusedIsSaid) {
    struct Case {
        const char* what;
        int failures;       // of SetTimer, from the first call
        int secondShownAt;  // the last frame's second, three seconds on from 14:42:09
        std::size_t messageBoxes;
    };
    const Case cases[] = {
        {"every timer made", 0, 12, 0},
        {"the first refused, made again at once", 1, 12, 0},
        {"refused twice: the clock stops, and says so", 2, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.setTimerFailures = c.failures;
        EXPECT_EQ(Run(april23, {host::Advance(3000), host::Close()}), 0);
        EXPECT_EQ(Count("SetTimer failed"), c.failures);
        EXPECT_EQ(LastFrame().time.wSecond, c.secondShownAt);
        ASSERT_EQ(host::MessageBoxes().size(), c.messageBoxes);
        if (c.messageBoxes > 0) {
            const host::MessageBoxRecord& box = host::MessageBoxes()[0];
            EXPECT_EQ(box.text, "타이머를 만들 수 없어 시계가 멈췄습니다. 오류 코드: 8");
            EXPECT_EQ(box.caption, "Sorelan");
            EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
        }
    }
}

// Without a bitmap of its own the picture is drawn on the window itself,
// each second, and nothing is left behind; with one, the window gets only
// the copies of the time text's box and the hands' box.
TEST_F(Failures, ABitmapThatCannotBeSelectedIsDeletedAndTheWindowPaintedDirectly) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "SelectObject of a bitmap fails" : "SelectObject works");
        machine.bitmapSelectFails = fails;
        EXPECT_EQ(Run(april23, {host::Advance(2000), host::Close()}), 0);
        EXPECT_EQ(LastFrame().time.wSecond, 11);
        const std::vector<host::DrawCall>& onWindow = LastFrame().windowCalls;
        std::size_t texts = 0, copies = 0;
        for (const host::DrawCall& call : onWindow) {
            texts += call.op == Op::TextOut ? 1 : 0;
            copies += call.op == Op::BitBlt ? 1 : 0;
        }
        if (fails) {
            EXPECT_EQ(HeadingOf(onWindow), Heading(2009, 4));
            EXPECT_EQ(copies, 0u);
        } else {
            EXPECT_EQ(texts, 0u);
            EXPECT_EQ(copies, 2u);
        }
        EXPECT_EQ(host::LiveGdiObjects(), 0);
        EXPECT_EQ(host::LiveDeviceContexts(), 0);
    }
}

}  // namespace
