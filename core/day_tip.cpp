#include "core/day_tip.h"

#include <string_view>

#include "core/labels.h"
#include "core/lunar_calendar.h"
#include "core/text_format.h"

namespace {

// Appends to a tip, always leaving it NUL-terminated; what does not fit is
// cut off.
class TipWriter {
public:
    explicit TipWriter(TipText& text) noexcept : text_(text) { text_[0] = u'\0'; }

    TipWriter& Text(std::u16string_view part) noexcept {
        for (const char16_t c : part) {
            if (length_ + 1 < text_.size()) {
                text_[length_++] = c;
                text_[length_] = u'\0';
            }
        }
        return *this;
    }

    TipWriter& Line(const TextBuffer& line) noexcept {
        return Text(length_ == 0 ? u"" : u"\r\n").Text(TextOf(line));
    }

private:
    TipText& text_;
    std::size_t length_ = 0;
};

void WriteDateLine(TipWriter& tip, CivilDate date) noexcept {
    TextBuffer line;
    TextWriter(line)
        .Int(date.year)
        .Text(u"년 ")
        .Int(date.month)
        .Text(u"월 ")
        .Int(date.day)
        .Text(u"일 ")
        .Text(weekdayLabels[WeekdayOf(date)])
        .Text(u"요일");
    tip.Line(line);
}

void WriteLunarLine(TipWriter& tip, CivilDate date) noexcept {
    const auto lunar = SolarToLunar(date);
    if (!lunar) {
        return;
    }
    TextBuffer line;
    TextWriter(line)
        .Text(u"음력 ")
        .Text(lunar->leapMonth ? u"윤" : u"")
        .Int(lunar->month)
        .Text(u"월 ")
        .Int(lunar->day)
        .Text(u"일");
    tip.Line(line);
}

}  // namespace

// Without the holiday names for now: the date, the lunar date and "오늘".
void WriteDayTip(TipText& text, CivilDate date, bool today) noexcept {
    TipWriter tip(text);
    WriteDateLine(tip, date);
    WriteLunarLine(tip, date);
    if (today) {
        TextBuffer line;
        TextWriter(line).Text(u"오늘");
        tip.Line(line);
    }
}

void WriteClockTip(TipText& text, CivilDate today) noexcept {
    TipWriter tip(text);
    WriteDateLine(tip, today);
    WriteLunarLine(tip, today);
}
