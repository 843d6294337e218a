#!/usr/bin/env bash
# The UI stress run: the program, headless and under the sanitizers, driven by a seeded random
# stream of mouse, keyboard and file events (tools/monkey_gen.py), with real RTF files opened and
# saved in between. It passes with no crash, no sanitizer report, no leak, and every document it
# saved opening again.
#   tools/monkey.sh [--seed N] [--events N] [--keep] [PROGRAM]
# MONKEY_TIMEOUT (seconds) bounds one program run; a run that takes longer counts as a hang.
# MONKEY_JOBS (default 2) is how many saved files are checked at once at the end.
# PROGRAM defaults to build/asan/app/pellorin. A failing seed replays with the same --seed and
# --events; --keep (or PELLORIN_KEEP_SCRATCH=1) keeps its temporary folder, which is otherwise
# removed however the run ends. The run happens in a mount namespace where everything but its
# temporary folder is read-only, so no stray Save As can write elsewhere; printing goes to
# stand-in lpstat/lp programs. Exit 0 passed, 1 failed, 77 skipped (no mount namespace to be had).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seed=1
events=20000
keep=0
program=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift 2 ;;
    --events) events=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --in-sandbox) shift; break ;;
    -*) echo "usage: tools/monkey.sh [--seed N] [--events N] [--keep] [PROGRAM]" >&2; exit 2 ;;
    *) program=$1; shift ;;
  esac
done

# Inside the namespace: the run itself. Arguments: program tmp seed events.
if [ "${MONKEY_INNER:-}" = 1 ]; then
  program=$1 tmp=$2 seed=$3 events=$4
  limit=${MONKEY_TIMEOUT:-$((120 + events / 40))}
  mount --bind "$tmp" "$tmp" && mount -o remount,ro,bind / || { echo "monkey: cannot make / read-only" >&2; exit 77; }
  cd "$tmp" || exit 1
  export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_STATE_HOME="$tmp/home/.local/state" PATH="$tmp/bin:$PATH" TMPDIR="$tmp/t"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp"
  # The first screen's windows, for the generator to aim at.
  printf 'dump %s/layout.json\n' "$tmp" >"$tmp/layout.script"
  "$program" --script "$tmp/layout.script" >"$tmp/layout.log" 2>&1 || { echo "monkey: the layout run failed" >&2; cat "$tmp/layout.log" >&2; exit 1; }
  python3 "$top/tools/monkey_gen.py" --seed "$seed" --events "$events" --tmp "$tmp" \
    --layout "$tmp/layout.json" --files "$tmp/files.txt" >"$tmp/run.script" || exit 1
  # The folders the run's Save As names lie in.
  grep -o "$tmp/saved/[0-9]*/" "$tmp/run.script" | sort -u | xargs -r mkdir -p
  touch "$tmp/t/started"
  script="$tmp/run.script"
  runs=0 restarted_at="" again=0 skipped=0
  while :; do
    runs=$((runs + 1))
    # A program that stops taking input (a paint loop, a modal loop that never ends) is a failure.
    timeout -k 10 "$limit" "$program" --script "$script" >"$tmp/run$runs.out" 2>"$tmp/run$runs.err"
    rc=$?
    if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
      mark=$(ls "$tmp/progress" 2>/dev/null | sort | tail -n 1)
      echo "monkey: run $runs hung for ${limit}s (seed $seed); last mark $mark; last lines:" >&2
      tail -n 20 "$tmp/run$runs.err" >&2; exit 1
    fi
    if grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$tmp/run$runs.err"; then
      echo "monkey: sanitizer report in run $runs (seed $seed):" >&2; cat "$tmp/run$runs.err" >&2; exit 1
    fi
    if [ "$rc" -ne 0 ]; then
      echo "monkey: run $runs ended with exit code $rc (seed $seed):" >&2; tail -n 40 "$tmp/run$runs.err" >&2; exit 1
    fi
    [ -f "$tmp/progress/end.json" ] && break
    # The program ended itself before the script did (a stray Exit): go on from the last mark.
    # A fresh program given the same lines again ends the same way, so each further restart from
    # the same mark starts 25 lines later. The lines between where the last run ended and where
    # the next starts are never sent: at most 25 a restart, counted so in the summary.
    last=$(ls "$tmp/progress" 2>/dev/null | sort | tail -n 1)
    [ -n "$last" ] || { echo "monkey: run $runs ended before its first mark" >&2; exit 1; }
    if [ "$last" = "$restarted_at" ]; then again=$((again + 1)); else again=0; fi
    restarted_at=$last
    line=$(grep -n -F "dump $tmp/progress/$last" "$tmp/run.script" | cut -d: -f1)
    [ "$runs" -lt 200 ] || { echo "monkey: more than 200 restarts" >&2; exit 1; }
    [ "$again" -gt 0 ] && skipped=$((skipped + 25))
    { echo "key ctrl+n"; tail -n +"$((line + 1 + 25 * again))" "$tmp/run.script"; } >"$tmp/rest$runs.script"
    # Passed over to the end: the run is over.
    grep -q -F "dump $tmp/progress/end.json" "$tmp/rest$runs.script" || break
    script="$tmp/rest$runs.script"
  done
  # Every document the run wrote opens again; MONKEY_JOBS (default 2) checks at a time.
  find "$tmp/saved" "$tmp/files" -type f -newer "$tmp/t/started" \( -name '*.rtf' -o -name '*.txt' \) | sort >"$tmp/written.txt"
  checked=$(wc -l <"$tmp/written.txt")
  tr '\n' '\0' <"$tmp/written.txt" | xargs -0 -r -n 1 -P "${MONKEY_JOBS:-2}" sh -c '
    out="$2/t/check.$$"
    if ! "$1" --convert-to txt -o "$out.txt" "$3" >"$out.log" 2>&1; then
      { echo "monkey: $3, saved by the run, does not open again:"; cat "$out.log"; } >"$2/t/bad.$$"
    fi
    rm -f "$out.txt" "$out.log"' sh "$program" "$tmp"
  bad=0
  for f in "$tmp"/t/bad.*; do
    [ -f "$f" ] || continue
    cat "$f" >&2; bad=1
  done
  prints=0
  [ -f "$tmp/lp.log" ] && prints=$(wc -l <"$tmp/lp.log")
  echo "monkey: seed $seed, $events events, $runs program run(s) (at most $skipped line(s) passed over on restarts), $checked saved file(s) re-opened, $prints print job(s)"
  exit $bad
