// Screen readers hear of the window's changes: the name (the month shown)
// when it changes, the value (today, the time, the month's names) when the
// month or the minute changes, never at each second.
#include <gtest/gtest.h>

#include "tests/shell/program_run.h"

namespace {

class ScreenReaderEvents : public ProgramRun {
protected:
    static constexpr const char* nameChange = "NotifyWinEvent 32780 -4 0";
    static constexpr const char* valueChange = "NotifyWinEvent 32782 -4 0";
};

TEST_F(ScreenReaderEvents, ComeWithANewMonthOrMinuteNotEachSecond) {
    struct Case {
        const char* what;
        std::vector<host::Step> steps;
        int names;
        int values;
    };
    const Case cases[] = {
        // The first refresh tells of both; then 14:42:50 to 14:45:10: three
        // new minutes, 140 refreshes.
        {"two minutes and more go by", {host::Advance(140'000)}, 1, 4},
        {"a click shows the next month", {host::Click(host::Button::Right), host::Advance(1000)}, 2, 2},
        {"a key moves a month and back within a second",
         {host::Key(VK_LEFT), host::Key(VK_RIGHT), host::Advance(1000)}, 1, 1},
        {"the clock set to the next month", {host::SetLocalClock(9 * 86'400'000), host::Advance(1000)},
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(MakeTime(2009, 4, 30, 14, 42, 50), {host::Do([&] {
                host::AddSteps(c.steps);
                host::AddSteps({host::Close()});
            })});
        EXPECT_FALSE(host::RanOutOfScript());
        EXPECT_EQ(Count(nameChange), c.names);
        EXPECT_EQ(Count(valueChange), c.values);
    }
}

}  // namespace
