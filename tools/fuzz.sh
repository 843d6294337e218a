#!/usr/bin/env bash
# Builds and runs a libFuzzer target of the rich-text library for SECONDS seconds.
#   tools/fuzz.sh NAME SECONDS     e.g. tools/fuzz.sh rtf_reader_fuzz 600
# Targets: rtf_reader_fuzz (no crash, same text back), rtf_roundtrip_fuzz (same model back).
# NAME is tests/fuzz/NAME.cpp; seeds come from tests/fuzz/<seed dir> (rtf for the RTF reader)
# and, when present, the shared RTF corpus. New inputs and crashes go to build/fuzz/NAME/.
# FUZZ_ARGS adds libFuzzer options, e.g. FUZZ_ARGS="-fork=4 -ignore_crashes=1" to go on past a
# finding.
set -euo pipefail
name=${1:?usage: tools/fuzz.sh NAME SECONDS}
seconds=${2:?usage: tools/fuzz.sh NAME SECONDS}
# SECONDS=0 only builds.
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/fuzz/$name"
mkdir -p "$out/corpus" "$out/crashes"
cxx=${CXX_FUZZ:-clang++}
mapfile -t sources < <(find "$top/platform/rich" -name '*.cpp' | sort)
# The round-trip target compares the tests' model dumps.
case "$name" in
  rtf_roundtrip_fuzz) sources+=("$top/tests/rich/dump.cpp") ;;
esac
echo "building $name with $cxx"
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top" "${sources[@]}" "$top/tests/fuzz/$name.cpp" -o "$out/$name"
[ "$seconds" = 0 ] && exit 0
seeds=()
case "$name" in
  rtf_*) seeds+=("$top/tests/fuzz/rtf") ;;
esac
case "$name" in
  rtf_roundtrip_fuzz) [ -d "$top/tests/fuzz/$name" ] && seeds+=("$top/tests/fuzz/$name") ;;
esac
shared=${PELLORIN_SHARED_DIR:-$top/../shared}
[ -d "$shared/rtf-corpus" ] && seeds+=("$shared/rtf-corpus")
cd "$out"
# -max_len covers most real files; -timeout flags a hang as a failure.
"./$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$out/crashes/" -print_final_stats=1 ${FUZZ_ARGS:-} "$out/corpus" "${seeds[@]}"
