#!/usr/bin/env python3
"""End-to-end checks of the real Sorelan.exe under Wine, read from its pixels.

    sorelan_e2e.py --exe build/win64/shell/Sorelan.exe --case NAME [--save PNG]
    sorelan_e2e.py --exe build/win32/shell/Sorelan.exe --loader wine32 \
        --time64-shim build/win32/tests/libfaketime_time64.so \
        --case first_frame_april_2009 --twin build/win64/shell/Sorelan.exe
    sorelan_e2e.py --list

Each case starts the program on a virtual display of its own at a chosen
local time, drives it with the mouse and keyboard, and checks what it draws.
Where a check needs text, it looks for ink in the text's box, not at glyph
shapes, since fonts differ between machines; only the case under another
code page compares the weekday names' shapes with the Korean locale's. The
first-frame cases also run at 144 and 192 DPI, with every check scaled.
--save writes the case's first frame to a PNG (the README's screenshots are
made this way).

With --loader wine32 the same cases run the shipped 32-bit program through
Wine's 32-bit loader, in the prefix scripts/wine32-prefix.sh keeps; where
the 32-bit program cannot run here they exit with code 77 (skipped) and say
why. --twin compares the first frame with the other build's, pixel for pixel.
"""

import argparse
import calendar
import datetime
import functools
import getpass
import math
import os
import random
import re
import signal
import subprocess
import sys
import threading
import time
import traceback
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from session import (BLACK, GREY, STEP_TIMEOUT, WHITE, WINE32, WINE64, Failure,  # noqa: E402
                     RegionReader, Session, clear_program_settings, copy_program,
                     scale_to, set_prefix_dpi,
                     temporary_folder, wait_for)

ROOT = Path(__file__).resolve().parents[2]
SKIPPED = 77  # CTest's SKIP_RETURN_CODE for these tests
TWIN = None  # --twin: the other build, whose first frame must be the same


class Skipped(Exception):
    pass

RED, BLUE, GREEN, CYAN = (255, 0, 0), (0, 0, 255), (0, 255, 0), (0, 255, 255)

# -- what the window should show, worked out independently ----------------

FACTOR = 3.14 / 180  # the clock's own degrees-to-radians factor
CENTRE = (350, 120)


def hand_tip(angle, length):
    r = angle * FACTOR
    return int(math.sin(r) * length + CENTRE[0]), int(math.cos(r) * length + CENTRE[1])


def dial_point(degree):
    r = degree * FACTOR
    return CENTRE[0] - int(math.sin(r) * -100), CENTRE[1] - int(math.cos(r) * -100)


def hand_tips(t):
    return (hand_tip((6 - t.hour) * 30 - t.minute * 0.5, 50),
            hand_tip((30 - t.minute) * 6, 68),
            hand_tip((30 - t.second) * 6, 79))


def month_layout(year, month):
    """(first column with Sunday = 0, number of days)."""
    monday_based, days = calendar.monthrange(year, month)
    return (monday_based + 1) % 7, days


def add_months(year, month, count):
    total = year * 12 + month - 1 + count
    return total // 12, total % 12 + 1


MARKED = {(1, 1): RED, (1, 18): GREEN, (2, 8): CYAN, (3, 1): RED, (3, 28): CYAN, (4, 15): CYAN,
          (5, 5): RED, (6, 6): RED, (7, 24): CYAN, (8, 15): RED, (9, 30): CYAN, (10, 3): RED,
          (12, 25): RED}


# Korea's public holidays in the months the cases check, from the official
# holiday data (2018 onwards) and the holiday law of the year (before): red
# on any weekday, unless a marked day keeps its own colour.
HOLIDAYS = {
    (2008, 12): {25}, (2009, 3): {1}, (2009, 4): set(), (2010, 1): {1}, (2010, 12): {25},
    (2021, 10): {3, 4, 9, 11},  # National Foundation and Hangul Day, on a weekend; substitutes
    (2024, 2): {9, 10, 11, 12},  # Seollal, Friday to Sunday, and its substitute
    (2023, 3): {1}, (2023, 4): set(),
    (2025, 10): {3, 5, 6, 7, 8, 9},  # 개천절, Chuseok and its substitute, 한글날
}


def day_colour(year, month, day, column, marked=None):
    marked = MARKED if marked is None else marked
    if (month, day) in marked:
        return marked[month, day]
    if (year, month) not in HOLIDAYS:
        raise Failure(f'{year}-{month:02}: the public holidays of this month are not listed')
    if day in HOLIDAYS[year, month]:
        return RED
    return RED if column == 0 else BLUE if column == 6 else BLACK


# -- reading pixels -------------------------------------------------------


def colour_class(pixel):
    """The pure colour a pixel of drawn text or lines is closest to, or None
    for white, grey and anti-aliasing blends with them."""
    if pixel is None:
        return None
    r, g, b = pixel
    if max(r, g, b) < 90:
        return BLACK
    if r > 170 and g < 90 and b < 90:
        return RED
    if b > 170 and r < 90 and g < 90:
        return BLUE
    if g > 170 and r < 90 and b < 90:
        return GREEN
    if g > 170 and b > 170 and r < 90:
        return CYAN
    return None


def ink(img, box):
    """Pixels in the box that are neither white nor the bars' grey."""
    return [p for p in img.region(*box) if p not in (WHITE, GREY)]


def classes(img, box):
    found = {}
    for p in img.region(*box):
        c = colour_class(p)
        if c:
            found[c] = found.get(c, 0) + 1
    return found


def at_96(pixels):
    """The layout's numbers as drawn at 96 DPI; a Session's scale() maps
    them to its DPI as the program does."""
    return pixels


def scaled_box(sc, box):
    return tuple(sc(v) for v in box)


def with_notes(sc):
    """Whether the picture at this scale has notes in its cells: from twice
    the layout's size (sc(96) is the picture's DPI)."""
    return sc(96) >= 192


def cell_box(cell, sc=at_96):
    """Where a day's number is: with notes the rows are 24 high from 55 and
    the number 2 above its row, its digits 12 high, the notes under them."""
    row, column = divmod(cell, 7)
    if with_notes(sc):
        x, y = 28 * column + 15, 24 * row + 53
        return scaled_box(sc, (x, y + 2, x + 14, y + 13))
    x, y = 28 * column + 15, 20 * row + 55
    return scaled_box(sc, (x, y + 2, x + 14, y + 16))


def filled_cells(img, sc=at_96):
    return [cell for cell in range(42) if ink(img, cell_box(cell, sc))]


def shown_layout(img, sc=at_96):
    """(first column, length) of the month the grid shows, from its ink."""
    cells = filled_cells(img, sc)
    if not cells or cells != list(range(cells[0], cells[-1] + 1)):
        return None
    return cells[0], len(cells)


def time_strip(img):
    return bytes(b for p in img.region(45, 218, 260, 240) for b in p)


def expect(condition, message):
    if not condition:
        raise Failure(message)


# -- checks of one frame --------------------------------------------------


def check_bars(img, sc=at_96):
    """The bars' outlines (a scaled pixel wide) are whole, so no text runs
    into them; their fill is grey; nothing spills past them."""
    w = max(sc(1), 1)
    for left, top, right, bottom in (scaled_box(sc, (0, 30, 220, 55)),
                                     scaled_box(sc, (0, 200, 220, 210))):
        outline = [(x, y) for i in range(w) for x in range(left, right)
                   for y in (top + i, bottom - 1 - i)]
        outline += [(x, y) for i in range(w) for y in range(top, bottom)
                    for x in (left + i, right - 1 - i)]
        # A pen three or more pixels wide joins its lines round (Windows'
        # and Wine's wide pens): each corner's outermost pixel stays blank.
        corners = {(left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)}
        wrong = [p for p in outline if img[p] != BLACK and not (w >= 3 and p in corners)]
        expect(not wrong, f'bar {left, top, right, bottom}: outline not black at {wrong[:5]}')
        outside = [(right, y) for y in range(top, bottom)] + [(x, bottom) for x in range(left, right)]
        expect(all(img[p] == WHITE for p in outside), f'bar {left, top, right, bottom} spills over')
    lower = img.region(w, sc(200) + w, sc(220) - w, sc(210) - w)
    expect(all(p == GREY for p in lower), 'the lower bar is not filled with 0xC8C8C8')
    # The upper bar holds the weekday names; around them it is grey.
    upper = (img.region(w, sc(30) + w, sc(220) - w, sc(35)) +
             img.region(sc(212), sc(30) + w, sc(220) - w, sc(55) - w))
    expect(all(p == GREY for p in upper), 'the upper bar is not filled with 0xC8C8C8')


def check_dial(img, sc=at_96):
    labels = [scaled_box(sc, (225, 110, 260, 140))]  # "9시" may sit on the dots next to it
    missing = []
    for degree in range(360):
        x, y = (sc(v) for v in dial_point(degree))
        covered = any(l <= x < r and t <= y < b for l, t, r, b in labels)
        if img[x, y] != BLUE and not covered:
            missing.append((degree, (x, y), img[x, y]))
    expect(not missing, f'dial dots not blue: {missing[:5]}')


def near(img, point, colour, radius):
    x, y = point
    return any(img[x + dx, y + dy] == colour
               for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1))


