#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test headless.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --tests "$here/build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$here/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
