// Building the display texts into fixed UTF-16 buffers: printf's "%d" and
// "%Nd" (leading spaces, no zero padding) without pulling in stdio, which
// would more than double the size of the Windows program, and without
// allocating.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using TextBuffer = std::array<char16_t, 64>;

// The text a buffer holds, up to its terminating NUL.
template <std::size_t N>
std::u16string_view TextOf(const std::array<char16_t, N>& buffer) noexcept {
    return {buffer.data()};
}

// Up to `count` units of `text` from `from` on, empty past its end: substr
// without the exception, which would pull the library's error reporting
// into the Windows program.
constexpr std::u16string_view Slice(std::u16string_view text, std::size_t from,
                                    std::size_t count = std::u16string_view::npos) noexcept {
    if (from > text.size()) return {};
    return {text.data() + from, count < text.size() - from ? count : text.size() - from};
}

// At most `count` units of `text`, one fewer where the cut would keep the
// first half of a surrogate pair without its second: a text is cut only
// between characters.
constexpr std::u16string_view CutBetweenCharacters(std::u16string_view text,
                                                   std::size_t count) noexcept {
    if (count >= text.size()) return text;
    if (count > 0 && text[count - 1] >= 0xD800 && text[count - 1] < 0xDC00) --count;
    return {text.data(), count};
}

// Writes into a buffer of any length (a TextBuffer, a longer message, a
// file path), always leaving it NUL-terminated; whatever does not fit is
// cut off, and Fits() then says so.
class TextWriter {
public:
    // Starts the buffer afresh.
    explicit TextWriter(std::span<char16_t> buffer) noexcept : buffer_(buffer) { buffer_[0] = u'\0'; }

    // Goes on after the text the buffer already holds.
    static TextWriter Appending(std::span<char16_t> buffer) noexcept {
        return TextWriter(buffer, std::u16string_view(buffer.data()).size());
    }

    // The text's start and length go to one out-of-line copy as two plain
    // values, which for a constant text are written into the call itself.
    [[gnu::always_inline]] TextWriter& Text(std::u16string_view text) noexcept {
        return Units(text.data(), text.size());
    }

    // "%d" for width 0, "%<width>d" otherwise. Kept out of line: one copy
    // serves every caller, which keeps the Windows program small.
    [[gnu::noinline, gnu::noclone]] TextWriter& Int(std::int32_t value, std::int32_t width = 0) noexcept {
        // The digits from the last one back, then the sign. A plain loop:
        // std::to_chars would bring in its table of 200 digit pairs.
        std::array<char16_t, 11> reversed{};
        std::size_t length = 0;
        std::uint32_t magnitude =
            value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        do {
            reversed[length++] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) reversed[length++] = u'-';
        for (auto pad = static_cast<std::int32_t>(length); pad < width; ++pad) {
            Put(u' ');
        }
        while (length > 0) {
            Put(reversed[--length]);
        }
        return *this;
    }

    // False once something was cut off.
    bool Fits() const noexcept { return fits_; }

private:
    TextWriter(std::span<char16_t> buffer, std::size_t length) noexcept
        : buffer_(buffer), length_(length) {}

    [[gnu::noinline, gnu::noclone]] TextWriter& Units(const char16_t* units, std::size_t count) noexcept {
        for (std::size_t i = 0; i < count; ++i) {
            Put(units[i]);
        }
        return *this;
    }

    void Put(char16_t c) noexcept {
        if (length_ + 1 < buffer_.size()) {
            buffer_[length_++] = c;
            buffer_[length_] = u'\0';
        } else {
            fits_ = false;
        }
    }

    std::span<char16_t> buffer_;
    std::size_t length_ = 0;
    bool fits_ = true;
};
