// The palettes' colours: every text of the dark picture reads at a
// contrast of at least 4.5:1 (WCAG 2), whatever colours the user chose.
#include <gtest/gtest.h>

#include <cmath>

#include "core/palette.h"

namespace {

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio.
double Luminance(Colour colour) {
    const auto linear = [&](int shift) {
        const double c = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(0) + 0.7152 * linear(8) + 0.0722 * linear(16);
}

double Contrast(Colour a, Colour b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, MatchesKnownRatios) {
    EXPECT_NEAR(Contrast(black, white), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(white, white), 1.0, 1e-9);
    EXPECT_NEAR(Contrast(Rgb(118, 118, 118), white), 4.54, 0.01);  // the usual 4.5:1 grey
}

// Each text of the dark picture on what it is drawn on: the heading, time,
// hour labels and numbers on the background and in today's circle, the
// weekday names on the bar.
TEST(DarkPalette, EveryTextHasAContrastOfAtLeastFourAndAHalf) {
    const Palette& p = darkPalette;
    struct Pair {
        const char* what;
        Colour text;
        Colour on;
    };
    const Pair pairs[] = {
        {"text on the background", p.text, p.background},
        {"red days on the background", p.redDay, p.background},
        {"Saturdays on the background", p.saturday, p.background},
        {"text in today's circle", p.text, p.todayFill},
        {"red days in today's circle", p.redDay, p.todayFill},
        {"Saturdays in today's circle", p.saturday, p.todayFill},
        {"weekday names on the bar", p.text, p.barFill},
        {"Sunday's name on the bar", p.redDay, p.barFill},
        {"Saturday's name on the bar", p.saturday, p.barFill},
        {"cell notes on the background", p.note, p.background},
        {"cell notes in today's circle", p.note, p.todayFill},
        {"text in today's cell", p.text, p.todayCell},
        {"red days and holidays' names in today's cell", p.redDay, p.todayCell},
        {"Saturdays in today's cell", p.saturday, p.todayCell},
        {"cell notes in today's cell", p.note, p.todayCell},
    };
    for (const Pair& pair : pairs) {
        EXPECT_GE(Contrast(pair.text, pair.on), 4.5) << pair.what;
    }
}

// The user's days in any colour at all (every channel in steps of 15, the
// named colours among them): lightened, they read on the background and
// in today's circle and today's cell.
TEST(DarkPalette, AnyColourOfTheUsersDaysReads) {
    double lowest = 21.0;
    for (std::uint32_t r = 0; r <= 255; r += 15) {
        for (std::uint32_t g = 0; g <= 255; g += 15) {
            for (std::uint32_t b = 0; b <= 255; b += 15) {
                const Colour shown = DayNumberColour(darkPalette, DayKind::UserDay, Rgb(r, g, b));
                lowest = std::min({lowest, Contrast(shown, darkPalette.background),
                                   Contrast(shown, darkPalette.todayFill),
                                   Contrast(shown, darkPalette.todayCell)});
            }
        }
    }
    EXPECT_GE(lowest, 4.5);
    EXPECT_EQ(Lightened(black), Rgb(153, 153, 153));
    EXPECT_EQ(Lightened(white), white);
}

// The light picture is the program's own: its colours as they always were,
// the user's as chosen.
TEST(LightPalette, DaysKeepTheProgramsColours) {
    struct Case {
        DayKind kind;
        Colour expected;
    };
    const Case cases[] = {{DayKind::Plain, black},
                          {DayKind::RedDay, red},
                          {DayKind::Saturday, blue},
                          {DayKind::UserDay, cyan}};
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumberColour(lightPalette, c.kind, cyan), c.expected);
    }
}

// The notes under large cells' numbers are grey, a step back from the
// numbers, yet they read: at least 4.5:1 on the light picture's background
// and in today's circle, and lighter than the text, so that the number
// stays first.
TEST(LightPalette, CellNotesAreGreyAndRead) {
    const Palette& p = lightPalette;
    EXPECT_GE(Contrast(p.note, p.background), 4.5);
    EXPECT_GE(Contrast(p.note, p.todayFill), 4.5);
    EXPECT_LT(Contrast(p.note, p.background), Contrast(p.text, p.background));
    EXPECT_LT(Contrast(darkPalette.note, darkPalette.background),
              Contrast(darkPalette.text, darkPalette.background));
}

// Today's cell with notes stands out from the background, and the
// notes and the numbers read on it: the grey notes and black text at
// least 4.5:1, the red and blue days no less than a step below their
// contrast on white (red on white is 4:1).
TEST(LightPalette, TodaysCellStandsOutAndItsTextReads) {
    const Palette& p = lightPalette;
    EXPECT_NE(p.todayCell, p.background);
    EXPECT_GE(Contrast(p.note, p.todayCell), 4.5);
    EXPECT_GE(Contrast(p.text, p.todayCell), 4.5);
    EXPECT_GE(Contrast(p.saturday, p.todayCell), 4.5);
    EXPECT_GE(Contrast(p.redDay, p.todayCell), 3.5);
    EXPECT_NE(darkPalette.todayCell, darkPalette.background);
}

}  // namespace
