// Drawing the program's UTF-16 texts with the platform's wide-character
// text output, which shows them the same whatever the system's code page.
#pragma once

#include <string_view>

#include "platform/win32.h"

static_assert(sizeof(WCHAR) == sizeof(char16_t), "the platform's wide characters are UTF-16 words");

// The same 16-bit words under the platform's name for them.
inline LPCWSTR AsWide(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }
inline LPWSTR AsWide(char16_t* text) { return reinterpret_cast<LPWSTR>(text); }

inline void DrawText16(HDC hdc, int x, int y, std::u16string_view text) {
    TextOutW(hdc, x, y, AsWide(text.data()), static_cast<int>(text.size()));
}
