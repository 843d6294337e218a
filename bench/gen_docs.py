#!/usr/bin/env python3
"""The project's own benchmark and test documents, the same every run (a fixed seed each).

usage: bench/gen_docs.py OUTDIR [NAME...]

Writes into OUTDIR (only the documents named, when NAMEs are given):
  rich_100k.rtf, rich_1m.rtf, rich_10m.rtf   documents as word processors write them: a font
      and a colour table, headings, paragraphs of runs in bold, italic, underline, sizes,
      colours and faces (as groups and as switches turned off again), Unicode escapes (\\uN with
      its fallback, negative N as some writers give), code-page bytes (\\'hh), the symbol words
      (\\emdash, \\lquote, ...), escaped braces and backslashes, tabs, line breaks, small tables,
      hyperlink fields, and PNG pictures (real ones, about a tenth of the bytes) with the
      metafile stand-in older readers show instead.
  plain_1m.rtf    the same kind of text in plain paragraphs only.
  tiny.rtf        a few bytes: the cost of starting.
  empty.rtf       an RTF document that holds nothing.
  NAME.expected.txt for each of the four large ones: the text the document holds, as
      `pellorin --convert-to txt` gives it (UTF-8, a line for every paragraph, a table row's
      cells each followed by a tab, pictures leaving nothing).
The sizes are targets in bytes (100 KiB, 1 MiB, 10 MiB) met within one per cent.
"""
import os
import random
import struct
import sys
import zlib

# Words of the trade, so that the text reads a little like a manual.
VOCABULARY = """
a an the and or but of in on at by for with from into over under about after before between
through during without within along across behind beyond toward upon this that these those
each every some many few more most less other such same own new old first last next early late
long short wide narrow high low small large whole half full empty open closed plain bold light
dark clear simple careful quick slow ready able right left upper lower inner outer
page line word letter margin column table cell row border frame picture caption title heading
chapter section paragraph sentence footnote index contents cover edition draft copy proof
print printer paper ink press type face font size style weight width height space tab break
document file folder window view menu toolbar button list box field panel status bar scroll
editor reader writer author printer publisher library archive record version change history
text number date name value format rule measure point inch pixel twip colour shade pattern
is are was were be been has have had do does did can could may might will would shall should
must make makes made take takes took set sets keep keeps kept show shows shown read reads write
writes wrote open opens save saves close closes move moves turn turns find finds found give
gives gave hold holds held begin begins began end ends ended follow follows lay lays laid
we you they it he she one two three four five six seven eight nine ten hundred thousand
here there where when while why how which what who whose whom then than so too very also
still just only even ever never always often again once twice almost nearly quite rather
""".split()

# (the character, how RTF writes it) for the characters outside ASCII.
UNICODE = [("\u2014", r"\u8212?"), ("\u00e9", r"\u233?"), ("\u00fc", r"\u252?"),
           ("\u20ac", r"\u8364?"), ("\u00df", r"\u223?"), ("\u03bb", r"\u955?"),
           ("\u4e66", r"\u20070?"), ("\u5b57", r"\u23383?"), ("\uac00", r"\u-21504?"),
           ("\ud55c", r"\u-10916?"), ("\u2026", r"\u8230?"), ("\u00bd", r"\u189?")]
CODE_PAGE = [("\u00e9", r"\'e9"), ("\u00e8", r"\'e8"), ("\u00f1", r"\'f1"), ("\u00e5", r"\'e5"),
             ("\u2013", r"\'96"), ("\u201c", r"\'93"), ("\u201d", r"\'94"), ("\u00a9", r"\'a9")]
SYMBOLS = [("\u2014", r"\emdash "), ("\u2013", r"\endash "), ("\u2018", r"\lquote "),
           ("\u2019", r"\rquote "), ("\u201c", r"\ldblquote "), ("\u201d", r"\rdblquote "),
           ("\u2022", r"\bullet ")]

# The ways a run is formatted: (share of runs, opening, closing). The switches that are turned
# off again end in a space that is the control word's, not the text's.
RUN_FORMATS = [
    (0.58, "", ""),
    (0.07, "{\\b ", "}"), (0.05, "\\b ", "\\b0 "),
    (0.06, "{\\i ", "}"), (0.04, "\\i ", "\\i0 "),
    (0.03, "{\\ul ", "}"), (0.03, "\\ul ", "\\ulnone "),
    (0.04, "{\\cf2 ", "}"), (0.02, "{\\cf3 ", "}"), (0.02, "{\\cf4\\highlight5 ", "}"),
    (0.03, "{\\fs20 ", "}"), (0.02, "{\\fs32 ", "}"),
    (0.02, "{\\f2\\fs20 ", "}"), (0.02, "{\\f1 ", "}"),
    (0.01, "{\\b\\i\\ul\\cf2 ", "}"), (0.01, "{\\strike ", "}"), (0.01, "{\\super ", "}"),
    (0.01, "{\\sub ", "}"), (0.01, "{\\scaps ", "}"),
]
_WEIGHTS = [w for w, _, _ in RUN_FORMATS]

