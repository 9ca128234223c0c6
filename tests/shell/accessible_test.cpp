// Screen readers hear of the window's changes: the name (the month shown)
// when it changes, the value (today, the time, the month's names) when the
// month or the minute changes, never at each second.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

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

constexpr IID iidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID iidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID iidEnumVariant = {0x00020404, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID iidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
constexpr VARIANT self{VT_I4, CHILDID_SELF};

// The object's life as a screen reader sees it: while the window lives its
// own name, the standard object's role, and COM's identity (the same object
// for IUnknown, IDispatch and IAccessible; no other interface, though the
// standard object has more); held past the window's end, every question
// answered "disconnected", never a call through the released standard
// object, which is released with the window.
TEST_F(ScreenReaderEvents, TheObjectAnswersWhileTheWindowLivesAndIsDisconnectedAfter) {
    IAccessible* reader = nullptr;
    Run(MakeTime(2009, 4, 30, 14, 42, 50), {host::Do([&] {
            reader = host::AccessibleObject(host::Windows()[0].handle);
            ASSERT_NE(reader, nullptr);
            BSTR name = nullptr;
            EXPECT_EQ(reader->get_accName(self, &name), S_OK);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::u16string_view(name), u"2009년 4월 달력");
            host::FreeText(name);
            VARIANT role{};
            EXPECT_EQ(reader->get_accRole(self, &role), S_OK);
            EXPECT_EQ(role.lVal, 10);  // the standard object's client role

            const IID* same[] = {&iidUnknown, &iidDispatch, &iidAccessible};
            for (const IID* iid : same) {
                void* out = nullptr;
                EXPECT_EQ(reader->QueryInterface(*iid, &out), S_OK);
                EXPECT_EQ(out, static_cast<void*>(reader));
                if (out != nullptr) static_cast<IUnknown*>(out)->Release();
            }
            void* other = &other;
            EXPECT_EQ(reader->QueryInterface(iidEnumVariant, &other), E_NOINTERFACE);
            EXPECT_EQ(other, nullptr);
            EXPECT_EQ(host::LiveStandardObjects(), 1);
        }),
        host::Close()});
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(host::LiveStandardObjects(), 0);
    BSTR text = nullptr;
    EXPECT_EQ(reader->get_accName(self, &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(reader->get_accValue(self, &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(text, nullptr);
    VARIANT role{};
    EXPECT_EQ(reader->get_accRole(self, &role), RPC_E_DISCONNECTED);
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(reader->accLocation(&left, &top, &width, &height, self), RPC_E_DISCONNECTED);
    reader->Release();
}

// The window's thread is in a single-threaded apartment from before the
// window is made to the end.
TEST_F(ScreenReaderEvents, TheWindowsThreadJoinsComBeforeTheWindowAndLeavesAtTheEnd) {
    Run(MakeTime(2009, 4, 30, 14, 42, 50), {host::Close()});
    const auto& log = host::Log();
    const auto at = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    const auto lastAt = [&](const std::string& line) {
        return log.rend() - std::find(log.rbegin(), log.rend(), line) - 1;
    };
    ASSERT_LT(at("CoInitializeEx"), static_cast<std::ptrdiff_t>(log.size()));
    EXPECT_LT(at("CoInitializeEx"), at("CreateWindowExA"));
    EXPECT_GT(lastAt("CoUninitialize"), lastAt("DestroyWindow"));
    EXPECT_EQ(host::ComReadied(), 0);
}

}  // namespace
