// Drawing the program's UTF-16 texts with the platform's wide-character
// text output, which shows them the same whatever the system's code page.
#pragma once

#include <string_view>

#include "core/labels.h"
#include "core/text_format.h"
#include "platform/win32.h"

static_assert(sizeof(WCHAR) == sizeof(char16_t), "the platform's wide characters are UTF-16 words");

inline void DrawText16(HDC hdc, int x, int y, std::u16string_view text) {
    // The same 16-bit words under the platform's name for them.
    TextOutW(hdc, x, y, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()));
}

inline void DrawBufferText(HDC hdc, int x, int y, const TextBuffer& text) {
    DrawText16(hdc, x, y, TextOf(text));
}

inline void DrawLabel(HDC hdc, int x, int y, Label label) { DrawText16(hdc, x, y, label); }
