"""One run of the real program under Wine on a virtual display of its own.

A Session starts Xvfb, a fresh Wine session in the build's prefix with the
Korean code page, and Sorelan.exe through a Wine loader (the 64-bit one, or
the 32-bit one for the shipped i686 program), under faketime when a start
time is given; finds the "Sorelan" window;
takes screenshots in client-area coordinates; clicks and types as a user
would; and always cleans up: no Xvfb, wineserver or program is left running,
whatever happens in between.
"""

import ctypes
import ctypes.util
import getpass
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib
from pathlib import Path

WINE64 = '/usr/lib/wine/wine64'
WINE32 = '/usr/lib/wine/wine'
WINESERVER = '/usr/lib/wine/wineserver'
LIBFAKETIME = {WINE64: '/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1',
               WINE32: '/usr/lib/i386-linux-gnu/faketime/libfaketime.so.1'}
WINE_ENV = Path(__file__).resolve().parents[2] / 'scripts' / 'wine-env.sh'

# Generous limits: a slow machine should only make the tests slower. The
# 32-bit loader may run under an emulator, where a start can take a minute.
START_TIMEOUT = 120
EMULATED_START_TIMEOUT = 420
STEP_TIMEOUT = 30

GREY = (200, 200, 200)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class Failure(AssertionError):
    pass


class Image:
    """A screenshot cut to the client area: pixels as (r, g, b) tuples."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def __getitem__(self, point):
        x, y = point
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def region(self, left, top, right, bottom):
        """Pixels of the box [left, right) x [top, bottom)."""
        return [self[x, y] for y in range(top, bottom) for x in range(left, right)]

    def crop(self, left, top, right, bottom):
        rows = [bytes(self.rgb[3 * (y * self.width + left):3 * (y * self.width + right)])
                for y in range(top, bottom)]
        return Image(right - left, bottom - top, b''.join(rows))

    def save_png(self, path):
        """Writes an 8-bit RGB PNG: rows with filter byte 0, deflated."""
        def chunk(kind, data):
            return (struct.pack('>I', len(data)) + kind + data +
                    struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
        stride = 3 * self.width
        raw = b''.join(b'\0' + bytes(self.rgb[y * stride:(y + 1) * stride])
                       for y in range(self.height))
        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)
        Path(path).write_bytes(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                               chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def read_ppm(data):
    """Parses binary PPM (P6) as ImageMagick writes it."""
    fields, pos = [], 2
    while len(fields) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(int(data[pos:end]))
        pos = end
    width, height, maxval = fields
    if maxval != 255:
        raise ValueError(f'expected 8-bit PPM, got maxval {maxval}')
    return width, height, data[pos + 1:pos + 1 + 3 * width * height]


def wine_settings(caller_env):
    """Wine's settings for a session, exactly as the run command exports
    them: scripts/wine-env.sh sourced by bash in the caller's environment
    (so DLL overrides the caller set are kept as the scripts keep them)."""
    names = re.findall(r'^([A-Z_]+)=', WINE_ENV.read_text(), re.MULTILINE)
    script = '. "$0" && for name in "$@"; do printf "%s\\0" "${!name}"; done'
    values = subprocess.run(['bash', '-c', script, str(WINE_ENV), *names], env=caller_env,
                            capture_output=True, text=True, check=True).stdout.split('\0')
    return dict(zip(names, values))


def start_display(width=800, height=600):
    """A virtual display of its own: (the Xvfb process, ':number').

    -noreset: by default an X server resets itself whenever its last client
    leaves, and drops every connection still being set up while it does.
    Until Wine's desktop process has connected, the only clients here are
    short ones (the window polls, screenshots), so a reset could drop the
    desktop's connection: Wine then has no display driver and the program
    ends at start with code 1 ("no driver could be loaded"). A desktop's X
    server never resets, as its window manager stays connected."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ['Xvfb', '-displayfd', str(write), '-screen', '0', f'{width}x{height}x24',
         '-nolisten', 'tcp', '-noreset'],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        xvfb.wait()
        raise Failure('Xvfb did not start')
    return xvfb, ':' + number


