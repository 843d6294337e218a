#!/usr/bin/env python3
"""Checks what the stress run relies on in its generator (tools/monkey_gen.py): a seed gives the
same script every time, so a failing seed replays by its number; a mark for every 500 events, so
a run the program ended early goes on from near where it stopped; each file opened closes a
document first, so windows do not pile up; no folder gets more than 40 saves."""

import collections
import os
import re
import subprocess
import sys
import tempfile

GEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "monkey_gen.py")


def script(seed, events, tmp, files):
    out = subprocess.run([sys.executable, GEN, "--seed", str(seed), "--events", str(events),
                          "--tmp", tmp, "--files", files], check=True, capture_output=True, text=True)
    return out.stdout.splitlines()


def main():
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        files = os.path.join(tmp, "files.txt")
        with open(files, "w", encoding="utf-8") as f:
            f.write("".join(f"{tmp}/files/c{i:04d}.rtf\n" for i in range(1, 6)))
        events = 6000
        a = script(7, events, tmp, files)
        check(a == script(7, events, tmp, files), "the same seed gave another script")
        check(a != script(8, events, tmp, files), "two seeds gave the same script")

        marks = [int(m.group(1)) for line in a
                 if (m := re.fullmatch(rf"dump {re.escape(tmp)}/progress/(\d+)\.json", line))]
        check(a[-1] == f"dump {tmp}/progress/end.json", "the script does not end with its end mark")
        check([m // 500 for m in marks] == list(range(events // 500)),
              f"marks are not one for every 500 events: {marks[:6]}...")
        # A mark's number is the count of event lines before it.
        sent = 0
        for line in a[2:]:
            if line.startswith(f"dump {tmp}/progress/"):
                if not line.endswith("end.json"):
                    check(int(line.rsplit("/", 1)[1][:-5]) == sent, f"mark {line} after {sent} events")
                continue
            sent += 1
        check(sent >= events, f"{sent} events sent of {events}")

        opens = [i for i, line in enumerate(a) if line == "key ctrl+o"]
        check(len(opens) > 20, f"only {len(opens)} files opened in {events} events")
        for i in opens:
            check(a[i - 3:i] == ["key ctrl+f4", "wait 20", "key n"],
                  f"line {i + 1}: a file is opened without a document closed first")

        folders = collections.Counter(m.group(1) for line in a
                                      if (m := re.search(rf"{re.escape(tmp)}/saved/(\d+)/s\d+\.", line)))
        check(sum(folders.values()) > 20, "hardly any saves")
        most = max(folders.values(), default=0)
        check(most <= 40, f"a folder gets {most} saves")

    for f in failures:
        print("monkey_gen:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
