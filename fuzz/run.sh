#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour
# sanitizers) into build-fuzz/ and runs each for SECONDS seconds, one after the other.
#   bash fuzz/run.sh [SECONDS] [TARGET...]     default 60 seconds, every target
# The corpus of each target grows in build-fuzz/corpus/<target>/ (seeded from the
# shipped files of data/) and is kept between runs. A crash stops that target; its input
# is left in build-fuzz/findings/<target>-* and the log in build-fuzz/logs/: minimise it with
#   build-fuzz/fuzz/fuzz_<target> -minimize_crash=1 -runs=10000 INPUT
# and keep it in fuzz/regressions/<target>/ (the regression test reads them all).
# Needs clang and libclang-rt-dev (bash vemla-setup.sh fuzz installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
case "$seconds" in
  ''|*[!0-9]*) echo "usage: bash fuzz/run.sh [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac

build=build-fuzz
jobs="${VEMLA_FUZZ_BUILD_JOBS:-1}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DVEMLA_FUZZ=ON -DVEMLA_BUILD_TESTS=OFF -DVEMLA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target vemla_fuzzers -j "$jobs"

if [ $# -gt 0 ]; then targets=("$@"); else mapfile -t targets < <("$build/fuzz/vemla-fuzz-seeds" --list); fi
"$build/fuzz/vemla-fuzz-seeds" data "$build/corpus"
# The inputs kept in fuzz/regressions start the corpora too (a target of the user's own
# files, such as a CSV table, has no shipped file to start from).
for d in fuzz/regressions/*/; do
  t=$(basename "$d")
  mkdir -p "$build/corpus/$t" && cp -n "$d"* "$build/corpus/$t/" 2>/dev/null || true
done

# A smaller quarantine and shorter allocation stacks than the defaults: the readers
# allocate many small strings, and these options double the inputs run per second.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=4:quarantine_size_mb=32}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp}"
command -v llvm-symbolizer >/dev/null && export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"

mkdir -p "$build/findings" "$build/logs"
found=()
for t in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$t"
  [ -x "$exe" ] || { echo "no fuzz target $t" >&2; exit 2; }
  before=$(ls "$build/findings" | grep -c "^$t-" || true)
  log="$build/logs/$t.log"
  # One fuzzing process (no -jobs or -workers), one target at a time; inputs up to
  # 64 kB (the largest shipped file is 62 kB).
  status=0
  "$exe" "$build/corpus/$t" -max_total_time="$seconds" -max_len=65536 -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t-" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "$t: $seconds s, ${runs:-?} inputs (${rate:-?}/s), corpus $(ls "$build/corpus/$t" | wc -l) files"
  after=$(ls "$build/findings" | grep -c "^$t-" || true)
  if [ "$status" -ne 0 ] || [ "$after" -gt "$before" ]; then
    grep -E -A40 '^==[0-9]+==ERROR|runtime error|deadly signal|uncaught exception' "$log" | head -60 >&2 || tail -40 "$log" >&2
    echo "$t: a finding, see $log and $build/findings/" >&2
    found+=("$t")
  fi
done
if [ ${#found[@]} -gt 0 ]; then
  echo "findings in: ${found[*]}" >&2
  exit 1
fi
echo "every target ran $seconds s without a finding"
