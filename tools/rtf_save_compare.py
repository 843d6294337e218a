#!/usr/bin/env python3
"""Checks that opening an RTF file in Pellorin and saving it unedited changes nothing another
reader sees: for each file of the shared RTF corpus, the program's converter (the same read and
write as File > Open and File > Save) saves a copy, LibreOffice renders the original and the copy
as HTML, and each word of the two renderings is compared with its look (bold, italic, underline,
superscript, subscript, size and the paragraph's alignment).

    tools/rtf_save_compare.py [--corpus DIR] [--pellorin EXE] [--jobs N] [--out DIR] [FILTER...]

FILTER keeps only the corpus files whose path holds one of the strings. Prints how many files
bring back every word, and how many every word with its look; per-file figures go to
OUT/results.tsv and the first differences of each file to OUT/differences.txt. Not part of the
tests: it takes minutes and needs LibreOffice (libreoffice-writer-nogui).
"""

import argparse
import collections
import concurrent.futures
import difflib
import html.parser
import os
import re
import shutil
import signal
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHUNK = 40  # files per soffice call: starting it costs seconds

# Characters that carry no text of their own (soft hyphen, zero-width and direction marks).
INVISIBLE = dict.fromkeys([0x00AD, 0x200B, 0x200C, 0x200D, 0x200E, 0x200F, 0xFEFF])

BLOCKS = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "td", "th", "div", "dt", "dd", "pre",
          "center", "caption", "blockquote", "address"}
VOID = {"br", "img", "meta", "link", "hr", "col", "input", "area", "base", "wbr"}


def parse_css(text):
    """The properties of each rule of the page's style sheet, by selector."""
    rules = {}
    for selectors, body in re.findall(r"([^{}]+)\{([^}]*)\}", text):
        props = parse_style(body)
        for sel in selectors.split(","):
            sel = sel.strip().lower()
            if sel and not sel.startswith("@"):
                rules.setdefault(sel, {}).update(props)
    return rules


def parse_style(text):
    props = {}
    for item in text.split(";"):
        if ":" in item:
            k, v = item.split(":", 1)
            props[k.strip().lower()] = v.strip().lower()
    return props


def size_of(value):
    m = re.match(r"([\d.]+)\s*pt", value or "")
    return round(float(m.group(1)) * 2) / 2 if m else None


class Look:
    __slots__ = ("bold", "italic", "underline", "sup", "sub", "size", "align")

    def __init__(self):
        self.bold = self.italic = self.underline = self.sup = self.sub = False
        # LibreOffice names only the sizes a run sets; the rest are RTF's default, 12 pt.
        self.size = 12.0
        self.align = "left"

    def copy(self):
        n = Look()
        for k in Look.__slots__:
            setattr(n, k, getattr(self, k))
        return n

    def key(self):
        return tuple(getattr(self, k) for k in Look.__slots__)

    def apply(self, props):
        w = props.get("font-weight")
        if w:
            self.bold = w == "bold" or (w.isdigit() and int(w) >= 600)
        s = props.get("font-style")
        if s:
            self.italic = s in ("italic", "oblique")
        d = props.get("text-decoration") or props.get("text-decoration-line")
        if d:
            self.underline = "underline" in d
        v = props.get("vertical-align")
        if v:
            self.sup = v == "super" or v.startswith("top") or (v[0].isdigit() and not v.startswith("0"))
            self.sub = v == "sub" or v.startswith("-")
        fs = size_of(props.get("font-size"))
        if fs:
            self.size = fs
        a = props.get("text-align")
        if a:
            self.align = {"start": "left", "end": "right"}.get(a, a)


def describe(key):
    names = [n for n, v in zip(Look.__slots__, key) if v is True]
    return "+".join(names + ["%spt" % key[5], key[6]])


