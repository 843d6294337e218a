#!/usr/bin/env python3
"""Writes the random UI script of one stress run, the same script for the same seed.

    tools/monkey_gen.py --seed N --events N --tmp DIR [--layout DUMP.json] [--files LIST] > SCRIPT

Only verbs that cannot fail are used (points, keys, typed text, waits, window dumps), so a missed
target costs nothing and the run goes on. Files are opened from, and saved into, DIR only: the
Open and Save As dialogs get absolute paths under DIR typed into their name field. A line
"dump DIR/progress/K.json" marks that K events have been sent, so a run that the program ended
early (Exit picked by a stray key) can go on from there.
"""

import argparse
import json
import random
import sys

SCREEN_W, SCREEN_H = 1024, 768
MARK_EVERY = 500
SAVES_PER_FOLDER = 40

# Keys that cannot end the program outright: no alt+f4, no alt+space (the system menu's Close).
PLAIN_KEYS = [
    "enter", "escape", "tab", "shift+tab", "space", "backspace", "delete", "insert", "home", "end",
    "pgup", "pgdn", "up", "down", "left", "right", "shift+left", "shift+right", "shift+up",
    "shift+down", "shift+home", "shift+end", "ctrl+left", "ctrl+right", "ctrl+home", "ctrl+end",
    "ctrl+shift+end", "capslock", "numlock", "scrolllock", "apps", "f1", "f3", "f10", "shift+f10",
    "alt", "minus", "plus", "comma", "period", "slash", "semicolon",
]
COMMAND_KEYS = [
    "ctrl+n", "ctrl+z", "ctrl+y", "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+b", "ctrl+i",
    "ctrl+u", "ctrl+f", "ctrl+h", "ctrl+p", "ctrl+f4", "ctrl+f6", "ctrl+shift+f6", "ctrl+tab",
    "alt+enter", "alt+e", "alt+v", "alt+w", "alt+h", "alt+f", "f3", "ctrl+e", "ctrl+l", "ctrl+r",
]
TEXT_CHARS = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .,;:!?()[]{}<>'-_=+*&%$#@"
UNICODE_BITS = ["é", "ß", "€", "中文", "Ω", "🙂", "ﬁ", "\u00a0"]


def collect_rects(node, out):
    """Every window rectangle in the dump, with its class, wherever it sits in the tree."""
    if isinstance(node, dict):
        rect = node.get("rect") or node.get("window") or node.get("windowRect")
        if node.get("visible") is False:
            return  # a hidden window, and everything in it, is no target
        if isinstance(rect, list) and len(rect) == 4 and all(isinstance(v, int) for v in rect):
            out.append((str(node.get("class", "")), rect))
        elif isinstance(rect, dict) and all(k in rect for k in ("left", "top", "right", "bottom")):
            out.append((str(node.get("class", "")),
                        [rect["left"], rect["top"], rect["right"], rect["bottom"]]))
        for value in node.values():
            collect_rects(value, out)
    elif isinstance(node, list):
        for value in node:
            collect_rects(value, out)


