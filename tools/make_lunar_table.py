#!/usr/bin/env python3
"""Makes core/lunar_table.h, the Korean lunisolar calendar of lunar years 1900 to 2100, from computed new moons and principal solar terms: python3 tools/make_lunar_table.py

A developer aid, not needed to build or test the program. It needs PyEphem
(on Debian: apt-get install python3-ephem). It prints the new moons that fall
close to a local midnight, where the day a month starts on hangs on minutes.

The calendar's rules, as the Korea Astronomy and Space Science Institute
applies them:
- A month starts on the civil day, in Korea's standard time of the period, on
  which the new moon (conjunction of the Sun and the Moon in apparent
  longitude) falls. It has 29 or 30 days, up to the next new moon's day.
- The principal solar terms (zhongqi) are the instants the Sun's apparent
  ecliptic longitude reaches a multiple of 30 degrees, again taken as the
  civil day they fall on. The month holding the winter solstice's day
  (longitude 270) is month 11.
- Where 13 months lie between one month 11 and the next, the first of them
  that holds no principal term is a leap month, numbered as the month
  before it. Month 1 starts the lunar year.

Korea's standard time (civil days are counted in it; daylight saving time,
1948-1960 and 1987-1988, never moved the calendar's days):
- up to 31 March 1908: Seoul's local mean time, UTC+8:27:52 (longitude
  126 deg 58 min E);
- 1 April 1908 to 31 December 1911: UTC+8:30 (the Korean Empire's standard
  meridian, 127.5 deg E);
- 1 January 1912 to 20 March 1954: UTC+9 (135 deg E);
- 21 March 1954 to 9 August 1961: UTC+8:30 again;
- from 10 August 1961: UTC+9.
These are the dates of the IANA time zone database's Asia/Seoul and of the
published histories of Korea Standard Time. PyEphem's dates are Universal
Time; it applies its own Delta T.

Where the computed calendar and the official one disagree, the official one
stands: OFFICIAL_MONTH_STARTS lists each such month with the day the
official calendar starts it on (docs/lunar-calendar.md says why for each).
"""

import datetime
import math
import pathlib
import sys

try:
    import ephem
except ImportError:
    sys.exit("make_lunar_table.py needs PyEphem: apt-get install python3-ephem")

FIRST_YEAR = 1900
LAST_YEAR = 2100
OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "core" / "lunar_table.h"

# (UTC instant the offset starts, offset in minutes east of Greenwich)
STANDARD_TIMES = [
    (datetime.datetime(1, 1, 1), 8 * 60 + 27 + 52 / 60),
    (datetime.datetime(1908, 3, 31, 15, 30), 8 * 60 + 30),
    (datetime.datetime(1911, 12, 31, 15, 30), 9 * 60),
    (datetime.datetime(1954, 3, 20, 15, 0), 8 * 60 + 30),
    (datetime.datetime(1961, 8, 9, 15, 30), 9 * 60),
]

# Months the official calendar starts on another day than the computed new
# moon's: {the computed start day: the official start day}.
OFFICIAL_MONTH_STARTS = {}

# New moons this close to a local midnight are printed for checking.
NEAR_MIDNIGHT = datetime.timedelta(minutes=30)

EPOCH = datetime.date(1970, 1, 1)


def local_time(instant):
    """The civil date and time in Korea of a PyEphem date (UT)."""
    utc = ephem.Date(instant).datetime()
    offset = [minutes for start, minutes in STANDARD_TIMES if start <= utc][-1]
    return utc + datetime.timedelta(minutes=offset)


def local_day(instant):
    """Days from 1 January 1970 to the civil day in Korea of the instant."""
    return (local_time(instant).date() - EPOCH).days


def sun_longitude(instant):
    """The Sun's apparent geocentric ecliptic longitude of date, in degrees."""
    sun = ephem.Sun(instant)
    where = ephem.Ecliptic(ephem.Equatorial(sun.ra, sun.dec, epoch=instant), epoch=instant)
    return math.degrees(where.lon)


def principal_terms(start, end):
    """(instant, longitude) of every principal term from start to end."""
    terms = []
    target = (math.floor(sun_longitude(start) / 30) + 1) * 30 % 360
    instant = ephem.Date(start)
    while instant < end:
        # Newton's steps on the Sun's mean motion, about 0.9856 degrees a day.
        for _ in range(20):
            gap = (target - sun_longitude(instant) + 180) % 360 - 180
            instant = ephem.Date(instant + gap / 0.9856)
            if abs(gap) < 1e-7:
                break
        terms.append((instant, target))
        target = (target + 30) % 360
        instant = ephem.Date(instant + 29)
    return terms