class Words(html.parser.HTMLParser):
    """The words of a LibreOffice HTML rendering, each with its look."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.css = {}
        self.stack = [("", Look())]
        self.words = []  # (word, look key)
        self.partial = None  # a word going on across tags: [text, look key]
        self.in_style = False
        self.skip = 0  # inside <title>, <script>

    def look(self):
        return self.stack[-1][1]

    def end_word(self):
        if self.partial:
            self.words.append((self.partial[0], self.partial[1]))
            self.partial = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "style":
            self.in_style = True
            return
        if tag in ("title", "script"):
            self.skip += 1
            return
        if tag in BLOCKS or tag in ("br", "table", "tr"):
            self.end_word()
        if tag in VOID:
            return
        look = self.look().copy()
        if tag in BLOCKS and tag not in ("td", "th", "div"):
            look.align = "left"
        for sel in (tag, "." + attrs.get("class", "-"), tag + "." + attrs.get("class", "-")):
            if sel in self.css:
                look.apply(self.css[sel])
        if tag in ("b", "strong"):
            look.bold = True
        elif tag in ("i", "em"):
            look.italic = True
        elif tag == "u":
            look.underline = True
        elif tag == "sup":
            look.sup, look.sub = True, False
        elif tag == "sub":
            look.sub, look.sup = True, False
        if "align" in attrs and tag in BLOCKS:
            look.align = attrs["align"].lower()
        if "style" in attrs:
            look.apply(parse_style(attrs["style"]))
        self.stack.append((tag, look))

    def handle_endtag(self, tag):
        if tag == "style":
            self.in_style = False
            return
        if tag in ("title", "script"):
            self.skip = max(0, self.skip - 1)
            return
        if tag in BLOCKS or tag in ("table", "tr"):
            self.end_word()
        for i in range(len(self.stack) - 1, 0, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                break

    def handle_data(self, data):
        if self.in_style:
            self.css.update(parse_css(data))
            return
        if self.skip:
            return
        data = data.translate(INVISIBLE)
        key = self.look().key()
        pieces = re.split(r"(\s+)", data)
        for piece in pieces:
            if not piece:
                continue
            if piece.isspace():
                self.end_word()
            elif self.partial:
                self.partial[0] += piece
                # A word whose letters differ in look takes the look of its first letters; a
                # change inside it shows as a difference of that word when its first part does.
            else:
                self.partial = [piece, key]

    def close(self):
        super().close()
        self.end_word()


def html_words(path):
    with open(path, "rb") as f:
        data = f.read().decode("utf-8", "replace")
    p = Words()
    p.feed(data)
    p.close()
    return p.words


def compare(a, b):
    """(every word back, every word with its look, words, words lost, looks changed, notes)."""
    ta, tb = [w for w, _ in a], [w for w, _ in b]
    sm = difflib.SequenceMatcher(None, ta, tb, autojunk=False)
    lost = changed = 0
    notes = []
    for op, i1, i2, j1, j2 in sm.get_opcodes():
        if op == "equal":
            for k in range(i2 - i1):
                if a[i1 + k][1] != b[j1 + k][1]:
                    changed += 1
                    if len(notes) < 6:
                        notes.append("look  %r: %s -> %s" % (a[i1 + k][0], describe(a[i1 + k][1]),
                                                            describe(b[j1 + k][1])))
        else:
            lost += max(i2 - i1, j2 - j1)
            if len(notes) < 6:
                notes.append("%-5s %r -> %r" % (op[:5], " ".join(ta[i1:i2])[:80],
                                                " ".join(tb[j1:j2])[:80]))
    return lost == 0, lost == 0 and changed == 0, len(a), lost, changed, notes


def corpus_files(corpus, filters):
    files = []
    for root, _, names in os.walk(corpus):
        files += [os.path.join(root, n) for n in names if n.lower().endswith(".rtf")]
    files = sorted(files)
    if filters:
        files = [f for f in files if any(s in f for s in filters)]
    return files


def save_copy(pellorin, src, dest):
    try:
        r = subprocess.run([pellorin, "--convert-to", "rtf", "-o", dest, src], stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, timeout=120)
    except subprocess.TimeoutExpired:
        return "timeout"
    return "ok" if r.returncode == 0 and os.path.exists(dest) else "refused"


def html_of(outdir, path):
    return os.path.join(outdir, os.path.splitext(os.path.basename(path))[0] + ".html")


def run_soffice(cmd, timeout):
    """Runs LibreOffice in a session of its own, so that a conversion that hangs goes with all
    of its processes (one left running would hold the profile for the calls after it)."""
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         start_new_session=True)
    try:
        p.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()


def render(paths, outdir, profile):
    """LibreOffice's HTML of each file into outdir, a chunk of files per call. A fresh profile's
    first call skips files while it sets itself up, and a file that stops it loses the rest of
    its chunk: those missing are asked for again one at a time, with a fresh profile each pass."""
    render_once(paths, outdir, profile, CHUNK)
    for attempt in range(3):
        missing = [p for p in paths if not os.path.exists(html_of(outdir, p))]
        if not missing:
            break
        render_once(missing, outdir, "%s-again%d" % (profile, attempt), 1)


def render_once(paths, outdir, profile, chunk_size):
    for i in range(0, len(paths), chunk_size):
        chunk = paths[i:i + chunk_size]
        cmd = ["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to",
               "html:HTML (StarWriter)", "--outdir", outdir]
        run_soffice(cmd + chunk, 60 + 20 * len(chunk))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--corpus", default=os.path.join(os.path.dirname(TOP), "shared", "rtf-corpus"))
    p.add_argument("--pellorin", default=os.path.join(TOP, "build", "default", "app", "pellorin"))
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--out", default=os.path.join(TOP, "build", "rtf-save-compare"))
    p.add_argument("filters", nargs="*")
    args = p.parse_args()
    if not shutil.which("soffice"):
        sys.exit("soffice is not installed (libreoffice-writer-nogui)")
    if not os.access(args.pellorin, os.X_OK):
        sys.exit("no program at " + args.pellorin + " (build the default preset first)")
    files = corpus_files(args.corpus, args.filters)
    if not files:
        sys.exit("no RTF files under " + args.corpus)
    out = os.path.abspath(args.out)
    dirs = {k: os.path.join(out, k) for k in ("orig", "saved", "orig-html", "saved-html")}
    for d in dirs.values():
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)

    # Plain names: LibreOffice names its output after the input, and odd names upset it.
    status = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs * 2) as pool:
        jobs = {}
        for n, path in enumerate(files):
            shutil.copyfile(path, os.path.join(dirs["orig"], "%d.rtf" % n))
            jobs[pool.submit(save_copy, args.pellorin, path, os.path.join(dirs["saved"], "%d.rtf" % n))] = n
        for fut in concurrent.futures.as_completed(jobs):
            status[jobs[fut]] = fut.result()

    todo = [("orig", n) for n in range(len(files))] + \
           [("saved", n) for n in range(len(files)) if status[n] == "ok"]
    slices = [todo[i::args.jobs] for i in range(args.jobs)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futs = []
        for j, part in enumerate(slices):
            profile = os.path.join(out, "lo-profile-%d" % j)
            for kind in ("orig", "saved"):
                paths = [os.path.join(dirs[kind], "%d.rtf" % n) for k, n in part if k == kind]
                futs.append(pool.submit(render, paths, dirs[kind + "-html"], profile))
        for f in futs:
            f.result()

    counts = collections.Counter()
    rows = []
    with open(os.path.join(out, "differences.txt"), "w", encoding="utf-8") as diffs:
        for n, path in enumerate(files):
            rel = os.path.relpath(path, args.corpus)
            oh = os.path.join(dirs["orig-html"], "%d.html" % n)
            sh = os.path.join(dirs["saved-html"], "%d.html" % n)
            if status[n] != "ok":
                counts["refused"] += 1
                rows.append((rel, "ours:" + status[n], "", "", "", ""))
                continue
            if not os.path.exists(oh):
                counts["unread"] += 1
                rows.append((rel, "lo-refused-original", "", "", "", ""))
                continue
            if not os.path.exists(sh):
                counts["lost"] += 1
                rows.append((rel, "lo-refused-copy", "", "", "", ""))
                diffs.write("%d %s: LibreOffice reads the original but not the copy\n\n" % (n, rel))
                continue
            back, look, total, lost, changed, notes = compare(html_words(oh), html_words(sh))
            counts["compared"] += 1
            counts["words"] += back
            counts["looks"] += look
            rows.append((rel, "compared", str(total), str(lost), str(changed), ""))
            if notes:
                diffs.write("%d %s: %d words, %d lost or changed, %d looks changed\n" %
                            (n, rel, total, lost, changed))
                diffs.write("".join("    " + x + "\n" for x in notes) + "\n")
    with open(os.path.join(out, "results.tsv"), "w", encoding="utf-8") as tsv:
        tsv.write("file\tstatus\twords\tlost\tlooks changed\n")
        for r in rows:
            tsv.write("\t".join(r[:5]) + "\n")

    c = counts["compared"]
    pct = lambda k: 100.0 * counts[k] / c if c else 0.0
    print("%d files: %d compared, %d not saved by Pellorin (refused or recovered on reading), "
          "%d not read by LibreOffice, %d copies LibreOffice could not read" %
          (len(files), c, counts["refused"], counts["unread"], counts["lost"]))
    print()
    print("| files compared | every word comes back | every word keeps its look |")
    print("|---|---|---|")
    print("| %d | %d (%.1f%%) | %d (%.1f%%) |" % (c, counts["words"], pct("words"), counts["looks"],
                                                  pct("looks")))
    print("\nper file: %s; differences: %s" % (os.path.join(out, "results.tsv"),
                                              os.path.join(out, "differences.txt")))


if __name__ == "__main__":
    main()
