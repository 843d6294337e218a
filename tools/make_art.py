#!/usr/bin/env python3
"""Makes Pellorin's pictures from the pixel art below: the bitmaps of the toolbar and the
format bar and the two icons.

    tools/make_art.py app/res                 write Toolbar.bmp, FormatBar.bmp, Pellorin.ico,
                                              PellorinDoc.ico
    tools/make_art.py --check app/res         fail if the files there differ from the art
    tools/make_art.py --preview OUT.png       an enlarged picture of everything, to look at

Every picture uses the standard 16-colour palette, one letter per colour (see PALETTE). In the
toolbar, '.' is the light grey (192, 192, 192) the toolbar treats as the button face; in icons,
' ' is transparent (set in the AND mask). Only the standard library is used.
"""

import struct
import sys
import zlib
from pathlib import Path

# Letter -> (palette index, (r, g, b)), in the standard palette's order.
PALETTE = {
    'k': (0, (0, 0, 0)),          # black
    'r': (1, (128, 0, 0)),        # dark red
    'g': (2, (0, 128, 0)),        # dark green
    'o': (3, (128, 128, 0)),      # olive (dark yellow)
    'n': (4, (0, 0, 128)),        # navy (dark blue)
    'p': (5, (128, 0, 128)),      # purple
    't': (6, (0, 128, 128)),      # teal (dark cyan)
    '.': (7, (192, 192, 192)),    # light grey
    'd': (8, (128, 128, 128)),    # dark grey
    'R': (9, (255, 0, 0)),        # red
    'G': (10, (0, 255, 0)),       # green
    'Y': (11, (255, 255, 0)),     # yellow
    'B': (12, (0, 0, 255)),       # blue
    'M': (13, (255, 0, 255)),     # magenta
    'C': (14, (0, 255, 255)),     # cyan
    'W': (15, (255, 255, 255)),   # white
}
TRANSPARENT = ' '
COLOURS = [rgb for _, rgb in sorted(PALETTE.values())]

# ---- the toolbar: ten 16 x 16 images, left to right ---------------------------------------------

NEW = """
................
..kkkkkkk...Y...
..kWWWWWkk.Y.Y..
..kWWWWWkWk.Y...
..kWWWWWkkkkY.Y.
..kWWWWWWWWk.Y..
..kWWWWWWWWk....
..kWWWWWWWWk....
..kWWWWWWWWk....
..kWWWWWWWWk....
..kWWWWWWWWk....
..kWWWWWWWWk....
..kWWWWWWWWk....
..kWWWWWWWWk....
..kkkkkkkkkk....
................
"""

OPEN = """
................
...........nnn..
..........n...n.
...............n
..............nn
.kkkkk.......nnn
kYWYWYkkkkkk....
kWYWYWYWYWYk....
kYWYWYWYWYWk....
kWYWYWYkkkkkkkkk
kYWYWYkooooooook
kWYWYkooooooook.
kYWYkooooooook..
kWYkooooooook...
kkkkkkkkkkkkk...
................
"""

SAVE = """
................
.kkkkkkkkkkkkkk.
.kokWWWWWWWWkok.
.kokWWWWWWWWkkk.
.kokWWWWWWWWkok.
.kokWWWWWWWWkok.
.kookkkkkkkkook.
.kooooooooooook.
.kooookkkkkkook.
.koookW..kkkook.
.koookW..kkkook.
.koookW..kkkook.
.koookW..kkkook.
..kkkkkkkkkkkkk.
................
................
"""

PRINT = """
................
....kkkkkkkk....
....kWWWWWWk....
....kWkkkkWk....
....kWWWWWWk....
..kkkkkkkkkkkk..
.k............k.
.k..........GGk.
.k............k.
.kkkkkkkkkkkkkk.
.k.kWWWWWWWWk.k.
..kkWkkkkkkWkk..
....kWWWWWWk....
....kkkkkkkk....
................
................
"""

CUT = """
................
....k.....k.....
....k.....k.....
....k.....k.....
....kk...kk.....
.....k...k......
.....kk.kk......
......kkk.......
.......k........
......nkn.......
.....n.n.nnn....
...nnn.n.n..n...
..n..n.n.n..n...
..n..n..n..nn...
..n..n...nn.....
...nn...........
"""
# The handles above are drawn open downward; the blades meet at the pivot.

COPY = """
................
kkkkkk..........
kWWWWkk.........
kWkkWkWk........
kWWWWkkkk.......
kWkkkkkkkkkk....
kWWWkWWWWkkWk...
kWkkkWkkWkWkWk..
kWWWkWWWWkkkkk..
kWkkkWkkkkkkWk..
kWWWkWWWWWWWWk..
kkkkkWkkkkkkWk..
.....WWWWWWWWk..
.....kkkkkkkkk..
................
................
"""

