// What the program keeps for the user between runs, under
// HKCU\Software\Sorelan: the window's place (its normal rectangle on the
// screen and the DPI of its monitor then) and whether it stays on top.
// Saved when the window closes or the user logs off; read at the start.
// Settings that are missing, of the wrong type or size, or make no sense
// are passed over: the window then starts where the system puts it.
#pragma once

#include "platform/win32.h"

struct StartPlace {
    int x;  // CW_USEDEFAULT: the system chooses
    int y;
    bool alwaysOnTop;
};

// Where the window starts: its saved place where that is on a monitor
// present now with its title bar within reach, sized for that monitor's DPI.
StartPlace SavedStartPlace();

// Saves the place and the always-on-top state; a save that fails loses
// only that setting.
void SaveWindowSettings(HWND hwnd);

bool IsAlwaysOnTop(HWND hwnd);
void ToggleAlwaysOnTop(HWND hwnd);

inline constexpr char16_t settingsKey[] = u"Software\\Sorelan";
inline constexpr char16_t placeValue[] = u"Place";
inline constexpr char16_t alwaysOnTopValue[] = u"AlwaysOnTop";

// The place value: REG_BINARY, five 32-bit little-endian numbers.
struct SavedPlace {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
    LONG dpi;
};
static_assert(sizeof(SavedPlace) == 20);

// What a saved place may hold: a DPI Windows can have (50 % to 1000 %)
// and coordinates far inside the range where arithmetic on them is safe.
inline constexpr LONG minSavedDpi = 48;
inline constexpr LONG maxSavedDpi = 960;
inline constexpr LONG maxSavedCoordinate = 1'000'000;
