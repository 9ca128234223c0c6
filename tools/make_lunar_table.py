#!/usr/bin/env python3
"""Makes core/lunar_table.h, the Korean lunar calendar 1900-2100, and
core/solar_term_table.h, the days of the 24 solar terms of the same years:
python3 tools/make_lunar_table.py

The tables are computed from the new moons and the solar terms. A
developer aid, not needed to build or test the program. It needs PyEphem,
Debian's python3-ephem (apt-get install python3-ephem), which Debian's own
python3 finds (run /usr/bin/python3 where another Python comes first on the
PATH). It prints the years whose months hang on minutes (a new moon or
principal term close to a local midnight) and the solar terms within
minutes of a midnight.

The calendar's rules, as the Korea Astronomy and Space Science Institute
applies them:
- A month starts on the civil day, in the time given below, on which the
  new moon (conjunction of the Sun and the Moon in apparent
  longitude) falls. It has 29 or 30 days, up to the next new moon's day.
- The principal solar terms (zhongqi) are the instants the Sun's apparent
  ecliptic longitude reaches a multiple of 30 degrees, again taken as the
  civil day they fall on. The month holding the winter solstice's day
  (longitude 270) is month 11.
- Where 13 months lie between one month 11 and the next, the first of them
  that holds no principal term is a leap month, numbered as the month
  before it. Month 1 starts the lunar year.

The civil day is reckoned in this time, the Korea Astronomy and Space
Science Institute's (KASI) convention for its tables:
- up to 31 December 1911: UTC+8, the 120 deg E meridian of the Chinese
  almanacs Korea's calendar is said to have followed until then (inferred
  from the official tables themselves, see below), although Korea's clocks ran
  on Seoul's mean time (UTC+8:27:52) and, from 1 April 1908, on UTC+8:30.
  The official tables bear this out: five months of 1904 to 1911 start on
  the day before the one Seoul's time (or UTC+8:30) gives, each with a new
  moon 3 to 17 minutes after that midnight (docs/lunar-calendar.md);
- 1 January 1912 to 20 March 1954: UTC+9 (135 deg E);
- 21 March 1954 to 9 August 1961: UTC+8:30 (127.5 deg E);
- from 10 August 1961: UTC+9.
These are the dates of Korea Standard Time's published history and of the
IANA time zone database (Asia/Seoul). Daylight saving time (1948-1960,
1987-1988) never moved the calendar's days. PyEphem's dates are Universal
Time; it applies its own Delta T.

A solar term (jeolgi) is the instant the Sun's apparent ecliptic longitude
reaches a multiple of 15 degrees (입춘 315, 경칩 345, 춘분 0, ...); its day
is the civil day it falls on, in the same time as the months.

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
TERM_OUTPUT = OUTPUT.parent / "solar_term_table.h"

# (UTC instant from which the calendar counts days in the offset, offset in
# minutes east of Greenwich)
CALENDAR_TIMES = [
    (datetime.datetime(1, 1, 1), 8 * 60),
    (datetime.datetime(1911, 12, 31, 15, 0), 9 * 60),
    (datetime.datetime(1954, 3, 20, 15, 0), 8 * 60 + 30),
    (datetime.datetime(1961, 8, 9, 15, 30), 9 * 60),
]

# Months the official calendar starts on another day than the computed new
# moon's: {computed start day: official start day}, as datetime.date. None
# so far: every day of 1900 to 2050 agrees with the official tables.
OFFICIAL_MONTH_STARTS = {}

# The computation's own uncertainty (the ephemeris, and Delta T in years to
# come): the years whose table word changes when every computed instant
# moves this much earlier or later are printed, with the instants near a
# midnight, as the calls a later official table may decide otherwise.
UNCERTAINTY = datetime.timedelta(minutes=5)

EPOCH = datetime.date(1970, 1, 1)


def local_time(instant, shift=datetime.timedelta()):
    """The civil date and time in Korea of a PyEphem date (UT), moved by shift."""
    utc = ephem.Date(instant).datetime() + shift
    offset = [minutes for start, minutes in CALENDAR_TIMES if start <= utc][-1]
    return utc + datetime.timedelta(minutes=offset)


def local_day(instant, shift=datetime.timedelta()):
    """Days from 1 January 1970 to the civil day in Korea of the instant."""
    return (local_time(instant, shift).date() - EPOCH).days


def day_number(date):
    return (date - EPOCH).days


def sun_longitude(instant):
    """The Sun's apparent geocentric ecliptic longitude of date, in degrees."""
    sun = ephem.Sun(instant)
    where = ephem.Ecliptic(ephem.Equatorial(sun.ra, sun.dec, epoch=instant), epoch=instant)
    return math.degrees(where.lon)


def principal_terms(start, end, step=30):
    """(instant, longitude) of every principal term from start to end; with
    step 15, of every one of the 24 solar terms."""
    terms = []
    target = (math.floor(sun_longitude(start) / step) + 1) * step % 360
    instant = ephem.Date(start)
    while instant < end:
        # Newton's steps on the Sun's mean motion, about 0.9856 degrees a day.
        for _ in range(20):
            gap = (target - sun_longitude(instant) + 180) % 360 - 180
            instant = ephem.Date(instant + gap / 0.9856)
            if abs(gap) < 1e-7:
                break
        terms.append((instant, target))
        target = (target + step) % 360
        instant = ephem.Date(instant + step - 1)
    return terms


def new_moons(start, end):
    moons = []
    instant = ephem.next_new_moon(start)
    while instant < end:
        moons.append(instant)
        instant = ephem.next_new_moon(instant + 1)
    return moons


