#!/usr/bin/env bash
# Builds and runs the libFuzzer targets of tests/fuzz (clang, AddressSanitizer, UBSan).
#   tools/fuzz.sh NAME SECONDS     one target, e.g. tools/fuzz.sh rtf_reader_fuzz 600
#   tools/fuzz.sh NAME 0           only builds it
#   tools/fuzz.sh all SECONDS      every target in turn, FUZZ_JOBS (default 2) at a time; fails
#                                  when any of them finds a crash, a leak or a hang (CI)
#   tools/fuzz.sh list             the targets' names
# Targets: rtf_reader_fuzz, rtf_roundtrip_fuzz (RTF), plain_text_fuzz, settings_fuzz,
# dock_state_fuzz (a frame's stored bar layout), menu_fuzz, dialog_fuzz, dlginit_fuzz,
# string_table_fuzz, toolbar_fuzz, bitmap_fuzz, icon_fuzz (binary resources), rc_fuzz (the
# resource compiler), picture_fuzz (WMF, EMF, PNG and JPEG pictures). Each says in its first
# lines what it checks beyond "no crash".
# The libraries are built once, instrumented, in build/fuzz/cmake (a PELLORIN_FUZZ build).
# Seeds come from tests/fuzz/NAME/ (and tests/fuzz/rtf plus the shared RTF corpus for the RTF
# targets); new inputs go to build/fuzz/NAME/corpus, crashes to build/fuzz/NAME/crashes/.
# FUZZ_ARGS adds libFuzzer options, e.g. FUZZ_ARGS="-fork=4 -ignore_crashes=1" to go on past a
# finding. A crash replays with build/fuzz/NAME/NAME FILE. Also: FUZZ_OUT (instead of build/fuzz
# for corpora, crashes and logs), FUZZ_BUILD_DIR, FUZZ_BUILD_JOBS (default: all cores), FUZZ_SEED
# (for `all`; default 1, 0 for a random one), FUZZ_SKIP (for `all`: targets to leave out, by name).
set -euo pipefail
name=${1:?usage: tools/fuzz.sh NAME|all|list SECONDS}
top=$(cd "$(dirname "$0")/.." && pwd)
build="${FUZZ_BUILD_DIR:-$top/build/fuzz/cmake}"
# Corpora, crashes and logs (FUZZ_OUT, default build/fuzz).
outroot="${FUZZ_OUT:-$top/build/fuzz}"

targets() {
    sed -n 's/^pellorin_add_fuzz(\([a-z_]*\).*/\1/p; s/^foreach(name \(.*\))$/\1/p' \
        "$top/tests/fuzz/targets.cmake" | tr ' ' '\n' | grep -v '^$'
}

if [ "$name" = list ]; then
    targets
    exit 0
fi
seconds=${2:?usage: tools/fuzz.sh NAME|all SECONDS}

configure() {
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
            -DCMAKE_C_COMPILER="${CC_FUZZ:-clang}" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" \
            -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DCMAKE_C_FLAGS="-O1 -gline-tables-only" \
            -DPELLORIN_FUZZ=ON -DPELLORIN_TESTS=OFF -DPELLORIN_BENCH=OFF >/dev/null
    fi
}

jobs="${FUZZ_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"

run_one() {
    local target=$1 secs=$2
    local out="$outroot/$target"
    mkdir -p "$out/corpus" "$out/crashes"
    # Where the binary used to be built, so that build/fuzz/NAME/NAME FILE still replays a crash.
    ln -sfn "$build/fuzz/$target" "$out/$target"
    local seeds=()
    [ -d "$top/tests/fuzz/$target" ] && seeds+=("$top/tests/fuzz/$target")
    local maxlen=8192
    case "$target" in
    rtf_*)
        seeds+=("$top/tests/fuzz/rtf")
        local shared=${PELLORIN_SHARED_DIR:-$top/../shared}
        [ -d "$shared/rtf-corpus" ] && seeds+=("$shared/rtf-corpus")
        maxlen=65536
        ;;
    rc_fuzz | picture_fuzz) maxlen=65536 ;;
    esac
    local dict=()
    [ -f "$top/tests/fuzz/$target.dict" ] && dict=(-dict="$top/tests/fuzz/$target.dict")
    cd "$out"
    # fontconfig's caches live for the whole run; the tests' suppressions name them.
    export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    # -timeout flags a hang as a failure; leaks are findings too (LeakSanitizer at each input).
    "$build/fuzz/$target" -max_total_time="$secs" -max_len="$maxlen" -timeout=10 \
        -rss_limit_mb=4096 -artifact_prefix="$out/crashes/" -print_final_stats=1 "${dict[@]}" \
        ${FUZZ_ARGS:-} "$out/corpus" "${seeds[@]}"
}

configure
if [ "$name" = all ]; then
    # FUZZ_SKIP: targets left out of the run (names separated by spaces).
    mapfile -t all < <(targets | grep -v -x -F -f <(printf "%s\n" ${FUZZ_SKIP:-}) || true)
    echo "building ${#all[@]} fuzz targets with ${CXX_FUZZ:-clang++}"
    cmake --build "$build" --target pellorin_fuzz -j "$jobs"
    [ "$seconds" = 0 ] && exit 0
    logs="$outroot/logs"
    rm -rf "$logs"
    mkdir -p "$logs"
    # Each run's output goes to its log; a failing run's log is printed whole.
    # A fixed seed by default, so that a run can be repeated (and CI does not pass and fail at
    # random); FUZZ_SEED=0 lets libFuzzer pick one.
    FUZZ_ARGS="-seed=${FUZZ_SEED:-1} ${FUZZ_ARGS:-}"
    export -f run_one
    export top build outroot FUZZ_ARGS PELLORIN_SHARED_DIR
    printf '%s\n' "${all[@]}" |
        xargs -P "${FUZZ_JOBS:-2}" -I{} bash -c \
            'if run_one {} '"$seconds"' >"'"$logs"'/{}.log" 2>&1; then
                 echo "fuzz {}: $(grep -E "^stat::number_of_executed_units" "'"$logs"'/{}.log" |
                                  awk "{print \$2}") runs, no finding" | tee "'"$logs"'/{}.ok"
             else
                 echo "fuzz {}: FAILED"; cat "'"$logs"'/{}.log"; rm -f "'"$logs"'/{}.ok"; exit 1
             fi' || true
    passed=$(for t in "${all[@]}"; do [ -f "$logs/$t.ok" ] && echo; done | wc -l)
    failed=$((${#all[@]} - passed))
    echo "fuzz: $passed passed, $failed failed"
    status=$((failed > 0))
    exit $status
fi

echo "building $name with ${CXX_FUZZ:-clang++}"
cmake --build "$build" --target "$name" -j "$jobs"
mkdir -p "$outroot/$name"
ln -sfn "$build/fuzz/$name" "$outroot/$name/$name"
[ "$seconds" = 0 ] && exit 0
run_one "$name" "$seconds"
