// Every fixed text the program shows, as UTF-16 words for the platform's
// wide-character text functions, so that the Korean reads right whatever
// code page the system uses for other programs.
#pragma once

#include <string_view>

using Label = std::u16string_view;

// Heading "%6d [년]  %3d[월]"
inline constexpr Label yearSuffix = u" [년]  ";
inline constexpr Label monthSuffix = u"[월]";

// Time line "[현재시각] %d:%d:%d"
inline constexpr Label timePrefix = u"[현재시각] ";

// Weekday names above the grid, Sunday first, one per column.
inline constexpr Label weekdayLabels[7] = {u"일", u"월", u"화", u"수", u"목", u"금", u"토"};

// Hour labels around the clock.
inline constexpr Label twelveLabel = u"12시";
inline constexpr Label sixLabel = u"6시";
inline constexpr Label threeLabel = u"3시";
inline constexpr Label nineLabel = u"9시";

// Tooltip lines, joined by CR LF: "2025년 10월 8일 수요일", "음력 윤6월 3일",
// a holiday's name ("대체공휴일(추석)" for a substitute day), "오늘".
inline constexpr Label tipLineBreak = u"\r\n";
inline constexpr Label dateYearSuffix = u"년 ";
inline constexpr Label dateMonthSuffix = u"월 ";
inline constexpr Label dateDaySuffix = u"일";
inline constexpr Label weekdaySuffix = u"요일";
inline constexpr Label lunarPrefix = u"음력 ";
inline constexpr Label leapMonthPrefix = u"윤";
inline constexpr Label substitutePrefix = u"대체공휴일(";
inline constexpr Label substituteSuffix = u")";
inline constexpr Label todayLabel = u"오늘";
// The lunar year's line "병오년 (말띠)", and how far a day is: "D-47", "D+3", "D-Day".
inline constexpr Label yearCycleSuffix = u"년 (";
inline constexpr Label zodiacSuffix = u"띠)";
inline constexpr Label dDayPrefix = u"D";
inline constexpr Label dDayLabel = u"D-Day";

// A reminder's line: "어머니 생신: 내일 12월 15일 화요일", "3일 뒤", and the
// count of those that did not fit, "그 밖에 2개".
inline constexpr Label tomorrowLabel = u"내일";
inline constexpr Label daysAwaySuffix = u"일 뒤";
inline constexpr Label moreRemindersPrefix = u"그 밖에 ";
inline constexpr Label moreRemindersSuffix = u"개";

// Shown in a message box when the window cannot be made, followed by the
// system's error code: "The window could not be opened. Error code: N".
inline constexpr Label noWindowText = u"창을 열 수 없습니다. 오류 코드: ";
// Shown when Windows gives no timer, twice: "The clock has stopped: no
// timer could be set. Error code: N".
inline constexpr Label noTimerText = u"타이머를 만들 수 없어 시계가 멈췄습니다. 오류 코드: ";
// Shown when Sorelan runs already but its window did not come in time
// (it is stuck starting or closing): "Sorelan is already running, but its
// window does not appear. Please start it again in a moment."
inline constexpr Label runningNoWindowText =
    u"Sorelan이 이미 실행 중이지만 창이 나타나지 않습니다. 잠시 후 다시 시작해 주십시오.";
inline constexpr char16_t appTitle[] = u"Sorelan";

// Every Hangul syllable the picture can draw, once: a font that has glyphs
// for these can show all of the program's own text. The drawn labels above;
// a cell's note, with its leap month and substitute day; the names of the
// holidays, announced days, solar terms, folk days and commemorations
// (core/public_holidays.h, core/solar_terms.h). The tests hold every name
// against this list.
inline constexpr Label hangulInLabels =
    u"년월현재시각일화수목금토"
    u"윤대체공휴"
    u"절식노동어린이날충제헌광복국군의개천한글연합기독탄신민속설전다음석가부처님오추"
    u"지방선거회원임통령정보름단초중말칠백근로자머니버스승소입춘우경칩분청명곡하만망종서상강";

// The program's items in the window's system menu.
inline constexpr char16_t alwaysOnTopLabel[] = u"항상 위에 표시";
inline constexpr char16_t startWithWindowsLabel[] = u"Windows 시작 시 실행";
inline constexpr char16_t defaultSizeLabel[] = u"기본 크기";

// The user's days file: the caption of what the program says about it, and
// what it says when it cannot make or open the file (then the path and the
// system's error code).
inline constexpr char16_t daysFileTitle[] = u"Sorelan: 기념일";
inline constexpr Label noAppDataText = u"기념일 파일을 둘 폴더(%APPDATA%)를 찾을 수 없습니다.";
inline constexpr Label cannotCreateDaysText = u"기념일 파일을 만들 수 없습니다.";
inline constexpr Label cannotOpenDaysText = u"기념일 파일을 편집기로 열 수 없습니다.";
inline constexpr Label errorCodeText = u"오류 코드: ";
// What the program says when it could not save a change to the file; the
// change stays in the window to try again.
inline constexpr char16_t daysChangedOnDiskText[] =
    u"기념일 파일이 그사이 다른 프로그램에서 바뀌어 저장하지 않았습니다. 다시 읽은 목록을 보고 다시 저장하세요.";
