#include "core/cell_notes.h"

#include <utility>

#include "core/day_tip.h"
#include "core/labels.h"
#include "core/lunar_calendar.h"

namespace {

// Short forms of the names a cell may find too wide: the holidays' and the
// commemorations' names as Koreans shorten them. Every substitute holiday
// is "대체휴일".
constexpr std::pair<std::u16string_view, std::u16string_view> shortCellNames[] = {
    {u"설날 전날", u"설 연휴"},
    {u"설날 다음 날", u"설 연휴"},
    {u"추석 전날", u"추석 연휴"},
    {u"추석 다음 날", u"추석 연휴"},
    {u"부처님 오신 날", u"석탄일"},
    {u"석가탄신일", u"석탄일"},
    {u"기독탄신일", u"성탄절"},
    {temporaryHolidayName, u"임시휴일"},
    {presidentialElectionHolidayName, u"대선"},
    {presidentialElectionName, u"대선"},
    {assemblyElection21Name, u"총선"},
    {assemblyElection22Name, u"총선"},
    {localElectionsName, u"지방선거"},
    {u"국제연합일", u"유엔의 날"},
    {u"근로자의 날", u"노동절"},
    {u"정월 대보름", u"대보름"},
};
constexpr std::u16string_view substituteShortName = u"대체휴일";

void Add(CellNotes& notes, CellNoteKind kind, std::u16string_view text,
         std::u16string_view shortText, Colour userColour = 0) noexcept {
    if (notes.count < notes.notes.size() && !text.empty()) {
        notes.notes[notes.count++] = {kind, userColour, text, shortText};
    }
}

void AddHolidays(CellNotes& notes, CivilDate date) noexcept {
    const DayHolidayNames holidays = PublicHolidayNames(date);
    for (std::size_t k = 0; k < holidays.count && k < notes.holidayTexts.size(); ++k) {
        TextWriter writer(notes.holidayTexts[k]);
        WriteHolidayName(writer, holidays.names[k]);
        Add(notes, CellNoteKind::holiday, TextOf(notes.holidayTexts[k]),
            ShortCellName(holidays.names[k].name, holidays.names[k].substitute));
    }
}

void AddUserDays(CellNotes& notes, CivilDate date, const UserDayList& list) noexcept {
    std::size_t added = 0;
    for (std::size_t i = 0; i < list.count && added < maxUserDaysInCell; ++i) {
        const UserDay& day = list.days[i];
        if (day.nameLength == 0 || !FallsOn(day, date)) continue;
        Add(notes, CellNoteKind::userDay, {day.name.data(), day.nameLength}, {}, day.colour);
        ++added;
    }
}

void AddObservances(CellNotes& notes, CivilDate date) noexcept {
    const DayObservanceNames observances = ObservanceNames(date);
    for (std::size_t k = 0; k < observances.count; ++k) {
        Add(notes, CellNoteKind::observance, observances.names[k],
            ShortCellName(observances.names[k]));
    }
}

void AddLunarDate(CellNotes& notes, CivilDate date) noexcept {
    const std::optional<LunarDate> lunar = SolarToLunar(date);
    if (!lunar) return;
    TextWriter writer(notes.lunarText);
    if (lunar->leapMonth) writer.Text(leapMonthPrefix);
    writer.Int(lunar->month).Text(u".").Int(lunar->day);
    Add(notes, CellNoteKind::lunar, TextOf(notes.lunarText), {});
}

}  // namespace

std::u16string_view ShortCellName(std::u16string_view name, bool substitute) noexcept {
    if (substitute) return substituteShortName;
    for (const auto& [full, shortName] : shortCellNames) {
        if (full == name) return shortName;
    }
    return {};
}

void WriteCellNotes(CellNotes& notes, CivilDate date, const UserDayList* userDays) noexcept {
    notes.count = 0;
    if (!IsShownDate(date)) return;
    AddHolidays(notes, date);
    if (userDays != nullptr) AddUserDays(notes, date, *userDays);
    AddObservances(notes, date);
    AddLunarDate(notes, date);
}