fi

[ -n "$program" ] || program="$top/build/asan/app/pellorin"
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
[ -x "$program" ] || { echo "monkey: no program at $program" >&2; exit 2; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pellorin-monkey.XXXXXX") || { echo "monkey: cannot make a temporary folder" >&2; exit 1; }
# The folder goes when the run ends, however it ends (a skip, a failure, an interrupt), unless
# --keep or PELLORIN_KEEP_SCRATCH asks for it; a failing seed replays from its --seed alone.
[ -n "${PELLORIN_KEEP_SCRATCH:-}" ] && [ "$PELLORIN_KEEP_SCRATCH" != 0 ] && keep=1
cleanup() { if [ "$keep" = 0 ]; then rm -rf "$tmp"; else echo "monkey: files kept in $tmp"; fi; }
trap cleanup EXIT
trap 'exit 1' INT TERM
mkdir -p "$tmp/files" "$tmp/saved" "$tmp/progress" "$tmp/home/.config" "$tmp/bin" "$tmp/t"
# Stand-ins for the printing programs: one printer, and jobs that land in a log.
cat >"$tmp/bin/lpstat" <<'EOF'
#!/bin/sh
case "$1" in
  -d) echo "system default destination: monkey" ;;
  *) echo "monkey accepting requests since Thu 01 Jan 1970" ;;
esac
EOF
printf '#!/bin/sh\necho "$@" >>"%s/lp.log"\necho "request id is monkey-1 (1 file(s))"\n' "$tmp" >"$tmp/bin/lp"
chmod +x "$tmp/bin/lpstat" "$tmp/bin/lp"
# Copies of the real RTF files (the smaller ones, so the sanitizers keep up), under plain names.
shared=${PELLORIN_SHARED_DIR:-$top/../shared}
n=0
if [ -d "$shared/rtf-corpus" ]; then
  while IFS= read -r f; do
    n=$((n + 1))
    cp "$f" "$tmp/files/c$(printf %04d $n).rtf"
  done < <(find "$shared/rtf-corpus" -type f -iname '*.rtf' -size -64k | LC_ALL=C sort)
fi
find "$tmp/files" -type f | LC_ALL=C sort >"$tmp/files.txt"
MONKEY_INNER=1 unshare -m --propagation private "$0" --in-sandbox "$program" "$tmp" "$seed" "$events"
exit $?