PASTE = """
................
.....kkkk.......
.kkkkYddYkkkk...
kooooddddooook..
kookkkkkkkkook..
kookWWWWWWWkok..
kookWkkkkkWkok..
kookWWWWWWWkok..
kookWkkkkkkkkkk.
kookWWWWWkWWWWWk
kookWkkkkkWkkkWk
kookWWWWWkWWWWWk
kooookkkkkWkkkWk
.kkkkkkkkkWWWWWk
.........kkkkkkk
................
"""

UNDO = """
................
................
................
....n...........
...nn...........
..nnnnnnnnn.....
.nnnnnnnnnnnn...
..nnnnnnnnnnnn..
...nn......nnn..
....n.......nn..
............nn..
............nn..
...........nn...
.........nnn....
................
................
"""

FIND = """
................
..kkkk....kkkk..
..kddk....kddk..
.kkkkkk..kkkkkk.
.kddddk..kddddk.
kkkkkkkkkkkkkkkk
kddddkkkkkddddkk
kdWWddkdkdWWddkk
kdWWddkkkdWWddkk
kddddkk..kddddkk
kddddk....kddddk
kddddk....kddddk
kkkkkk....kkkkkk
................
................
................
"""

DATE = """
................
..k..k..k..k....
kkkkkkkkkkkkkkk.
kRRRRRRRRRRRRRk.
kRRRRRRRRRRRRRk.
kkkkkkkkkkkkkkk.
kWWkWWkWWkWWkWk.
kWWkWWkWWkWWkWk.
kkkkkkkkkkkkkkk.
kWWkWWkRRkWWkWk.
kWWkWWkRRkWWkWk.
kkkkkkkkkkkkkkk.
kWWkWWkWWkWWkWk.
kWWkWWkWWkWWkWk.
kkkkkkkkkkkkkkk.
................
"""

TOOLBAR = [NEW, OPEN, SAVE, PRINT, CUT, COPY, PASTE, UNDO, FIND, DATE]

# ---- the format bar: nine 16 x 16 images, left to right ------------------------------------------

BOLD = """
................
................
................
...kkkkkkkk.....
....kkk..kkk....
....kkk..kkk....
....kkk..kkk....
....kkkkkkk.....
....kkk..kkk....
....kkk...kkk...
....kkk...kkk...
....kkk..kkk....
...kkkkkkkk.....
................
................
................
"""

ITALIC = """
................
................
................
......kkkkk.....
.......kkk......
.......kkk......
......kkk.......
......kkk.......
......kkk.......
.....kkk........
.....kkk........
.....kkk........
...kkkkk........
................
................
................
"""

UNDERLINE = """
................
................
...kkkk..kkkk...
....kk....kk....
....kk....kk....
....kk....kk....
....kk....kk....
....kk....kk....
....kk....kk....
....kk....kk....
.....kk..kk.....
......kkkk......
................
...kkkkkkkkkk...
................
................
"""

# The letter A over a bar of the colour; the bar is what the button's colour stands for.
COLOR = """
................
.......kk.......
.......kk.......
......kkkk......
......k..k......
.....kk..kk.....
.....kk..kk.....
....kkkkkkkk....
....kk....kk....
...kk......kk...
...kk......kk...
................
..RRRRRRRRRRRR..
..RRRRRRRRRRRR..
..RRRRRRRRRRRR..
................
"""

LEFT = """
................
................
..kkkkkkkkkkkk..
................
..kkkkkkkk......
................
..kkkkkkkkkkkk..
................
..kkkkkkkk......
................
..kkkkkkkkkkkk..
................
..kkkkkkkk......
................
................
................
"""

CENTER = """
................
................
..kkkkkkkkkkkk..
................
....kkkkkkkk....
................
..kkkkkkkkkkkk..
................
....kkkkkkkk....
................
..kkkkkkkkkkkk..
................
....kkkkkkkk....
................
................
................
"""

RIGHT = """
................
................
..kkkkkkkkkkkk..
................
......kkkkkkkk..
................
..kkkkkkkkkkkk..
................
......kkkkkkkk..
................
..kkkkkkkkkkkk..
................
......kkkkkkkk..
................
................
................
"""

JUSTIFY = """
................
................
..kkkkkkkkkkkk..
................
..kkkkkkkkkkkk..
................
..kkkkkkkkkkkk..
................
..kkkkkkkkkkkk..
................
..kkkkkkkkkkkk..
................
..kkkkkk........
................
................
................
"""

