// What the window draws with, in the user's theme: where the picture goes
// (the scale that fits its client area, and the offset that centres it
// there), the font for its text at that scale and the palette of its
// colours. The scale and the font are kept in the program's state,
// made again only when the scale changes (a new size or DPI), and the font
// is deleted with the window: no font is made while painting. The theme is read when
// the window is made and again whenever the system's settings or colours
// change, so that high contrast and dark mode follow the user live.
#pragma once

#include "core/palette.h"
#include "core/picture_place.h"
#include "platform/win32.h"

struct WindowLook {
    PicturePlace place;
    HFONT font;      // null: the device context's default font serves
    HFONT noteFont;  // the notes under the day numbers; null as above
    Palette palette;
};

enum class Theme : std::uint8_t { Light, Dark, HighContrast };

// What the shell keeps of the window's look between messages, in the
// program's state (shell/program_state.h): the fonts it made (deleted with
// the window), the picture's scale, the DPI of the window's monitor as last
// told and the theme. All zero before the window is made: no fonts, no
// scale or DPI yet, the light theme.
struct LookState {
    HFONT font;                // the picture's text; null: the default font serves
    HFONT noteFont;            // the cells' notes; null where they do not show
    HFONT tipFont;             // the tooltips' text, at the monitor's DPI
    std::int32_t scaleDpi;     // the picture's scale, as a DPI
    std::int32_t tipFontDpi;   // the DPI the tooltips' font was made for
    std::int32_t monitorDpi;   // the window's monitor's
    Theme theme;
};

// Where the user's apps theme is kept: 0 for dark.
inline constexpr char16_t personalizeKey[] =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr char16_t appsUseLightThemeValue[] = u"AppsUseLightTheme";

// High contrast when it is on, else dark where the apps theme is dark,
// else light.
Theme ReadTheme();

// Reads the theme again, gives the title bar the dark look or takes it
// away when that changed, and repaints.
void FollowTheme(HWND hwnd);

// The system's colours for high contrast.
Palette HighContrastPalette();

// Makes the look for the scale, replacing (and deleting) any earlier one:
// the text font, and where the cells have notes at that scale, the notes'
// font, which is the text font at 7/16 of the scale.
void SetWindowLook(HWND hwnd, DpiScale scale);

// Makes the look again where the client area's size asks for another
// scale; true when it did.
bool FitWindowLook(HWND hwnd);

// The look with the picture centred in the client area as it is now.
WindowLook GetWindowLook(HWND hwnd);

// Deletes the fonts and forgets the look; the window is going.
void ReleaseWindowLook();

// The tooltips' font: the system's tooltip font for the window's DPI,
// whatever the picture's scale, made again only when that DPI changed;
// where its face lacks Hangul, a Hangul face of its height. Null where
// neither could be made.
HFONT FitTipFont(HWND hwnd);

// The font for the program's text at a scale, or null when the window's
// default font serves and may: it has glyphs for every Hangul syllable the
// program shows and the height wanted, on a system at 96 DPI. Otherwise a font of
// the Hangul character set with the default font's height scaled to the
// DPI: a few installed Korean faces are tried in turn as preferences, then
// the font mapper's choice, and the first that has the glyphs is kept.
enum class FontNeed { unlessDefaultServes, always };
HFONT MakeTextFont(HWND hwnd, DpiScale scale, FontNeed need);