HEADER = ("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057\n"
          "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}"
          "{\\f1\\fswiss\\fcharset0\\fprq2 Arial;}{\\f2\\fmodern\\fcharset0\\fprq1 Courier New;}"
          "{\\f3\\fnil\\fcharset134 SimSun;}}\n"
          "{\\colortbl;\\red0\\green0\\blue0;\\red170\\green20\\blue20;\\red20\\green80\\blue170;"
          "\\red0\\green120\\blue60;\\red255\\green255\\blue150;}\n"
          "{\\*\\generator Pellorin gen_docs;}{\\info{\\title Generated document}}\n"
          "\\paperw11906\\paperh16838\\margl1440\\margr1440\\viewkind4\\uc1\n")
FOOTER = "}\n"
BODY = "\\pard\\plain\\sa120\\sl276\\slmult1\\f0\\fs24 "


def png(rng, side):
    """A real PNG of side x side RGB pixels, noisy enough that it does not compress away."""
    rows = bytearray()
    for y in range(side):
        rows.append(0)
        rows += bytes(rng.getrandbits(8) if (x + y) % 3 else (x * 5 + y * 3) & 255
                      for x in range(side * 3))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def picture_paragraph(rng, hex_bytes):
    """A centred paragraph of one picture whose hex takes about hex_bytes; it holds no text."""
    side = max(4, int((hex_bytes / 2 / 3) ** 0.5))
    data = png(rng, side).hex()
    lines = "\n".join(data[i:i + 128] for i in range(0, len(data), 128))
    return ("\\pard\\qc{\\*\\shppict{\\pict{\\*\\picprop}\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d"
            "\\pngblip\n%s}}{\\nonshppict{\\pict\\wmetafile8\\picw10\\pich10 010009000003}}\\par\n"
            % (side * 26, side * 26, side * 15, side * 15, lines))


class Writer:
    """One document being written: its RTF and the text it holds, in step."""

    def __init__(self, rng, rich):
        self.rng, self.rich = rng, rich
        self.rtf, self.lines = [HEADER], []
        self.size = len(HEADER)

    def add(self, rtf, text=None):
        self.rtf.append(rtf)
        self.size += len(rtf)
        if text is not None:
            self.lines.append(text)

    def words(self, n):
        return [self.rng.choice(VOCABULARY) for _ in range(n)]

    def escaped_character(self):
        """A character RTF escapes: (text, rtf)."""
        r = self.rng.random()
        if r < 0.45:
            return self.rng.choice(UNICODE)
        if r < 0.75:
            return self.rng.choice(CODE_PAGE)
        if r < 0.92:
            return self.rng.choice(SYMBOLS)
        return self.rng.choice([("{", "\\{"), ("}", "\\}"), ("\\", "\\\\")])

    def sentence(self):
        """(rtf, text) of a sentence of a few runs."""
        rtf, text = [], []
        count = self.rng.randint(5, 24)
        done = 0
        while done < count:
            n = min(count - done, self.rng.randint(1, 6))
            ws = self.words(n)
            if done == 0:
                ws[0] = ws[0].capitalize()
            t = " ".join(ws)
            r = t
            if self.rich:
                if self.rng.random() < 0.08:
                    c, esc = self.escaped_character()
                    t, r = t + " " + c, r + " " + esc
                # A switch word before text needs the space that ends it; the rest keep theirs.
                _, opening, closing = self.rng.choices(RUN_FORMATS, _WEIGHTS)[0]
                r = opening + r + closing
            last = done + n == count
            rtf.append(r + ("" if last else " "))
            text.append(t + ("" if last else " "))
            done += n
        end = self.rng.choice("......!?:")
        return "".join(rtf) + end, "".join(text) + end

    def paragraph(self):
        rtf, text = [], []
        for _ in range(self.rng.randint(1, 6)):
            r, t = self.sentence()
            rtf.append(r)
            text.append(t)
        r, t = " ".join(rtf), " ".join(text)
        if self.rich:
            x = self.rng.random()
            if x < 0.06:
                r, t = "\\tab " + r, "\t" + t
            elif x < 0.10:
                see = "See page %d." % self.rng.randint(2, 999)
                r, t = r + "\\line " + see, t + "\n" + see
            elif x < 0.12:
                r += " Read more at {\\field{\\*\\fldinst HYPERLINK \"https://example.org/%d\"}" \
                     "{\\fldrslt {\\ul\\cf3 the site}}}." % self.rng.randint(1, 99)
                t += " Read more at the site."
        self.add((BODY if self.rich else "\\pard ") + wrap(r) + "\\par\n", t)

    def heading(self, number):
        title = "%d. %s %s" % (number, self.rng.choice(VOCABULARY).capitalize(),
                               " ".join(self.words(self.rng.randint(1, 4))))
        self.add("\\pard\\plain\\keepn\\sb240\\sa60\\f1\\fs32\\b " + title + "\\b0\\par\n", title)

    def table(self):
        rows = self.rng.randint(2, 4)
        cells = self.rng.randint(2, 4)
        edges = "".join("\\clbrdrb\\brdrs\\cellx%d" % (2000 * (i + 1)) for i in range(cells))
        for _ in range(rows):
            texts = [" ".join(self.words(self.rng.randint(1, 3))) for _ in range(cells)]
            self.add("\\trowd\\trgaph108" + edges + "\n\\pard\\plain\\intbl\\f0\\fs22 "
                     + "".join(t + "\\cell " for t in texts) + "\\row\n",
                     "".join(t + "\t" for t in texts))


