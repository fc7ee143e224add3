#!/usr/bin/env bash
# Builds the fuzzers (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each one for a bounded time, starting from the seed corpus in fuzz/.
#   scripts/fuzz.sh                 60 s for each fuzzer
#   scripts/fuzz.sh 3600            an hour for each
#   scripts/fuzz.sh 600 screen      only the named fuzzers
# FUZZ_BUILD_DIR picks another build folder (default build/fuzz, the fuzz
# preset's); FUZZ_JOBS limits the build's parallel jobs.
# Inputs the fuzzers find are kept in <build>/fuzz/corpus/<name>, crashes in
# <build>/fuzz/artifacts/. Exits non-zero when any fuzzer finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

seconds="${1:-60}"
[ $# -gt 0 ] && shift
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [seconds per fuzzer] [fuzzer names...]" >&2; exit 2 ;;
esac

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*_fuzzer.cpp; do
    name="$(basename "$source" .cpp)"
    names+=("${name%_fuzzer}")
  done
fi

build="${FUZZ_BUILD_DIR:-build/fuzz}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
targets=()
for name in "${names[@]}"; do targets+=("${name}_fuzzer"); done

mkdir -p "$build"
if ! { cmake --preset fuzz -B "$build" &&
       cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"; } \
     >"$build/fuzz-build.log" 2>&1; then
  tail -40 "$build/fuzz-build.log"
  echo "fuzz: the build failed, see $build/fuzz-build.log"
  exit 1
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:print_summary=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"
failed=0
for name in "${names[@]}"; do
  binary="$build/fuzz/${name}_fuzzer"
  work="$build/fuzz/corpus/$name"
  log="$build/fuzz/$name.log"
  mkdir -p "$work"
  options=(-max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1
           -artifact_prefix="$artifacts/$name-")
  [ "$name" = screen ] || options+=(-dict="$root/fuzz/keys.dict")
  # New inputs go to the first folder only; the seeds in the tree stay as they are.
  if "$binary" "${options[@]}" "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)"
    echo "fuzz $name: ok, ${runs:-?} runs in ${seconds} s, ${cov:-cov: ?}, corpus $(ls "$work" | wc -l)"
  else
    failed=1
    echo "fuzz $name: FAILED, see $log"
    grep -E 'ERROR|fuzz check failed|runtime error|SUMMARY|Test unit written' "$log" | head -20 || true
  fi
done
exit $failed
