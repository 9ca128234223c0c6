#!/usr/bin/env python3
"""Checks a built Sorelan.exe from its PE headers.

    check_exe.py EXE --machine i386|amd64 [--max-bytes N] [--version X.Y]

Fails (exit 1) unless the file is a GUI program for the given machine that
imports only system DLLs and carries icon group 101, tagged Korean, with one
32 x 32 image of 16 colours, and a version resource with the given version
and the program's texts in a Korean and an English block. It also fails on
anything only the C runtime's start-up code would run, which the program
does not link (shell/start.cpp): a static constructor or destructor, an
.init_array or .ctors section, or a TLS directory (thread-local data and
its callbacks). Prints what it found, including the size.
"""

import argparse
import struct
import sys
from pathlib import Path

MACHINES = {'i386': (0x014C, 0x10B), 'amd64': (0x8664, 0x20B)}
SUBSYSTEM_WINDOWS_GUI = 2
SYSTEM_DLLS = {'KERNEL32.DLL', 'USER32.DLL', 'GDI32.DLL', 'WINMM.DLL', 'MSVCRT.DLL',
               'COMCTL32.DLL', 'ADVAPI32.DLL', 'SHELL32.DLL', 'OLE32.DLL', 'OLEACC.DLL',
               'OLEAUT32.DLL', 'COMDLG32.DLL'}
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ICON_GROUP_ID = 101
LANG_KOREAN = 0x0412
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
# The texts every block of the version resource must hold, by block:
# language 0412 (Korean) or 0409 (English US), code page 04B0 (1200, UTF-16).
VERSION_TEXTS = {
    '041204b0': {'FileDescription': 'Sorelan: 달력과 시계', 'ProductName': 'Sorelan'},
    '040904b0': {'FileDescription': 'Sorelan: calendar and clock', 'ProductName': 'Sorelan'},
}


