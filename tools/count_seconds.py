#!/usr/bin/env python3
"""Makes the count of seconds Sorelan's second hand skips or shows twice under Wine.

    python3 tools/count_seconds.py [--exe build/win64/shell/Sorelan.exe]

Starts the program (real local time) on a virtual display and lets it
settle. Then, for 30 s, reads which second
Sorelan's second hand shows, from screenshots about every 100 ms: a
displayed second that jumps by two is a skipped second, one that stays up
for more than one and a half seconds is a second shown twice. What the
Wine session costs in CPU is tools/measure_idle_cpu.py's to measure.
Prints the figures as Markdown, for docs/performance.md.
"""

import argparse
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / 'tests' / 'e2e'))
from session import Session  # noqa: E402
from sorelan_e2e import GREEN, hand_tip  # noqa: E402

def shown_second(img):
    """The second whose hand tip is green in the frame, or None."""
    best = None
    for second in range(60):
        angle = (30 - second) * 6
        tip, mid = hand_tip(angle, 79), hand_tip(angle, 55)
        if img[tip] == GREEN and img[mid] == GREEN:
            best = second
    return best


def count_seconds(readings):
    """(distinct seconds, skipped, shown twice, unreadable) from
    (time, second shown) readings."""
    changes, skipped, twice = [], 0, 0
    unread = sum(1 for _, second in readings if second is None)
    for at, second in readings:
        if second is not None and (not changes or changes[-1][1] != second):
            changes.append((at, second))
    for (at, second), (next_at, next_second) in zip(changes, changes[1:]):
        skipped += max((next_second - second) % 60 - 1, 0)
        if next_at - at > 1.5:
            twice += 1
    return len(changes), skipped, twice, unread


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--exe', default=str(ROOT / 'build/win64/shell/Sorelan.exe'))
    args = parser.parse_args()

    with Session(args.exe, None) as s:
        time.sleep(5)  # settles
        readings, shots_started = [], time.monotonic()
        while time.monotonic() - shots_started < 30:
            readings.append((time.monotonic() - shots_started, shown_second(s.shot())))
            time.sleep(0.1)
        s.close_window()

    distinct, skipped, twice, unread = count_seconds(readings)
    print('| seconds read over 30 s | |')
    print('|---|---|')
    print(f'| seconds read | {distinct} distinct, {len(readings)} screenshots, '
          f'{unread} unreadable |')
    print(f'| seconds skipped | {skipped} |')
    print(f'| seconds shown twice | {twice} |')
    return 0


if __name__ == '__main__':
    sys.exit(main())
