#!/usr/bin/env bash
# Makes the source tarball a distribution builds from: the committed tree (git archive
# of HEAD) plus the pinned npm tarball of the picture set under deps/art/, so that the
# tarball configures and builds without network. Prints the tarball's path.
# Usage: scripts/dist.sh [build-dir]   (the build folder that fetched the set; default build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"
version="$(sed -n 's/^project(HollowpineTables VERSION \([0-9.]*\) .*/\1/p' "$here/CMakeLists.txt")"
[[ -n "$version" ]] || { echo "dist.sh: no version in CMakeLists.txt" >&2; exit 1; }
art="$(ls "$build"/_deps/art/*.tgz "$here"/deps/art/*.tgz 2>/dev/null | head -1 || true)"
if [[ -z "$art" ]]; then
  # The first configure fetches the pinned set (and checks its SHA-256).
  cmake -S "$here" -B "$build" -DHP_BUILD_TESTS=OFF -DHP_BUILD_BENCH=OFF > /dev/null
  art="$(ls "$build"/_deps/art/*.tgz | head -1)"
fi
name="hollowpine-tables-$version"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
git -C "$here" archive --format=tar --prefix="$name/" HEAD | tar -x -C "$work"
mkdir -p "$work/$name/deps/art"
cp "$art" "$work/$name/deps/art/"
mkdir -p "$build"
out="$build/$name.tar.gz"
# Reproducible: sorted names, one owner, the commit's time.
stamp="$(git -C "$here" log -1 --format=%ct HEAD)"
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" -C "$work" -cf - "$name" | gzip -9 -n > "$out"
echo "$out"