def session_pids(display):
    """The processes that carry this display in their environment: the
    program's Wine session, Wine's own processes among it."""
    marker = f'DISPLAY={display}'.encode()
    pids = []
    for entry in Path('/proc').iterdir():
        try:
            if entry.name.isdigit() and marker in (entry / 'environ').read_bytes().split(b'\0'):
                pids.append(int(entry.name))
        except OSError:
            pass  # gone meanwhile
    return pids


def remove_fake_clock_files(pids):
    """Preloaded libfaketime (0.9.10) makes a semaphore and a shared memory
    object in /dev/shm for each process, named after its id, and never
    removes them; a faketime wrapper that later gets the same id stops at
    once with code 1. Removes those of these processes, once they are gone."""
    for pid in pids:
        if not Path(f'/proc/{pid}').exists():
            for name in (f'sem.faketime_sem_{pid}', f'faketime_shm_{pid}'):
                Path('/dev/shm', name).unlink(missing_ok=True)


def wait_for(condition, timeout=STEP_TIMEOUT, interval=0.1, what='a condition'):
    """Polls until condition() returns something true, and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f'timed out after {timeout} s waiting for {what}')
        time.sleep(interval)


def scale_to(dpi, pixels):
    """A 96-DPI layout number at a DPI, rounded as the program rounds
    (halves away from zero)."""
    product = pixels * dpi
    return (product + 48) // 96 if product >= 0 else -((-product + 48) // 96)


def set_user_value(prefix, key, name, data):
    """Sets a value of HKCU in the prefix's user.reg (key as user.reg writes
    it, with doubled backslashes; data as it writes the value after the
    equals sign: dword:00000090, "N"), which Wine reads when its server
    starts; None removes the value. Only while no wineserver runs in the
    prefix."""
    header = f'[{key}]'
    value = f'"{name}"={data}\n' if data is not None else ''
    path = Path(prefix) / 'user.reg'
    if not path.exists():
        if value:
            raise Failure(f'no Wine prefix at {prefix} to set {name} in')
        return  # a prefix not made yet has no such value
    lines = path.read_text(encoding='utf-8').splitlines(keepends=True)
    out, inside, found = [], False, False
    for line in lines:
        if line.startswith('['):
            inside = line.startswith(header + ' ')
            found = found or inside
        elif inside and line.startswith(f'"{name}"='):
            continue
        out.append(line)
    if value and not found:
        out.append(f'\n{header} 0\n')
    text = ''.join(out)
    if value:  # after the key's header and its #time line
        head = text.index(header + ' ')
        after = text.index('\n', head) + 1
        if text.startswith('#time=', after):
            after = text.index('\n', after) + 1
        text = text[:after] + value + text[after:]
    path.write_text(text, encoding='utf-8')


def set_user_dword(prefix, key, name, number):
    """A DWORD value of HKCU, as set_user_value sets it; None removes it."""
    set_user_value(prefix, key, name, None if number is None else f'dword:{number:08x}')


def set_prefix_dpi(prefix, dpi):
    """Sets the DPI Wine reports (HKCU\\Control Panel\\Desktop, LogPixels);
    96, the default, removes the value."""
    set_user_dword(prefix, 'Control Panel\\\\Desktop', 'LogPixels', dpi if dpi != 96 else None)


PERSONALIZE_KEY = 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Themes\\\\Personalize'


def set_apps_theme(prefix, dark):
    """A dark apps theme (AppsUseLightTheme 0), or none set: light."""
    set_user_dword(prefix, PERSONALIZE_KEY, 'AppsUseLightTheme', 0 if dark else None)


# Wine's X11 driver setting "Managed" = "N": Wine sizes and places its
# windows on the display itself, as a window manager would. Without one,
# Wine maximises a window only in its own books (the client area grows, the
# window on the display keeps its size).
X11_DRIVER_KEY = 'Software\\\\Wine\\\\X11 Driver'


def set_wine_places_windows(prefix, places):
    """Managed "N" (Wine places and sizes its windows itself), or none set:
    the display's window manager, or none, does."""
    set_user_value(prefix, X11_DRIVER_KEY, 'Managed', '"N"' if places else None)


