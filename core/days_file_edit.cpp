/*
 * Changes one line of the days file as raw bytes, so that the user's other lines, comments and
 * line ends are copied as they stand. DaysEncodingOf tells the encoding, EncodeDaysText puts the
 * new line into it, and EditDaysBytes splices that line in; the same encoding has to go through
 * both. ReadsAsEdited then compares the days read before and after to tell whether the edit did
 * just what was asked. Output goes through a ByteWriter, so a buffer that is too small gives
 * nullopt instead of a length.
 */
#include "core/days_file_edit.h"

#include <algorithm>
#include <array>

namespace {

// EditDaysBytes counts lines from behind the mark, so the mark stays even when the first line is
// replaced or removed.
constexpr std::size_t MarkLength(DaysEncoding encoding) noexcept {
    switch (encoding) {
        case DaysEncoding::utf8WithMark: return 3;
        case DaysEncoding::utf16le:
        case DaysEncoding::utf16be: return 2;
        default: return 0;
    }
}

// Single bytes are enough to find line ends in UTF-8, where the bytes of longer characters are all
// 0x80 or above.
constexpr std::size_t UnitSize(DaysEncoding encoding) noexcept {
    return encoding == DaysEncoding::utf16le || encoding == DaysEncoding::utf16be ? 2 : 1;
}

// Writes bytes into `out` while they fit; afterwards Fits() says whether all did.
class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> out) noexcept : out_(out) {}

    void Bytes(std::span<const std::uint8_t> bytes) noexcept {
        // Subtracting cannot wrap, since length_ never passes the size of out_. A piece that does
        // not fit is left out whole, but a later, shorter one may still go in, so the buffer means
        // something only when Length() has a value.
        if (bytes.size() > out_.size() - length_) {
            fits_ = false;
            return;
        }
        std::copy(bytes.begin(), bytes.end(), out_.begin() + static_cast<std::ptrdiff_t>(length_));
        length_ += bytes.size();
    }
    void Byte(std::uint32_t byte) noexcept {
        const std::uint8_t one = static_cast<std::uint8_t>(byte);
        Bytes({&one, 1});
    }
    std::optional<std::size_t> Length() const noexcept {
        return fits_ ? std::optional<std::size_t>(length_) : std::nullopt;
    }

private:
    std::span<std::uint8_t> out_;
    std::size_t length_ = 0;
    bool fits_ = true;
};

// A text unit (a byte, or a UTF-16 unit in the file's order) of the bytes.
class Units {
public:
    Units(std::span<const std::uint8_t> bytes, DaysEncoding encoding) noexcept
        : bytes_(bytes), size_(UnitSize(encoding)), bigEndian_(encoding == DaysEncoding::utf16be) {}

