#!/usr/bin/env python3
"""Makes the idle-CPU figures of docs/performance.md: what Sorelan's whole
Wine session costs while it runs through the run command, next to a bare
one-second timer's session and xclock, all at once on one virtual display.

    python3 tools/measure_idle_cpu.py [--seconds 60] [--settle 30] [--spans 2]
        [--overrides 'winebus.sys=b;wineusb.sys=b'] [--bare-args notimer]
        [--maximized]

Needs the win64 build (`cmake --build --preset win64`, which makes
build/win64/tools/IdleTimer.exe). Starts, on a virtual display of its own:
- Sorelan through `bash scripts/run.sh` itself, as a user starts it;
- IdleTimer.exe (tools/idle_timer.cpp: a window, a one-second timer that
  does nothing, an empty paint) through scripts/wine-run.sh, so with the
  same Wine settings (scripts/wine-env.sh), in a prefix of its own and so a
  Wine session of its own;
- `xclock -update 1`.
After --settle seconds it reads, --spans times over --seconds each, the CPU
time (user + system, from /proc) of every process of each Wine session,
split into the program, the wineserver and Wine's other processes, and
xclock's; and how often the program and the wineserver woke (context
switches). --overrides is added to both sessions' DLL overrides, after
ours (Wine takes the later where both name a DLL): 'winebus.sys=b;wineusb.sys=b'
turns the bus drivers back on, for the figures before. --maximized: on a
1920 x 1080 display, the spans alternate between Sorelan at its default
size and filling the display as maximized (the X window sized to it), the
bare timer measured beside both. Prints Markdown.
"""

import argparse
import os
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / 'tests' / 'e2e'))
from session import WINESERVER, start_display, wait_for  # noqa: E402

TICK_MS = 1000 / os.sysconf('SC_CLK_TCK')
BARE = ROOT / 'build' / 'win64' / 'tools' / 'IdleTimer.exe'
BARE_PREFIX = BARE.parent / 'wineprefix'


def cpu_ms(pid):
    """User + system CPU time of a process so far, in ms (0 once gone)."""
    try:
        fields = Path(f'/proc/{pid}/stat').read_text().rsplit(')', 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):
        return 0.0
    return (int(fields[11]) + int(fields[12])) * TICK_MS


def wakeups(pid):
    """Context switches of a process so far: each one a time it slept and woke."""
    try:
        status = Path(f'/proc/{pid}/status').read_text().splitlines()
    except (FileNotFoundError, ProcessLookupError):
        return 0
    return sum(int(line.split()[1]) for line in status if 'ctxt_switches' in line)


def wine_prefix_of(pid):
    try:
        environ = Path(f'/proc/{pid}/environ').read_bytes().split(b'\0')
    except (FileNotFoundError, ProcessLookupError, PermissionError):
        return None
    for entry in environ:
        if entry.startswith(b'WINEPREFIX='):
            return entry[len(b'WINEPREFIX='):].decode()
    return None


def process_name(pid):
    """The Windows program's name (winedevice.exe, with the drivers it
    hosts), or the Unix one (wineserver)."""
    try:
        command = Path(f'/proc/{pid}/cmdline').read_bytes().split(b'\0')[0].decode()
    except (FileNotFoundError, ProcessLookupError):
        return '?'
    name = command.replace('\\', '/').rsplit('/', 1)[-1]
    if name == 'winedevice.exe':
        try:
            maps = Path(f'/proc/{pid}/maps').read_text()
        except (FileNotFoundError, ProcessLookupError):
            maps = ''
        drivers = sorted({line.rsplit('/', 1)[-1] for line in maps.splitlines()
                          if line.endswith('.sys')})
        name += f' ({", ".join(drivers) or "no driver"})'
    return name


def session_processes(prefix):
    """{pid: name} of every process of the Wine session in this prefix."""
    prefix = os.path.realpath(prefix)
    found = {}
    for entry in Path('/proc').iterdir():
        if entry.name.isdigit():
            pid = int(entry.name)
            theirs = wine_prefix_of(pid)
            if theirs and os.path.realpath(theirs) == prefix:
                found[pid] = process_name(pid)
    return found