SETTINGS_KEY = 'Software\\\\Sorelan'
RUN_KEY = 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run'


def clear_program_settings(prefix):
    """Removes what the program keeps in the prefix's registry (user.reg):
    the key HKCU\\Software\\Sorelan with everything under it, and the value
    Sorelan of the Run key; so no session inherits another's saved place,
    always-on-top or start with Windows. Only while no wineserver runs in
    the prefix, which writes user.reg when it ends."""
    path = Path(prefix) / 'user.reg'
    if not path.exists():
        return
    out, section = [], None
    for line in path.read_text(encoding='utf-8').splitlines(keepends=True):
        if line.startswith('['):
            section = line[1:line.index(']')]
        ours = section is not None and (section == SETTINGS_KEY or
                                         section.startswith(SETTINGS_KEY + '\\\\'))
        if ours or (section == RUN_KEY and line.startswith('"Sorelan"=')):
            continue
        out.append(line)
    path.write_text(''.join(out), encoding='utf-8')


def days_folder(prefix):
    """%APPDATA%\\Sorelan in the prefix: where the program keeps the
    user's days file. Wine's user folder is named after the Unix user."""
    return Path(prefix) / 'drive_c' / 'users' / getpass.getuser() / 'AppData' / 'Roaming' / 'Sorelan'


def remove_days_folder(prefix):
    """Every session starts and ends with no days file in the prefix, so
    that no other case's colours change."""
    shutil.rmtree(days_folder(prefix), ignore_errors=True)