    std::size_t Size() const noexcept { return size_; }
    // The units end where no whole unit is left (an odd last byte of UTF-16).
    std::size_t End() const noexcept { return bytes_.size() / size_ * size_; }
    // Takes a byte offset, not a unit index; it must lie on a unit's start and below End(), so
    // that the second byte exists. 0A 00 in little-endian and 00 0A in big-endian both give a line
    // feed.
    std::uint32_t At(std::size_t byte) const noexcept {
        if (size_ == 1) return bytes_[byte];
        const std::uint32_t first = bytes_[byte];
        const std::uint32_t second = bytes_[byte + 1];
        return bigEndian_ ? first << 8 | second : second << 8 | first;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t size_;
    bool bigEndian_;
};

// One line of the file, in byte offsets: where it starts, where its
// content ends (before CR LF or LF), and where the next line starts.
struct LinePlace {
    std::size_t start;
    std::size_t contentEnd;
    std::size_t end;
};

std::optional<LinePlace> FindLine(const Units& units, std::size_t from, std::int32_t line) noexcept {
    const std::size_t end = units.End();
    const std::size_t unit = units.Size();
    std::size_t start = from;
    for (std::int32_t number = 1; start < end; ++number) {
        std::size_t next = start;
        while (next < end && units.At(next) != u'\n') next += unit;
        if (number == line) {
            std::size_t contentEnd = next;
            // A carriage return belongs to the line end only before a line feed; `contentEnd >
            // start` keeps an empty line from looking at the unit before it.
            if (next < end && contentEnd > start && units.At(contentEnd - unit) == u'\r') contentEnd -= unit;
            return LinePlace{start, contentEnd, std::min(next + unit, end)};
        }
        start = next + unit;
    }
    return std::nullopt;
}

// CR LF, unless the file's first line ends in LF alone.
bool EndsLinesWithCrLf(const Units& units, std::size_t from) noexcept {
    for (std::size_t at = from; at < units.End(); at += units.Size()) {
        if (units.At(at) == u'\n') return at > from && units.At(at - units.Size()) == u'\r';
    }
    return true;
}

// For the one-byte encodings this keeps the low byte only, which serves for the CR and LF that
// PutLineEnd sends.
void PutUnit(ByteWriter& out, std::uint32_t unit, DaysEncoding encoding) noexcept {
    if (encoding == DaysEncoding::utf16le) {
        out.Byte(unit & 0xFF);
        out.Byte(unit >> 8);
    } else if (encoding == DaysEncoding::utf16be) {
        out.Byte(unit >> 8);
        out.Byte(unit & 0xFF);
    } else {
        out.Byte(unit);
    }
}

void PutLineEnd(ByteWriter& out, bool crLf, DaysEncoding encoding) noexcept {
    if (crLf) PutUnit(out, u'\r', encoding);
    PutUnit(out, u'\n', encoding);
}

// U+D55C takes the three-byte branch and becomes ED 95 9C. PutText has replaced lone surrogates
// before calling.
void PutUtf8(ByteWriter& out, std::uint32_t c) noexcept {
    if (c < 0x80) {
        out.Byte(c);
    } else if (c < 0x800) {
        out.Byte(0xC0 | c >> 6);
        out.Byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out.Byte(0xE0 | c >> 12);
        out.Byte(0x80 | (c >> 6 & 0x3F));
        out.Byte(0x80 | (c & 0x3F));
    } else {
        out.Byte(0xF0 | c >> 18);
        out.Byte(0x80 | (c >> 12 & 0x3F));
        out.Byte(0x80 | (c >> 6 & 0x3F));
        out.Byte(0x80 | (c & 0x3F));
    }
}

constexpr bool IsHigh(char16_t unit) noexcept { return unit >= 0xD800 && unit < 0xDC00; }
constexpr bool IsLow(char16_t unit) noexcept { return unit >= 0xDC00 && unit < 0xE000; }

void PutText(ByteWriter& out, std::u16string_view text, DaysEncoding encoding) noexcept {
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        const bool pair = IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]);
        // Half a surrogate pair has no valid encoding, so U+FFFD, the replacement character, is
        // written for it.
        if (!pair && (IsHigh(text[i]) || IsLow(text[i]))) c = 0xFFFD;
        if (encoding == DaysEncoding::utf8 || encoding == DaysEncoding::utf8WithMark) {
            // D83C DF82 gives 0x10000 + 0xF000 + 0x382 = 0x1F382; the increment steps over the low
            // half.
            if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
            PutUtf8(out, c);
        } else {
            PutUnit(out, c, encoding);
            if (pair) PutUnit(out, text[++i], encoding);
        }
    }
}

// Days are the same whatever line they were read from.
bool SameDay(const UserDay& a, const UserDay& b) noexcept {
    UserDay moved = b;
    moved.line = a.line;
    return a == moved;
}

}  // namespace

DaysEncoding DaysEncodingOf(std::span<const std::uint8_t> bytes) noexcept {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return DaysEncoding::utf8WithMark;
    }
    // UTF-16 is recognised by its mark alone; without one the bytes count as UTF-8 or as the code
    // page.
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return DaysEncoding::utf16le;
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return DaysEncoding::utf16be;
    // Decoded into no room: only whether the bytes are UTF-8 is asked.
    return DecodeDaysFile(bytes, {}) ? DaysEncoding::utf8 : DaysEncoding::codePage;
}

