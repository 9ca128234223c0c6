// A constant table of short texts kept in one piece: the texts one after
// another, each ended by a NUL, and where each starts. A table of
// string_views takes 8 bytes a text beside its characters, and in the
// 32-bit program a relocation each; this takes 2 bytes a text and none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t Count, std::size_t Length>
class PackedTexts {
public:
    // `texts` holds the Count texts, each but the last followed by "\0".
    consteval explicit PackedTexts(const char16_t (&texts)[Length]) {
        std::size_t text = 0;
        for (std::size_t i = 0; i < Length; ++i) {
            units_[i] = texts[i];
            if (texts[i] == u'\0' && text < Count) starts_[++text] = static_cast<std::uint16_t>(i + 1);
        }
        complete_ = text == Count && Length <= UINT16_MAX;
    }

    // True when the literal held exactly Count texts.
    constexpr bool Complete() const noexcept { return complete_; }

    static constexpr std::size_t size() noexcept { return Count; }

    constexpr std::u16string_view operator[](std::size_t index) const noexcept {
        return {units_.data() + starts_[index], starts_[index + 1] - starts_[index] - 1u};
    }

private:
    std::array<char16_t, Length> units_{};
    std::array<std::uint16_t, Count + 1> starts_{};
    bool complete_ = false;
};

// PackTexts<3>(u"one\0" u"two\0" u"three"): the count is given, the length
// taken from the literal.
template <std::size_t Count, std::size_t Length>
consteval PackedTexts<Count, Length> PackTexts(const char16_t (&texts)[Length]) {
    return PackedTexts<Count, Length>(texts);
}
