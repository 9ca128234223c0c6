#!/usr/bin/env python3
"""Makes the per-call figures of docs/performance.md: which requests an idle
program makes of the wineserver each second, Sorelan's next to the bare
one-second timer's, counted from the wineserver's own trace.

    python3 tools/count_wine_requests.py [--seconds 20] [--settle 15] [--maximized]
        [--pointer-over]

Needs the win64 build (`cmake --build --preset win64`: Sorelan.exe and
tools/IdleTimer.exe). Each program runs alone in
a Wine session of its own, on a virtual display of its own, with the
wineserver started by it tracing every request (WINEDEBUG=+server); after
--settle seconds, the requests that arrive over --seconds are counted by
name and by the thread that made them. Every request is a round trip to
the wineserver: a wakeup of the program's thread and of the server.
--maximized also counts Sorelan filling a 1920 x 1080 display, as maximized
(its X window sized to the display: without a window manager the X window
is the client area), where the pointer is always over it; --pointer-over
also counts Sorelan at its default size with the pointer resting on it.
Prints Markdown.
"""

import argparse
import os
import re
import subprocess
import sys
import threading
import time
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / 'tests' / 'e2e'))
from session import WINESERVER, start_display, wait_for  # noqa: E402

BUILD = ROOT / 'build' / 'win64'
PROGRAMS = {'Sorelan': BUILD / 'shell' / 'Sorelan.exe',
            'bare timer': BUILD / 'tools' / 'IdleTimer.exe'}
REQUEST = re.compile(r'^([0-9a-f]{4}): ([a-z_0-9]+)\(')


def sorelan_window(env):
    return wait_for(lambda: subprocess.run(
        ['xdotool', 'search', '--onlyvisible', '--name', '^Sorelan$'], env=env,
        capture_output=True, text=True).stdout.split(), timeout=120, what='Sorelan')[0]


def count_requests(exe, settle, seconds, maximized=False, pointer_over=False):
    """{request name: count a second} of one program's idle session."""
    xvfb, display = start_display(1920, 1080) if maximized else start_display()
    prefix = exe.parent / 'wineprefix'
    env = dict(os.environ, DISPLAY=display, WINEPREFIX=str(prefix))
    subprocess.run([str(ROOT / 'scripts' / 'wine-run.sh'), '--boot'], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    subprocess.run([WINESERVER, '-k'], env=env, stderr=subprocess.DEVNULL)
    traced = dict(env, WINEDEBUG='+server')
    # wine-run.sh's settings, then the trace: the wineserver this start makes
    # inherits the channel and prints every request on standard error.
    program = subprocess.Popen(['bash', '-c', f'. "{ROOT}/scripts/wine-env.sh"; '
                                'export WINEDEBUG=+server; exec /usr/lib/wine/wine64 "$0"',
                                str(exe)], cwd=exe.parent, env=traced,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               errors='replace', start_new_session=True)
    counts, window = Counter(), {}

    def read():
        for line in program.stderr:
            found = REQUEST.match(line)
            if found and window.get('open'):
                counts[found.group(2)] += 1

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        time.sleep(settle)
        if maximized:
            shown = sorelan_window(env)
            subprocess.run(['xdotool', 'windowmove', shown, '0', '0', 'windowsize', shown,
                            '1920', '1080'], env=env, check=True, timeout=60)
        if maximized or pointer_over:
            # Over the calendar's upper bar: no day, no tip.
            subprocess.run(['xdotool', 'mousemove', '--window', sorelan_window(env), '100', '50'],
                           env=env, check=True, timeout=60)
            time.sleep(settle / 3)
        window['open'] = True
        time.sleep(seconds)
        window['open'] = False
    finally:
        subprocess.run([WINESERVER, '-k'], env=env, stderr=subprocess.DEVNULL)
        program.wait(timeout=60)
        xvfb.kill()
        xvfb.wait()
    return {name: count / seconds for name, count in counts.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--seconds', type=float, default=20)
    parser.add_argument('--settle', type=float, default=15)
    parser.add_argument('--maximized', action='store_true')
    parser.add_argument('--pointer-over', action='store_true')
    args = parser.parse_args()
    for exe in PROGRAMS.values():
        if not exe.exists():
            parser.error(f'{exe} is missing: cmake --build --preset win64')
    columns = {label: count_requests(exe, args.settle, args.seconds)
               for label, exe in PROGRAMS.items()}
    if args.pointer_over:
        columns['Sorelan, pointer over it'] = count_requests(PROGRAMS['Sorelan'], args.settle,
                                                             args.seconds, pointer_over=True)
    if args.maximized:
        columns['Sorelan maximized'] = count_requests(PROGRAMS['Sorelan'], args.settle,
                                                      args.seconds, maximized=True)
    names = sorted({name for counts in columns.values() for name in counts},
                   key=lambda name: -max(counts.get(name, 0) for counts in columns.values()))
    print(f'wineserver requests a second, idle, over {args.seconds:.0f} s after '
          f'{args.settle:.0f} s\n')
    print('| request | ' + ' | '.join(columns) + ' |')
    print('|---|' + '---|' * len(columns))
    for name in names:
        print(f'| `{name}` | ' + ' | '.join(f'{counts.get(name, 0):.1f}'
                                            for counts in columns.values()) + ' |')
    print('| all | ' + ' | '.join(f'{sum(counts.values()):.1f}'
                                  for counts in columns.values()) + ' |')
    return 0


if __name__ == '__main__':
    sys.exit(main())