std::optional<std::size_t> EncodeDaysText(std::u16string_view text, DaysEncoding encoding,
                                          std::span<std::uint8_t> out) noexcept {
    // The caller gets the same nullopt as for a full buffer, so it has to look at the encoding
    // itself to tell the two apart.
    if (encoding == DaysEncoding::codePage) return std::nullopt;
    ByteWriter writer(out);
    PutText(writer, text, encoding);
    return writer.Length();
}

std::optional<std::size_t> WriteUtf8File(std::u16string_view text, std::span<std::uint8_t> out) noexcept {
    ByteWriter writer(out);
    constexpr std::array<std::uint8_t, 3> mark{0xEF, 0xBB, 0xBF};
    writer.Bytes(mark);
    PutText(writer, text, DaysEncoding::utf8WithMark);
    return writer.Length();
}

// `lineBytes` must be in the file's encoding, without a mark or a line end, as line ends are
// supplied here. `out` must not overlap the inputs, which are still being read while it fills.
// `line` is ignored when adding.
std::optional<std::size_t> EditDaysBytes(std::span<const std::uint8_t> old, DaysEncoding encoding,
                                         DaysChange change, std::int32_t line,
                                         std::span<const std::uint8_t> lineBytes,
                                         std::span<std::uint8_t> out) noexcept {
    const std::size_t from = std::min(MarkLength(encoding), old.size());
    const Units units(old, encoding);
    ByteWriter writer(out);
    if (change == DaysChange::add) {
        writer.Bytes(old);
        const bool crLf = EndsLinesWithCrLf(units, from);
        const std::size_t end = units.End();
        // Without this the new day would run on from an unfinished last line.
        if (end > from && units.At(end - units.Size()) != u'\n') PutLineEnd(writer, crLf, encoding);
        writer.Bytes(lineBytes);
        PutLineEnd(writer, crLf, encoding);
        return writer.Length();
    }
    const auto place = FindLine(units, from, line);
    if (!place) return std::nullopt;
    writer.Bytes(old.first(place->start));
    if (change == DaysChange::replace) {
        writer.Bytes(lineBytes);
        // The line keeps its own ending, or none if it was an unfinished last line. Removing skips
        // both content and ending.
        writer.Bytes(old.subspan(place->contentEnd, place->end - place->contentEnd));
    }
    writer.Bytes(old.subspan(place->end));
    return writer.Length();
}

bool ReadsAsEdited(const UserDayList& before, const UserDayList& after, const DaysEdit& edit,
                   const UserDay& written) noexcept {
    if (!before.fromFile || !after.fromFile) return false;
    // An added day is expected after all the old ones, hence before.count.
    std::size_t edited = before.count;  // the index of the day changed or added
    if (edit.change != DaysChange::add) {
        const auto first = before.days.begin();
        const auto found = std::find_if(first, first + before.count,
                                        [&](const UserDay& day) { return day.line == edit.line; });
        if (found == first + before.count) return false;
        edited = static_cast<std::size_t>(found - first);
    }
    // Removing cannot go below zero: a day was found above, so there is at least one.
    const std::size_t expected = edit.change == DaysChange::add      ? before.count + 1u
                                 : edit.change == DaysChange::remove ? before.count - 1u
                                                                     : before.count;
    // With the counts equal, `next` stays within `after` in the loop below.
    if (after.count != expected) return false;
    std::size_t next = 0;  // in `after`
    // Runs one past the old days to reach an added one. Removing index 1 of 3 compares after[0]
    // with before[0], skips, then compares after[1] with before[2].
    for (std::size_t i = 0; i <= before.count; ++i) {
        if (i == edited) {
            if (edit.change != DaysChange::remove && !SameDay(after.days[next++], written)) return false;
        } else if (i < before.count && !SameDay(after.days[next++], before.days[i])) {
            return false;
        }
    }
    return true;
}