inline constexpr char16_t daysNeedUtf8Text[] =
    u"이 내용은 파일의 문자 코드(시스템 코드 페이지)로는 그대로 쓸 수 없습니다. "
    u"파일 전체를 UTF-8로 바꿔 저장할까요? (지금 파일은 days.bak으로 남습니다.)";
inline constexpr char16_t daysReadOnlyText[] = u"기념일 파일이 읽기 전용이라 저장할 수 없습니다.";
inline constexpr char16_t daysDiskFullText[] = u"디스크에 자리가 없어 저장하지 못했습니다. 파일은 그대로입니다.";
inline constexpr char16_t daysInUseText[] =
    u"다른 프로그램이 기념일 파일을 쓰고 있어 저장하지 못했습니다. 그 프로그램을 닫고 다시 저장하세요.";
inline constexpr char16_t daysSaveFailedText[] = u"기념일 파일에 저장하지 못했습니다. 파일은 그대로입니다.";
inline constexpr char16_t daysTooLargeText[] =
    u"기념일 파일이 64 KiB 또는 500개를 넘게 되어 저장하지 않았습니다. 파일은 그대로입니다.";
inline constexpr char16_t editUserDaysLabel[] = u"기념일 편집…";

// The calendar file (iCalendar) the system menu and `/export` write: the
// menu item, the events' texts, and what the program says afterwards (then
// the path, the counts or the system's error code).
inline constexpr char16_t exportCalendarLabel[] = u"달력 파일로 내보내기…";
inline constexpr Label unnamedDayLabel = u"기념일";
inline constexpr Label movedLunarDayLabel = u"이 해에는 ";
inline constexpr Label holidayCategoryLabel = u"공휴일";
inline constexpr char16_t exportTitle[] = u"Sorelan: 달력 파일";
inline constexpr char16_t exportCalendarTitle[] = u"달력 파일로 내보내기";
inline constexpr char16_t exportFileName[] = u"Sorelan.ics";
// The Save As dialog's file types, each a name and its pattern: the first
// puts the public holidays in, the second only the user's days.
inline constexpr char16_t exportFileTypes[] =
    u"달력 파일, 공휴일 포함 (*.ics)\0*.ics\0달력 파일, 기념일만 (*.ics)\0*.ics\0";
inline constexpr Label exportedText = u"달력 파일을 저장했습니다.";
inline constexpr Label exportFromYearText = u"년부터 ";
inline constexpr Label exportToYearText = u"년까지 ";
inline constexpr Label exportDaysText = u"기념일 ";
inline constexpr Label exportHolidaysText = u", 공휴일 ";
inline constexpr Label exportCountSuffix = u"개";
inline constexpr Label exportPutInText = u"를 넣었습니다.";
inline constexpr Label notExportedText = u"달력 파일을 저장하지 못했습니다. 있던 파일은 그대로입니다.";
inline constexpr Label noSaveDialogText = u"저장할 곳을 고르는 창을 열 수 없습니다.";
// The notification area icon's menu and the reminders' settings (also in
// the system menu), and the reminders' notification's title.
inline constexpr char16_t openWindowLabel[] = u"열기";
inline constexpr char16_t exitProgramLabel[] = u"끝내기";
inline constexpr char16_t remindersLabel[] = u"기념일 알림";
inline constexpr char16_t holidayEveRemindersLabel[] = u"공휴일 전날 알림";
inline constexpr char16_t hideWhenMinimizedLabel[] = u"최소화하면 작업 표시줄에서 숨기기";
inline constexpr Label reminderTitle = u"Sorelan 기념일 알림";
// The days window (shell/days_window.cpp): its menu item, the editor's
// captions, the list's notes and the questions it asks.
inline constexpr char16_t manageUserDaysLabel[] = u"기념일 관리…";
inline constexpr char16_t newDayCaption[] = u"새 기념일";
inline constexpr char16_t editDayCaption[] = u"기념일 편집";
inline constexpr Label otherColourLabel = u"다른 색…";
inline constexpr char16_t noDaysFileNote[] =
    u"기념일 파일이 없어 기본 날들을 표시하고 있습니다. 추가하면 파일을 만듭니다.";
inline constexpr char16_t editedDayGoneText[] =
    u"편집하던 날이 바뀐 파일에 없어, 저장하면 새 날로 추가됩니다.";
inline constexpr Label deleteDayQuestion = u"이 날을 지울까요?\n\n";