BULLETS = """
................
................
..kk............
..kk..kkkkkkkk..
................
................
..kk............
..kk..kkkkkkkk..
................
................
..kk............
..kk..kkkkkkkk..
................
................
................
................
"""

FORMATBAR = [BOLD, ITALIC, UNDERLINE, COLOR, LEFT, CENTER, RIGHT, JUSTIFY, BULLETS]

# ---- the application icon: three stacked cubes --------------------------------------------------

APP32 = """
                                
             kkkkkk             
          kkkRRRRRRkkk          
       kkkRRRRRRRRRRRRkkk       
       kRRRRRRRRRRRRRRRRk       
       krrrRRRRRRRRRRRRkk       
       krrrrrrRRRRRRkkkkk       
       krrrrrrrrRRkkkdddk       
       krrrrrrrrrkkdddddk       
       krrrrrrrrrkddddddk       
   kkkkkrrrrrrrrrkdddddkkkkkk   
kkkGGGGGkkrrrrrrrkddkkkkBBBBBkkk
GGGGGGGGGGGkkrrrrkkkkBBBBBBBBBBB
kGGGGGGGGGGGGGkkrkkBBBBBBBBBBBBk
kgggGGGGGGGGGGGkkBBBBBBBBBBBBBBk
kggggggGGGGGGkkkknnnBBBBBBBBBkkk
kggggggggGGkkkdknnnnnnBBBBBkkkdk
kgggggggggkkdddknnnnnnnnBBkkdddk
kgggggggggkddddknnnnnnnnnkkddddk
kgggggggggkddddknnnnnnnnnkdddddk
kgggggggggkddddknnnnnnnnnkdddddk
kgggggggggkddddknnnnnnnnnkdddddk
kgggggggggkddddknnnnnnnnnkdddddk
kkggggggggkkddkknnnnnnnnnkkdddkk
  kkgggggggkkkk kknnnnnnnnkdkkk 
    kkgggggkk     kknnnnnnkkk   
      kkggkk        kknnnnk     
        kk            kkkk      
                                
                                
                                
                                
"""

APP16 = """
      kkkk      
    kkRRRRkk    
    kRRRRRRk    
    krrRRkkk    
    krrrkkdk    
  kkkrrrkkkkkk  
kkGGGkkrkkBBBkkk
kGGGGGkkkBBBBBBk
kggGGkkknnBBkkkk
kgggkkdknnnkkddk
kgggkddknnnkdddk
kgggkdkknnnkkdkk
 kkgkkk  kknkkk 
   kk      kk   
                
                
"""

# ---- the document icon: a page with a turned-down corner, ruled lines and a red heading ----------

DOC32 = """
                                
    kkkkkkkkkkkkkkkkkkkk        
    kWWWWWWWWWWWWWWWWWWkk       
    kWWWWWWWWWWWWWWWWWWkWk      
    kWWRRRRRRRRRRRWWWWWkWWk     
    kWWRRRRRRRRRRRWWWWWkWWWk    
    kWWWWWWWWWWWWWWWWWWkkkkkk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWddddddddddddddddddWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWddddddddddddddddddWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWddddddddddddddddddWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWddddddddddddddddddWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWddddddddddddddddddWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWddddddddddddddddddWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWddddddddddddddddddWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWddddddddddddWWWWWWWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kWWWWWWWWWWWWWWWWWWWWWWWk   
    kkkkkkkkkkkkkkkkkkkkkkkkk   
                                
                                
"""

DOC16 = """
                
  kkkkkkkkk     
  kWWWWWWWkk    
  kWRRRRWWkWk   
  kWWWWWWWkkkk  
  kWddddddWWWk  
  kWWWWWWWWWWk  
  kWddddddddWk  
  kWWWWWWWWWWk  
  kWddddddddWk  
  kWWWWWWWWWWk  
  kWddddddWWWk  
  kWWWWWWWWWWk  
  kkkkkkkkkkkk  
                
                
"""

ICONS = {
    'Pellorin.ico': [APP32, APP16],
    'PellorinDoc.ico': [DOC32, DOC16],
}


def grid(art, size, name):
    rows = art.strip('\n').split('\n')
    if len(rows) != size:
        raise SystemExit(f'{name}: {len(rows)} rows, expected {size}')
    for i, row in enumerate(rows):
        if len(row) != size:
            raise SystemExit(f'{name}: row {i} has {len(row)} columns, expected {size}: {row!r}')
        for ch in row:
            if ch not in PALETTE and ch != TRANSPARENT:
                raise SystemExit(f'{name}: row {i} uses {ch!r}, which is no colour')
    return rows