class WineSession:
    """The processes of one Wine session, its program named: their CPU
    time over a span, split into the program, the wineserver and the rest."""

    def __init__(self, prefix, program):
        self.prefix, self.program = prefix, program

    def sample(self):
        return {pid: (name, cpu_ms(pid), wakeups(pid))
                for pid, name in session_processes(self.prefix).items()}

    def split(self, before, after, minutes):
        """{part: ms a minute} for program, wineserver, others and each
        other process by name, plus wakeups a second of the first two."""
        parts = {'program': 0.0, 'wineserver': 0.0, 'others': 0.0}
        woke = {'program': 0, 'wineserver': 0}
        by_name = {}
        for pid, (name, used, switches) in after.items():
            _, used_before, switches_before = before.get(pid, (name, 0.0, 0))
            spent = (used - used_before) / minutes
            part = ('program' if name == self.program else
                    'wineserver' if name.startswith('wineserver') else 'others')
            parts[part] += spent
            if part in woke:
                woke[part] += switches - switches_before
            else:
                by_name[name] = by_name.get(name, 0.0) + spent
        parts['whole'] = sum(parts.values())
        return parts, {part: count / (minutes * 60) for part, count in woke.items()}, by_name


def start_sorelan(env, log):
    """`bash scripts/run.sh` on the display; returns it and Sorelan's prefix."""
    run = subprocess.Popen(['bash', 'scripts/run.sh'], cwd=ROOT, env=env, stdout=log,
                           stderr=subprocess.STDOUT, start_new_session=True)

    def started():
        if run.poll() is not None:
            raise RuntimeError(f'scripts/run.sh ended with code {run.returncode}; see {log.name}')
        found = subprocess.run(['pgrep', '-s', str(run.pid), '-f', 'Sorelan.exe'],
                               capture_output=True, text=True).stdout.split()
        return wine_prefix_of(int(found[0])) if found else None

    prefix = wait_for(started, timeout=900, interval=0.5, what='Sorelan started by run.sh')
    window(env, '^Sorelan$')
    return run, prefix


def start_bare(env, log, arguments):
    wine_env = dict(env, WINEPREFIX=str(BARE_PREFIX))
    subprocess.run([str(ROOT / 'scripts' / 'wine-run.sh'), '--boot'], env=wine_env, stdout=log,
                   stderr=subprocess.STDOUT, check=True, timeout=600)
    subprocess.Popen([str(ROOT / 'scripts' / 'wine-run.sh'), BARE.name, *arguments],
                     cwd=BARE.parent, env=wine_env, stdout=log, stderr=subprocess.STDOUT,
                     start_new_session=True)
    window(env, '^Idle timer$')
    return wine_env


def window(env, name):
    return wait_for(lambda: subprocess.run(
        ['xdotool', 'search', '--onlyvisible', '--name', name], env=env, capture_output=True,
        text=True).stdout.split(), timeout=300, what=f'the window {name}')[0]


def set_sorelan_shown(env, shown, default_size):
    """Sorelan's window filling the whole 1920 x 1080 display, as maximized,
    or back at its default size. Without a window manager the X window is
    the client area, and Wine takes a new size of it as the user's."""
    sorelan = window(env, '^Sorelan$')
    width, height = (1920, 1080) if shown == 'maximized' else default_size
    subprocess.run(['xdotool', 'windowmove', sorelan, '0', '0', 'windowsize', sorelan,
                    str(width), str(height)], env=env, check=True, timeout=60)
    # The pointer rests over the calendar's upper bar, where no tip shows
    # (a shown tip is polled for the pointer leaving it, 20 times a second).
    subprocess.run(['xdotool', 'mousemove', '--window', sorelan, '100', '50'], env=env,
                   check=True, timeout=60)


def window_size(env, name):
    """(width, height) of a window on the display."""
    shape = dict(line.split('=') for line in subprocess.run(
        ['xdotool', 'getwindowgeometry', '--shell', window(env, name)], env=env,
        capture_output=True, text=True, check=True).stdout.split())
    return int(shape['WIDTH']), int(shape['HEIGHT'])


