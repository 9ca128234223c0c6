// What the program keeps for the user between runs, under
// HKCU\Software\Sorelan: the window's place (its normal rectangle on the
// screen and the DPI of its monitor then), whether it was maximised and
// whether it stays on top. Saved when the window closes or the user logs
// off; read at the start. Settings that are missing, of the wrong type or
// size, or make no sense are passed over: the window then starts where the
// system puts it, at its default size, shown normally.
#pragma once

#include <optional>

#include "platform/win32.h"

struct StartPlace {
    int x;  // CW_USEDEFAULT: the system chooses, and the size is the default
    int y;
    int width;
    int height;
    int sizedForDpi;  // the DPI the size is for; 0 for the default size
    bool maximized;
    bool alwaysOnTop;
};

// Where the window starts: its saved place where that is on a monitor
// present now with its title bar within reach, at its saved size scaled
// from the saved DPI to that monitor's, no larger than the monitor's work
// area and no smaller than the default size there.
StartPlace SavedStartPlace();

// How the window is first shown: maximised where it was closed so, unless
// the program was started asking for a state of its own (a shortcut's
// "minimised" or "maximised").
int StartShowCommand(const StartPlace& place, int showCommand);

// Saves the place, the maximised and the always-on-top states; a save that
// fails loses only that setting.
void SaveWindowSettings(HWND hwnd);

// A REG_DWORD under settingsKey: nullopt where it is missing or of another
// type or size. A yes-or-no setting is one: any number but 0 for yes, and
// `missing` where there is none readable.
std::optional<DWORD> ReadDwordSetting(const char16_t* name);
void WriteDwordSetting(const char16_t* name, DWORD value);
bool ReadFlag(const char16_t* name, bool missing = false);
void WriteFlag(const char16_t* name, bool on);

bool IsAlwaysOnTop(HWND hwnd);
void ToggleAlwaysOnTop(HWND hwnd);

inline constexpr char16_t settingsKey[] = u"Software\\Sorelan";
inline constexpr char16_t placeValue[] = u"Place";
inline constexpr char16_t alwaysOnTopValue[] = u"AlwaysOnTop";
inline constexpr char16_t maximizedValue[] = u"Maximized";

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
