// The window in the user's theme: dark where the apps theme is dark, the
// system's colours in high contrast, each followed live.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/palette.h"
#include "shell/window_look.h"
#include "tests/shell/program_run.h"

namespace {

using host::Op;

class Themes : public ProgramRun {
protected:
    void DarkAppsTheme() {
        machine.registry[personalizeKey][appsUseLightThemeValue] = host::DwordValue(0);
    }

    static COLORREF BackgroundOf(const host::Frame& frame) {
        const auto fills = CallsOf(frame, Op::FillRect);
        return fills.empty() ? 0xFFFFFFFFu : fills.front().colour;
    }

    // The text calls drawing `text`, with the colour each was drawn in.
    static std::vector<host::DrawCall> TextCalls(const host::Frame& frame,
                                                 const std::string& text) {
        std::vector<host::DrawCall> found;
        for (const host::DrawCall& call : CallsOf(frame, Op::TextOut)) {
            if (call.text == text) found.push_back(call);
        }
        return found;
    }
};

// A dark apps theme: the dark palette's background and text, and a dark
// title bar through the attribute the build has; where dwmapi lacks it the
// program runs all the same.
TEST_F(Themes, ADarkAppsThemeGivesTheDarkPictureAndTitleBar) {
    struct Case {
        const char* what;
        int build;
        std::optional<DWORD> attribute;
    };
    const Case cases[] = {
        {"Windows 10 22H2", 19045, 20},
        {"Windows 10 1903", 18362, 19},
        {"Windows 7", 7601, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DarkAppsTheme();
        machine.windowsBuild = c.build;
        EXPECT_EQ(Run(april23, {host::Advance(1000), host::Close()}), 0);
        const host::Frame& frame = LastFrame();
        EXPECT_EQ(BackgroundOf(frame), darkPalette.background);
        const auto heading = TextCalls(frame, Heading(2009, 4));
        ASSERT_EQ(heading.size(), 1u);
        EXPECT_EQ(heading[0].state.textColor, darkPalette.text);
        const auto sunday = TextCalls(frame, "5");
        ASSERT_EQ(sunday.size(), 1u);
        EXPECT_EQ(sunday[0].state.textColor, darkPalette.redDay);
        // 15 April is one of the default days, in cyan: lightened.
        const auto userDay = TextCalls(frame, "15");
        ASSERT_EQ(userDay.size(), 1u);
        EXPECT_EQ(userDay[0].state.textColor, Lightened(cyan));
        const auto titleBar = host::TitleBarTheme();
        ASSERT_EQ(titleBar.has_value(), c.attribute.has_value());
        if (titleBar) {
            EXPECT_EQ(titleBar->attribute, *c.attribute);
            EXPECT_TRUE(titleBar->dark);
        }
    }
}

// Only a four-byte REG_DWORD of 0 says dark: a value of another type or
// size, as anything may be written there, leaves the picture light.
TEST_F(Themes, OnlyAWholeDwordOfZeroIsDark) {
    const struct {
        const char* what;
        host::RegistryValue stored;
        COLORREF background;
    } cases[] = {
        {"a DWORD of 0", host::DwordValue(0), darkPalette.background},
        {"a DWORD of 1", host::DwordValue(1), white},
        {"two bytes of 0 as a DWORD", {REG_DWORD, {0, 0}}, white},
        {"eight bytes of 0 as a DWORD", {REG_DWORD, {0, 0, 0, 0, 0, 0, 0, 0}}, white},
        {"four bytes of 0 as binary", host::BinaryValue({0, 0, 0, 0}), white},
        {"the text 0", host::StringValue(u"0"), white},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machine.registry[personalizeKey][appsUseLightThemeValue] = c.stored;
        Run(april23, {host::Advance(1000), host::Close()});
        EXPECT_EQ(BackgroundOf(LastFrame()), c.background);
    }
}

// The light picture touches no title bar and draws as it always did.
TEST_F(Themes, TheLightThemeLeavesTheTitleBarAlone) {
    Run(april23, {host::Advance(1000), host::Close()});
    EXPECT_FALSE(host::TitleBarTheme().has_value());
    EXPECT_EQ(BackgroundOf(LastFrame()), white);
    EXPECT_EQ(Count("DwmSetWindowAttribute"), 0);
}

// High contrast: the system's colours; red days bold (drawn twice, a pixel
// apart) in the hot-track colour, the user's days underlined in the text
// colour, today in the selection's colours; high contrast wins over a dark
// apps theme.
TEST_F(Themes, HighContrastUsesTheSystemsColoursAndMoreThanHue) {
    machine.highContrast = true;
    DarkAppsTheme();
    const auto& colours = machine.highContrastColours;
    Run(april23, {host::Advance(1000), host::Close()});
    const host::Frame& frame = LastFrame();
    EXPECT_EQ(BackgroundOf(frame), colours.at(COLOR_WINDOW));

    const auto plain = TextCalls(frame, "14");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].state.textColor, colours.at(COLOR_WINDOWTEXT));