class Session:
    """with Session(exe, '2009-04-23 14:42:09') as s: s.shot() ...

    dpi: the DPI Wine reports (LogPixels in the prefix, set before the
    start; every 64-bit session sets it, so none inherits another's);
    locale: LANG and LC_ALL, which give Wine its code page;
    screen: the display's width and height at 96 DPI (scaled to the
    session's DPI), room for a window made larger;
    dark: a dark apps theme in the prefix; wine_places_windows: Wine, not
    the display, places and sizes the windows (set_wine_places_windows).
    Each session sets both, and the DPI, at its start and leaves the
    defaults at its end, so that no session inherits them from another,
    not even from a run killed halfway through;
    keep_settings: start with what an earlier session of the case saved in
    the registry (by default every session starts with none); days_file: the
    bytes of the user's days file at the start (none by default); outline
    and bar: the colours of the upper bar's outline and fill, by which the
    client area is found (those of the dark theme where it is dark);
    window_helper: the test-side window_style.exe, which, once the window
    shows, puts the windows of other processes (Wine's own notification
    area, made when the program adds its icon) below the program's, so
    that a click through the program's tooltip reaches its window (Wine
    passes it only to the next window down; see window_style.cpp)."""

    def __init__(self, exe, start, frozen=False, workdir=None, prefix=None, loader=WINE64,
                 extra_env=None, time64_shim=None, dpi=96, locale='ko_KR.UTF-8',
                 screen=(800, 600), keep_settings=False, days_file=None, outline=BLACK,
                 bar=GREY, window_helper=None, dark=False, wine_places_windows=False):
        self.exe = Path(exe).resolve()
        self.loader = loader
        self.extra_env = extra_env or {}
        self.time64_shim = time64_shim
        self.start_timeout = START_TIMEOUT if loader == WINE64 else EMULATED_START_TIMEOUT
        self.start = start
        self.frozen = frozen
        self.workdir = Path(workdir) if workdir else self.exe.parent
        self.prefix = Path(prefix or os.environ.get('WINEPREFIX') or
                           self.exe.parent.parent / 'wineprefix')
        self.xvfb = self.program = self.output = None
        self.window = None
        self.origin = None
        self.first_shot = None  # the first screenshot with the calendar drawn
        self.exit_code = None
        self.env = None
        self.dpi = dpi
        self.locale = locale
        self.screen_size = screen
        self.keep_settings = keep_settings
        self.days_file = days_file
        self.outline = outline
        self.bar = bar
        self.window_helper = window_helper
        self.dark = dark
        self.wine_places_windows = wine_places_windows

    # -- lifecycle ---------------------------------------------------------

    def __enter__(self):
        try:
            self._start_display()
            self._start_program()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start_display(self):
        self.xvfb, self.display = start_display(*map(self.scale, self.screen_size))

    def _start_program(self):
        env = dict(os.environ)
        env.update(wine_settings(os.environ))
        env.update(DISPLAY=self.display, WINEPREFIX=str(self.prefix),
                   LANG=self.locale, LC_ALL=self.locale, TZ='UTC')
        env.pop('FAKETIME', None)
        env.update(self.extra_env)
        # A frozen wall clock keeps every frame at the start time while the
        # real monotonic clock still drives the program's timer.
        if self.frozen:
            env['DONT_FAKE_MONOTONIC'] = '1'
        # Only the clock is faked, not the times of files: with faked file
        # times Wine takes its own setup for changed and updates the prefix
        # at every start.
        env['NO_FAKE_STAT'] = '1'
        self.env = env
        self._end_wine_session()
        # Every session sets its DPI, theme and window placing, so that one
        # with others leaves no other case of the same prefix with them.
        set_prefix_dpi(self.prefix, self.dpi)
        set_apps_theme(self.prefix, self.dark)
        set_wine_places_windows(self.prefix, self.wine_places_windows)
        if not self.keep_settings:
            clear_program_settings(self.prefix)
        remove_days_folder(self.prefix)
        if self.days_file is not None:
            self.write_days_file(self.days_file)
        program_env = self._with_fake_time(env) if self.start else env
        # What Wine and the program print, for the failure message.
        self.output = tempfile.TemporaryFile()
        self.program = subprocess.Popen([self.loader, str(self.exe)], cwd=self.workdir,
                                        env=program_env, stdout=self.output,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.window = self._find_window()
        if self.window_helper:
            self.wine(self.window_helper, 'others-below')
        self.origin = self._find_client_origin()

    def _with_fake_time(self, env):
        """The environment that starts the clock at self.start: libfaketime
        preloaded straight into Wine's loader, each process of the session
        with a fake clock of its own from its own start. Not faketime's
        wrapper: it makes a semaphore in /dev/shm named after its own process
        id, and stops at once with code 1 ("sem_open: File exists"), before
        Wine starts, when one of that name is left over (ids wrap at 32768
        here, and preloaded libfaketime leaves one for every process).
        The 32-bit loader also gets a shim that hands libfaketime the
        64-bit-time calls (__clock_gettime64) 32-bit Wine makes, which it
        does not catch by itself."""
        libraries = [LIBFAKETIME[self.loader]]
        if self.loader == WINE32:
            if not self.time64_shim:
                raise Failure('faking the time of the 32-bit program needs the time64 shim')
            libraries.append(self.time64_shim)
        faked = dict(env, FAKETIME=self.start if self.frozen else '@' + self.start,
                     FAKETIME_DISABLE_SHM='1')
        faked['LD_PRELOAD'] = ' '.join(filter(None, (env.get('LD_PRELOAD'), *libraries)))
        return faked

    def _end_wine_session(self):
        subprocess.run([WINESERVER, '-k'], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, '-w'], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)

    def close(self):
        faked = [self.program.pid, *session_pids(self.display)] if self.program and self.start \
            else []
        if self.program is not None and self.program.poll() is None:
            try:
                os.killpg(self.program.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.program.wait()
        if self.env is not None:
            self._end_wine_session()
            remove_days_folder(self.prefix)
            set_apps_theme(self.prefix, False)
            set_wine_places_windows(self.prefix, False)
        remove_fake_clock_files(faked)
        if self.xvfb is not None:
            self.xvfb.kill()
            self.xvfb.wait()
            self.xvfb = None
        if self.output is not None:
            self.output.close()
            self.output = None

    # -- the user's days file ----------------------------------------------

    def days_path(self):
        return days_folder(self.prefix) / 'days.txt'

    def write_days_file(self, data):
        """Saves the file as an editor would: whole, at once."""
        path = self.days_path()
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)

    # -- the window --------------------------------------------------------

    def _xdotool(self, *args, check=True, timeout=STEP_TIMEOUT):
        result = subprocess.run(['xdotool', *args], env=self.env, capture_output=True,
                                text=True, timeout=timeout)
        if check and result.returncode != 0:
            raise Failure(f'xdotool {" ".join(args)} failed: {result.stderr.strip()}')
        return result.stdout

    def _find_window(self):
        def search():
            if self.program.poll() is not None:
                self.output.seek(0)
                said = self.output.read().decode(errors='replace').strip()[-2000:]
                raise Failure(f'the program ended at start with code {self.program.returncode}'
                              + (f'; it printed:\n{said}' if said else ', printing nothing'))
            out = self._xdotool('search', '--onlyvisible', '--name', '^Sorelan$', check=False)
            for window in out.split():
                if (place := self._read_geometry(window)) is not None:
                    return window, place
            return None

        window, place = wait_for(search, timeout=self.start_timeout, interval=0.05,
                                 what='the Sorelan window')
        # A program that cannot make its window says so in a message box of
        # the same title, far smaller than the calendar.
        width = place[2]
        if width < self.scale(400):
            self.screen().save_png('start-message.png')
            raise Failure(f'a window of {width} px, not the calendar: the program shows a '
                          'message box instead of its window (saved start-message.png)')
        return window


    def _read_geometry(self, window):
        """(x, y, width, height) of an X window, or None where it is gone."""
        result = subprocess.run(['xwininfo', '-id', window], env=self.env,
                                capture_output=True, text=True, timeout=STEP_TIMEOUT)
        values = dict(line.strip().partition(':')[::2] for line in result.stdout.splitlines())
        try:
            return (int(values['Absolute upper-left X']), int(values['Absolute upper-left Y']),
                    int(values['Width']), int(values['Height']))
        except (KeyError, ValueError):
            return None

    def geometry(self, window=None):
        """(x, y, width, height) of the window (the program's by default) on
        the screen. Wine may replace the program's X window while it settles
        (made topmost, or placed where it was saved): where the program's is
        gone, it is found again."""
        def read():
            found = self._read_geometry(window or self.window)
            if found is None and window is None:
                self.window = self._find_window()
            return found

        return wait_for(read, timeout=STEP_TIMEOUT, interval=0.05,
                        what=f'the geometry of window {window or self.window}')

    def _find_client_origin(self):
        """The client area's top-left corner on the screen. The window's
        geometry gives the search area; the upper grey bar, whose black
        outline starts at client (0, 30) (scaled), pins it to the pixel."""

        top, right, bottom = self.scale(30), self.scale(220) - 1, self.scale(55) - 1
        height_of_bar = bottom - top
        inside = max(self.scale(1), 1)  # past the outline, a scaled pixel wide

        def locate():
            x0, y0, width, height = self.geometry()
            screen = self.screen()
            for y in range(max(y0 - 40, 0), min(y0 + height, screen.height - height_of_bar - 2)):
                for x in range(max(x0 - 20, 0), min(x0 + width, screen.width - right - 2)):
                    outline = self.outline
                    if (screen[x, y] == outline and screen[x + inside, y + inside] == self.bar and
                            screen[x + right, y] == outline and
                            screen[x + right, y + height_of_bar] == outline and
                            screen[x, y + height_of_bar + 1] != outline and
                            screen[x + 1, y - 1] != outline):
                        return (x, y - top), screen
            return None

        origin, screen = wait_for(locate, timeout=self.start_timeout, interval=0.02,
                                  what='the calendar to be drawn')
        self.first_shot = self._client_of(screen, origin)
        return origin

    def scale(self, pixels):
        """A 96-DPI layout number at the session's DPI."""
        return scale_to(self.dpi, pixels)

    def screen(self, raise_program=True):
        """The whole display. Windows of other processes (Wine's own
        notification area, its balloons) may land above the program's
        window where it fills the screen, also after Wine replaced the
        program's X window: the program's is raised over them first, unless
        asked not to (to see a balloon or the program's tooltip over it)."""
        if raise_program and self.window:
            self._xdotool('windowraise', self.window, check=False)
        data = subprocess.run(['import', '-display', self.display, '-window', 'root', '-depth', '8',
                               'ppm:-'],
                              env=self.env, capture_output=True, check=True,
                              timeout=STEP_TIMEOUT).stdout
        return Image(*read_ppm(data))

    def region_reader(self, left, top, right, bottom):
        """A fast reader of one box of the client area (client coordinates)."""
        x, y = self.origin
        return RegionReader(self.display, x + left, y + top, x + right, y + bottom)

    def shot(self):
        """The client area, in client coordinates."""
        return self._client_of(self.screen(), self.origin)

    def _client_of(self, screen, origin):
        x, y = origin
        _, _, width, height = self.geometry()
        return screen.crop(x, y, min(x + width, screen.width), min(y + height, screen.height))

    def click(self, button, x=300, y=150):
        """A button at a client point: left (1), middle (2), right (3), or
        the wheel, a notch up (4) or down (5)."""
        # No --sync: it waits for the pointer to move, and it may be there already.
        self._xdotool('mousemove', str(self.origin[0] + x), str(self.origin[1] + y),
                      'click', str(button))

    def key(self, *keys):
        """Key presses as xdotool names them (Left, Prior, ctrl+Next, Home)."""
        self._xdotool('key', '--window', self.window, *keys)

    def system_menu(self, *keys):
        """Opens the window's system menu with alt+space and presses the
        keys in it (End, Up, Return: the item above the last)."""
        self._xdotool('key', '--window', self.window, 'alt+space')
        time.sleep(1)
        # To the window, as the other keys: its thread runs the menu.
        for key in keys:
            self._xdotool('key', '--window', self.window, key)
            time.sleep(0.3)

    def wine(self, *args, timeout=STEP_TIMEOUT * 4):
        """Runs a Windows program (a path, or one of Wine's own like reg) in
        the program's Wine session: (exit code, what it printed). Wine's
        console programs print in the locale's code page (949 for Korean)."""
        result = subprocess.run([self.loader, *map(str, args)], env=self.env,
                                capture_output=True, timeout=timeout)
        encoding = 'cp949' if self.locale.startswith('ko_KR') else 'utf-8'
        return result.returncode, result.stdout.decode(encoding, errors='replace')

    def cursor_images(self, count, interval):
        """The pointer's image `count` times, `interval` seconds apart, as the
        X server shows it (XFixes): (width, height, ARGB pixels) each."""
        xfixes = ctypes.CDLL(ctypes.util.find_library('Xfixes') or 'libXfixes.so.3')
        x11 = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XFree.argtypes = [ctypes.c_void_p]
        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.display.encode())
        if not display:
            raise Failure(f'cannot open display {self.display}')
        images = []
        try:
            for _ in range(count):
                image = xfixes.XFixesGetCursorImage(display)
                if image:
                    c = image.contents
                    pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height))
                    images.append((c.width, c.height, pixels))
                    x11.XFree(image)
                time.sleep(interval)
        finally:
            x11.XCloseDisplay(display)
        return images

    def close_window(self):
        self._xdotool('key', '--window', self.window, 'alt+F4', check=False)
        return self.wait_exit()

    def wait_exit(self, timeout=STEP_TIMEOUT):
        try:
            self.exit_code = self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f'the program did not end within {timeout} s') from None
        return self.exit_code

    def alive(self):
        return self.program.poll() is None

    def program_pid(self):
        """The process that runs Sorelan.exe (Wine's loader becomes it)."""
        out = subprocess.run(['pgrep', '-f', '-s', str(self.program.pid), 'Sorelan.exe'],
                             capture_output=True, text=True).stdout.split()
        return int(out[0]) if out else None

    def loaded_modules(self):
        """Names of the files mapped into the Windows program's process: the
        DLLs and Wine's own libraries it has loaded."""
        pid = self.program_pid()
        if not pid:
            return set()
        return {line.rsplit('/', 1)[-1] for line in
                Path(f'/proc/{pid}/maps').read_text().splitlines() if '/' in line}

    def resident_kib(self):
        """Resident memory of the Windows program's process, in KiB. Under
        qemu's emulator the process is qemu, whose own heap and translated
        code grow as it meets new guest code: only the guest's memory, the
        mappings in the first 4 GiB (qemu maps the 32-bit guest there), is
        the program's."""
        pid = self.program_pid()
        if not pid:
            return 0
        if 'qemu' in os.path.basename(os.readlink(f'/proc/{pid}/exe')):
            return guest_resident_kib(pid)
        for line in Path(f'/proc/{pid}/status').read_text().splitlines():
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
        return 0


