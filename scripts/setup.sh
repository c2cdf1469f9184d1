#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Usage: scripts/setup.sh [--tests] [build-dir] [extra cmake args...]
#   without --tests: only what building and running the game needs (scripts/packages.txt),
#                    and only the game, its picture helper and its rendered content;
#   with --tests:    also scripts/packages-test.txt, and everything (tests, benchmarks).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tests=0
if [[ "${1:-}" == "--tests" ]]; then
  tests=1
  shift
fi
build="${1:-$here/build}"
shift || true

lists=("$here/scripts/packages.txt")
((tests)) && lists+=("$here/scripts/packages-test.txt")
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | sed '/^\s*$/d')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
# npm fetches the pinned vector set once at configure time (cmake/Art.cmake). A Node.js
# from elsewhere may bring its own npm; Debian's npm (with its nodejs) only where none is.
# A source tarball that carries the set (scripts/dist.sh) needs neither.
art_tarball="$(ls "$here"/deps/art/*.tgz 2>/dev/null | head -1 || true)"
if [[ -z "$art_tarball" ]]; then
  command -v npm >/dev/null || missing+=(npm)
  command -v node >/dev/null || command -v nodejs >/dev/null || missing+=(nodejs)
else
  command -v node >/dev/null || command -v nodejs >/dev/null || missing+=(nodejs)
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if ((tests)); then
  options=(-DHP_BUILD_TESTS=ON -DHP_BUILD_BENCH=ON)
elif [[ ! -f "$build/CMakeCache.txt" ]]; then
  options=(-DHP_BUILD_TESTS=OFF -DHP_BUILD_BENCH=OFF)
else
  options=() # a folder that scripts/test.sh configured keeps its tests
fi
# Configure every time: it is quick, and it repairs a build folder whose
# first configure failed (for example before the packages were installed).
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" "$@"
else
  cmake -S "$here" -B "$build" "${options[@]}" "$@"
fi
if ((tests)); then
  cmake --build "$build" --parallel "$(nproc)"
else
  cmake --build "$build" --parallel "$(nproc)" \
    --target hollowpine-tables hollowpine-tables-rasterize hollowpine-tables-report RenderedMusic
fi
