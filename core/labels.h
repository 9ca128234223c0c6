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

// Shown in a message box when the window cannot be made, followed by the
// system's error code: "The window could not be opened. Error code: N".
inline constexpr Label noWindowText = u"창을 열 수 없습니다. 오류 코드: ";
inline constexpr char16_t appTitle[] = u"Sorelan";

// Every Hangul syllable of the drawn labels above, once: a font that has glyphs for these can
// show all of the program's text.
inline constexpr Label hangulInLabels = u"년월현재시각일화수목금토";

// The user's days file: the caption of what the program says about it, and
// what it says when it cannot make or open the file (then the path and the
// system's error code).
inline constexpr char16_t daysFileTitle[] = u"Sorelan: 기념일";
inline constexpr Label noAppDataText = u"기념일 파일을 둘 폴더(%APPDATA%)를 찾을 수 없습니다.";
inline constexpr Label cannotCreateDaysText = u"기념일 파일을 만들 수 없습니다.";
inline constexpr Label cannotOpenDaysText = u"기념일 파일을 편집기로 열 수 없습니다.";
inline constexpr Label errorCodeText = u"오류 코드: ";
inline constexpr char16_t editUserDaysLabel[] = u"기념일 편집…";
