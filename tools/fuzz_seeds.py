#!/usr/bin/env python3
"""Cuts the resources of a compiled resource script (the C++ source pellorin-rc writes) into
seed files for the resource fuzz targets: tools/fuzz_seeds.py GENERATED.cpp OUT_DIR.
Writes OUT_DIR/<target>/<kind>-<name> for menus, dialogs, DLGINIT data, string blocks,
toolbars, bitmaps, and icon pairs (the icon target's length-prefixed directory and image)."""
import os
import re
import sys

TARGETS = {
    'MENU': 'menu_fuzz', 'DIALOG': 'dialog_fuzz', 'DLGINIT': 'dlginit_fuzz',
    'string block': 'string_table_fuzz', 'TOOLBAR': 'toolbar_fuzz', 'BITMAP': 'bitmap_fuzz',
}


def resources(text):
    pattern = re.compile(r'^// (.+?) (\d+|"[^"]*"|\S+), language (0x[0-9a-fA-F]+)\n'
                         r'alignas\(4\) const unsigned char \w+\[\] = \{([^}]*)\};', re.M)
    for m in pattern.finditer(text):
        data = bytes(int(v) for v in m.group(4).replace('\n', ' ').split(',') if v.strip())
        yield m.group(1), m.group(2).strip('"'), data


def main():
    src, out = sys.argv[1], sys.argv[2]
    with open(src) as f:
        text = f.read()
    images, groups = {}, []
    for kind, name, data in resources(text):
        if kind == 'icon image':
            images[int(name)] = data
        elif kind == 'ICON':
            groups.append((name, data))
        elif kind in TARGETS:
            folder = os.path.join(out, TARGETS[kind])
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, kind.replace(' ', '-') + '-' + name), 'wb') as f:
                f.write(data)
    folder = os.path.join(out, 'icon_fuzz')
    os.makedirs(folder, exist_ok=True)
    for name, group in groups:
        # Each group with its first image: the directory's entries all name that image.
        first = group[6 + 12] | (group[6 + 13] << 8)
        with open(os.path.join(folder, 'ICON-' + name), 'wb') as f:
            f.write(len(group).to_bytes(2, 'little') + group + images[first])


if __name__ == '__main__':
    main()