    const auto sunday = TextCalls(frame, "5");
    ASSERT_EQ(sunday.size(), 2u) << "a red day is drawn bold";
    EXPECT_EQ(sunday[1].x1 - sunday[0].x1, 1);
    EXPECT_EQ(sunday[0].state.textColor, colours.at(COLOR_HOTLIGHT));

    const auto userDay = TextCalls(frame, "15");
    ASSERT_EQ(userDay.size(), 1u);
    EXPECT_EQ(userDay[0].state.textColor, colours.at(COLOR_WINDOWTEXT));
    bool underlined = false;
    for (const host::DrawCall& line : CallsOf(frame, Op::LineTo)) {
        if (line.y1 == userDay[0].y1 + 17 && line.state.pen != nullptr &&
            ObjectOf(line.state.pen).colour == colours.at(COLOR_WINDOWTEXT)) {
            underlined = true;
        }
    }
    EXPECT_TRUE(underlined) << "the user's day is not underlined";

    const auto today = TextCalls(frame, "23");
    ASSERT_EQ(today.size(), 1u);
    EXPECT_EQ(today[0].state.textColor, colours.at(COLOR_HIGHLIGHTTEXT));
    const auto circles = CallsOf(frame, Op::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(ObjectOf(circles[0].state.brush).colour, colours.at(COLOR_HIGHLIGHT));
    EXPECT_FALSE(host::TitleBarTheme().has_value());
}

// Switched while it runs, the apps theme in Settings or high contrast:
// repainted at once in the new look, the title bar following the apps
// theme (high contrast leaves it alone), and back.
TEST_F(Themes, EachSwitchIsFollowedLive) {
    struct Case {
        const char* what;
        host::Step on, off;
        COLORREF background;                 // while switched on
        std::optional<bool> darkTitleBar;     // while on; off, the light one where it was set
    };
    const Case cases[] = {
        {"the apps theme", host::SetAppsTheme(true), host::SetAppsTheme(false),
         darkPalette.background, true},
        {"high contrast", host::SetHighContrast(true), host::SetHighContrast(false),
         machine.highContrastColours.at(COLOR_WINDOW), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<COLORREF> backgrounds;
        std::vector<std::optional<bool>> titleBars;
        std::size_t framesBefore = 0;
        const auto look = [&] {
            EXPECT_GT(host::Frames().size(), framesBefore) << "not repainted at once";
            framesBefore = host::Frames().size();
            backgrounds.push_back(BackgroundOf(LastFrame()));
            const auto bar = host::TitleBarTheme();
            titleBars.push_back(bar ? std::optional<bool>(bar->dark) : std::nullopt);
        };
        Run(april23, {host::Advance(1000), host::Do(look), c.on, host::Advance(10), host::Do(look),
                      c.off, host::Advance(10), host::Do(look), host::Close()});
        EXPECT_EQ(backgrounds, (std::vector<COLORREF>{white, c.background, white}));
        const std::optional<bool> lightAgain =
            c.darkTitleBar ? std::optional<bool>(false) : std::nullopt;
        EXPECT_EQ(titleBars,
                  (std::vector<std::optional<bool>>{std::nullopt, c.darkTitleBar, lightAgain}));
    }
}

// With notes (twice the layout's size), today's cell is filled in each
// theme's colour for it, and its number and notes are drawn over the fill:
// in high contrast all in the selection's text colour, else in their own.
TEST_F(Themes, TodaysCellWithNotesInEachTheme) {
    struct Case {
        const char* what;
        bool dark, highContrast;
        COLORREF fill, number, note;
    };
    const auto& system = machine.highContrastColours;
    const Case cases[] = {
        {"light", false, false, 0xC4F3FF, 0x000000, 0x606060},
        {"dark", true, false, 0x403028, 0xE6E6E6, 0xAAAAAA},
        {"high contrast", false, true, system.at(COLOR_HIGHLIGHT), system.at(COLOR_HIGHLIGHTTEXT),
         system.at(COLOR_HIGHLIGHTTEXT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.monitorDpi = 192;
        machine.highContrast = c.highContrast;
        machine.registry.clear();
        if (c.dark) DarkAppsTheme();
        Run(april23, {host::Advance(1000), host::Close()});
        const auto& calls = LastFrame().calls;
        std::size_t fill = calls.size();
        for (std::size_t i = 1; i < calls.size(); ++i) {  // after the background
            if (calls[i].op == Op::FillRect) fill = i;
        }
        ASSERT_LT(fill, calls.size());
        EXPECT_EQ(calls[fill].colour, c.fill);
        // Then the number and its note: 23 April 2009 has no name, so
        // its lunar date.
        std::vector<std::pair<std::string, COLORREF>> over;
        for (std::size_t i = fill + 1; i < calls.size() && over.size() < 2; ++i) {
            if (calls[i].op == Op::TextOut) over.emplace_back(calls[i].text, calls[i].state.textColor);
        }
        EXPECT_EQ(over, (std::vector<std::pair<std::string, COLORREF>>{{"23", c.number},
                                                                       {"3.28", c.note}}));
    }
}

}  // namespace
