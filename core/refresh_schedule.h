// When the next refresh is due. The refreshes come once a second, soon after
// each second of the local time begins: a refresh that finds itself late in
// its second asks for the next one at the start of the next whole second, so
// the displayed second follows the wall clock's second, whatever the timer's
// granularity, lateness or drift, and whatever the wall clock does; one on
// time leaves the timer running at whole seconds, so that a steady clock
// does not set its timer again each second.
#pragma once

#include <cstdint>

#include "platform/systemtime.h"

// How long after the second turns the refresh is asked for: timers that fire
// a little early must still find the new second.
inline constexpr std::uint32_t refreshMarginMs = 5;

// Milliseconds from `now` to the start of the next second, plus the margin:
// from refreshMarginMs + 1 (at .999) to 1000 + refreshMarginMs (at .000).
constexpr std::uint32_t NextRefreshDelayMs(const SYSTEMTIME& now) noexcept {
    const std::uint32_t millisecond = now.wMilliseconds < 1000 ? now.wMilliseconds : 999;
    return 1000 - millisecond + refreshMarginMs;
}

// How far into its second a refresh may come and still leave the timer
// running: the second hand is never more than this, a tick and the queue's
// lateness behind the wall clock.
inline constexpr std::uint32_t refreshLateLimitMs = 50;

// The period the refresh timer is to run at after a refresh at `now`: whole
// seconds while the refresh came from the margin to refreshLateLimitMs into
// its second (the one a timer that stays on time already has), else the
// time to just after the next second begins (the timer is set anew, and the
// refresh it brings sets whole seconds again).
constexpr std::uint32_t RefreshTimerPeriodMs(const SYSTEMTIME& now) noexcept {
    const bool onTime =
        now.wMilliseconds >= refreshMarginMs && now.wMilliseconds <= refreshLateLimitMs;
    return onTime ? 1000 : NextRefreshDelayMs(now);
}
