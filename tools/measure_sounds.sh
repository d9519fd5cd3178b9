#!/usr/bin/env bash
# Prints how loud every sound is, grouped as the mix thinks of them
# (clicks/UI, effects, phrases, music): RMS and peak in dBFS, the group's
# band, and a flag for anything that clips, peaks over the ceiling or
# sits outside its band.
#
#   bash tools/measure_sounds.sh [content/sounds]
#   bash tools/measure_sounds.sh --capture FILE.raw
#
# --capture measures what the game really played, as SDL's disk audio
# driver writes it (44.1 kHz, signed 16-bit, stereo), e.g. from
#   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/x.raw ./build/kidcare ...
#
# Exits 1 when something clips (peak at or above -0.1 dBFS), 0 otherwise:
# the other flags are for a person to weigh. Needs sox (with OGG support).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=/dev/null
source "$ROOT/tools/sounds/levels.sh"

command -v sox >/dev/null || {
    echo "measure_sounds: sox is not installed (apt-get install sox libsox-fmt-all)" >&2
    exit 2
}

# levels FILE [FORMAT-OPTIONS...]: prints "RMS PEAK" in dB.
levels() {
    local f=$1
    shift
    sox "$@" "$f" -n stats 2>&1 | awk '
        $1 == "RMS" && $2 == "lev" { rms = $4 }
        $1 == "Pk" && $2 == "lev" { pk = $4 }
        END { print (rms == "" ? "?" : rms), (pk == "" ? "?" : pk) }'
}

clipped() { awk -v p="$1" -v c="$CLIP_DB" 'BEGIN { exit !(p != "?" && p >= c) }'; }

if [ "${1:-}" = --capture ]; then
    raw=${2:?--capture needs a file}
    [ -s "$raw" ] || { echo "measure_sounds: $raw is missing or empty" >&2; exit 2; }
    fmt=(-t raw -r 44100 -e signed -b 16 -c 2)
    read -r rms pk < <(levels "$raw" "${fmt[@]}")
    secs=$(awk -v b="$(stat -c %s "$raw")" 'BEGIN { printf "%.2f", b / (44100 * 4) }')
    loudest=$(sox "${fmt[@]}" "$raw" -n stats -w 0.4 2>&1 | awk '$1 == "RMS" && $2 == "Pk" { print $4; exit }')
    printf 'capture %s: %s s, RMS %s dB, peak %s dB, loudest 0.4 s %s dB RMS\n' \
        "$raw" "$secs" "$rms" "$pk" "${loudest:-?}"
    if clipped "$pk"; then
        echo "  CLIPS: the mix reaches $pk dBFS"
        exit 1
    fi
    exit 0
fi

DIR=${1:-$ROOT/content/sounds}
shopt -s nullglob
files=("$DIR"/*.ogg "$DIR"/*.wav)
[ ${#files[@]} -gt 0 ] || { echo "measure_sounds: no sounds in $DIR" >&2; exit 2; }

clips=0
for row in "${LEVEL_GROUPS[@]}"; do
    IFS="|" read -r group _ lo hi _ <<<"$row"
    printed=0 sum=0 n=0
    for f in "${files[@]}"; do
        name=$(basename "$f")
        [ "$(sound_group "$name")" = "$group" ] || continue
        if [ $printed -eq 0 ]; then
            printf '\n%s (RMS %s to %s dB)\n' "$group" "$lo" "$hi"
            printf '  %-22s %7s %7s  %s\n' file rms_dB pk_dB note
            printed=1
        fi
        read -r rms pk < <(levels "$f")
        note=()
        if clipped "$pk"; then
            note+=("CLIPS")
            clips=1
        elif awk -v p="$pk" -v c="$PEAK_CEILING_DB" 'BEGIN { exit !(p == "?" || p > c) }'; then
            note+=("peak over $PEAK_CEILING_DB")
        fi
        awk -v r="$rms" -v l="$lo" 'BEGIN { exit !(r == "?" || r < l) }' && note+=("quiet")
        awk -v r="$rms" -v h="$hi" 'BEGIN { exit !(r != "?" && r > h) }' && note+=("loud")
        printf '  %-22s %7s %7s  %s\n' "$name" "$rms" "$pk" "${note[*]:-}"
        if [ "$rms" != "?" ]; then
            sum=$(awk -v s="$sum" -v r="$rms" 'BEGIN { print s + r }')
            n=$((n + 1))
        fi
    done
    if [ $n -gt 0 ]; then
        printf '  %-22s %7.2f\n' "(mean)" "$(awk -v s="$sum" -v n=$n 'BEGIN { print s / n }')"
    fi
done

# Sounds the game starts at the same instant: a finished step plays the
# fanfare and a spoken phrase together, over the music at the volume the
# scenes give it. Their sum is measured with each phrase and the music at
# several points of its loop, at half scale so the sum cannot clip inside
# sox, then scaled back.
together() {
    local fanfare="$DIR/completion.ogg" music="$DIR/music_loop.ogg" tmp f off pk worst=-200 at="" flag=""
    [ -f "$fanfare" ] && [ -f "$music" ] || return 0
    local phrases=("$DIR"/phrase_*.ogg)
    [ ${#phrases[@]} -gt 0 ] || return 0
    tmp=$(mktemp -d)
    sox -V1 "$fanfare" -c 2 "$tmp/fanfare.wav"
    for f in "${phrases[@]}"; do
        sox -V1 "$f" -c 2 "$tmp/phrase.wav"
        for off in 0 2.4 4.8 7.2 9.6 12 14.4 16.8; do
            sox -V1 "$music" "$tmp/music.wav" trim "$off" 2 vol "$MUSIC_VOLUME"
            pk=$(sox -V1 -m -v 0.5 "$tmp/fanfare.wav" -v 0.5 "$tmp/phrase.wav" -v 0.5 "$tmp/music.wav" \
                -n stats 2>&1 | awk '$1 == "Pk" && $2 == "lev" { printf "%.2f", $4 + 6.02; exit }')
            if awk -v p="$pk" -v w="$worst" 'BEGIN { exit !(p > w) }'; then
                worst=$pk at="$(basename "$f"), music at $off s"
            fi
        done
    done
    rm -rf "$tmp"
    printf '\ntogether (fanfare + phrase + music at %s volume)\n' "$MUSIC_VOLUME"
    if clipped "$worst"; then
        flag="CLIPS"
        clips=1
    elif awk -v p="$worst" -v c="$PEAK_CEILING_DB" 'BEGIN { exit !(p > c) }'; then
        flag="peak over $PEAK_CEILING_DB"
    fi
    printf '  %-30s %7s  %s\n' "loudest peak" "$worst" "$flag"
    printf '  %-30s %s\n' "at" "$at"
}
together

exit $clips