def palette_bytes():
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in COLOURS)


def rows4(rows):
    """4-bit pixel rows, bottom row first, each padded to four bytes."""
    out = b''
    for row in reversed(rows):
        nibbles = [PALETTE.get(ch, (0, None))[0] for ch in row]
        if len(nibbles) % 2:
            nibbles.append(0)
        data = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, len(nibbles), 2))
        out += data + b'\0' * (-len(data) % 4)
    return out


def mask_rows(rows):
    out = b''
    for row in reversed(rows):
        bits = [1 if ch == TRANSPARENT else 0 for ch in row]
        bits += [0] * (-len(bits) % 8)
        data = bytes(sum(bits[i + k] << (7 - k) for k in range(8)) for i in range(0, len(bits), 8))
        out += data + b'\0' * (-len(data) % 4)
    return out


def info_header(width, height, image_size):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def toolbar_rows(arts=None, name='toolbar'):
    arts = TOOLBAR if arts is None else arts
    images = [grid(art, 16, f'{name} image {i + 1}') for i, art in enumerate(arts)]
    for i, img in enumerate(images):
        if any(TRANSPARENT in row for row in img):
            raise SystemExit(f'{name} image {i + 1}: a toolbar image has no transparency')
    return [''.join(img[y] for img in images) for y in range(16)]


def make_bmp(arts, name):
    rows = toolbar_rows(arts, name)
    bits = rows4(rows)
    dib = info_header(16 * len(arts), 16, len(bits)) + palette_bytes() + bits
    offset = 14 + 40 + 64
    return struct.pack('<2sIHHI', b'BM', 14 + len(dib), 0, 0, offset) + dib


def make_ico(arts):
    images = []
    for art in arts:
        size = len(art.strip('\n').split('\n'))
        rows = grid(art, size, f'icon {size}')
        xor, andm = rows4(rows), mask_rows(rows)
        images.append((size, info_header(size, 2 * size, len(xor) + len(andm)) + palette_bytes()
                       + xor + andm))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, data in images)


def outputs():
    files = {'Toolbar.bmp': make_bmp(TOOLBAR, 'toolbar'),
             'FormatBar.bmp': make_bmp(FORMATBAR, 'format bar')}
    for name, arts in ICONS.items():
        files[name] = make_ico(arts)
    return files


def png(width, height, pixels):
    raw = b''.join(b'\0' + bytes(c for p in pixels[y * width:(y + 1) * width] for c in p)
                   for y in range(height))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def preview(path, scale=8):
    """The toolbar and the format bar on top, then each icon at both sizes; transparency as a
    checkerboard."""
    bar = toolbar_rows()
    pictures = [[row + '.' * 16 + fmt for row, fmt in zip(bar, toolbar_rows(FORMATBAR, 'format bar'))]]
    for arts in ICONS.values():
        for art in arts:
            pictures.append(art.strip('\n').split('\n'))
    gap = 4
    width = max(len(p[0]) for p in pictures[:1]) * scale
    icon_row = sum(len(p[0]) * scale + gap * scale for p in pictures[1:])
    width = max(width, icon_row)
    height = 16 * scale + gap * scale + 32 * scale
    px = [(255, 255, 255)] * (width * height)

    def put(picture, ox, oy):
        for y, row in enumerate(picture):
            for x, ch in enumerate(row):
                for dy in range(scale):
                    for dx in range(scale):
                        if ch == TRANSPARENT:
                            c = (230, 230, 230) if ((dx < scale // 2) ^ (dy < scale // 2)) else (250, 250, 250)
                        else:
                            c = PALETTE[ch][1]
                        px[(oy + y * scale + dy) * width + ox + x * scale + dx] = c

    put(pictures[0], 0, 0)
    ox = 0
    for p in pictures[1:]:
        put(p, ox, 16 * scale + gap * scale)
        ox += len(p[0]) * scale + gap * scale
    Path(path).write_bytes(png(width, height, px))


def main(argv):
    if len(argv) == 3 and argv[1] == '--preview':
        preview(argv[2])
        return 0
    check = len(argv) == 3 and argv[1] == '--check'
    if not (check or len(argv) == 2):
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(argv[-1])
    stale = []
    for name, data in outputs().items():
        target = folder / name
        if check:
            if not target.exists() or target.read_bytes() != data:
                stale.append(name)
        else:
            target.write_bytes(data)
    if stale:
        print(f'{", ".join(stale)} in {folder} differ from tools/make_art.py; '
              f'run tools/make_art.py {folder}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