def numbered_months(moons, terms, shift):
    """[(start day, end day, number, leap)] of the months between the first
    and the last month 11 the new moons cover."""
    corrections = {day_number(k): day_number(v) for k, v in OFFICIAL_MONTH_STARTS.items()}
    starts = [local_day(m, shift) for m in moons]
    starts = [corrections.get(day, day) for day in starts]
    spans = list(zip(starts, starts[1:]))
    term_days = [local_day(t, shift) for t, _ in terms]
    solstice_days = [local_day(t, shift) for t, longitude in terms if longitude == 270]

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


def table_of(moons, terms, shift=datetime.timedelta()):
    years = lunar_years(numbered_months(moons, terms, shift))
    return [encode(y, *years[y]) for y in range(FIRST_YEAR, LAST_YEAR + 1)]


def near_midnight(instants):
    """The local times of the instants within UNCERTAINTY of a midnight."""
    for instant in instants:
        local = local_time(instant)
        midnight = datetime.datetime.combine(local.date(), datetime.time())
        if min(local - midnight, midnight + datetime.timedelta(days=1) - local) < UNCERTAINTY:
            yield local


def print_close_calls(table, moons, terms):
    """The years whose word an error of UNCERTAINTY would change."""
    earlier = table_of(moons, terms, -UNCERTAINTY)
    later = table_of(moons, terms, UNCERTAINTY)
    for index, word in enumerate(table):
        year = FIRST_YEAR + index
        if earlier[index] == word and later[index] == word:
            continue
        window = (ephem.Date(f"{year}/1/1"), ephem.Date(f"{year + 1}/3/1"))
        close = [f"new moon {t:%Y-%m-%d %H:%M:%S}" for t in
                 near_midnight(m for m in moons if window[0] <= m < window[1])]
        close += [f"term {t:%Y-%m-%d %H:%M:%S}" for t in
                  near_midnight(t for t, _ in terms if window[0] <= t < window[1])]
        print(f"lunar year {year} hangs on minutes: {', '.join(close)} (Korea)")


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


def term_days(terms):
    """{(year, term): day of the month}, term counting the year's terms from 0
    (소한, 285 degrees) to 23 (동지, 270 degrees); every term keeps its month."""
    days = {}
    for instant, longitude in terms:
        local = local_time(instant)
        term = (longitude - 285) // 15 % 24
        assert local.month == term // 2 + 1, (local, longitude)
        if FIRST_YEAR <= local.year <= LAST_YEAR:
            days[(local.year, term)] = local.day
    assert len(days) == 24 * (LAST_YEAR - FIRST_YEAR + 1)
    return days


def term_header(days):
    """Each term's earliest day of its month, and for each year 2 bits a term:
    the days after that earliest day, four terms a byte, term 0 lowest."""
    earliest = [min(days[(y, t)] for y in range(FIRST_YEAR, LAST_YEAR + 1)) for t in range(24)]
    packed = []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        offsets = [days[(year, t)] - earliest[t] for t in range(24)]
        assert all(0 <= o < 4 for o in offsets), (year, offsets)
        packed += [sum(offsets[4 * b + k] << 2 * k for k in range(4)) for b in range(6)]
    lines = [
        "// Generated by tools/make_lunar_table.py from the computed solar terms in",
        "// Korea's standard time of each period; do not edit.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        "// The year's terms count from 0 (소한, 285 degrees) to 23 (동지, 270",
        "// degrees); term t falls in month t / 2 + 1, on its earliest day there plus",
        "// 0 to 3 days: 2 bits a term, four terms a byte (term 0 in the lowest bits),",
        "// six bytes a year.",
        f"inline constexpr std::int32_t solarTermFirstYear = {FIRST_YEAR};",
        f"inline constexpr std::int32_t solarTermLastYear = {LAST_YEAR};",
        "inline constexpr std::array<std::uint8_t, 24> solarTermEarliestDay{{",
        "    " + ", ".join(str(d) for d in earliest) + ",",
        "}};",
        f"inline constexpr std::array<std::uint8_t, {len(packed)}> solarTermDayOffsets{{{{",
    ]
    for row in range(0, len(packed), 12):
        year = FIRST_YEAR + row // 6
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in packed[row:row + 12]) + f",  // {year}")
    lines.append("}};")
    return "\n".join(lines) + "\n"


def print_terms_near_midnight(terms):
    for local in near_midnight(t for t, _ in terms):
        if FIRST_YEAR <= local.year <= LAST_YEAR:
            print(f"solar term at {local:%Y-%m-%d %H:%M:%S} (Korea), near midnight")


def main():
    start = ephem.Date(f"{FIRST_YEAR - 2}/10/1")
    end = ephem.Date(f"{LAST_YEAR + 2}/3/1")
    moons = new_moons(start, end)
    terms = principal_terms(start, end)
    table = table_of(moons, terms)
    OUTPUT.write_text(header(table))
    print(f"wrote {OUTPUT} ({len(table)} years, {4 * len(table)} bytes)")
    print_close_calls(table, moons, terms)
    all_terms = principal_terms(ephem.Date(f"{FIRST_YEAR - 1}/12/1"), ephem.Date(f"{LAST_YEAR + 1}/1/15"), 15)
    days = term_days(all_terms)
    TERM_OUTPUT.write_text(term_header(days))
    print(f"wrote {TERM_OUTPUT} ({len(days)} terms, {len(days) // 4} bytes of days)")
    print_terms_near_midnight(all_terms)


if __name__ == "__main__":
    main()
