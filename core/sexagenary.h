// The sexagenary cycle (간지) of days and years: ten stems (갑을병정무기경신임계)
// and twelve branches (자축인묘진사오미신유술해), with the year's animal (띠).
#pragma once

#include <cstdint>

#include "core/civil_date.h"
#include "core/packed_texts.h"

inline constexpr auto heavenlyStems = PackTexts<10>(u"갑\0을\0병\0정\0무\0기\0경\0신\0임\0계");
inline constexpr auto earthlyBranches = PackTexts<12>(u"자\0축\0인\0묘\0진\0사\0오\0미\0신\0유\0술\0해");
inline constexpr auto zodiacAnimals = PackTexts<12>(u"쥐\0소\0범\0토끼\0용\0뱀\0말\0양\0원숭이\0닭\0개\0돼지");
static_assert(heavenlyStems.Complete() && earthlyBranches.Complete() && zodiacAnimals.Complete());

inline constexpr std::int32_t gyeongStem = 6;  // 경(庚)

// The day's place in the cycle, 0 (갑자) to 59: (Julian day number + 49)
// mod 60, and day number 0 (1 January 1970) is Julian day 2,440,588. For
// the day numbers DayNumber gives.
constexpr std::int32_t DayCycle(std::int32_t dayNumber) noexcept {
    return FloorMod(dayNumber + 17, 60);
}

// The stem of a place in the cycle: 0 (갑) to 9 (계); its branch: 0 (자) to 11 (해).
constexpr std::int32_t StemOf(std::int32_t cycle) noexcept { return cycle % 10; }
constexpr std::int32_t BranchOf(std::int32_t cycle) noexcept { return cycle % 12; }

// The lunar year's place in the cycle: 4 CE was 갑자. For the shown years.
constexpr std::int32_t YearCycle(std::int32_t lunarYear) noexcept {
    return FloorMod(lunarYear - 4, 60);
}

static_assert(DayCycle(DayNumber({2000, 1, 1})) == 54);  // 무오
static_assert(StemOf(YearCycle(2026)) == 2 && BranchOf(YearCycle(2026)) == 6);  // 병오, 말