def new_moons(start, end):
    moons = []
    instant = ephem.next_new_moon(start)
    while instant < end:
        moons.append(instant)
        instant = ephem.next_new_moon(instant + 1)
    return moons


def numbered_months(moons, terms):
    """[(start day, end day, number, leap)] of the months between the first
    and the last month 11 the new moons cover."""
    starts = [local_day(m) for m in moons]
    starts = [OFFICIAL_MONTH_STARTS.get(day, day) for day in starts]
    spans = list(zip(starts, starts[1:]))
    term_days = [local_day(t) for t, _ in terms]
    solstice_days = [local_day(t) for t, longitude in terms if longitude == 270]

    def holds(span, day):
        return span[0] <= day < span[1]

    elevens = [i for i, span in enumerate(spans) if any(holds(span, d) for d in solstice_days)]
    leap = set()
    for first, following in zip(elevens, elevens[1:]):
        if following - first == 13:
            leap.add(next(i for i in range(first + 1, following)
                          if not any(holds(spans[i], d) for d in term_days)))

    months = []
    number = 11
    for i in range(elevens[0], elevens[-1]):
        if i > elevens[0] and i not in leap:
            number = number % 12 + 1
        months.append((spans[i][0], spans[i][1], number, i in leap))
    return months


def lunar_years(months):
    """{lunar year: (day of its new year, [month lengths], leap month or 0)}."""
    years = {}
    current = None
    for start, end, number, leap in months:
        if number == 1 and not leap:
            current = (EPOCH + datetime.timedelta(days=start)).year
            years[current] = (start, [], 0)
        if current is None:
            continue
        new_year, lengths, leap_month = years[current]
        lengths.append(end - start)
        years[current] = (new_year, lengths, number if leap else leap_month)
    return years


def encode(year, new_year, lengths, leap_month):
    """Bits 0-12: month i (in order, the leap month in its place) has 30
    days; bits 13-16: the leap month's number, 0 for none; bits 17-22: the
    new year's day of the solar year, 0 for 1 January."""
    assert all(length in (29, 30) for length in lengths), (year, lengths)
    assert len(lengths) == (13 if leap_month else 12), (year, lengths)
    day_of_year = (EPOCH + datetime.timedelta(days=new_year) - datetime.date(year, 1, 1)).days
    assert 0 <= day_of_year < 64, (year, day_of_year)
    long_months = sum(1 << i for i, length in enumerate(lengths) if length == 30)
    return long_months | leap_month << 13 | day_of_year << 17


def near_midnight(moons):
    for moon in moons:
        local = local_time(moon)
        midnight = datetime.datetime.combine(local.date(), datetime.time())
        gap = min(local - midnight, midnight + datetime.timedelta(days=1) - local)
        if gap < NEAR_MIDNIGHT:
            yield local


def header(table):
    lines = [
        "// Generated by tools/make_lunar_table.py from computed new moons and principal",
        "// solar terms in Korea's standard time of each period; do not edit.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        "// One word per lunar year: bits 0-12 say which of its months (in order, a",
        "// leap month in its place) have 30 days rather than 29, bits 13-16 number",
        "// its leap month (0 for none), bits 17-22 give its new year's day as days",
        "// after 1 January of the solar year of the same number.",
        f"inline constexpr std::int32_t lunarTableFirstYear = {FIRST_YEAR};",
        f"inline constexpr std::array<std::uint32_t, {len(table)}> lunarYearTable{{{{",
    ]
    for row in range(0, len(table), 6):
        words = ", ".join(f"0x{word:06X}" for word in table[row:row + 6])
        lines.append(f"    {words},  // {FIRST_YEAR + row}")
    lines.append("}};")
    return "\n".join(lines) + "\n"


def main():
    start = ephem.Date(f"{FIRST_YEAR - 2}/10/1")
    end = ephem.Date(f"{LAST_YEAR + 2}/3/1")
    moons = new_moons(start, end)
    months = numbered_months(moons, principal_terms(start, end))
    years = lunar_years(months)
    table = [encode(y, *years[y]) for y in range(FIRST_YEAR, LAST_YEAR + 1)]
    OUTPUT.write_text(header(table))
    print(f"wrote {OUTPUT} ({len(table)} years, {4 * len(table)} bytes)")
    for local in near_midnight(moons):
        print(f"new moon near midnight: {local:%Y-%m-%d %H:%M:%S} Korea")


if __name__ == "__main__":
    main()
