#!/usr/bin/env bash
# Whole-process conversion beside other programs: `pellorin --convert-to txt|rtf` against
# AbiWord (abiword --to=txt|rtf) and UnRTF (unrtf --text, text only) on the generated 1 MiB and
# 10 MiB documents. For each: the median wall time and peak memory (/usr/bin/time -v) of RUNS
# runs, the ratio to pellorin's time for the same output format, and whether the output holds
# the expected text, so that a fast wrong answer does not count:
#   exact       byte for byte the generator's *.expected.txt
#   normalized  the same lines once blank lines, trailing blanks and a program's banner are
#               dropped (AbiWord puts a blank line between paragraphs, UnRTF a banner on top)
#   DIFFERS     neither; the count of lines that differ follows
# An RTF output's text is what pellorin's txt conversion makes of it.
#
# usage: bench/peers.sh [PELLORIN]   (default: the first build/*/app/pellorin)
#   RUNS=5                 runs of each command
#   DIR=/tmp/pellorin-peers  where the documents and outputs go
# The peers come from Debian: apt-get install -y abiword unrtf (a missing one is left out).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
pellorin=${1:-}
if [[ -z $pellorin ]]; then
  for p in "$here"/build/perf/app/pellorin "$here"/build/*/app/pellorin; do
    [[ -x $p ]] && { pellorin=$p; break; }
  done
fi
[[ -x ${pellorin:-} ]] || { echo "peers.sh: no pellorin program; build it or name it" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "peers.sh: needs GNU time at /usr/bin/time (apt-get install -y time)" >&2; exit 2; }
dir=${DIR:-/tmp/pellorin-peers}
runs=${RUNS:-5}
gen="$here/bench/gen_docs.py"
mkdir -p "$dir"
if [[ ! -f $dir/rich_10m.rtf || ! -f $dir/rich_10m.expected.txt ]]; then
  python3 "$gen" "$dir" >/dev/null
fi

exec python3 - "$pellorin" "$dir" "$runs" <<'EOF'
import difflib, os, re, shutil, statistics, subprocess, sys, time

pellorin, folder, runs = sys.argv[1], os.path.abspath(sys.argv[2]), int(sys.argv[3])
if os.sep in pellorin:
    pellorin = os.path.abspath(pellorin)
# The programs run in a scratch folder: some write the pictures they find into the current one.
scratch = os.path.join(folder, "scratch")
os.makedirs(scratch, exist_ok=True)
env = dict(os.environ)
env.pop("DISPLAY", None)
env.pop("WAYLAND_DISPLAY", None)
env["HOME"] = os.path.join(folder, "home")  # AbiWord keeps its settings there
os.makedirs(env["HOME"], exist_ok=True)

def measure(cmd, stdout=None):
    """One run under /usr/bin/time -v: (wall seconds, peak KiB)."""
    report = os.path.join(folder, "time.txt")
    out = open(stdout, "wb") if stdout else subprocess.DEVNULL
    t0 = time.perf_counter()
    r = subprocess.run(["/usr/bin/time", "-v", "-o", report] + cmd, stdout=out,
                       stderr=subprocess.DEVNULL, env=env, cwd=scratch)
    wall = time.perf_counter() - t0
    if stdout:
        out.close()
    if r.returncode != 0:
        return None
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(report).read()).group(1))
    return wall, peak

def read(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", "replace")

def normalized(text):
    lines = [l.rstrip() for l in text.split("\n")]
    lines = [l for l in lines if l and not l.startswith("###") and l != "-----------------"]
    return lines

def check(got, expected):
    if got == expected:
        return "exact"
    a, b = normalized(got), normalized(expected)
    if a == b:
        return "normalized"
    same = sum(m.size for m in difflib.SequenceMatcher(None, a, b, autojunk=False).get_matching_blocks())
    return "DIFFERS (%d of %d lines)" % (len(b) - same, len(b))

def text_of_rtf(path):
    txt = path + ".txt"
    subprocess.run([pellorin, "--convert-to", "txt", "-o", txt, path], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return read(txt) if os.path.exists(txt) else ""

programs = [
    ("pellorin", "txt", lambda i, o: ([pellorin, "--convert-to", "txt", "-o", o, i], None)),
    ("abiword", "txt", lambda i, o: (["abiword", "--to=txt", "-o", o, i], None)),
    ("unrtf", "txt", lambda i, o: (["unrtf", "--text", i], o)),
    ("pellorin", "rtf", lambda i, o: ([pellorin, "--convert-to", "rtf", "-o", o, i], None)),
    ("abiword", "rtf", lambda i, o: (["abiword", "--to=rtf", "-o", o, i], None)),
]

print("runs of each: %d; pellorin: %s" % (runs, pellorin))
print("%-10s %-9s %-4s %10s %8s %10s %8s  %s" % ("document", "program", "to", "median s", "ratio",
                                                 "peak MiB", "ratio", "text"))
for doc in ("rich_1m", "rich_10m"):
    src = os.path.join(folder, doc + ".rtf")
    expected = read(os.path.join(folder, doc + ".expected.txt"))
    base = {}
    for name, fmt, make in programs:
        if shutil.which(name if name != "pellorin" else pellorin) is None:
            print("%-10s %-9s %-4s %10s" % (doc, name, fmt, "not installed"))
            continue
        out = os.path.join(folder, "%s.%s.%s" % (doc, name, fmt))
        if os.path.exists(out):
            os.remove(out)
        cmd, stdout = make(src, out)
        measure(cmd, stdout)  # a warm-up: the file in the page cache, the program's libraries too
        results = [measure(cmd, stdout) for _ in range(runs)]
        if any(r is None for r in results) or not os.path.exists(out):
            print("%-10s %-9s %-4s %10s" % (doc, name, fmt, "failed"))
            continue
        wall = statistics.median(r[0] for r in results)
        peak = statistics.median(r[1] for r in results) / 1024
        if name == "pellorin":
            base[fmt] = (wall, peak)
        bw, bp = base.get(fmt, (wall, peak))
        got = read(out) if fmt == "txt" else text_of_rtf(out)
        print("%-10s %-9s %-4s %10.3f %7.1fx %10.1f %7.1fx  %s" % (doc, name, fmt, wall, wall / bw, peak,
                                                                 peak / bp, check(got, expected)))
EOF
