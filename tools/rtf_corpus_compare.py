#!/usr/bin/env python3
"""Compares the text our RTF reader gives for every file of the shared RTF corpus with the text a
second reader extracts (abiword's text conversion, and unrtf's, which drops every \\u character).

    tools/rtf_corpus_compare.py [--corpus DIR] [--jobs N] [--readers abiword,unrtf] [--out DIR]

Builds tools/rtf_text.cpp against platform/rich (g++), runs it and the other readers, and prints
a table of how many files give the same text: "same" once white space, cell and object marks and
invisible format characters are left out; otherwise the share of words the two texts have in
common (as multisets, over the longer text). Per-file figures go to OUT/results.tsv, the texts to
OUT/<reader>/. Not part of the tests: it takes minutes and needs the other readers installed.
"""

import argparse
import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys
import unicodedata

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Characters that carry no text of their own: soft hyphens, zero-width and direction marks,
# byte-order marks. Cell marks, line and page breaks and object marks separate words.
INVISIBLE = {0x00AD, 0x200B, 0x200C, 0x200D, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D,
             0x202E, 0x2060, 0xFEFF}
SEPARATORS = {0xFFFC}


def build_helper(out):
    exe = os.path.join(out, "rtf_text")
    sources = [os.path.join(TOP, "tools", "rtf_text.cpp")]
    for root, _, files in os.walk(os.path.join(TOP, "platform", "rich")):
        sources += [os.path.join(root, f) for f in files if f.endswith(".cpp")]
    newest = max(os.path.getmtime(s) for s in sources)
    if not os.path.exists(exe) or os.path.getmtime(exe) < newest:
        print("building", exe, file=sys.stderr)
        subprocess.run(["g++", "-std=c++20", "-O2", "-I" + TOP, *sorted(sources), "-o", exe],
                       check=True)
    return exe


def corpus_files(corpus):
    files = []
    for root, _, names in os.walk(corpus):
        files += [os.path.join(root, n) for n in names if n.lower().endswith(".rtf")]
    return sorted(files)


def run_abiword(path, dest):
    # abiword picks the importer by content; a temporary copy with a plain name keeps odd file
    # names away from its URI handling.
    tmp = dest + ".rtf"
    shutil.copyfile(path, tmp)
    try:
        subprocess.run(["abiword", "--to=txt", "--to-name=" + dest, tmp], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)
    except subprocess.TimeoutExpired:
        return None
    finally:
        os.remove(tmp)
    if not os.path.exists(dest):
        return None
    with open(dest, "rb") as f:
        return f.read().decode("utf-8", "replace")


def run_unrtf(path, dest):
    try:
        # It writes the pictures it finds into the current folder: the scratch one beside dest.
        r = subprocess.run(["unrtf", "--text", os.path.abspath(path)], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, timeout=120,
                           cwd=os.path.dirname(os.path.abspath(dest)))
    except subprocess.TimeoutExpired:
        return None
    if r.returncode != 0 and not r.stdout:
        return None
    text = r.stdout.decode("cp1252", "replace")
    # Its header: "###" lines and a rule of dashes before the text.
    lines = text.split("\n")
    if "-----------------" in lines:
        lines = lines[lines.index("-----------------") + 1:]
    text = "\n".join(l for l in lines if not l.startswith("### "))
    with open(dest, "w", encoding="utf-8") as f:
        f.write(text)
    return text


READERS = {"abiword": run_abiword, "unrtf": run_unrtf}


def words(text):
    text = unicodedata.normalize("NFKC", text)
    text = "".join(" " if unicodedata.category(c) in ("Zs", "Zl", "Zp", "Cc") or
                   ord(c) in SEPARATORS else c for c in text if ord(c) not in INVISIBLE)
    return text.split()


def compare(ours, theirs):
    a, b = words(ours), words(theirs)
    if "".join(a) == "".join(b):
        return 1.0, True
    if not a and not b:
        return 1.0, True
    common = sum((collections.Counter(a) & collections.Counter(b)).values())
    return common / max(len(a), len(b)), False