class Monkey:
    def __init__(self, seed, tmp, rects, files):
        self.rng = random.Random(seed)
        self.tmp = tmp.rstrip("/")
        self.files = files
        self.saves = 0
        # Targets: the windows of the first screen, plus where dialogs and drop-downs show up.
        self.rects = [r for _, r in rects if r[2] - r[0] > 2 and r[3] - r[1] > 2] or [[0, 0, SCREEN_W, SCREEN_H]]
        self.top = [0, 0, SCREEN_W, 120]  # caption, menu bar, toolbar
        self.centre = [SCREEN_W // 2 - 260, SCREEN_H // 2 - 200, SCREEN_W // 2 + 260, SCREEN_H // 2 + 200]
        # The main frame's close box (and the caption buttons beside it) is never clicked.
        self.forbidden = [SCREEN_W - 80, 0, SCREEN_W, 24]

    def point_in(self, rect):
        r = self.rng
        for _ in range(8):
            x = r.randint(rect[0], max(rect[0], rect[2] - 1))
            y = r.randint(rect[1], max(rect[1], rect[3] - 1))
            f = self.forbidden
            if not (f[0] <= x < f[2] and f[1] <= y < f[3]):
                return x, y
        return SCREEN_W // 2, SCREEN_H // 2

    def point(self):
        r = self.rng.random()
        if r < 0.35:
            return self.point_in(self.rng.choice(self.rects))
        if r < 0.6:
            return self.point_in(self.top)
        if r < 0.85:
            return self.point_in(self.centre)
        return self.point_in([-5, -5, SCREEN_W + 5, SCREEN_H + 5])

    def text(self):
        r = self.rng
        parts = []
        for _ in range(r.randint(1, 6)):
            if r.random() < 0.1:
                parts.append(r.choice(UNICODE_BITS))
            elif r.random() < 0.1:
                parts.append("\\n")
            else:
                parts.append("".join(r.choice(TEXT_CHARS) for _ in range(r.randint(1, 12))))
        return "".join(parts).replace('"', "'")

    def close_dialogs(self):
        return ["key escape escape escape escape"]

    def close_document(self):
        # Ctrl+F4 and No to "Save changes?": without it the documents pile up, a few thousand
        # windows by the end of a long run, and every event pays for all of them.
        return ["key ctrl+f4", "wait 20", "key n"]

    def open_file(self):
        if not self.files:
            return []
        path = self.rng.choice(self.files)
        closes = self.close_document() * (2 if self.rng.random() < 0.1 else 1)
        return self.close_dialogs() + closes + ["key ctrl+o", "wait 20", f'type "{path}"', "key enter", "wait 20"]

    def save_file(self):
        self.saves += 1
        ext = self.rng.choice(["rtf", "rtf", "rtf", "txt"])
        # A folder for every SAVES_PER_FOLDER saves keeps the Save As dialog's list short.
        path = f"{self.tmp}/saved/{self.saves // SAVES_PER_FOLDER:03d}/s{self.saves:05d}.{ext}"
        # File > Save As by its mnemonics; with no document open the keys do nothing harmful.
        return self.close_dialogs() + ["key alt+f", "key a", "wait 20", f'type "{path}"', "key enter", "wait 20"]

    def event(self):
        r = self.rng
        k = r.random()
        if k < 0.22:
            return [f"move {' '.join(map(str, self.point()))}"]
        if k < 0.45:
            return [f"click {' '.join(map(str, self.point()))}"]
        if k < 0.50:
            return [f"rclick {' '.join(map(str, self.point()))}"]
        if k < 0.56:
            return [f"dblclick {' '.join(map(str, self.point()))}"]
        if k < 0.63:
            a, b = self.point(), self.point()
            if r.random() < 0.5:  # short drags: selections, splitters, bar grips
                b = (a[0] + r.randint(-60, 60), a[1] + r.randint(-40, 40))
            return [f"drag {a[0]} {a[1]} {b[0]} {b[1]}"]
        if k < 0.75:
            return [f"key {r.choice(PLAIN_KEYS)}"]
        if k < 0.82:
            return [f"key {r.choice(COMMAND_KEYS)}"]
        if k < 0.92:
            return [f'type "{self.text()}"']
        if k < 0.96:
            return [f"wait {r.choice([1, 5, 50, 300, 1000])}"]
        if k < 0.98:
            return self.open_file()
        return self.save_file()

    def script(self, events):
        out = [f"# monkey run, {events} events", "key ctrl+n"]
        sent = 0
        marked = -1
        while sent < events:
            if sent // MARK_EVERY > marked:
                marked = sent // MARK_EVERY
                out.append(f"dump {self.tmp}/progress/{sent:08d}.json")
            lines = self.event()
            out.extend(lines)
            sent += len(lines)
        out.extend(self.close_dialogs())
        out.append(f"dump {self.tmp}/progress/end.json")
        return out


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--seed", type=int, required=True)
    p.add_argument("--events", type=int, required=True)
    p.add_argument("--tmp", required=True, help="the run's temporary folder")
    p.add_argument("--layout", help="a window dump of the first screen")
    p.add_argument("--files", help="a file listing the documents to open, one path a line")
    a = p.parse_args()
    rects = []
    if a.layout:
        with open(a.layout, encoding="utf-8") as f:
            collect_rects(json.load(f), rects)
    files = []
    if a.files:
        with open(a.files, encoding="utf-8") as f:
            files = sorted(line.strip() for line in f if line.strip())
    for path in files:
        if not path.startswith(a.tmp.rstrip("/") + "/") or '"' in path or "\\" in path:
            sys.exit(f"monkey_gen: {path} is not a plain path inside {a.tmp}")
    sys.stdout.write("\n".join(Monkey(a.seed, a.tmp, rects, files).script(a.events)) + "\n")


if __name__ == "__main__":
    main()
