#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, the end-to-end ones included. It takes several times as long as
# scripts/test.sh, so it is a job of its own and not part of .ci/run.
# Usage: scripts/test-sanitized.sh [build-dir]   (default: build-sanitized)
# Needs the packages of scripts/packages.txt and scripts/packages-test.txt
# (`scripts/setup.sh --tests` installs them).
# HP_JOBS limits the parallel compile and test jobs (default: every processor).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-sanitized}"
jobs="${HP_JOBS:-$(nproc)}"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# Debug keeps every frame and check in place; the whole suite stays within a few minutes.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$here" -B "$build" "${generator[@]}" -DHP_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
  cmake -S "$here" -B "$build" -DHP_SANITIZE=ON
fi
cmake --build "$build" --parallel "$jobs"

# Any finding stops the program with a stack trace, so the test fails. Use-after-return
# detection costs only a little here (frames of waiting tasks live on the heap anyway).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:print_stacktrace=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 1800