def version_node(data, offset):
    """One node of a version resource: (key, value, children) and where it
    ends. Each node is its length, its value's length (in words for text),
    its type (1: text), its key in UTF-16, then its value and its children,
    each at a multiple of four bytes."""
    length, value_length, kind = struct.unpack_from('<HHH', data, offset)
    key_end = offset + 6
    while data[key_end:key_end + 2] != b'\0\0':
        key_end += 2
    key = data[offset + 6:key_end].decode('utf-16-le')
    at = (key_end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    value = data[at:at + size]
    if kind == 1:
        value = value.decode('utf-16-le').rstrip('\0')
    at = (at + size + 3) & ~3
    children = []
    while at < offset + length:
        child, at = version_node(data, at)
        children.append(child)
        at = (at + 3) & ~3
    return (key, value, children), offset + length


def version_info(resource):
    """(file version, product version, {block: {name: text}}, translations)."""
    (key, fixed, children), _ = version_node(resource, 0)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from('<6I', fixed, 0)
    if key != 'VS_VERSION_INFO' or signature != FIXED_FILE_INFO_SIGNATURE:
        raise ValueError(f'not a version resource: {key!r}, signature {signature:#x}')
    def words(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    blocks, translations = {}, []
    for name, _, grandchildren in children:
        if name == 'StringFileInfo':
            for block, _, strings in grandchildren:
                blocks[block.lower()] = {k: v for k, v, _ in strings}
        elif name == 'VarFileInfo':
            for _, value, _ in grandchildren:
                translations += [struct.unpack_from('<HH', value, i)
                                 for i in range(0, len(value), 4)]
    return words(file_ms, file_ls), words(product_ms, product_ls), blocks, translations


def check_version(resources, version):
    """Problems with the version resource, and a line on what it holds."""
    found = [data for (kind, _, _), data in resources.items() if kind == RT_VERSION]
    if len(found) != 1:
        return [f'{len(found)} version resources, expected one'], 'none'
    try:
        file_version, product_version, blocks, translations = version_info(found[0])
    except (ValueError, struct.error, UnicodeDecodeError) as error:
        return [f'the version resource cannot be read: {error}'], 'unreadable'
    problems = []
    numbers = tuple(int(part) for part in version.split('.'))
    expected = numbers + (0,) * (4 - len(numbers))
    for what, got in (('file', file_version), ('product', product_version)):
        if got != expected:
            problems.append(f'{what} version {got}, expected {expected}')
    for block, texts in VERSION_TEXTS.items():
        strings = blocks.get(block)
        if strings is None:
            problems.append(f'no string block {block}; blocks: {sorted(blocks)}')
            continue
        wanted = dict(texts, FileVersion=version, ProductVersion=version)
        for name, text in wanted.items():
            if strings.get(name) != text:
                problems.append(f'{block} {name} is {strings.get(name)!r}, expected {text!r}')
        if not strings.get('LegalCopyright'):
            problems.append(f'{block} has no LegalCopyright')
    for block in VERSION_TEXTS:
        if (int(block[:4], 16), int(block[4:], 16)) not in translations:
            problems.append(f'the translations {translations} lack block {block}')
    # The manifest names the program with the same version, in four parts.
    manifests = [data for (kind, _, _), data in resources.items() if kind == RT_MANIFEST]
    quad = '.'.join(map(str, expected))
    identity = f'name="Sorelan" version="{quad}"'.encode()
    if len(manifests) != 1 or identity not in manifests[0]:
        problems.append(f'the manifest does not name the program as version {quad}')
    return problems, f'{".".join(map(str, file_version))}, blocks {", ".join(sorted(blocks))}'


class Pe:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from('<I', data, 0x3C)[0]
        if data[pe:pe + 4] != b'PE\0\0':
            raise ValueError('not a PE file')
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from('<HHIIIHH', data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from('<H', data, optional)[0]
        self.subsystem = struct.unpack_from('<H', data, optional + 68)[0]
        directories = optional + (96 if self.magic == 0x10B else 112)
        self.directories = [struct.unpack_from('<II', data, directories + 8 * i) for i in range(16)]
        self.image_base = struct.unpack_from('<I' if self.magic == 0x10B else '<Q', data,
                                             optional + (28 if self.magic == 0x10B else 24))[0]
        self.pointer = 4 if self.magic == 0x10B else 8
        table = optional + optional_size
        self.sections = [struct.unpack_from('<8sIIII', data, table + 40 * i) for i in range(sections)]

    def section(self, name):
        """The bytes of the section `name` within its virtual size, or None."""
        for raw_name, size, _, raw_size, raw_pointer in self.sections:
            if raw_name.rstrip(b'\0') == name:
                return self.data[raw_pointer:raw_pointer + min(size, raw_size)]
        return None

    def words(self, rva, count):
        """`count` pointer-sized words from `rva`."""
        start = self.offset(rva)
        letter = 'I' if self.pointer == 4 else 'Q'
        return list(struct.unpack_from(f'<{count}{letter}', self.data, start))

    def offset(self, rva):
        for _, size, address, raw_size, raw_pointer in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw_pointer + rva - address
        raise ValueError(f'address {rva:#x} is in no section')

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b'\0', start)].decode('ascii')

    def imports(self):
        rva, _ = self.directories[1]
        names, at = [], self.offset(rva)
        while True:
            descriptor = struct.unpack_from('<IIIII', self.data, at)
            if not any(descriptor):
                return names
            names.append(self.string(descriptor[3]))
            at += 20

    def resources(self):
        """{(type, id, language): bytes} for resources with numeric names."""
        base_rva, _ = self.directories[2]
        if base_rva == 0:
            return {}
        base = self.offset(base_rva)
        found = {}

        def walk(offset, path):
            named, numbered = struct.unpack_from('<HH', self.data, base + offset + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from('<II', self.data, base + offset + 16 + 8 * i)
                key = path + (name,)
                if target & 0x80000000:
                    walk(target & 0x7FFFFFFF, key)
                else:
                    rva, size = struct.unpack_from('<II', self.data, base + target)
                    start = self.offset(rva)
                    found[key] = self.data[start:start + size]

        walk(0, ())
        return found


def start_up_problems(pe):
    """What the C runtime's start-up would have to run: this program has none.

    MinGW's linker script ends .text with the constructor list and the
    destructor list, each a word of all ones, the functions' addresses and a
    zero word; with no static constructor both are empty, so .text ends
    with -1, 0, -1, 0. The TLS directory (data directory 9) would make the
    loader run the callbacks it lists, and holds thread-local data that
    start.cpp says the program does not have."""
    problems = []
    names = [raw.rstrip(b'\0').decode('ascii', 'replace') for raw, *_ in pe.sections]
    for name in names:
        if name.startswith(('.init_ar', '.fini_ar', '.ctors', '.dtors', '.tls', '.CRT')):
            problems.append(f'a section {name}: start-up code the program does not link would run it')
    text = pe.section(b'.text')
    ones = (1 << (8 * pe.pointer)) - 1
    empty_lists = struct.pack('<QQQQ' if pe.pointer == 8 else '<IIII', ones, 0, ones, 0)
    if text is None or not text.endswith(empty_lists):
        problems.append('.text does not end with empty constructor and destructor lists: '
                        'a static constructor or destructor, which nothing would run')
    tls_rva, tls_size = pe.directories[9]
    if tls_rva or tls_size:
        callbacks_va = pe.words(tls_rva, 4)[3]
        callbacks = []
        if callbacks_va:
            at = callbacks_va - pe.image_base
            while (word := pe.words(at, 1)[0]) != 0:
                callbacks.append(word)
                at += pe.pointer
        problems.append(f'a TLS directory with {len(callbacks)} callbacks: thread-local data '
                        'or callbacks, which the program does not have')
    return problems


def check(path, machine, max_bytes, version=None):
    data = Path(path).read_bytes()
    pe = Pe(data)
    problems = []
    want_machine, want_magic = MACHINES[machine]
    if (pe.machine, pe.magic) != (want_machine, want_magic):
        problems.append(f'machine {pe.machine:#06x} / magic {pe.magic:#05x}, expected {machine}')
    if pe.subsystem != SUBSYSTEM_WINDOWS_GUI:
        problems.append(f'subsystem {pe.subsystem}, expected Windows GUI (2)')

    problems += start_up_problems(pe)

    imports = pe.imports()
    foreign = [name for name in imports if name.upper() not in SYSTEM_DLLS]
    if foreign:
        problems.append('imports DLLs that are not part of Windows: ' + ', '.join(foreign))

    resources = pe.resources()
    group = resources.get((RT_GROUP_ICON, ICON_GROUP_ID, LANG_KOREAN))
    icon = 'none'
    if group is None:
        problems.append('no icon group 101 tagged Korean; resources: ' + repr(sorted(resources)))
    else:
        _, kind, count = struct.unpack_from('<HHH', group, 0)
        entries = [struct.unpack_from('<BBBBHHIH', group, 6 + 14 * i) for i in range(count)]
        icon = ', '.join(f'{w or 256}x{h or 256} {c or "true"} colours' for w, h, c, *_ in entries)
        if kind != 1 or [(w, h, c) for w, h, c, *_ in entries] != [(32, 32, 16)]:
            problems.append(f'icon group 101 holds {icon}, expected one 32x32 image of 16 colours')
        for *_, image_id in entries:
            if (RT_ICON, image_id, LANG_KOREAN) not in resources:
                problems.append(f'icon image {image_id} of group 101 is missing')

    version_line = 'not checked'
    if version:
        version_problems, version_line = check_version(resources, version)
        problems += version_problems

    if max_bytes and len(data) > max_bytes:
        problems.append(f'{len(data)} bytes, over the budget of {max_bytes}')

    print(f'{path}: {machine}, {"GUI" if pe.subsystem == 2 else pe.subsystem}, '
          f'{len(data)} bytes ({len(data) / 1024:.1f} KiB)')
    print(f'  imports: {", ".join(imports)}')
    print(f'  icon group 101: {icon}')
    print(f'  version: {version_line}')
    for problem in problems:
        print(f'  FAIL: {problem}')
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('exe')
    parser.add_argument('--machine', choices=sorted(MACHINES), required=True)
    parser.add_argument('--max-bytes', type=int, default=0)
    parser.add_argument('--version', help='the version the resource must carry (X.Y)')
    args = parser.parse_args()
    return 0 if check(args.exe, args.machine, args.max_bytes, args.version) else 1


if __name__ == '__main__':
    sys.exit(main())
