#!/usr/bin/env bash
# Builds the game and makes its Debian package with CPack; prints the .deb's path.
# Usage: scripts/package.sh [build-dir]. Install it with: sudo apt install ./<path>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"
"$here/scripts/setup.sh" --tests "$build" >&2
out="$build/package"
rm -f "$out"/*.deb
if ! (cd "$build" && cpack --config CPackConfig.cmake -B "$out") > "$out.log" 2>&1; then
  cat "$out.log" >&2
  echo "package.sh: cpack failed" >&2
  exit 1
fi
deb="$(ls "$out"/*.deb)"
if command -v lintian >/dev/null; then
  lintian --info "$deb" >&2 || echo "package.sh: lintian found errors in $deb" >&2
fi
echo "$deb"
