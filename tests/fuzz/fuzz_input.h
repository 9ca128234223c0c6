// What the fuzz targets share: reading numbers from libFuzzer's bytes, and
// a check that ends the run (a finding) when an answer breaks its rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

// Takes numbers off the front of the input; past its end they are 0.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) noexcept : bytes_(data, size) {}

    template <typename Number>
    Number Take() noexcept {
        Number value{};
        const std::size_t count = bytes_.size() < sizeof value ? bytes_.size() : sizeof value;
        if (count > 0) std::memcpy(&value, bytes_.data(), count);
        bytes_ = bytes_.subspan(count);
        return value;
    }

    std::span<const std::uint8_t> Rest() const noexcept { return bytes_; }

private:
    std::span<const std::uint8_t> bytes_;
};

// An answer that breaks its rule is a finding, as a sanitizer's fault is.
inline void Expect(bool holds, const char* rule) {
    if (!holds) {
        std::fprintf(stderr, "rule broken: %s\n", rule);
        std::abort();
    }
}
