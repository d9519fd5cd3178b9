#!/usr/bin/env bash
# Regenerates every sound in content/sounds/ from scratch.
#
#   bash tools/make_sounds.sh
#
# Needs these Debian 12 packages and installs the missing ones with
# apt-get (as root, or through sudo):
#   sox, libsox-fmt-all      synthesis, shaping, OGG Vorbis encoding
#   festival                 speech synthesis for the spoken phrases
#   festvox-us-slt-hts       its natural American female voice
#   python3                  the peak limiter (tools/sounds/limiter.py)
# Output is the same bytes on every run, so re-running only shows up in
# git when the recipes change. Ends by checking every file
# (tools/sounds/check.sh) and printing the loudness table
# (tools/measure_sounds.sh).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT="$ROOT/content/sounds"
HERE="$ROOT/tools/sounds"

packages=(sox libsox-fmt-all festival festvox-us-slt-hts python3)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "make_sounds: installing ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for tool in sox soxi text2wave awk; do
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
source "$HERE/levels.sh"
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
bash "$ROOT/tools/measure_sounds.sh" "$OUT"