def bucket(score, same):
    if same:
        return "same"
    for limit in (0.99, 0.95, 0.80):
        if score >= limit:
            return ">= %d%%" % round(limit * 100)
    return "< 80%"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--corpus", default=os.path.join(os.path.dirname(TOP), "shared", "rtf-corpus"))
    p.add_argument("--jobs", type=int, default=2)
    p.add_argument("--readers", default="abiword,unrtf")
    p.add_argument("--out", default=os.path.join(TOP, "build", "rtf-compare"))
    args = p.parse_args()
    readers = [r for r in args.readers.split(",") if r]
    for r in readers:
        if r not in READERS:
            sys.exit("unknown reader " + r)
        if not shutil.which(r):
            sys.exit(r + " is not installed")
    os.makedirs(args.out, exist_ok=True)
    files = corpus_files(args.corpus)
    if not files:
        sys.exit("no RTF files under " + args.corpus)

    ours_dir = os.path.join(args.out, "ours")
    os.makedirs(ours_dir, exist_ok=True)
    helper = build_helper(args.out)
    status = {}
    listing = subprocess.run([helper, ours_dir, *files], stdout=subprocess.PIPE, check=True)
    for line in listing.stdout.decode("utf-8", "replace").splitlines():
        n, st, _, _ = line.split("\t", 3)
        status[int(n)] = st

    results = {}  # (reader, n) -> (score, same) or None
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = {}
        for r in readers:
            d = os.path.join(args.out, r)
            os.makedirs(d, exist_ok=True)
            for n, path in enumerate(files):
                dest = os.path.join(d, "%d.txt" % n)
                if os.path.exists(dest):
                    os.remove(dest)
                jobs[pool.submit(READERS[r], path, dest)] = (r, n)
        for fut in concurrent.futures.as_completed(jobs):
            r, n = jobs[fut]
            theirs = fut.result()
            ours_path = os.path.join(ours_dir, "%d.txt" % n)
            if theirs is None or status.get(n) == "refused" or not os.path.exists(ours_path):
                results[(r, n)] = None
                continue
            with open(ours_path, encoding="utf-8", errors="replace") as f:
                results[(r, n)] = compare(f.read(), theirs)

    order = ["same", ">= 99%", ">= 95%", ">= 80%", "< 80%"]
    refused = sum(1 for n in range(len(files)) if status.get(n) == "refused")
    recovered = sum(1 for n in range(len(files)) if status.get(n) == "recovered")
    warned = sum(1 for n in range(len(files)) if status.get(n) == "warned")
    print("%d files; our reader: %d read cleanly, %d with warnings, %d recovered after an error,"
          " %d refused" % (len(files), len(files) - refused - recovered - warned, warned,
                           recovered, refused))
    print()
    print("| second reader | " + " | ".join(order) + " | no text from it or us |")
    print("|---|" + "---|" * (len(order) + 1))
    with open(os.path.join(args.out, "results.tsv"), "w", encoding="utf-8") as tsv:
        tsv.write("reader\tfile\tstatus\tscore\tsame\n")
        for r in readers:
            counts = collections.Counter()
            for n, path in enumerate(files):
                res = results.get((r, n))
                rel = os.path.relpath(path, args.corpus)
                if res is None:
                    counts["none"] += 1
                    tsv.write("%s\t%s\t%s\t\t\n" % (r, rel, status.get(n, "?")))
                    continue
                counts[bucket(*res)] += 1
                tsv.write("%s\t%s\t%s\t%.4f\t%d\n" % (r, rel, status.get(n, "?"), res[0], res[1]))
            print("| %s | " % r + " | ".join(str(counts[b]) for b in order) +
                  " | %d |" % counts["none"])
    for r in readers:
        worst = sorted((res[0], n) for (rr, n), res in results.items() if rr == r and res)[:15]
        print("\nlowest word agreement with %s:" % r)
        for score, n in worst:
            print("  %.3f  %s  (ours/%d.txt, %s/%d.txt)" %
                  (score, os.path.relpath(files[n], args.corpus), n, r, n))


if __name__ == "__main__":
    main()
