#!/usr/bin/env python3
"""Lists the constants of the host layer (platform/host/win32_host.h) for the
Windows builds' check that each has the value of the platform's own headers
(platform/host_constants_check.cpp).

    list_host_constants.py           write platform/host/win32_host_constants.inc
    list_host_constants.py --check   fail (exit 1) if that file is not what
                                     win32_host.h gives now

Each `inline constexpr TYPE NAME = ...;` of win32_host.h becomes one line
`SORELAN_SAME_VALUE(NAME)`, each constant array of text one line
`SORELAN_SAME_TEXT(NAME)`, in the header's order. Constants that are
pointers (`inline const HWND HWND_TOPMOST = reinterpret_cast<...>`) are no
constant expressions and cannot be compared at compile time; they are
listed in a comment.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HEADER = ROOT / 'platform/host/win32_host.h'
OUTPUT = ROOT / 'platform/host/win32_host_constants.inc'

VALUE = re.compile(r'^inline constexpr [A-Za-z_][A-Za-z_0-9]* ([A-Z][A-Z_0-9]*) =', re.M)
TEXT = re.compile(r'^inline constexpr [A-Za-z_][A-Za-z_0-9]* ([A-Z][A-Z_0-9]*)\[\] =', re.M)
POINTER = re.compile(r'^inline const [A-Za-z_][A-Za-z_0-9]* ([A-Z][A-Z_0-9]*) =', re.M)


def listing(header_text):
    found = sorted([(m.start(), f'SORELAN_SAME_VALUE({m.group(1)})') for m in VALUE.finditer(header_text)] +
                   [(m.start(), f'SORELAN_SAME_TEXT({m.group(1)})') for m in TEXT.finditer(header_text)])
    pointers = [m.group(1) for m in POINTER.finditer(header_text)]
    lines = ['// Written by tools/list_host_constants.py from platform/host/win32_host.h:',
             '// run it again after adding a constant there (a host test fails until then).',
             '// Not compared (pointers, no constant expressions): ' + ', '.join(pointers) + '.']
    return '\n'.join(lines + [line for _, line in found]) + '\n'


def main():
    wanted = listing(HEADER.read_text(encoding='utf-8'))
    if sys.argv[1:] == ['--check']:
        if OUTPUT.exists() and OUTPUT.read_text(encoding='utf-8') == wanted:
            return 0
        print(f'{OUTPUT.relative_to(ROOT)} does not list the constants of '
              f'{HEADER.relative_to(ROOT)}: run python3 tools/list_host_constants.py')
        return 1
    OUTPUT.write_text(wanted, encoding='utf-8')
    return 0


if __name__ == '__main__':
    sys.exit(main())