def check_hands(img, t, sc=at_96):
    centre = tuple(sc(v) for v in CENTRE)
    tips = [tuple(sc(v) for v in tip) for tip in hand_tips(t)]
    for name, tip, colour, width in zip(('hour', 'minute', 'second'), tips, (RED, BLUE, GREEN),
                                        (6, 4, 2)):
        for step in range(3, 10):
            f = step / 10
            point = (round(centre[0] + f * (tip[0] - centre[0])),
                     round(centre[1] + f * (tip[1] - centre[1])))
            expect(near(img, point, colour, 1), f'{name} hand missing at {point} ({f:.0%})')
        expect(near(img, tip, colour, sc(width) // 2 + 1), f'{name} hand does not reach {tip}')
        beyond = (round(centre[0] + 1.2 * (tip[0] - centre[0])),
                  round(centre[1] + 1.2 * (tip[1] - centre[1])))
        expect(not near(img, beyond, colour, 1), f'{name} hand goes past {tip}')
    sx, sy = tips[2]
    found = classes(img, (sx, sy, sx + sc(18), sy + sc(18)))
    expect(found.get(BLACK, 0) >= 3, f'no seconds number at the second hand tip {tips[2]}')


TODAY_CELL = (255, 243, 196)


def check_grid(img, t, year=None, month=None, sc=at_96, marked=None):
    year, month = year or t.year, month or t.month
    start, days = month_layout(year, month)
    cells = filled_cells(img, sc)
    expect(cells == list(range(start, start + days)),
           f'{year}-{month:02}: expected ink in cells {start}..{start + days - 1}, got {cells}')
    for day in range(1, days + 1):
        cell = start + day - 1
        found = classes(img, cell_box(cell, sc))
        want = day_colour(year, month, day, cell % 7, marked)
        others = {c: n for c, n in found.items() if c != want}
        expect(found.get(want, 0) >= 3 and not others,
               f'{year}-{month:02}-{day:02} in column {cell % 7}: expected {want}, found {found}')
    today = (year, month) == (t.year, t.month)
    cell = start + t.day - 1
    row, column = divmod(cell, 7)
    if with_notes(sc):
        # Today's cell is filled pale yellow behind its number and notes.
        box = scaled_box(sc, (28 * column + 9, 24 * row + 55, 28 * column + 37, 24 * row + 79))
        filled = sum(p == TODAY_CELL for p in img.region(*box))
        expect((filled > 0.5 * (box[2] - box[0]) * (box[3] - box[1])) == today,
               f'today\'s cell {"not filled" if today else "filled"} at cell {cell}')
        return
    # The circle's box is 24 x 24 from (28c + 11, 20r + 51); the number is
    # drawn over it, so look for black on most of the ring, not all of it.
    left, top, right, bottom = scaled_box(sc, (28 * column + 11, 20 * row + 51,
                                               28 * column + 35, 20 * row + 75))
    cx, cy, r = (left + right - 1) / 2, (top + bottom - 1) / 2, (right - left - 1) / 2
    ring = [(round(cx + r * math.cos(a / 18 * math.pi)), round(cy + r * math.sin(a / 18 * math.pi)))
            for a in range(36)]
    circled = sum(near(img, p, BLACK, 1) for p in ring) >= 0.6 * len(ring)
    expect(circled == today, f'today circle {"missing" if today else "drawn"} at cell {cell}')


# Each weekday name's place: its x and colour, Sunday first.
WEEKDAY_NAMES = [('일', 15, RED), ('월', 42, BLACK), ('화', 70, BLACK), ('수', 98, BLACK),
                 ('목', 126, BLACK), ('금', 154, BLACK), ('토', 180, BLUE)]
NAME_WIDTH = 18  # a name's box: up to 18 layout pixels from its x


def weekday_box(x, sc=at_96):
    return scaled_box(sc, (x, 35, x + NAME_WIDTH, 53))


def check_weekday_names(img, sc=at_96):
    """Every name in its own colour over its column, and only grey between
    them: no name runs into the next or covers it."""
    for name, x, colour in WEEKDAY_NAMES:
        box = weekday_box(x, sc)
        expect(classes(img, box).get(colour, 0) >= 3, f'no {name} in {box}')
    for (name, x, _), (_, next_x, _) in zip(WEEKDAY_NAMES, WEEKDAY_NAMES[1:]):
        gap = (sc(x + NAME_WIDTH), sc(36), sc(next_x), sc(53))
        stray = [p for p in img.region(*gap) if p != GREY]
        expect(not stray, f'{name} runs past its column: ink in {gap}')


def check_texts(img, sc=at_96):
    boxes = {
        'heading': ((50, 10, 230, 29), BLACK),
        'current time': ((45, 220, 250, 240), BLACK),
        '12시': ((340, 5, 380, 21), BLACK),
        '6시': ((340, 225, 375, 242), BLACK),
        '3시': ((455, 115, 490, 132), BLACK),
        '9시': ((225, 115, 250, 132), BLACK),
    }
    for name, (box, colour) in boxes.items():
        box = scaled_box(sc, box)
        box = box[:2] + (min(box[2], img.width),) + box[3:]
        expect(classes(img, box).get(colour, 0) >= 3, f'no {name} text in {box}')
    check_weekday_names(img, sc)


def check_frame(img, t, year=None, month=None, sc=at_96):
    check_bars(img, sc)
    check_dial(img, sc)
    check_hands(img, t, sc)
    check_grid(img, t, year, month, sc)
    check_texts(img, sc)


# -- cases ----------------------------------------------------------------


def first_frame(exe, start, save=None, **settings):
    """Checks the first frame at the session's DPI and locale; returns it."""
    t = datetime.datetime.fromisoformat(start)
    with program(exe, start, frozen=True, **settings) as s:
        if save:
            s.first_shot.save_png(save)
            print(f'saved {save}')
        # Everything is there in the first frame the window shows, at the
        # size the DPI asks for.
        want = (s.scale(482), s.scale(253))
        expect((s.first_shot.width, s.first_shot.height) == want,
               f'client area {s.first_shot.width}x{s.first_shot.height}, expected {want}')
        check_frame(s.first_shot, t, sc=s.scale)
        if TWIN:
            compare_with_twin(s.first_shot, start)
        expect(s.close_window() == 0, f'exit code {s.exit_code}')
        return s.first_shot


def compare_with_twin(frame, start):
    """The same first frame from the other build (the 64-bit one, run by
    its own loader and prefix), compared pixel for pixel."""
    helper = Path(TWIN).resolve().parent.parent / 'tests' / 'window_style.exe'
    with Session(TWIN, start, frozen=True, window_helper=helper) as t:
        other = t.first_shot
        expect(t.close_window() == 0, f'the other build: exit code {t.exit_code}')
    expect_same_pixels(frame, other, 'the other build', 'frame-other-build.png')
    print(f'pixel-identical with the other build: {frame.width}x{frame.height}')


def differing_pixels(frame, other):
    """Where two pictures differ: their sizes, or the first pixels, or
    nothing when they are the same pixel for pixel."""
    if (frame.width, frame.height) != (other.width, other.height):
        return f'{frame.width}x{frame.height} against {other.width}x{other.height}'
    if frame.rgb == other.rgb:
        return None
    differ = [(x, y) for y in range(frame.height) for x in range(frame.width)
              if frame[x, y] != other[x, y]]
    return f'{len(differ)} pixels differ, first at {differ[:5]}'


def expect_same_pixels(frame, other, what, other_png):
    """The two pictures the same pixel for pixel; where they differ both
    are saved (frame.png and other_png) and the failure says how."""
    differ = differing_pixels(frame, other)
    if differ:
        frame.save_png('frame.png')
        other.save_png(other_png)
    expect(not differ, f'against {what}: {differ} (saved frame.png and {other_png})')


def case_first_frame_april_2009(exe, save=None):
    first_frame(exe, '2009-04-23 14:42:09', save)


def case_first_frame_december_2010(exe, save=None):
    first_frame(exe, '2010-12-25 08:20:10', save)


def case_first_frame_february_2024(exe, save=None):
    """Seollal on Friday to Sunday and its substitute Monday, all red; the
    8th stays cyan."""
    first_frame(exe, '2024-02-15 09:30:00', save)


def case_first_frame_october_2021(exe, save=None):
    """Hangul Day on a Saturday is red, not blue; National Foundation Day on
    a Sunday; both substitute Mondays red."""
    first_frame(exe, '2021-10-20 16:05:30', save)


def case_first_frame_144dpi(exe, save=None):
    """A display at 150 %: the whole picture scaled, crisp, in its places."""
    first_frame(exe, '2009-04-23 14:42:09', save, dpi=144)


def case_first_frame_192dpi(exe, save=None):
    first_frame(exe, '2009-04-23 14:42:09', save, dpi=192)


def glyph_shape(img, box, size=8):
    """One weekday name's ink (whatever is not the bar's grey), its bounding
    box cut into size x size cells, each the share of its pixels that are
    ink: a shape to compare across renderings of one face."""
    left, top, right, bottom = box
    inked = [(x, y) for y in range(top, bottom) for x in range(left, right) if img[x, y] != GREY]
    if not inked:
        return None
    x0, x1 = min(x for x, _ in inked), max(x for x, _ in inked) + 1
    y0, y1 = min(y for _, y in inked), max(y for _, y in inked) + 1
    cells = [[0, 0] for _ in range(size * size)]
    for y in range(y0, y1):
        for x in range(x0, x1):
            cell = cells[(y - y0) * size // (y1 - y0) * size + (x - x0) * size // (x1 - x0)]
            cell[0] += img[x, y] != GREY
            cell[1] += 1
    return [ink / total if total else 0 for ink, total in cells]


def recognised_names(img, reference):
    """For each weekday name of img, the reference frame's name it looks
    most like."""
    shapes = [glyph_shape(reference, weekday_box(x)) for _, x, _ in WEEKDAY_NAMES]
    found = []
    for _, x, _ in WEEKDAY_NAMES:
        shape = glyph_shape(img, weekday_box(x))
        distances = [sum((a - b) ** 2 for a, b in zip(shape, other)) if shape and other
                     else math.inf for other in shapes]
        found.append(WEEKDAY_NAMES[distances.index(min(distances))][0] if shape else None)
    return found


def case_first_frame_other_code_page(exe, save=None):
    """Under C.UTF-8 (code page 1252) the labels are still Hangul. The
    default font there has no Hangul; the program asks for a Hangul font of
    the same height and gets NanumGothic, the face the Korean locale's
    default font has, though drawn there a little bolder: so the weekday
    names are compared by shape, and each must look most like its own
    syllable in the Korean-locale frame. Code page 949 bytes read as Latin-1
    would be two narrow letters a name ("[³â]" for "[년]")."""
    start = '2009-04-23 14:42:09'
    other = first_frame(exe, start, save, locale='C.UTF-8')
    korean = first_frame(exe, start)
    names = [name for name, _, _ in WEEKDAY_NAMES]
    found = recognised_names(other, korean)
    if found != names:
        other.save_png('frame-c-utf8.png')
        korean.save_png('frame-korean.png')
    expect(found == names, f'under C.UTF-8 the weekday names look like {found}, not {names} '
           '(saved frame-c-utf8.png and frame-korean.png)')
    print(f'under C.UTF-8 each weekday name is its own syllable: {" ".join(found)}')


def next_tick(s, timeout=10):
    """Waits for the time text to change, and returns the new frame."""
    before = time_strip(s.shot())

    def changed():
        img = s.shot()
        return img if time_strip(img) != before else None

    return wait_for(changed, timeout=timeout, interval=0.05, what='the next tick')


def wait_for_month(s, year, month, timeout=15):
    want = month_layout(year, month)
    try:
        wait_for(lambda: shown_layout(s.shot()) == want, timeout=timeout, interval=0.1,
                 what=f'{year}-{month:02} to be shown')
    except Failure as failure:
        raise Failure(f'{failure}; the grid shows (first column, days) = '
                      f'{shown_layout(s.shot())}') from None


def act_and_check_next_tick(s, act, months, base):
    """Acts (a click, a key) right after a tick. A frame taken before the
    next tick still shows the old month; the month moves at the tick."""
    for _ in range(5):
        before = next_tick(s)
        act()
        after = s.shot()
        if time_strip(after) == time_strip(before):
            expect(shown_layout(after) == month_layout(*base), 'the month changed before the next tick')
            return
        # A tick came between the action and the frame; the action still
        # counts. Check where it led and try again from there.
        base = add_months(*base, months)
        wait_for_month(s, *base)
    raise Failure('could not take a frame between an action and the next tick')


def click_and_check_next_tick(s, button, base):
    act_and_check_next_tick(s, lambda: s.click(button), -1 if button == 1 else 1, base)


def case_clicks(exe, save=None):
    start = datetime.datetime(2009, 4, 23, 14, 42, 9)
    with program(exe, str(start)) as s:
        shown = (2009, 4)
        wait_for_month(s, *shown)

        click_and_check_next_tick(s, 1, shown)
        shown = add_months(*shown, -1)
        wait_for_month(s, *shown)
        check_grid(s.shot(), start, *shown)  # March: no circle, its own colours
        # The click's sound went to Wine's audio system (the machine may have
        # no sound card: that it got there is what can be seen).
        wait_for(lambda: 'mmdevapi.dll' in s.loaded_modules(),
                 what="the click's sound to reach Wine's audio system (mmdevapi.dll)")

        # Several clicks within one tick all count.
        next_tick(s)
        for _ in range(3):
            s.click(1)
        shown = add_months(*shown, -3)
        wait_for_month(s, *shown)  # December 2008: the year wrapped back
        expect(shown == (2008, 12), f'expected December 2008, at {shown}')
        check_grid(s.shot(), start, *shown)

        click_and_check_next_tick(s, 3, shown)  # right: forward into January 2009
        shown = add_months(*shown, 1)
        wait_for_month(s, *shown)

        for _ in range(12):  # across December 2009 into January 2010
            s.click(3)
        shown = add_months(*shown, 12)
        wait_for_month(s, *shown)
        expect(shown == (2010, 1), f'expected January 2010, at {shown}')

        # The clock keeps ticking: the time text and the second hand move.
        a = s.shot()
        b = next_tick(s)
        green = lambda img: {(x, y) for y in range(20, 220) for x in range(250, 450)
                             if img[x, y] == GREEN}
        expect(green(a) != green(b), 'the second hand did not move')

        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def second_changes(s, count, timeout=10):
    """Wall-clock times (time.time()) at which the time text was seen to
    change, polled straight from the X server about every 2 ms."""
    reader = s.region_reader(45, 218, 260, 240)
    try:
        changes, before = [], reader.read()
        deadline = time.monotonic() + timeout
        while len(changes) < count:
            if time.monotonic() > deadline:
                raise Failure(f'only {len(changes)} changes of the time text in {timeout} s')
            now = reader.read()
            if now != before:
                changes.append(time.time())
                before = now
            time.sleep(0.002)
        return changes
    finally:
        reader.close()


def case_second_phase(exe, save=None):
    """On the real clock, started at random moments: the displayed second
    changes within 100 ms after the wall clock's second begins, every time."""
    rng = random.Random()
    phases = []
    for _ in range(3):
        time.sleep(rng.uniform(0, 1))  # start at a random moment of the second
        with program(exe, None) as s:
            next_tick(s)  # settled: the window is up and ticking
            changes = second_changes(s, 6)
            phases += [1000 * (t - math.floor(t)) for t in changes]
            expect(s.close_window() == 0, f'exit code {s.exit_code}')
    print('second changes seen at ' + ', '.join(f'{p:.0f}' for p in phases) +
          ' ms after the wall-clock second began')
    print(f'median {sorted(phases)[len(phases) // 2]:.0f} ms, max {max(phases):.0f} ms')
    late = [round(p) for p in phases if p >= 100]
    expect(not late, f'the second changed later than 100 ms after it began: {late} ms')


def case_keys_and_wheel(exe, save=None):
    """The keys, the wheel and the middle button navigate as the clicks do."""
    start = datetime.datetime(2009, 4, 23, 14, 42, 9)
    with program(exe, str(start)) as s:
        wait_for_month(s, 2009, 4)
        act_and_check_next_tick(s, lambda: s.key('Left'), -1, (2009, 4))
        steps = [
            ('Left', lambda: None, (2009, 3)),  # done above: March
            ('Page Down twice', lambda: s.key('Next', 'Next'), (2009, 5)),
            ('Ctrl+Page Up', lambda: s.key('ctrl+Prior'), (2008, 5)),
            ('Home', lambda: s.key('Home'), (2009, 4)),
            ('Right, Page Up, Page Up', lambda: s.key('Right', 'Prior', 'Prior'), (2009, 3)),
            ('two wheel notches up', lambda: (s.click(4), s.click(4)), (2009, 1)),
            ('four wheel notches down', lambda: [s.click(5) for _ in range(4)], (2009, 5)),
            ('the middle button', lambda: s.click(2), (2009, 4)),
            ('Ctrl+Page Down', lambda: s.key('ctrl+Next'), (2010, 4)),
            ('Home again', lambda: s.key('Home'), (2009, 4)),
        ]
        for what, act, shown in steps:
            act()
            try:
                wait_for_month(s, *shown)
            except Failure as failure:
                raise Failure(f'after {what}: {failure}') from None
        check_grid(s.shot(), start)  # back on the current month, today circled
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


# -- the tooltips, read with OCR --------------------------------------------

def tip_window(s, beside):
    """The tooltip's window once it shows near the point `beside` (client
    coordinates): a window of the program's other than its main one, larger
    than Wine's 1 x 1 helpers, whose left edge is within 40 pixels of the
    point (the tip shows below the pointer). Its (x, y, width, height)."""
    point_x = s.origin[0] + beside[0]

    def find():
        found = s._xdotool('search', '--onlyvisible', '--classname', 'sorelan.exe', check=False)
        for window in found.split():
            place = s._read_geometry(window) if window != s.window else None
            if place is None:
                continue  # the main window, or one gone since the search
            x, y, width, height = place
            if width > 20 and height > 10 and abs(x - point_x) <= 40:
                return x, y, width, height
        return None

    return wait_for(find, timeout=s.start_timeout / 4, what=f'a tooltip near {beside}')


# Enlargements OCR reads the tip from: tesseract misreads a syllable or a
# digit in one enlargement that it reads right in another, so a word counts
# as read when one of them has it. The tips' type is the system's tooltip
# font, 11 or 12 pixels high: its Hangul reads best enlarged smoothly and
# sharpened, or blurred after a blocky enlargement.
ENLARGEMENTS = (('-scale', '400%'), ('-resize', '250%'), ('-resize', '400%'),
                ('-resize', '500%', '-sharpen', '0x1'), ('-scale', '300%', '-blur', '0x1'))


def read_tip(s, beside, name):
    """Rests the pointer on a client point until the tip shows, and reads
    the tip's text with OCR in each enlargement: the texts without spaces."""
    s._xdotool('mousemove', str(s.origin[0] + beside[0]), str(s.origin[1] + beside[1]))
    x, y, width, height = tip_window(s, beside)
    time.sleep(0.5)  # painted
    readings = []
    with temporary_folder() as folder:
        crop, big = Path(folder) / 'tip.png', Path(folder) / 'enlarged.png'
        s.screen(raise_program=False).crop(x, y, x + width, y + height).save_png(crop)
        for enlargement in ENLARGEMENTS:
            subprocess.run(['convert', str(crop), *enlargement, str(big)], check=True, timeout=60)
            try:
                text = subprocess.run(['tesseract', str(big), '-', '-l', 'kor+eng', '--psm', '6'],
                                      capture_output=True, text=True, check=True,
                                      timeout=120).stdout
            except FileNotFoundError:
                raise Failure('tesseract is not installed (scripts/install-deps.sh installs it)')
            readings.append(''.join(text.split()))
    print(f'tip over {name}, as read: {readings}')
    return readings


def expect_read(readings, word, where):
    expect(any(word in reading for reading in readings),
           f'{where}: {word} not read from the tip; OCR read {readings}')


def expect_lunar_read(readings, month, day, where):
    """The tip's lunar line, "음력 8월 17일": in the tooltip font's 11 or 12
    pixels OCR reads its 월 as 을 or 될, and its 일 as 2 or 밀, now and
    then; the word 음력 and the numbers are what it says."""
    pattern = f'음력{month}[월을될]{day}'
    expect(any(re.search(pattern, reading) for reading in readings),
           f'{where}: 음력 {month}월 {day}일 not read from the tip; OCR read {readings}')


def case_tooltips(exe, save=None):
    """Resting on a day, the tip gives its lunar date and holidays; resting
    on the clock, today's. Checked are the words OCR reads reliably from the
    tips (in the system's tooltip font, 11 pixels high under Wine): the
    lunar line ("음력 8월 17일") and the holiday names. The date line's digits and
    syllables it mixes up ("2025년" as "20254", "8일" as "82"), so that
    line is left to the host tests, which check every line exactly."""
    with program(exe, '2025-10-06 10:00:00') as s:
        # 8 October 2025, a Wednesday: row 1, column 3.
        day = read_tip(s, (28 * 3 + 23, 20 * 1 + 63), 'the 8th')
        expect_lunar_read(day, 8, 17, 'the 8th')
        expect_read(day, '대체공휴일', 'the 8th')
        # A click where the tip lies reaches the calendar beneath it: the tip
        # never swallows a click meant for the window.
        x, y, width, height = tip_window(s, (28 * 3 + 23, 20 * 1 + 63))
        s.click(1, x - s.origin[0] + width // 2, y - s.origin[1] + height // 2)
        wait_for_month(s, 2025, 9)
        # Today, 6 October 2025, is Chuseok.
        today = read_tip(s, (350, 120), 'the clock')
        expect_lunar_read(today, 8, 15, 'the clock')
        expect_read(today, '추석', 'the clock')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def case_tooltips_korean_year(exe, save=None):
    """The tips name a day's solar term, folk day and commemoration, and the
    clock's tip counts the days to the next public holiday. July 2024 starts
    on a Monday: 15 July (초복) is row 2, column 1; 17 July (제헌절, no
    holiday that year) row 2, column 3; 22 July (대서) row 3, column 1. From
    10 July the next holiday is 광복절, 36 days ahead."""
    with program(exe, '2024-07-10 10:00:00') as s:
        for (row, column), word, name in (((2, 1), '초복', 'the 15th'),
                                          ((2, 3), '제헌절', 'the 17th'),
                                          ((3, 1), '대서', 'the 22nd')):
            readings = read_tip(s, (28 * column + 23, 20 * row + 63), name)
            expect_read(readings, word, name)
            expect_read(readings, 'D-', name)
        clock = read_tip(s, (350, 120), 'the clock')
        expect_read(clock, '갑진년', 'the clock')
        # OCR reads the D after Hangul as D, 0, p or ㅁ: the line is the name,
        # one letter and "-36".
        expect(any(re.search('광복절.-36', reading) for reading in clock),
               f'the clock: no "광복절 D-36" read from the tip; OCR read {clock}')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def note_box(cell, line, sc):
    """Where a day's note line is written under its number at twice the
    layout's size or more: rows 24 high from 55, the lines 12 and 18 down
    (6 high, the type's lower margin a pixel more), the cell's width."""
    row, column = divmod(cell, 7)
    top = 24 * row + 55 + 12 + 6 * line
    return scaled_box(sc, (28 * column + 9, top, 28 * column + 37, top + 7))


def read_notes(img, lines, sc):
    """Each note line read with OCR, in each enlargement: the texts without
    spaces, by (cell, line)."""
    readings = {}
    with temporary_folder() as folder:
        crop, big = Path(folder) / 'note.png', Path(folder) / 'enlarged.png'
        for cell, line in lines:
            img.crop(*note_box(cell, line, sc)).save_png(crop)
            readings[cell, line] = []
            for enlargement in ENLARGEMENTS:
                subprocess.run(['convert', str(crop), '-bordercolor', 'white', '-border', '8',
                                *enlargement, str(big)], check=True, timeout=60)
                text = subprocess.run(['tesseract', str(big), '-', '-l', 'kor+eng', '--psm', '7'],
                                      capture_output=True, text=True, check=True,
                                      timeout=120).stdout
                readings[cell, line].append(''.join(text.split()))
    print(f'notes as read: {readings}')
    return readings


def case_cell_notes_192dpi(exe, save=None):
    """The default window at 192 DPI draws the picture at twice the
    layout's size, where each day's cell has two note lines under its
    number: its names, then its lunar date. March 2023 (the 1st a
    Wednesday, column 3): 3ㆍ1절 and the lunar 2.10 on the 1st, 춘분 and
    2.30 on the 21st, the leap second month's first day (윤2.1) on the
    22nd. In April 2023 (the 1st a Saturday, column 6) the 20th is 곡우 and
    the first of the third month, 3.1."""
    with program(exe, '2023-03-15 14:42:09', frozen=True, dpi=192) as s:
        if save:
            s.first_shot.save_png(save)
        check_frame(s.first_shot, datetime.datetime(2023, 3, 15, 14, 42, 9), sc=s.scale)
        march = {(3, 1): '2.10', (23, 0): '춘분', (23, 1): '2.30', (24, 0): '윤2.1'}
        readings = read_notes(s.first_shot, march, s.scale)
        for where, note in march.items():
            expect_read(readings[where], note, f'the note of cell {where}')
        # The first of March's holiday is red.
        expect(classes(s.first_shot, note_box(3, 0, s.scale)).get(RED, 0) >= 3,
               'the name of 1 March is not red')
        s.click(3)
        start, days = month_layout(2023, 4)
        shown = wait_for(lambda: (lambda img: img if filled_cells(img, s.scale) ==
                                  list(range(start, start + days)) else None)(s.shot()),
                         timeout=15, interval=0.1, what='April 2023 to be shown')
        april = read_notes(shown, [(start + 19, 0), (start + 19, 1)], s.scale)
        expect_read(april[start + 19, 0], '곡우', 'the first note of the 20th of April')
        expect_read(april[start + 19, 1], '3.1', 'the second note of the 20th of April')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


# October 2025 on a wall: 개천절 on the 3rd, the Chuseok holidays from the
# 5th to the 8th (its substitute day), 한글날 on the 9th, today; an own day
# on the 24th from the days file.
WALL_SCREEN = (1920, 1080)
WALL_DAYS_FILE = '\ufeff10-24 생일 파랑\r\n'.encode()


def case_wall_calendar(exe, save=None):
    """Maximised on a 1920 x 1080 screen in October 2025, each cell names
    its day in the cell: 개천절, 추석, 한글날 (today, in its filled cell),
    an own day from the days file, and today's lunar date, read with OCR;
    the names of holidays red, the own day in its colour. Resting on a
    day shows its tip, at the system's tooltip size, not the picture's.
    --save writes the client area."""
    start = '2025-10-09 14:42:09'
    t = datetime.datetime.fromisoformat(start)
    with program(exe, start, frozen=True, screen=WALL_SCREEN, days_file=WALL_DAYS_FILE,
                 wine_places_windows=True) as s:
        screen_width = s.scale(s.screen_size[0])
        left, top, width, height = maximize(s)
        s._xdotool('mousemove', str(screen_width // 2), str(top // 2))  # on the title bar
        dpi, box = picture_box(width, height)
        sc = functools.partial(scale_to, dpi)

        def client():
            return s.screen().crop(left, top, left + width, top + height)

        until_it_passes(lambda: check_grid(picture_in(client(), box), t,
                                           marked={(10, 24): BLUE}, sc=sc))
        picture = picture_in(client(), box)
        if save:
            client().save_png(save)
            print(f'saved {save}')
        first = month_layout(2025, 10)[0]
        wanted = {(first + 2, 0): ('개천절', RED), (first + 5, 0): ('추석', RED),
                  (first + 8, 0): ('한글날', RED), (first + 8, 1): ('8.18', None),
                  (first + 23, 0): ('생일', BLUE)}
        readings = read_notes(picture, wanted, sc)
        for where, (word, colour) in wanted.items():
            expect_read(readings[where], word, f'the note of cell {where}')
            if colour:
                expect(classes(picture, note_box(*where, sc)).get(colour, 0) >= 3,
                       f'{word} is not drawn in {colour}')
        # The tip of the 8th (row 1, column 3) over that day's cell, and
        # its size on the screen.
        row, column = divmod(first + 7, 7)
        at = (box[0] + sc(28 * column + 23), box[1] + sc(24 * row + 67))
        day = read_tip(s, at, 'the 8th, maximised')
        expect_lunar_read(day, 8, 17, 'the 8th, maximised')
        _, _, tip_width, tip_height = tip_window(s, at)
        print(f'the tip: {tip_width} x {tip_height} pixels, the picture at {dpi} DPI')
        # The system's tooltip font at the screen's 96 DPI, whatever the
        # picture's scale: about the default window's tip (130 x 76
        # under Wine), not the picture's giant type (610 x 266 when the
        # tip took the picture's font).
        expect(tip_width <= 200 and tip_height <= 120,
               f'the tip is {tip_width} x {tip_height} pixels over a picture at {dpi} DPI')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def run_and_use(exe_path, workdir=None, start='2011-06-15 10:00:00'):
    """The program opens, ticks, takes a click and closes with code 0."""
    with program(exe_path, start, workdir=workdir) as s:
        next_tick(s)
        s.click(3)
        wait_for_month(s, 2011, 7)
        next_tick(s)
        expect(s.alive(), 'the program ended')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def case_missing_assets(exe, save=None):
    with temporary_folder() as folder:
        run_and_use(copy_program(exe, folder, with_assets=False))


def case_corrupt_assets(exe, save=None):
    with temporary_folder() as folder:
        copied = copy_program(exe, folder)
        for name in ('Cursor/Busy.ani', 'Sound/Sound.wav'):
            (Path(folder) / name).write_bytes(b'RIFF\xff\xff\xff\x7fnot really' + bytes(range(256)))
        run_and_use(copied)


def case_other_directory(exe, save=None):
    """Started from another folder, it finds its sound and its animated
    cursor beside itself."""
    with temporary_folder() as folder, program(exe, '2011-06-15 10:00:00', workdir=folder) as s:
        next_tick(s)
        s.click(3)
        wait_for_month(s, 2011, 7)
        wait_for(lambda: 'mmdevapi.dll' in s.loaded_modules(),
                 what="the click's sound to reach Wine's audio system (mmdevapi.dll)")
        # The pointer rests in the window (the click put it there).
        for width, height, pixels in s.cursor_images(count=3, interval=0.2):
            expect(is_busy_cursor(width, height, pixels),
                   f'a cursor of {width} x {height} that is not the animated ring')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def is_busy_cursor(width, height, pixels):
    """Whether a cursor image is a frame of Cursor/Busy.ani: 32 x 32, a ring
    of eight dots around (22, 22) with one of them large, its centre clear.
    (Wine shows an animated cursor's first frame and does not turn it; on
    Windows it spins.)"""
    if (width, height) != (32, 32):
        return False
    def opaque(x, y):
        return pixels[y * 32 + x] >> 24 != 0
    dots = [(round(22 + 6 * math.sin(2 * math.pi * i / 8)),
             round(22 - 6 * math.cos(2 * math.pi * i / 8))) for i in range(8)]
    large = [all(opaque(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
             for x, y in dots]
    return all(opaque(x, y) for x, y in dots) and large.count(True) == 1 and not opaque(22, 22)


# -- what the program keeps between runs, and its window menu ---------------

WINDOW_STYLE = None  # the test-side program that prints the window's extended style
WS_EX_TOPMOST = 0x8
READ_ACCESSIBLE = None  # the test-side program that reads the client's name and value
RUN_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Run'


# The menu ends with the program's items always on top, start with Windows,
# the days window, the days file and the calendar file.
def toggle_always_on_top(s):
    s.system_menu('End', 'Up', 'Up', 'Up', 'Up', 'Return')


def toggle_start_with_windows(s):
    s.system_menu('End', 'Up', 'Up', 'Up', 'Return')


def topmost(s):
    code, out = s.wine(WINDOW_STYLE)
    expect(code == 0, f'window_style.exe found no window: {out.strip()}')
    return int(out.strip(), 16) & WS_EX_TOPMOST != 0


def run_value(s):
    """The Run value Sorelan as `reg query` shows it, or None."""
    code, out = s.wine('reg', 'query', RUN_KEY, '/v', 'Sorelan')
    for line in out.splitlines():
        parts = line.split(None, 2)
        if code == 0 and len(parts) == 3 and parts[0] == 'Sorelan':
            return parts[2]
    return None


def contrast(a, b):
    """WCAG 2's contrast ratio of two sRGB colours."""
    def luminance(pixel):
        def linear(c):
            c /= 255
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (linear(c) for c in pixel)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


DARK_BACKGROUND = (32, 32, 32)
DARK_BAR = (58, 58, 58)
DARK_OUTLINE = (140, 140, 140)
DARK_TEXT = (230, 230, 230)
DARK_RED_DAY = (255, 138, 128)
DARK_SATURDAY = (130, 177, 255)


def case_dark_theme(exe, save=None):
    """With a dark apps theme in the prefix, the first frame is dark: the
    background, the bars, light text, light red Sundays and blue Saturdays,
    the user's cyan day lightened; every colour of text on it at a
    contrast of at least 4.5:1."""
    with program(exe, '2009-04-23 14:42:09', frozen=True, outline=DARK_OUTLINE,
                 bar=DARK_BAR, dark=True) as s:
        img = s.first_shot
        if save:
            img.save_png(save)
            print(f'saved {save}')
        expect(img[2, 2] == DARK_BACKGROUND, f'background {img[2, 2]}')
        white = [(x, y) for y in range(img.height) for x in range(img.width)
                 if img[x, y] == WHITE]
        expect(not white, f'{len(white)} white pixels in the dark picture, first {white[:3]}')
        expect(img[2, 50] == DARK_BAR, f'bar {img[2, 50]}')
        first, _ = month_layout(2009, 4)
        wanted = {'the heading': ((50, 10, 200, 28), DARK_TEXT),
                  'Sunday 5': (cell_box(first + 4), DARK_RED_DAY),
                  'Saturday 4': (cell_box(first + 3), DARK_SATURDAY),
                  'the default day 15 (cyan)': (cell_box(first + 14), (153, 255, 255)),
                  'Monday 13': (cell_box(first + 12), DARK_TEXT),
                  'the time': ((45, 218, 260, 240), DARK_TEXT)}
        for what, (box, colour) in wanted.items():
            found = set(img.region(*box))
            expect(colour in found, f'{what}: no pixel of {colour}, found {sorted(found)[:8]}')
            expect(contrast(colour, DARK_BACKGROUND) >= 4.5, f'{what}: contrast too low')
        print('  contrast: ' + ', '.join(
            f'{what} {contrast(colour, DARK_BACKGROUND):.1f}'
            for what, (_, colour) in wanted.items()))
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def read_accessible(s):
    """(name, value) of the client area as a screen reader reads them."""
    code, out = s.wine(READ_ACCESSIBLE)
    expect(code == 0, f'read_accessible.exe: {out.strip()}')
    read = {}
    for line in out.splitlines():
        label, _, text = line.partition(': ')
        read[label] = text.encode('ascii').decode('unicode_escape')
    return read.get('name'), read.get('value')


def case_screen_reader(exe, save=None):
    """A screen reader reads the shown month as the client area's name,
    and today's date, the time to the minute and the month's holidays and
    the user's days by name as its value; after a click, the next month's."""
    days = '5-20 할머니 생신\n'.encode()
    with program(exe, '2009-05-05 14:42:09', frozen=True, days_file=days) as s:
        name, value = read_accessible(s)
        print(f'  name: {name!r}\n  value: {value!r}')
        expect(name == '2009년 5월 달력', f'name {name!r}')
        expect(value == '오늘 2009년 5월 5일 화요일 14시 42분\r\n2일 석가탄신일\r\n'
               '5일 어린이날\r\n20일 할머니 생신', f'value {value!r}')
        s.click(3)
        wait_for(lambda: read_accessible(s)[0] == '2009년 6월 달력',
                 what='the name to say June')
        _, value = read_accessible(s)
        expect(value.endswith('6일 현충일'), f'value in June {value!r}')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def iconic(s):
    code, out = s.wine(WINDOW_STYLE, 'iconic')
    expect(code == 0, f'window_style.exe found no window: {out.strip()}')
    return out.strip() == '1'


def calendar_windows(s):
    """The visible Sorelan windows of the calendar's size (a message box of
    the same title is far smaller)."""
    windows = s._xdotool('search', '--onlyvisible', '--name', '^Sorelan$', check=False).split()
    return [w for w in windows if (place := s._read_geometry(w)) and place[2] >= s.scale(400)]


def case_one_instance(exe, save=None):
    """Started again while it runs minimised: the second start ends with
    code 0 and makes no window, the running one is shown again and ticks on.
    Started again as the running one's window goes: it waits for that one
    to let go of the mutex (or finds it gone) and opens its own window,
    never ending with nothing on the screen."""
    with program(exe, '2011-06-15 10:00:00') as s:
        s.wine(WINDOW_STYLE, 'minimize')
        wait_for(lambda: iconic(s), what='the window to be minimised')
        started = time.monotonic()
        code, out = s.wine(s.exe, timeout=s.start_timeout)
        expect(code == 0, f'the second start ended with code {code}: {out.strip()[-500:]}')
        wait_for(lambda: not iconic(s), what='the running window to be restored')
        print(f'  the second start ended in {time.monotonic() - started:.1f} s')
        windows = s._xdotool('search', '--name', '^Sorelan$', check=False).split()
        expect(len(windows) == 1, f'{len(windows)} Sorelan windows')
        expect(s.alive(), 'the first program ended')
        next_tick(s)
        # Started again as the window goes: under Wine the closing Sorelan
        # lives on for about two seconds after (its notification icon ends),
        # owning the mutex at first.
        s._xdotool('key', '--window', s.window, 'alt+F4', check=False)
        wait_for(lambda: not calendar_windows(s), what='the window to go')
        third = subprocess.Popen([s.loader, str(s.exe)], env=s.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            expect(s.wait_exit() == 0, f'exit code {s.exit_code}')
            shown = wait_for(lambda: calendar_windows(s), timeout=s.start_timeout,
                             what='the window of the start made as the first closed')
            expect(third.poll() is None, f'the start made as the first closed ended: {third.poll()}')
            s._xdotool('key', '--window', shown[0], 'alt+F4', check=False)
            code = third.wait(timeout=STEP_TIMEOUT)
            expect(code == 0, f'the start made as the first closed ended with code {code}')
        finally:
            if third.poll() is None:
                os.killpg(third.pid, signal.SIGKILL)
                third.wait()


def settings_cleared(run):
    """Runs the case's sessions, then leaves the prefix without its settings."""
    try:
        run()
    finally:
        clear_program_settings(program_prefix())


def case_keeps_its_place(exe, save=None):
    """Moved and closed with alt+F4, it opens at the same place next time."""
    def run():
        with program(exe, '2011-06-15 10:00:00') as s:
            s._xdotool('windowmove', s.window, '260', '170')
            wait_for(lambda: s.geometry()[:2] == (260, 170), what='the window to move')
            expect(s.close_window() == 0, f'exit code {s.exit_code}')
        with program(exe, '2011-06-15 10:00:00', keep_settings=True) as s:
            place = s.geometry()[:2]
            expect(place == (260, 170), f'opened at {place}, closed at (260, 170)')
            expect(s.close_window() == 0, f'exit code {s.exit_code}')
    settings_cleared(run)


def case_keeps_its_size(exe, save=None):
    """Sized from outside (wider, with the picture at its default scale in
    the middle) and closed with alt+F4, it opens at that size next time."""
    size = (700, 281)

    def run():
        with program(exe, '2011-06-15 10:00:00') as s:
            s._xdotool('windowsize', s.window, *map(str, size))
            wait_for(lambda: s.geometry()[2:] == size, what='the window to take its size')
            expect(s.close_window() == 0, f'exit code {s.exit_code}')
        with program(exe, '2011-06-15 10:00:00', keep_settings=True) as s:
            opened = s.geometry()[2:]
            expect(opened == size, f'opened at {opened}, closed at {size}')
            expect(s.close_window() == 0, f'exit code {s.exit_code}')
    settings_cleared(run)


def case_always_on_top(exe, save=None):
    """The window menu's item makes it topmost, as seen from another
    program, and it still is after a restart, until the item is chosen again."""
    def run():
        with program(exe, '2011-06-15 10:00:00') as s:
            expect(not topmost(s), 'topmost from the start')
            toggle_always_on_top(s)
            wait_for(lambda: topmost(s), what='the window to be topmost')
            expect(s.close_window() == 0, f'exit code {s.exit_code}')
        with program(exe, '2011-06-15 10:00:00', keep_settings=True) as s:
            expect(topmost(s), 'not topmost after a restart')
            toggle_always_on_top(s)
            wait_for(lambda: not topmost(s), what='the window to stop being topmost')
            expect(s.close_window() == 0, f'exit code {s.exit_code}')
    settings_cleared(run)


def case_starts_with_windows(exe, save=None):
    """From a folder with Hangul and spaces in its name: the window menu's
    item writes the quoted path as the Run value, and removes it again."""
    def run():
        with temporary_folder() as folder:
            copied = copy_program(exe, Path(folder) / '내 달력 프로그램')
            windows_path = '"Z:' + str(copied).replace('/', '\\') + '"'
            with program(copied, '2011-06-15 10:00:00') as s:
                expect(run_value(s) is None, 'a Run value before the start')
                toggle_start_with_windows(s)
                value = wait_for(lambda: run_value(s), what='the Run value')
                expect(value.lower() == windows_path.lower(),
                       f'the Run value is {value!r}, expected {windows_path!r}')
                toggle_start_with_windows(s)
                wait_for(lambda: run_value(s) is None, what='the Run value to go')
                expect(s.close_window() == 0, f'exit code {s.exit_code}')
    settings_cleared(run)


def case_month_end_with_offset(exe, save=None):
    """A right click late on 30 November; then the real month ends. The
    calendar keeps its distance from the current month: January 2010."""
    # The click must come before midnight: start earlier on a slow start.
    for start in ('23:59:45', '23:59:15', '23:58:15'):
        with program(exe, f'2009-11-30 {start}') as s:
            if shown_layout(s.first_shot) != month_layout(2009, 11):
                continue  # the window came up after midnight
            s.click(3)
            wait_for_month(s, 2009, 12, timeout=12)
            wait_for_month(s, 2010, 1, timeout=120)
            check_grid(s.shot(), datetime.datetime(2009, 12, 1), 2010, 1)
            next_tick(s)
            expect(s.alive(), 'the program ended')
            s.click(1)
            wait_for_month(s, 2009, 12)
            expect(s.close_window() == 0, f'exit code {s.exit_code}')
            return
    raise Failure('the window never came up before midnight')


class BusyDisplaySession(Session):
    """A session whose display has other X clients connecting and leaving
    at once, one after another, all through the program's start, as short
    tools (and the harness's own polls) do. Counts the connections the
    display refused or dropped."""

    def _start_display(self):
        super()._start_display()
        self.refused, self.connections = 0, 0
        self.stop = threading.Event()
        self.clients = threading.Thread(target=self._come_and_go)
        self.clients.start()

    def _come_and_go(self):
        while not self.stop.is_set():
            self.connections += 1
            try:
                RegionReader(self.display, 0, 0, 1, 1).close()
            except Failure:
                self.refused += 1
            self.stop.wait(0.005)

    def close(self):
        if getattr(self, 'clients', None):
            self.stop.set()
            self.clients.join()
            self.clients = None
        super().close()


def case_start_among_other_clients(exe, save=None):
    """The program starts and shows its window however other X clients come
    and go meanwhile, and none of their connections is dropped."""
    for start in range(3):
        with BusyDisplaySession(exe, None, **LOADER) as s:
            next_tick(s)
            expect(s.close_window() == 0, f'start {start + 1}: exit code {s.exit_code}')
        expect(s.refused == 0, f'start {start + 1}: the display refused {s.refused} of '
               f'{s.connections} short connections')


def random_clicks(s, rng, seconds):
    """Clicks anywhere in the window at random for a while; returns the
    number of months the clicks move the calendar by."""
    end = time.monotonic() + seconds
    months = 0
    while time.monotonic() < end:
        button = rng.choice((1, 3))
        s.click(button, rng.randrange(0, 480), rng.randrange(0, 250))
        months += -1 if button == 1 else 1
        time.sleep(rng.uniform(0.05, 0.6))
    return months


def case_soak(exe, save=None):
    rng = random.Random(20091130)
    # Month ends crossed while clicking: three starts just before midnight.
    # The calendar keeps its distance from the current month throughout.
    for start, after in (('2009-01-31 23:59:52', (2009, 2)), ('2008-02-29 23:59:52', (2008, 3)),
                         ('2009-12-31 23:59:52', (2010, 1))):
        with program(exe, start) as s:
            months = random_clicks(s, rng, 6)
            wait_for_month(s, *add_months(*after, months), timeout=30)
            expect(s.alive(), f'the program ended after {start}')
            expect(s.close_window() == 0, f'exit code {s.exit_code}')

    # A longer run: the process stays alive and responsive, memory flat.
    with program(exe, '2012-05-31 23:59:55') as s:
        months = random_clicks(s, rng, 10)
        warm = s.resident_kib()
        samples = []
        for _ in range(6):
            months += random_clicks(s, rng, 15)
            samples.append(s.resident_kib())
            expect(s.alive(), 'the program ended during the soak')
        print(f'soak: resident memory {warm} KiB after warm-up, then {samples} KiB')
        expect(max(samples) - warm < 2048, f'memory grew from {warm} to {max(samples)} KiB')
        wait_for_month(s, *add_months(2012, 6, months))
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


# -- the user's days file ----------------------------------------------------

# A days file as a user writes it (UTF-8 with Notepad's byte-order mark, CR
# LF), and what it marks in April 2009: the 20th, a Monday, green; the
# 25th, a Saturday, cyan; the 7th, a Tuesday, blue only in 2009; lunar
# 3-24, 19 April in 2009, a Sunday, blue; 15 April, cyan among the default
# days, is not marked: the file replaces them.
DAYS_FILE = ('\ufeff# 우리 집\r\n4-20 생일 초록\r\n4-25 결혼기념일 하늘\r\n'
             '2009-4-7 이사 파랑\r\n음력 3-24 어머니 생신 파랑\r\n').encode()
DAYS_MARKED = {(4, 20): GREEN, (4, 25): CYAN, (4, 7): BLUE, (4, 19): BLUE}


def cell_of(year, month, day):
    return month_layout(year, month)[0] + day - 1


def day_colour_reader(s, year, month, day):
    """A fast reader of one day's box, and a function that tells the
    colour classes found in what it read."""
    left, top, right, bottom = cell_box(cell_of(year, month, day))
    reader = s.region_reader(left, top, right, bottom)
    width = right - left

    def colours():
        data = reader.read()
        stride = len(data) // (bottom - top)
        found = {}
        for y in range(bottom - top):
            for x in range(width):
                b, g, r = data[y * stride + 4 * x:y * stride + 4 * x + 3]
                c = colour_class((r, g, b))
                if c:
                    found[c] = found.get(c, 0) + 1
        return found

    return reader, colours


def case_days_file(exe, save=None):
    """The user's days show in the first frame, in their colours, in place
    of the default days; a change saved while the program runs shows
    within 2 seconds."""
    start = '2009-04-23 14:42:09'
    t = datetime.datetime.fromisoformat(start)
    with program(exe, start, frozen=True, days_file=DAYS_FILE) as s:
        check_grid(s.first_shot, t, marked=DAYS_MARKED)
        reader, colours = day_colour_reader(s, 2009, 4, 20)
        try:
            time.sleep(1.3)  # the edit lands anywhere between two ticks
            s.write_days_file(DAYS_FILE.replace('4-20 생일 초록'.encode(), '4-20 생일 파랑'.encode()))
            saved = time.monotonic()
            wait_for(lambda: colours().get(BLUE, 0) >= 3 and GREEN not in colours(), timeout=10,
                     interval=0.01, what='the 20th to turn blue after the edit')
            took = time.monotonic() - saved
        finally:
            reader.close()
        print(f'the edit showed {took * 1000:.0f} ms after it was saved')
        expect(took <= 2.0, f'the edit took {took:.2f} s to show, more than 2 s')
        check_grid(s.shot(), t, marked={**DAYS_MARKED, (4, 20): BLUE})
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def problem_boxes(s):
    """The message boxes about the days file (caption "Sorelan: 기념일")."""
    out = s._xdotool('search', '--onlyvisible', '--name', '^Sorelan: ', check=False)
    return out.split()


def case_days_file_problems(exe, save=None):
    """A file with lines the program cannot read: a message box says so,
    once, and the good lines show; after the next change with problems it
    says so again, once."""
    start = '2009-04-23 14:42:09'
    t = datetime.datetime.fromisoformat(start)
    bad = DAYS_FILE + '2-30 없는 날\r\n4-15 색이 틀림 #12\r\n'.encode()
    with program(exe, start, frozen=True, days_file=bad) as s:
        box = wait_for(lambda: problem_boxes(s), what='the message box about the file')[0]
        check_grid(s.shot(), t, marked=DAYS_MARKED)  # the good lines; 15 April unmarked
        s._xdotool('key', '--window', box, 'Return')
        wait_for(lambda: not problem_boxes(s), what='the box to close')
        time.sleep(3)  # three ticks: the box does not come back
        expect(not problem_boxes(s), 'the message box came back without a change')
        s.write_days_file(DAYS_FILE + '13-01\r\n'.encode())
        boxes = wait_for(lambda: problem_boxes(s), what='a box after the next change')
        expect(len(boxes) == 1, f'{len(boxes)} boxes at once')
        s._xdotool('key', '--window', boxes[0], 'Return')
        wait_for(lambda: not problem_boxes(s), what='the second box to close')
        expect(s.alive(), 'the program ended')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def case_days_file_template(exe, save=None):
    """The system menu's 기념일 편집… makes the days file from the template
    (the default days, so the calendar looks the same) and opens it in
    the editor for text files: Wine's Notepad."""
    with program(exe, None) as s:
        expect(not s.days_path().exists(), 'a days file before the start')
        for _ in range(3):  # a slow start may not have the menu up at once
            s.system_menu('End', 'Up', 'Return')  # the days file's item, above the calendar file's
            try:
                wait_for(lambda: s.days_path().exists(), timeout=10, what='the template to be made')
                break
            except Failure:
                s._xdotool('key', '--window', s.window, 'Escape')
        expect(s.days_path().exists(), 'the menu item made no days file')
        notepad = wait_for(lambda: s._xdotool('search', '--onlyvisible', '--name', 'days',
                                              check=False).split(),
                           timeout=60, what="an editor's window with the file")
        data = s.days_path().read_bytes()
        expect(data.startswith('\ufeff# Sorelan'.encode()), f'the template begins {data[:20]!r}')
        expect(data.endswith(b'\r\n12-25 \xeb\xb9\xa8\xea\xb0\x95\r\n'),
               f'the template ends {data[-20:]!r}')
        expect(data.count(b'\n') == data.count(b'\r\n'), 'the template has lines without CR')
        print(f'template of {len(data)} bytes; editor window {notepad[0]}')
        time.sleep(2)  # the program reads the template: no problems to tell
        expect(not problem_boxes(s), 'the program found problems in its own template')
        # The editor covers the calendar and has the keyboard: close it, as
        # a user would, then the calendar, which still runs. The editor is
        # gone when its window is: Notepad names itself "제목 없음" (untitled)
        # as it closes, a while before its window goes, and a key sent
        # meanwhile would still reach it, not the calendar.
        def editor_open():
            return s._read_geometry(notepad[0]) is not None

        for _ in range(3):
            if not editor_open():
                break
            s._xdotool('key', '--window', notepad[0], 'alt+F4', check=False)
            try:
                wait_for(lambda: not editor_open(), timeout=10, what='the editor to close')
            except Failure:
                pass
        expect(not editor_open(), 'the editor did not close')
        next_tick(s)
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def dialog_windows(s, name):
    """The visible windows titled exactly `name` (the days window's dialogs)."""
    return s._xdotool('search', '--onlyvisible', '--name', f'^{name}$', check=False).split()


def read_dialog_labels(s, dialog):
    """The dialog's words as OCR reads them from a screenshot enlarged 3x,
    without spaces."""
    x, y, width, height = s._read_geometry(dialog)
    with temporary_folder() as folder:
        crop, big = Path(folder) / 'dialog.png', Path(folder) / 'enlarged.png'
        s.screen(raise_program=False).crop(x, y, x + width, y + height).save_png(crop)
        subprocess.run(['convert', str(crop), '-resize', '300%', str(big)], check=True, timeout=60)
        text = subprocess.run(['tesseract', str(big), '-', '-l', 'kor', '--psm', '6'],
                              capture_output=True, text=True, check=True, timeout=120).stdout
    return ''.join(text.split())


def case_days_window(exe, save=None):
    """The days window, driven by the keyboard alone: the system menu's
    기념일 관리… opens the list, 추가 (alt+A) the editor, where a lunar day
    with a name and a colour is chosen and Enter saves it. The file on
    disk keeps every byte it had and ends with the new line, and the
    calendar colours the day at once (lunar 3-14 of 2009: 9 April)."""
    start = '2009-04-23 14:42:09'
    t = datetime.datetime.fromisoformat(start)
    with program(exe, start, frozen=True, days_file=DAYS_FILE) as s:
        for _ in range(3):  # a slow start may not have the menu up at once
            s.system_menu('End', 'Up', 'Up', 'Return')  # 기념일 관리…, above 기념일 편집…
            try:
                days = wait_for(lambda: dialog_windows(s, '기념일'), timeout=10,
                                what='the days window')[0]
                break
            except Failure:
                s._xdotool('key', '--window', s.window, 'Escape')
        else:
            raise Failure('the menu item opened no days window')
        time.sleep(0.5)
        s._xdotool('key', '--window', days, 'alt+a')
        editor = wait_for(lambda: dialog_windows(s, '새 기념일'), what='the editor')[0]
        for keys in (['alt+u'], ['alt+m', 'ctrl+a', '3'], ['alt+d', 'ctrl+a', '1', '4'], ['alt+n']):
            s._xdotool('key', '--window', editor, *keys)
        # xdotool's typing of Hangul does not reach Wine's edit control: a Latin name.
        s._xdotool('type', '--window', editor, 'mother')
        s._xdotool('key', '--window', editor, 'alt+c', 'Down')
        time.sleep(1)
        if save:
            x, y, width, height = s._read_geometry(editor)
            s.screen(raise_program=False).crop(x, y, x + width, y + height).save_png(save)
        words = read_dialog_labels(s, editor)
        print(f'the editor, as OCR reads it: {words}')
        for word in ('양력', '연도', '윤달'):
            expect(word in words, f'{word} not read from the editor; OCR read {words}')
        s._xdotool('key', '--window', editor, 'Return')
        wait_for(lambda: not dialog_windows(s, '새 기념일'), what='the editor to close')
        data = wait_for(lambda: s.days_path().read_bytes() != DAYS_FILE and s.days_path().read_bytes(),
                        what='the file to change')
        expect(data == DAYS_FILE + '음력 3-14 mother 파랑\r\n'.encode(),
               f'the file is now {data!r}')
        s._xdotool('key', '--window', days, 'Escape')
        wait_for(lambda: not dialog_windows(s, '기념일'), what='the days window to close')
        # The wall clock stands still (frozen): the frame the save asked for
        # shows the day, no tick needed.
        time.sleep(1)
        check_grid(s.shot(), t, marked={**DAYS_MARKED, (4, 9): BLUE})
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


# -- the picture at any size of the window ----------------------------------

# Without a window manager Wine gives a window no frame on the display: the
# X window is the client area, and xdotool sizes it as a user's drag would
# end. The displays of these cases have room for a window made larger.
LARGE_SCREEN = (1280, 800)

# Window sizes at 96 DPI and the DPI whose default window's picture each
# must show: twice and one and a half times the default client area
# (482 x 253), exactly and with room to spare across or down, where the
# picture is centred between margins of background.
RESIZED_AS_DPI = (((964, 506), 192), ((1100, 507), 192), ((723, 380), 144), ((726, 470), 144))


def picture_box(width, height):
    """(DPI, box) of the picture in a client area of width x height: the
    largest whole DPI whose picture (the layout's 482 x 253, each side
    scaled) fits, tried DPI by DPI, and the picture centred."""
    dpi = max(d for d in range(24, 2000)
              if scale_to(d, 482) <= width and scale_to(d, 253) <= height)
    picture_width, picture_height = scale_to(dpi, 482), scale_to(dpi, 253)
    left, top = (width - picture_width) // 2, (height - picture_height) // 2
    return dpi, (left, top, left + picture_width, top + picture_height)


def client_on_screen(s):
    """The client area as Windows sees it: (left, top, width, height), its
    corner on the screen."""
    code, out = s.wine(WINDOW_STYLE, 'client')
    expect(code == 0, f'window_style.exe found no window: {out.strip()}')
    return tuple(int(number) for number in out.split())


def size_client(s, width, height):
    """Sizes the window from the display, as a drag would, and waits until
    Windows has the client area at that size where the X window is."""
    s._xdotool('windowsize', s.window, str(width), str(height))
    wait_for(lambda: client_on_screen(s) == (*s.origin, width, height),
             what=f'a client area of {width} x {height} at {s.origin}')


def pointer_off_window(s):
    """The pointer to the display's far corner, off the window: no tip shows."""
    width, height = map(s.scale, s.screen_size)
    s._xdotool('mousemove', str(width - 1), str(height - 1))


def picture_in(img, box):
    """The picture cut from a shot of the client area, after checking that
    everything around it is the background."""
    left, top, right, bottom = box
    margins = (img.region(0, 0, img.width, top) + img.region(0, bottom, img.width, img.height) +
               img.region(0, top, left, bottom) + img.region(right, top, img.width, bottom))
    stray = sum(p != WHITE for p in margins)
    expect(not stray, f'{stray} pixels that are not background around the picture at {box}')
    return img.crop(*box)


def until_it_passes(check, timeout=STEP_TIMEOUT):
    """Runs a check of the window until it passes (a new size shows at the
    paint that follows it) and returns what it returns; past the timeout,
    its failure."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            return check()
        except Failure:
            if time.monotonic() > deadline:
                raise
        time.sleep(0.2)


def default_frames(exe, start, dpis):
    """The first frames of default windows at these DPIs, each checked; the
    prefix is left at 96 DPI (the 32-bit sessions at 96 set no DPI)."""
    try:
        return {dpi: first_frame(exe, start, dpi=dpi) for dpi in dpis}
    finally:
        set_prefix_dpi(program_prefix(), 96)


def case_resized_as_higher_dpi(exe, save=None):
    """A window sized to twice the default at 96 DPI shows exactly the
    picture of the default window at 192 DPI, and one and a half times the
    default exactly that at 144 DPI; with room to spare, that picture
    centred and the margins background."""
    start = '2009-04-23 14:42:09'
    expected = default_frames(exe, start, sorted({dpi for _, dpi in RESIZED_AS_DPI}))
    with program(exe, start, frozen=True, screen=LARGE_SCREEN) as s:
        pointer_off_window(s)
        for (width, height), dpi in RESIZED_AS_DPI:
            size_client(s, width, height)
            _, box = picture_box(width, height)
            what = f'{width} x {height} at 96 DPI'

            def shows_the_picture():
                differ = differing_pixels(picture_in(s.shot(), box), expected[dpi])
                expect(not differ, f'{what}: not the {dpi}-DPI picture: {differ}')

            try:
                until_it_passes(shows_the_picture)
            except Failure:
                s.shot().save_png('frame.png')
                expected[dpi].save_png(f'frame-{dpi}dpi.png')
                raise
            print(f'{what}: the {dpi}-DPI picture at {box}')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def wait_for_month_in(s, box, sc, year, month):
    want = month_layout(year, month)
    try:
        wait_for(lambda: shown_layout(s.shot().crop(*box), sc) == want,
                 what=f'{year}-{month:02} to be shown')
    except Failure as failure:
        raise Failure(f'{failure}; the grid shows (first column, days) = '
                      f'{shown_layout(s.shot().crop(*box), sc)}') from None


def case_resized_clicks(exe, save=None):
    """On a window twice the default size, with margins left and right, a
    left click shows the month before and a right click the month after,
    as at the default size: on the clock, on the grid and in the margins."""
    start = datetime.datetime(2009, 4, 23, 14, 42, 9)
    width, height = 1100, 507
    dpi, box = picture_box(width, height)
    sc = functools.partial(scale_to, dpi)
    left, top, right, _ = box
    clicks = (('left on the clock', 1, (left + sc(350), top + sc(150)), (2009, 3)),
              ('right on the grid', 3, (left + sc(100), top + sc(120)), (2009, 4)),
              ('right in the left margin', 3, (left // 2, height // 2), (2009, 5)),
              ('left in the right margin', 1, ((right + width) // 2, height // 2), (2009, 4)))
    with program(exe, str(start), frozen=True, screen=LARGE_SCREEN) as s:
        size_client(s, width, height)
        wait_for_month_in(s, box, sc, 2009, 4)
        for what, button, point, shown in clicks:
            s.click(button, *point)
            try:
                wait_for_month_in(s, box, sc, *shown)
            except Failure as failure:
                raise Failure(f'after a click {what} at {point}: {failure}') from None
        until_it_passes(lambda: check_grid(picture_in(s.shot(), box), start, sc=sc))
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def case_resized_tooltip(exe, save=None):
    """On a window twice the default size, with margins left and right, the
    tip of 8 October 2025 (row 1, column 3) shows over that day, with its
    lunar date and holiday, as at the default size; the 9th (its lunar
    date 8-18) is where the day would be without the margin's offset."""
    width, height = 1100, 507
    dpi, (left, top, _, _) = picture_box(width, height)
    sc = functools.partial(scale_to, dpi)
    with program(exe, '2025-10-06 10:00:00', screen=LARGE_SCREEN) as s:
        pointer_off_window(s)
        size_client(s, width, height)
        # With notes the rows are 24 high from 55: the 8th's middle.
        day = read_tip(s, (left + sc(28 * 3 + 23), top + sc(24 * 1 + 67)), 'the 8th, enlarged')
        expect_lunar_read(day, 8, 17, 'the 8th, enlarged')
        expect_read(day, '대체공휴일', 'the 8th, enlarged')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


MAXIMIZED_SCREEN = (1280, 720)


def maximize(s):
    """Maximises the window from outside and waits until Windows has made
    it so and its client area fills the screen across: that area (left,
    top, width, height)."""
    s.wine(WINDOW_STYLE, 'maximize')
    wait_for(lambda: zoomed(s), what='the window to be maximised')
    screen_width = s.scale(s.screen_size[0])

    def filling_across():
        client = client_on_screen(s)
        return client if client[2] == screen_width else None

    return wait_for(filling_across, what='the client area to fill the screen across')


def zoomed(s):
    code, out = s.wine(WINDOW_STYLE, 'zoomed')
    expect(code == 0, f'window_style.exe found no window: {out.strip()}')
    return out.strip() == '1'


def case_maximized(exe, save=None):
    """Maximised, the window fills the screen below its title bar, and the
    picture fills it at the largest DPI that fits, centred, the margins
    background, everything in its place at that DPI. --save writes the
    maximised client area."""
    start = '2009-04-23 14:42:09'
    t = datetime.datetime.fromisoformat(start)
    with program(exe, start, frozen=True, screen=MAXIMIZED_SCREEN,
                 wine_places_windows=True) as s:
        screen_width, screen_height = map(s.scale, s.screen_size)
        left, top, width, height = maximize(s)
        expect((left, top + height) == (0, screen_height),
               f'maximised, the client area is {width} x {height} at {left, top}')
        s._xdotool('mousemove', str(screen_width // 2), str(top // 2))  # on the title bar
        dpi, box = picture_box(width, height)
        sc = functools.partial(scale_to, dpi)

        def client():
            return s.screen().crop(left, top, left + width, top + height)

        until_it_passes(lambda: check_frame(picture_in(client(), box), t, sc=sc))
        print(f'maximised: a client area of {width} x {height}, the picture at {dpi} DPI '
              f'at {box}')
        if save:
            client().save_png(save)
            print(f'saved {save}')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


# -- the calendar file ------------------------------------------------------

# Every kind of day the days file has, and a line it cannot read: solar
# days (28 March, 29 February, 31 December), a day of one year, lunar days
# (a 30th that some months lack, leap-month days in years with and without
# their leap month, the 11th month that falls in the next January).
EXPORT_DAYS = ('\ufeff# 우리 집\r\n'
               '3-28 결혼기념일 하늘\r\n'
               '2-29 윤일\r\n'
               '12-31 그믐, 한 해 끝; 잘 가\r\n'
               '2027-04-10 이사\r\n'
               '음력 3-5 어머니 생신\r\n'
               '음력 12-30 섣달그믐\r\n'
               '음력 윤5-10 윤오월 제사\r\n'
               '음력 윤11-20 윤동짓달\r\n'
               '음력 11-25 동지 무렵\r\n'
               '2-30 없는 날\r\n').encode()
SOLAR_EXPORT_DAYS = {'결혼기념일': (3, 28), '윤일': (2, 29), '그믐, 한 해 끝; 잘 가': (12, 31)}
LUNAR_EXPORT_DAYS = {'어머니 생신': (3, 5, False), '섣달그믐': (12, 30, False),
                     '윤오월 제사': (5, 10, True), '윤동짓달': (11, 20, True),
                     '동지 무렵': (11, 25, False)}


def reference_table(script):
    """The lines a script of tests/reference writes, split into words."""
    with temporary_folder() as folder:
        out = Path(folder) / 'reference.txt'
        result = subprocess.run(['node', str(ROOT / 'tests' / 'reference' / script), str(out)],
                                capture_output=True, text=True, timeout=300)
        expect(result.returncode == 0, f'{script} failed: {result.stderr.strip()}')
        return [line.split(' ', 3) for line in out.read_text(encoding='utf-8').splitlines()]


def official_lunar_days():
    """{(lunar year, month, day, leap): solar date} from the official tables."""
    days = {}
    for y, m, d, rest in reference_table('lunar_days.js'):
        ly, lm, ld, leap = map(int, rest.split())
        days[(ly, lm, ld, leap == 1)] = datetime.date(int(y), int(m), int(d))
    return days


def expected_lunar_dates(official, month, day, leap, first, last):
    """Korean custom, from the official days: a leap month the year lacks
    falls on the ordinary month, a 30th the month lacks on its 29th."""
    dates = set()
    for year in range(first - 1, last + 1):
        if (year, 1, 1, False) not in official:
            continue
        is_leap = leap and (year, month, 1, True) in official
        date = official.get((year, month, day, is_leap)) or \
            (official.get((year, month, 29, is_leap)) if day == 30 else None)
        if date and first <= date.year <= last:
            dates.add(date)
    return dates


def read_calendar(path):
    """The file through Debian's python3-icalendar: [(summary, start, end,
    uid, description, categories)] for every event."""
    try:
        import icalendar  # Debian's python3-icalendar, installed by scripts/install-deps.sh
    except ImportError:
        # A Python of its own (pyenv, say) does not look among Debian's
        # packages; python3-icalendar and what it needs are pure Python.
        sys.path.append('/usr/lib/python3/dist-packages')
        import icalendar
    data = path.read_bytes()
    expect(data.endswith(b'END:VCALENDAR\r\n'), 'the file does not end with END:VCALENDAR CR LF')
    expect(all(len(line) <= 75 for line in data.split(b'\r\n')), 'a line longer than 75 octets')
    calendar_ = icalendar.Calendar.from_ical(data)
    expect(str(calendar_['VERSION']) == '2.0' and 'PRODID' in calendar_, 'no VERSION 2.0 or PRODID')
    events = []
    for event in calendar_.walk('VEVENT'):
        start, end = event.decoded('DTSTART'), event.decoded('DTEND')
        expect(type(start) is datetime.date, f'{event["SUMMARY"]}: not an all-day event')
        expect(end == start + datetime.timedelta(days=1), f'{event["SUMMARY"]} {start}: DTEND {end}')
        expect('DTSTAMP' in event, 'an event without DTSTAMP')
        events.append((str(event['SUMMARY']), start, end, str(event['UID']),
                       str(event.get('DESCRIPTION', '')),
                       event['CATEGORIES'].to_ical().decode() if 'CATEGORIES' in event else ''))
    return events


def case_export_calendar(exe, save=None):
    """Sorelan.exe /export FILE, while the program runs (the one-instance
    rule lets it through): the file read by python3-icalendar, every date
    of the user's days and of the holidays compared with the official
    reference data, a second export with the same UIDs; /noholidays, and
    the exit codes of bad arguments and a folder that is not there."""
    first = datetime.date.today().year
    last = first + 10
    official = official_lunar_days()
    holidays = {}
    for y, m, d, names in reference_table('holidays_kr.mjs'):
        if first <= int(y) <= last:
            for name in names.split(','):
                holidays.setdefault(datetime.date(int(y), int(m), int(d)), set()).add(name)
    with program(exe, '2011-06-15 10:00:00', days_file=EXPORT_DAYS) as s:
        documents = s.prefix / 'drive_c' / 'users' / getpass.getuser() / 'Documents'
        documents.mkdir(parents=True, exist_ok=True)
        target = documents / '가족 달력.ics'
        target.unlink(missing_ok=True)
        windows_path = f'C:\\users\\{getpass.getuser()}\\Documents\\가족 달력.ics'
        try:
            code, out = s.wine(s.exe, '/export', windows_path, timeout=s.start_timeout)
            expect(code == 0, f'/export ended with code {code}: {out.strip()[-500:]}')
            events = read_calendar(target)
            by_name = {}
            for summary, start, _, uid, description, categories in events:
                if categories != '공휴일':
                    by_name.setdefault(summary, []).append((start, uid, description))
            for name, (month, day) in SOLAR_EXPORT_DAYS.items():
                expected = {datetime.date(y, month, day) for y in range(first, last + 1)
                            if calendar.monthrange(y, month)[1] >= day}
                got = {start for start, _, _ in by_name.pop(name, [])}
                expect(got == expected, f'{name}: {sorted(got)}, expected {sorted(expected)}')
            moving = [start for start, _, _ in by_name.pop('이사', [])]
            expect(moving == ([datetime.date(2027, 4, 10)] if first <= 2027 <= last else []),
                   f'이사: {moving}')
            for name, (month, day, leap) in LUNAR_EXPORT_DAYS.items():
                expected = expected_lunar_dates(official, month, day, leap, first, last)
                got = by_name.pop(name, [])
                expect({start for start, _, _ in got} == expected and len(got) == len(expected),
                       f'{name}: {sorted(start for start, _, _ in got)}, officially {sorted(expected)}')
                written = f'음력 {"윤" if leap else ""}{month}월 {day}일'
                expect(all(description.startswith(written) for _, _, description in got),
                       f'{name}: descriptions {[d for _, _, d in got][:3]}')
            expect(not by_name, f'events of no day of the file: {sorted(by_name)}')
            # The holidays of the years the official data has, day by day and name by name.
            exported = {}
            for summary, start, _, _, _, categories in events:
                if categories == '공휴일' and start.year in {d.year for d in holidays}:
                    exported.setdefault(start, set()).add(summary)
            ours = {(day, name) for day, names in exported.items() for name in names}
            theirs = {(day, name) for day, names in holidays.items() for name in names}
            expect(ours == theirs, f'holidays differ from the official data: ours {sorted(ours - theirs)}, '
                                   f'officially {sorted(theirs - ours)}')
            print(f'  {len(events)} events, {sum(map(len, holidays.values()))} holidays compared')

            # Again: the same UIDs, so a calendar updates instead of doubling.
            code, out = s.wine(s.exe, '/export', windows_path, timeout=s.start_timeout)
            expect(code == 0, f'the second /export ended with code {code}')
            again = read_calendar(target)
            expect(sorted(e[3] for e in again) == sorted(e[3] for e in events),
                   'the second export has other UIDs')
            expect(len({e[3] for e in events}) == len(events), 'a UID given twice')

            code, _ = s.wine(s.exe, '/export', windows_path, '/noholidays', timeout=s.start_timeout)
            expect(code == 0, f'/export /noholidays ended with code {code}')
            expect(not any(e[5] for e in read_calendar(target)), '/noholidays wrote holidays')

            kept = target.read_bytes()
            for arguments, expected_code in ((['/export', 'C:\\no such folder\\a.ics'], 3),
                                             (['/export'], 2), (['/nonsense'], 2)):
                code, _ = s.wine(s.exe, *arguments, timeout=s.start_timeout)
                expect(code == expected_code, f'{arguments}: exit code {code}, expected {expected_code}')
            expect(target.read_bytes() == kept, 'a failed export changed the file')
            expect(sorted(p.name for p in documents.iterdir() if p.name.startswith('가족')) ==
                   ['가족 달력.ics'], 'a temporary file was left beside the file')
            windows = s._xdotool('search', '--name', '^Sorelan$', check=False).split()
            expect(len(windows) == 1, f'{len(windows)} Sorelan windows')
            expect(s.alive(), 'the running program ended')
            # The running program told of the line it could not read.
            box = wait_for(lambda: problem_boxes(s), what='the box about the days file')[0]
            s._xdotool('key', '--window', box, 'Return')
            wait_for(lambda: not problem_boxes(s), what='the box to close')
        finally:
            target.unlink(missing_ok=True)
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


# -- which program: the 64-bit twin, or the shipped 32-bit one ---------------

# How the cases start the program. main() switches to the 32-bit loader,
# its prefix and its fake clock for --loader wine32.
LOADER = {'loader': WINE64}


def program(exe, start, **kwargs):
    return Session(exe, start, **LOADER, **kwargs)


def program_prefix():
    """The Wine prefix the cases' sessions run in."""
    return LOADER.get('prefix') or os.environ['WINEPREFIX']


def wine32_environment(boot=False):
    """What the 32-bit loader needs in its environment (its prefix among
    it), after booting the prefix if asked; raises Skipped with the reason
    where the 32-bit program cannot run here."""
    status_file = ROOT / 'build' / 'wine32.status'
    status = status_file.read_text().strip() if status_file.exists() else 'skip: not set up ' \
        '(scripts/setup-wine32.sh, run by scripts/test.sh, sets it up)'
    if status.startswith('skip'):
        raise Skipped(status.partition(': ')[2])
    script = ROOT / 'scripts' / 'wine32-prefix.sh'
    result = subprocess.run([str(script), '--boot' if boot else '--env'], capture_output=True,
                            text=True, timeout=1800)
    sys.stderr.write(result.stderr)
    if result.returncode != 0:
        raise Failure(f'the 32-bit prefix could not be made: {result.stderr.strip()}')
    return dict(line.split('=', 1) for line in result.stdout.splitlines() if '=' in line)


# -- the notification area icon and the reminders --------------------------

# Wine 8 on a display without a tray host shows the notification area in a
# small window of its own ("Wine System Tray") at the screen's top left,
# made when the program adds its icon in WM_CREATE, before the program's
# window shows. Each session moves it to the screen's top-right corner
# (window_style.exe others-below), clear of the program's window, which the
# cases start at the top left, as now and then it lands above it. A
# reminder's balloon shows below it: no other case has a named day due on
# its day.

# The 14th of December 2026 is a Monday, red here as a day of the file's in
# red (the default colour).
REMINDER_DAYS = '음력 11-7 어머니 생신\r\n당일 12-14 결혼기념일\r\n'.encode()

# The icon's digits "14" at 16 pixels, as the program draws them: a row a
# string, '#' the text's colour, '.' the background (white).
ICON_14 = ('...##....##..##.', '.####....##..##.', '...##....######.', '...##........##.',
           '.######......##.')


def balloon_window(s, timeout):
    """A balloon of Wine's tray (a window of neither the program nor the
    tray, larger than a tip's helpers, at the top of the screen), or None."""
    def find():
        found = s._xdotool('search', '--onlyvisible', '--name', '.*', check=False)
        for window in found.split():
            if window == s.window:
                continue
            place = s._read_geometry(window)
            name = s._xdotool('getwindowname', window, check=False).strip()
            if place is None or name:
                continue  # gone, or named (the tray, the root)
            x, y, width, height = place
            if width > 150 and 40 < height < 200 and y < 150:
                return place
        return None

    try:
        return wait_for(find, timeout=timeout, interval=0.2, what='a balloon')
    except Failure:
        return None


def read_balloon(s, place):
    """The balloon's lines as OCR reads them, each enlargement's text
    without spaces: the black of the root window around its rounded
    corners flooded white first."""
    x, y, width, height = place
    readings = []
    with temporary_folder() as folder:
        crop, clean, big = (Path(folder) / name for name in ('balloon.png', 'clean.png', 'big.png'))
        s.screen(raise_program=False).crop(x, y, x + width, y + height).save_png(crop)
        corners = [f'color {cx},{cy} floodfill' for cx in (0, width - 1) for cy in (0, height - 1)]
        subprocess.run(['convert', str(crop), '-fill', 'white', '-fuzz', '10%',
                        *sum((['-draw', corner] for corner in corners), []), str(clean)],
                       check=True, timeout=60)
        for enlargement in ENLARGEMENTS:
            subprocess.run(['convert', str(clean), *enlargement, str(big)], check=True, timeout=60)
            text = subprocess.run(['tesseract', str(big), '-', '-l', 'kor+eng', '--psm', '6'],
                                  capture_output=True, text=True, check=True, timeout=120).stdout
            readings.append(''.join(text.split()))
    print(f'balloon, as read: {readings}')
    return readings


def tray_icon_at(s, rows, ink):
    """Where the tray's window shows the icon's picture `rows`, '#' in the
    colour `ink` on white (its top-left corner on the screen), or None."""
    tray = s._xdotool('search', '--onlyvisible', '--name', '^Wine System Tray$', check=False).split()
    if not tray:
        return None
    x0, y0, width, height = s._read_geometry(tray[0]) or (0, 0, 0, 0)
    screen = s.screen()
    white = (255, 255, 255)
    for top in range(y0, y0 + height - len(rows) + 1):
        for left in range(x0, x0 + width - len(rows[0]) + 1):
            if all(screen[left + i, top + j] == (ink if cell == '#' else white)
                   for j, row in enumerate(rows) for i, cell in enumerate(row)):
                return left, top
    return None


def case_notify_icon_reminder(exe, save=None):
    """At 10:00 the day before a lunar birthday and on a 당일 day, one
    balloon names both (Wine draws it narrower than the Korean text: parts
    of the names are checked); the icon in Wine's tray shows the day, 14,
    red as the calendar shows it; a click on the icon restores the
    minimised window; a restart that day shows no balloon again."""
    with program(exe, '2026-12-14 10:00:00', days_file=REMINDER_DAYS) as s:
        place = balloon_window(s, s.start_timeout)
        expect(place is not None, 'no balloon at the start after 09:00')
        readings = read_balloon(s, place)
        expect(any('어머니' in r or '생신' in r for r in readings), f'the birthday not read: {readings}')
        expect(any('결혼' in r for r in readings), f'the anniversary not read: {readings}')
        # A click on the balloon closes it: it lies over the tray.
        x, y, width, height = place
        s._xdotool('mousemove', str(x + width // 2), str(y + height // 2), 'click', '1')
        wait_for(lambda: balloon_window(s, 0.1) is None, what='the balloon to close')
        s.wine(WINDOW_STYLE, 'minimize')
        wait_for(lambda: iconic(s), what='the window to be minimised')
        # The icon's picture, the digits doubled to 2 pixels a cell down too.
        rows = [row for row in ICON_14 for _ in range(2)]
        try:
            left, top = wait_for(lambda: tray_icon_at(s, rows, RED), what="the icon's 14 in the tray")
        except Failure:
            s.screen().save_png('tray.png')
            raise Failure("the icon's 14 not seen in the tray (saved tray.png)") from None
        s._xdotool('mousemove', str(left + 8), str(top + 8), 'click', '1')
        wait_for(lambda: not iconic(s), what='the click on the icon to restore the window')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')
    with program(exe, '2026-12-14 11:00:00', days_file=REMINDER_DAYS, keep_settings=True) as s:
        expect(balloon_window(s, 6) is None, 'the reminder was shown again after a restart')
        expect(s.close_window() == 0, f'exit code {s.exit_code}')


def case_prefix32(exe, save=None):
    """Boots the 32-bit prefix once (it is kept between runs)."""
    print(f'32-bit prefix: {wine32_environment(boot=True)["WINEPREFIX"]}')


CASES = {name[len('case_'):]: f for name, f in globals().items() if name.startswith('case_')}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--exe')
    parser.add_argument('--case', choices=sorted(CASES))
    parser.add_argument('--save', help='write the first frame to this PNG')
    parser.add_argument('--loader', choices=('wine64', 'wine32'), default='wine64',
                        help='wine32: the shipped 32-bit program, through the 32-bit loader')
    parser.add_argument('--time64-shim', help='wine32: the shim that lets faketime reach it')
    parser.add_argument('--twin', help='the other build, to compare first frames with')
    parser.add_argument('--list', action='store_true')
    args = parser.parse_args()
    if args.list:
        print('\n'.join(sorted(CASES)))
        return 0
    if not args.exe or not args.case:
        parser.error('--exe and --case are needed')
    global TWIN, WINDOW_STYLE, READ_ACCESSIBLE
    TWIN = args.twin
    WINDOW_STYLE = Path(args.exe).resolve().parent.parent / 'tests' / 'window_style.exe'
    READ_ACCESSIBLE = WINDOW_STYLE.with_name('read_accessible.exe')
    LOADER.update(window_helper=WINDOW_STYLE)
    began = time.monotonic()
    try:
        if args.loader == 'wine32':
            environment = wine32_environment()
            LOADER.update(loader=WINE32, prefix=environment.pop('WINEPREFIX'),
                          extra_env=environment, time64_shim=args.time64_shim)
        elif 'WINEPREFIX' not in os.environ:
            # The build's prefix, also for the cases that run a copy elsewhere.
            LOADER.update(prefix=Path(args.exe).resolve().parent.parent / 'wineprefix')
        CASES[args.case](args.exe, save=args.save)
    except Skipped as skipped:
        print(f'SKIPPED {args.case}: the 32-bit program cannot run here: {skipped}')
        return SKIPPED
    except Failure as failure:
        print(f'FAIL {args.case}: {failure}')
        return 1
    except Exception:
        traceback.print_exc()
        return 1
    print(f'ok {args.case} ({time.monotonic() - began:.1f} s)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
