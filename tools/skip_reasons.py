#!/usr/bin/env python3
"""Says why each test that ctest skipped was skipped, one line a test.

usage: tools/skip_reasons.py CTEST_OUTPUT LAST_TEST_LOG

CTEST_OUTPUT is what ctest printed (its list "The following tests did not run"), LAST_TEST_LOG
the Testing/Temporary/LastTest.log of that run, which holds every test's output. A GoogleTest
test's reason is the message of its GTEST_SKIP; a script's (one that ends with its skip return
code) is the last line it printed.
"""
import re
import sys


def skipped_names(ctest_output):
    names, listing = [], False
    for line in ctest_output.splitlines():
        if line.startswith("The following tests did not run"):
            listing = True
        elif listing:
            m = re.match(r"\s*\d+ - (.+) \(Skipped\)\s*$", line)
            if m:
                names.append(m.group(1))
            elif not line.strip() or not line.startswith(("\t", " ")):
                listing = False
    return names


def outputs(log):
    """Each test's output in the log, by name."""
    found = {}
    for m in re.finditer(r"^\d+/\d+ Test: (.+?)\n.*?^Output:\n-+\n(.*?)^<end of output>", log, re.S | re.M):
        found[m.group(1)] = m.group(2)
    return found


def reason(output):
    m = re.search(r": Skipped\n(.*?)^\[  SKIPPED \]", output, re.S | re.M)
    if m:
        message = m.group(1).split("Google Test trace:")[0]  # the SCOPED_TRACE lines are not it
        text = " ".join(l.strip() for l in message.splitlines() if l.strip())
        return text or "(no reason given)"
    lines = [l.strip() for l in output.splitlines() if l.strip()]
    return lines[-1] if lines else "(no reason given)"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    with open(sys.argv[1], errors="replace") as f:
        names = skipped_names(f.read())
    if not names:
        return
    try:
        with open(sys.argv[2], errors="replace") as f:
            found = outputs(f.read())
    except OSError:
        found = {}
    print("\nSkipped, and why:")
    for name in names:
        print("  %s: %s" % (name, reason(found[name]) if name in found else "(its output is not in the log)"))


if __name__ == "__main__":
    main()
