// Building a SYSTEMTIME, for the tests.
#pragma once

#include "platform/systemtime.h"

inline SYSTEMTIME MakeTime(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    return t;
}

// The moment most of the program's tests start at: Thursday 23 April 2009,
// 14:42:09, the three hands apart.
inline const SYSTEMTIME april23 = MakeTime(2009, 4, 23, 14, 42, 9);