def print_tables(rows, details):
    print('| span | session | program | wineserver | other Wine processes | whole session |'
          ' wakeups/s: program, wineserver |')
    print('|---|---|---|---|---|---|---|')
    for span, parts in enumerate(rows, 1):
        for label in ('Sorelan (run.sh)', 'bare timer'):
            split, woke = parts[label]
            if label.startswith('Sorelan'):
                label = f'Sorelan, {parts["shown"]}'
            print(f'| {span} | {label} | {split["program"]:.0f} | {split["wineserver"]:.0f} | '
                  f'{split["others"]:.0f} | {split["whole"]:.0f} | '
                  f'{woke["program"]:.1f}, {woke["wineserver"]:.1f} |')
        print(f'| {span} | xclock -update 1 | {parts["xclock"]:.0f} | | | {parts["xclock"]:.0f} | |')
    print('\nCPU in ms a minute. Wine\'s other processes, ms a minute in each span:\n')
    for label, spans in details.items():
        names = sorted({name for by_name in spans for name in by_name})
        for name in names:
            figures = ', '.join(f'{by_name.get(name, 0):.0f}' for by_name in spans)
            print(f'- {label}: {name}: {figures}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--seconds', type=float, default=60)
    parser.add_argument('--settle', type=float, default=30)
    parser.add_argument('--spans', type=int, default=2)
    parser.add_argument('--overrides', help="added to Wine's DLL overrides, after ours")
    parser.add_argument('--bare-args', nargs='*', default=[],
                        help='arguments of IdleTimer.exe (notimer: no timer at all)')
    parser.add_argument('--maximized', action='store_true',
                        help='on a 1920 x 1080 display, alternate default-size and maximized spans')
    args = parser.parse_args()
    if not BARE.exists():
        parser.error(f'{BARE} is missing: cmake --build --preset win64')

    xvfb, display = start_display(1920, 1080) if args.maximized else start_display()
    env = dict(os.environ, DISPLAY=display)
    env.pop('WINEDLLOVERRIDES', None)
    if args.overrides:
        env['WINEDLLOVERRIDES'] = args.overrides
    log_path = ROOT / 'build' / 'measure_idle_cpu.log'
    run = xclock = bare_env = sorelan_prefix = None
    with open(log_path, 'w') as log:
        try:
            run, sorelan_prefix = start_sorelan(env, log)
            bare_env = start_bare(env, log, args.bare_args)
            xclock = subprocess.Popen(['xclock', '-update', '1'], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            sessions = {'Sorelan (run.sh)': WineSession(sorelan_prefix, 'Sorelan.exe'),
                        'bare timer': WineSession(str(BARE_PREFIX), BARE.name)}
            time.sleep(args.settle)
            default_size = window_size(env, '^Sorelan$')
            rows, details = [], {label: [] for label in sessions}
            for span in range(args.spans):
                shown = 'maximized' if args.maximized and span % 2 == 1 else 'default size'
                if args.maximized:
                    set_sorelan_shown(env, shown, default_size)
                    time.sleep(args.settle / 3)
                before = {label: s.sample() for label, s in sessions.items()}
                xclock_before, began = cpu_ms(xclock.pid), time.monotonic()
                time.sleep(args.seconds)
                minutes = (time.monotonic() - began) / 60
                row = {'xclock': (cpu_ms(xclock.pid) - xclock_before) / minutes, 'shown': shown}
                for label, s in sessions.items():
                    split, woke, by_name = s.split(before[label], s.sample(), minutes)
                    row[label] = (split, woke)
                    details[label].append(by_name)
                rows.append(row)
        finally:
            if xclock:
                xclock.kill()
                xclock.wait()
            for prefix in (sorelan_prefix, bare_env and bare_env['WINEPREFIX']):
                if prefix:
                    subprocess.run([WINESERVER, '-k'], env=dict(env, WINEPREFIX=prefix),
                                   stderr=subprocess.DEVNULL)
            if run:
                run.wait(timeout=60)
            xvfb.kill()
            xvfb.wait()
    overrides = args.overrides or 'none'
    print(f'Spans of {args.seconds:.0f} s after {args.settle:.0f} s of settling; '
          f'overrides added: {overrides}; bare timer arguments: {args.bare_args or "none"}\n')
    print_tables(rows, details)
    return 0


if __name__ == '__main__':
    sys.exit(main())
