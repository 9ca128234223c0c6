// What the window draws with, in the user's theme: where the picture goes
// (the scale that fits its client area, and the offset that centres it
// there), the font for its text at that scale and the palette of its
// colours. The scale and the font are kept in the window's extra bytes,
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

// The window class's extra bytes: the font, the picture's scale (as a
// DPI), then the tooltip control (day_tips.h) and the day cell its grid
// tool is on, then the theme and the DPI of the window's monitor, then the
// font of the day cells' notes.
inline constexpr int lookFontSlot = 0;
inline constexpr int lookDpiSlot = static_cast<int>(sizeof(LONG_PTR));
inline constexpr int tipWindowSlot = 2 * static_cast<int>(sizeof(LONG_PTR));
inline constexpr int tipCellSlot = 3 * static_cast<int>(sizeof(LONG_PTR));
inline constexpr int lookThemeSlot = 4 * static_cast<int>(sizeof(LONG_PTR));
inline constexpr int monitorDpiSlot = 5 * static_cast<int>(sizeof(LONG_PTR));
inline constexpr int lookNoteFontSlot = 6 * static_cast<int>(sizeof(LONG_PTR));
inline constexpr int lookExtraBytes = 7 * static_cast<int>(sizeof(LONG_PTR));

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

// Deletes the fonts; the window is going.
void ReleaseWindowLook(HWND hwnd);

// The font for the program's text at a scale, or null when the window's
// default font serves and may: it has glyphs for every Hangul syllable the
// program shows and the height wanted, on a system at 96 DPI. Otherwise a font of
// the Hangul character set with the default font's height scaled to the
// DPI: a few installed Korean faces are tried in turn as preferences, then
// the font mapper's choice, and the first that has the glyphs is kept.
enum class FontNeed { unlessDefaultServes, always };
HFONT MakeTextFont(HWND hwnd, DpiScale scale, FontNeed need);