def wrap(rtf):
    """The paragraph's RTF on lines of about 200 characters, broken after a space, as writers
    do: an end of line in RTF is not text."""
    out, length = [], 0
    for token in rtf.split(" "):
        if length > 200:
            out.append("\n")
            length = 0
        out.append(token + " ")
        length += len(token) + 1
    return "".join(out)[:-1]


def build(target, rich, pictures, seed):
    """(rtf, expected text) of a document of about `target` bytes."""
    doc = Writer(random.Random(seed), rich)
    room = target - len(FOOTER)
    # The pictures spread through the document, a tenth of its bytes together.
    marks = [room * (k + 0.5) / pictures for k in range(pictures)]
    number = 0
    while doc.size < room - 2000:
        if marks and doc.size >= marks[0]:
            marks.pop(0)
            doc.add(picture_paragraph(doc.rng, target * 0.10 / pictures))
        if rich and len(doc.lines) % 30 == 0:
            number += 1
            doc.heading(number)
        elif rich and doc.rng.random() < 0.02:
            doc.table()
        else:
            doc.paragraph()
    # Short paragraphs at the end, until the size is met.
    while doc.size < room - 40:
        text = " ".join(doc.words(2)).capitalize() + "."
        doc.add("\\pard " + text + "\\par\n", text)
    doc.add(FOOTER)
    return "".join(doc.rtf), "".join(line + "\n" for line in doc.lines)


SMALL = {"tiny": "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Hello, world.\\par\n}\n",
         "empty": "{\\rtf1}\n"}
# name: (size, rich, pictures, seed)
LARGE = {"rich_100k": (100 * 1024, True, 2, 11), "rich_1m": (1024 * 1024, True, 6, 12),
         "rich_10m": (10 * 1024 * 1024, True, 12, 13), "plain_1m": (1024 * 1024, False, 0, 14)}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.split("\n\n")[1])
    out, names = sys.argv[1], sys.argv[2:] or list(LARGE) + list(SMALL)
    unknown = [n for n in names if n not in LARGE and n not in SMALL]
    if unknown:
        sys.exit("gen_docs.py: no document called %s; there are %s"
                 % (", ".join(unknown), ", ".join(list(LARGE) + list(SMALL))))
    os.makedirs(out, exist_ok=True)
    for name in names:
        if name in SMALL:
            with open(os.path.join(out, name + ".rtf"), "w", newline="\n") as f:
                f.write(SMALL[name])
            continue
        target, rich, pictures, seed = LARGE[name]
        rtf, text = build(target, rich, pictures, seed)
        with open(os.path.join(out, name + ".rtf"), "w", encoding="ascii", newline="\n") as f:
            f.write(rtf)
        with open(os.path.join(out, name + ".expected.txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        print("%-10s %9d bytes (target %d), %d lines of text" % (name, len(rtf), target, text.count("\n")))


if __name__ == "__main__":
    main()
