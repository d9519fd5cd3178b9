#!/usr/bin/env bash
# Regenerates every sound in content/sounds/ from scratch.
#
#   bash tools/make_sounds.sh
#
# Needs sox (with OGG support: libsox-fmt-all) and espeak-ng. Output is the
# same bytes on every run, so re-running only shows up in git when the
# recipes change.
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT="$ROOT/content/sounds"
HERE="$ROOT/tools/sounds"

for tool in sox soxi espeak-ng awk; do
    command -v "$tool" >/dev/null || { echo "make_sounds: $tool is not installed" >&2; exit 1; }
done
if ! sox -h 2>/dev/null | grep -q ' ogg '; then
    echo "make_sounds: sox cannot write OGG; apt-get install libsox-fmt-all" >&2
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# shellcheck source=/dev/null
source "$HERE/lib.sh"
# shellcheck source=/dev/null
source "$HERE/effects.sh"
# shellcheck source=/dev/null
source "$HERE/music.sh"
# shellcheck source=/dev/null
source "$HERE/phrases.sh"

make_effects
make_music
make_phrases

bash "$HERE/check.sh" "$OUT"
