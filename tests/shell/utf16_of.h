// The tests' own reading of UTF-8 text (as the source files write it) as
// UTF-16, surrogate pairs included; the input is taken to be valid.
#pragma once

#include <cstdint>
#include <string>

inline std::u16string Utf16Of(const std::string& utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        std::uint32_t code = more == 0 ? c : c & (0x3Fu >> more);
        for (int k = 1; k <= more; ++k) code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (code >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            code = 0xDC00 + (code & 0x3FF);
        }
        out.push_back(static_cast<char16_t>(code));
        i += static_cast<std::size_t>(more) + 1;
    }
    return out;
}
