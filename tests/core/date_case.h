// A row of a table of dates and the text expected for each, for the tests.
#pragma once

#include <string_view>

#include "core/civil_date.h"

struct DateTextCase {
    const char* what;
    CivilDate date;
    std::u16string_view text;
};
