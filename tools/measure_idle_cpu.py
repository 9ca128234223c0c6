#!/usr/bin/env python3
"""Makes the idle-CPU figures of docs/performance.md: what Sorelan's whole
Wine session costs while it runs through the run command, next to a bare
one-second timer's session and xclock, all at once on one virtual display.

    python3 tools/measure_idle_cpu.py [--seconds 60] [--settle 30] [--spans 2]
        [--overrides 'winebus.sys=b;wineusb.sys=b'] [--bare-args notimer]
        [--maximized] [--also-exe PATH]

Needs the win64 build (`cmake --build --preset win64`, which makes
build/win64/tools/IdleTimer.exe). Starts, on a virtual display of its own:
- Sorelan through `bash scripts/run.sh` itself, as a user starts it;
- IdleTimer.exe (tools/idle_timer.cpp: a window, a one-second timer that
  does nothing, an empty paint) through scripts/wine-run.sh, so with the
  same Wine settings (scripts/wine-env.sh), in a prefix of its own and so a
  Wine session of its own;
- `xclock -update 1`.
After --settle seconds it reads, --spans times over --seconds each, the CPU
time (the scheduler's, in ns) of every process of each Wine session,
split into the program, the wineserver and Wine's other processes, and
xclock's; and how often the program and the wineserver woke (context
switches). --overrides is added to both sessions' DLL overrides, after
ours (Wine takes the later where both name a DLL): 'winebus.sys=b;wineusb.sys=b'
turns the bus drivers back on, for the figures before. --maximized: on a
1920 x 1080 display, the spans alternate between Sorelan at its default
size and filling the display as maximized (the X window sized to it), the
bare timer measured beside both. --also-exe PATH: a second Sorelan.exe (of
another build, for figures before and after in one run) started from its
folder through scripts/wine-run.sh in a prefix of its own
(build/measure-also-prefix), so a Wine session of its own, its window
beside the first at the default size and sized with it; its figures come
as another session. The pointer, which can rest over one window only, then
rests on the display's lower right corner, over neither window at the
default size (maximized, both fill the display and it rests over the one
on top, the second). Prints Markdown.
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

BARE = ROOT / 'build' / 'win64' / 'tools' / 'IdleTimer.exe'
BARE_PREFIX = BARE.parent / 'wineprefix'
ALSO_PREFIX = ROOT / 'build' / 'measure-also-prefix'


def cpu_ms(pid):
    """The time a process's threads have spent on a CPU so far, in ms (0
    once gone): the scheduler's own count in ns (/proc/PID/task/*/schedstat),
    where the user + system times of /proc/PID/stat count whole clock ticks
    of 10 ms, as much as an idle program spends in half a minute."""
    total_ns = 0
    try:
        for task in Path(f'/proc/{pid}/task').iterdir():
            try:
                total_ns += int((task / 'schedstat').read_text().split()[0])
            except (FileNotFoundError, ProcessLookupError):
                pass  # a thread that ended meanwhile
    except (FileNotFoundError, ProcessLookupError):
        return 0.0
    return total_ns / 1e6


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
    return run, prefix


def start_also(env, log, exe):
    """A second Sorelan.exe from its own folder, in a prefix of its own."""
    wine_env = dict(env, WINEPREFIX=str(ALSO_PREFIX))
    subprocess.run([str(ROOT / 'scripts' / 'wine-run.sh'), '--boot'], env=wine_env, stdout=log,
                   stderr=subprocess.STDOUT, check=True, timeout=600)
    subprocess.Popen([str(ROOT / 'scripts' / 'wine-run.sh'), exe.name], cwd=exe.parent,
                     env=wine_env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    return str(ALSO_PREFIX)


def sorelan_window(env, prefix):
    """The window of the Sorelan.exe of this prefix (Wine sets _NET_WM_PID)."""
    def found():
        pids = [pid for pid, name in session_processes(prefix).items() if name == 'Sorelan.exe']
        if not pids:
            return None
        return subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(pids[0]),
                               '--name', '^Sorelan$'], env=env, capture_output=True,
                              text=True).stdout.split()
    return wait_for(found, timeout=300, what=f'the Sorelan window of {prefix}')[0]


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


def set_sorelan_shown(env, windows, shown, default_size, display_size):
    """Sorelan's windows filling the whole display, as maximized, or back at
    their default size side by side. Without a window manager the X window
    is the client area, and Wine takes a new size of it as the user's."""
    width, height = display_size if shown == 'maximized' else default_size
    for index, sorelan in enumerate(windows):
        x = 0 if shown == 'maximized' else index * (width + 10)
        subprocess.run(['xdotool', 'windowmove', sorelan, str(x), '0', 'windowsize', sorelan,
                        str(width), str(height)], env=env, check=True, timeout=60)
    if len(windows) == 1:
        # The pointer rests over the calendar's upper bar, where no tip shows
        # (a shown tip is polled for the pointer leaving it, 20 times a second).
        subprocess.run(['xdotool', 'mousemove', '--window', windows[0], '100', '50'], env=env,
                       check=True, timeout=60)
    else:
        subprocess.run(['xdotool', 'mousemove', str(display_size[0] - 1),
                        str(display_size[1] - 1)], env=env, check=True, timeout=60)


