// The colours a day can be given by name, as the days file writes them and
// the days window offers them; any other is written #RRGGBB.
#pragma once

#include <string_view>

#include "core/day_colours.h"

struct NamedColour {
    std::u16string_view name;
    Colour colour;
};

inline constexpr NamedColour namedColours[] = {
    {u"빨강", red}, {u"파랑", blue}, {u"초록", green}, {u"하늘", cyan}, {u"검정", black},
};
