// The colours the window is drawn in, in one place: the program's own light
// picture, a dark one for a dark apps theme, and (made by the shell from
// the system's colours) one for high contrast. The painters ask the palette
// for every colour they draw with.
#pragma once

#include <optional>

#include "core/day_colours.h"

// How a day of the list shows its own colour.
enum class UserDayColours : std::uint8_t {
    AsChosen,   // the colour the user chose
    Lightened,  // mixed with white, so that it reads on a dark background
    AsText,     // the text colour; the day is underlined instead
};

struct Palette {
    Colour background;
    Colour text;      // the heading, the time, the labels, weekdays' numbers and names
    Colour note;      // the secondary text: the lunar dates and names under large cells' numbers
    Colour barFill;   // the bars behind the weekday names and below the grid
    Colour outline;   // of the bars and today's circle
    Colour redDay;    // Sundays and public holidays, and Sunday's name
    Colour saturday;  // Saturdays and Saturday's name
    Colour todayFill;  // inside today's circle, where the cells have no notes
    Colour todayCell;  // behind today's whole cell, where the cells have notes
    std::optional<Colour> todayText;  // none: today's texts keep their colours
    Colour dial;
    Colour hourHand;
    Colour minuteHand;
    Colour secondHand;
    UserDayColours userDays;
    // Told apart by more than hue: red days drawn bold, the user's days
    // underlined (in high contrast, where every text has one colour).
    bool boldRedDays;
    bool underlineUserDays;
};

inline constexpr Colour white = 0x00FFFFFF;

constexpr Colour Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// The program's own picture: black on white, grey bars, red and blue days.
inline constexpr Palette lightPalette{
    .background = white,
    .text = black,
    .note = Rgb(96, 96, 96),
    .barFill = 0x00C8C8C8,
    .outline = black,
    .redDay = red,
    .saturday = blue,
    .todayFill = white,
    .todayCell = Rgb(255, 243, 196),  // a pale yellow, like a highlighter's
    .todayText = std::nullopt,
    .dial = blue,
    .hourHand = red,
    .minuteHand = blue,
    .secondHand = green,
    .userDays = UserDayColours::AsChosen,
    .boldRedDays = false,
    .underlineUserDays = false,
};


// On a near-black background every text keeps a contrast of at least 4.5:1
// (its tests compute the ratios): light grey text, light red and blue days.
inline constexpr Palette darkPalette{
    .background = Rgb(32, 32, 32),
    .text = Rgb(230, 230, 230),
    .note = Rgb(170, 170, 170),
    .barFill = Rgb(58, 58, 58),
    .outline = Rgb(140, 140, 140),
    .redDay = Rgb(255, 138, 128),
    .saturday = Rgb(130, 177, 255),
    .todayFill = Rgb(32, 32, 32),
    .todayCell = Rgb(40, 48, 64),  // a dark slate
    .todayText = std::nullopt,
    .dial = Rgb(130, 177, 255),
    .hourHand = Rgb(255, 110, 110),
    .minuteHand = Rgb(130, 177, 255),
    .secondHand = Rgb(105, 240, 174),
    .userDays = UserDayColours::Lightened,
    .boldRedDays = false,
    .underlineUserDays = false,
};

// Three fifths of the way to white: the darkest result, from black, is
// (153, 153, 153), and no colour gets darker than that, since each channel
// only grows.
constexpr Colour Lightened(Colour colour) {
    Colour mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const Colour channel = (colour >> shift) & 0xFF;
        mixed |= (channel + (255 - channel) * 3 / 5) << shift;
    }
    return mixed;
}

// The colour of a day's number, given its kind and (for a day of the list)
// the user's colour for it.
constexpr Colour DayNumberColour(const Palette& palette, DayKind kind, Colour userColour) {
    switch (kind) {
        case DayKind::UserDay:
            switch (palette.userDays) {
                case UserDayColours::AsChosen: return userColour;
                case UserDayColours::Lightened: return Lightened(userColour);
                case UserDayColours::AsText: return palette.text;
            }
            return palette.text;
        case DayKind::RedDay: return palette.redDay;
        case DayKind::Saturday: return palette.saturday;
        case DayKind::Plain: return palette.text;
    }
    return palette.text;
}