def window_size(env, window_id):
    """(width, height) of a window on the display."""
    shape = dict(line.split('=') for line in subprocess.run(
        ['xdotool', 'getwindowgeometry', '--shell', window_id], env=env,
        capture_output=True, text=True, check=True).stdout.split())
    return int(shape['WIDTH']), int(shape['HEIGHT'])


def print_tables(rows, details):
    print('| span | session | program | wineserver | other Wine processes | whole session |'
          ' wakeups/s: program, wineserver |')
    print('|---|---|---|---|---|---|---|')
    for span, parts in enumerate(rows, 1):
        for label in [label for label in parts if label not in ('xclock', 'shown')]:
            split, woke = parts[label]
            if label.startswith('Sorelan'):
                label = f'{label}, {parts["shown"]}'
            print(f'| {span} | {label} | {split["program"]:.1f} | {split["wineserver"]:.1f} | '
                  f'{split["others"]:.1f} | {split["whole"]:.1f} | '
                  f'{woke["program"]:.1f}, {woke["wineserver"]:.1f} |')
        print(f'| {span} | xclock -update 1 | {parts["xclock"]:.1f} | | | {parts["xclock"]:.1f} | |')
    print('\nCPU in ms a minute. Wine\'s other processes, ms a minute in each span:\n')
    for label, spans in details.items():
        names = sorted({name for by_name in spans for name in by_name})
        for name in names:
            figures = ', '.join(f'{by_name.get(name, 0):.1f}' for by_name in spans)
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
    parser.add_argument('--also-exe', type=Path,
                        help='a second Sorelan.exe, measured beside the first in a session of its own')
    args = parser.parse_args()
    if not BARE.exists():
        parser.error(f'{BARE} is missing: cmake --build --preset win64')
    if args.also_exe:
        args.also_exe = args.also_exe.resolve()
        if not args.also_exe.is_file():
            parser.error(f'{args.also_exe} is missing')

    display_size = (1920, 1080) if args.maximized or args.also_exe else (800, 600)
    xvfb, display = start_display(*display_size)
    env = dict(os.environ, DISPLAY=display)
    env.pop('WINEDLLOVERRIDES', None)
    if args.overrides:
        env['WINEDLLOVERRIDES'] = args.overrides
    log_path = ROOT / 'build' / 'measure_idle_cpu.log'
    run = xclock = bare_env = sorelan_prefix = also_prefix = None
    with open(log_path, 'w') as log:
        try:
            run, sorelan_prefix = start_sorelan(env, log)
            windows = [sorelan_window(env, sorelan_prefix)]
            sessions = {'Sorelan (run.sh)': WineSession(sorelan_prefix, 'Sorelan.exe')}
            if args.also_exe:
                also_prefix = start_also(env, log, args.also_exe)
                windows.append(sorelan_window(env, also_prefix))
                sessions['Sorelan (--also-exe)'] = WineSession(also_prefix, 'Sorelan.exe')
            bare_env = start_bare(env, log, args.bare_args)
            sessions['bare timer'] = WineSession(str(BARE_PREFIX), BARE.name)
            xclock = subprocess.Popen(['xclock', '-update', '1'], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            default_size = window_size(env, windows[0])
            if args.also_exe:
                set_sorelan_shown(env, windows, 'default size', default_size, display_size)
            time.sleep(args.settle)
            rows, details = [], {label: [] for label in sessions}
            for span in range(args.spans):
                shown = 'maximized' if args.maximized and span % 2 == 1 else 'default size'
                if args.maximized:
                    set_sorelan_shown(env, windows, shown, default_size, display_size)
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
            for prefix in (sorelan_prefix, also_prefix, bare_env and bare_env['WINEPREFIX']):
                if prefix:
                    subprocess.run([WINESERVER, '-k'], env=dict(env, WINEPREFIX=prefix),
                                   stderr=subprocess.DEVNULL)
            if run:
                run.wait(timeout=60)
            xvfb.kill()
            xvfb.wait()
    overrides = args.overrides or 'none'
    print(f'Spans of {args.seconds:.0f} s after {args.settle:.0f} s of settling; '
          f'overrides added: {overrides}; bare timer arguments: {args.bare_args or "none"}'
          + (f'; --also-exe {args.also_exe}' if args.also_exe else '') + '\n')
    print_tables(rows, details)
    return 0


if __name__ == '__main__':
    sys.exit(main())