def guest_resident_kib(pid):
    """Resident KiB of the mappings that lie below 4 GiB."""
    total, in_guest = 0, False
    for line in Path(f'/proc/{pid}/smaps').read_text().splitlines():
        first = line.split(None, 1)[0]
        if '-' in first and not first.endswith(':'):
            in_guest = int(first.split('-')[1], 16) <= 1 << 32
        elif first == 'Rss:' and in_guest:
            total += int(line.split()[1])
    return total


class _XFixesCursorImage(ctypes.Structure):
    # XFixes' cursor image: its place, size, hot spot, serial and pixels
    # (one unsigned long per pixel, ARGB in its low 32 bits).
    _fields_ = [('x', ctypes.c_short), ('y', ctypes.c_short), ('width', ctypes.c_ushort),
                ('height', ctypes.c_ushort), ('xhot', ctypes.c_ushort), ('yhot', ctypes.c_ushort),
                ('cursor_serial', ctypes.c_ulong), ('pixels', ctypes.POINTER(ctypes.c_ulong)),
                ('atom', ctypes.c_ulong), ('name', ctypes.c_char_p)]


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the pixel data.
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.POINTER(ctypes.c_char)),
                ('byte_order', ctypes.c_int), ('bitmap_unit', ctypes.c_int),
                ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int),
                ('depth', ctypes.c_int), ('bytes_per_line', ctypes.c_int)]


class RegionReader:
    """Reads one small screen region straight from the X server with Xlib,
    in well under a millisecond: fast enough to time when a picture changes,
    where a screenshot through ImageMagick takes about 100 ms."""

    ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
    Z_PIXMAP = 2

    def __init__(self, display, left, top, right, bottom):
        self.x11 = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise Failure(f'cannot open display {display}')
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.box = (left, top, right - left, bottom - top)

    def read(self):
        x, y, width, height = self.box
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height,
                                   self.ALL_PLANES, self.Z_PIXMAP)
        if not image:
            raise Failure('XGetImage failed')
        try:
            return ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        finally:
            self.x11.XDestroyImage(image)

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None


def copy_program(exe, folder, with_assets=True):
    """A copy of the program in a folder of its own, with or without assets."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy2(exe, folder / 'Sorelan.exe')
    if with_assets:
        for name in ('Cursor', 'Sound'):
            shutil.copytree(Path(exe).parent / name, folder / name, dirs_exist_ok=True)
    return folder / 'Sorelan.exe'


def temporary_folder():
    return tempfile.TemporaryDirectory(prefix='sorelan-e2e-')
