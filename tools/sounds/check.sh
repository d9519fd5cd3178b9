#!/usr/bin/env bash
# Measures every sound and fails if one is out of bounds: wrong length,
# wrong format, too big, peaking over the ceiling or outside its group's
# loudness band (levels.sh), or a music loop that clicks where it wraps
# around.
#
#   bash tools/sounds/check.sh [content/sounds]
set -euo pipefail
export LC_ALL=C

DIR=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/content/sounds}
# shellcheck source=/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/levels.sh"

# file|seconds|tolerance|max KB|channels
EXPECT=(
    "music_loop.ogg|19.2|0|600|2"
    "click.ogg|0.08|0|40|1"
    "pick.ogg|0.4|0|40|1"
    "sparkle.ogg|0.5|0|40|1"
    "drag.ogg|0.25|0|40|1"
    "spray.ogg|1.0|0|40|1"
    "rub.ogg|0.8|0|40|1"
    "completion.ogg|1.2|0|40|1"
    "thermometer.ogg|3.5|0|40|1"
    "whoosh.ogg|0.35|0|40|1"
    "phrase_well_done.ogg|1.0|1.0|40|1"
    "phrase_great_job.ogg|1.0|1.0|40|1"
    "phrase_yay.ogg|1.0|1.0|40|1"
    "phrase_thank_you.ogg|1.0|1.0|40|1"
    "phrase_beautiful.ogg|1.0|1.0|40|1"
    "phrase_wow.ogg|1.0|1.0|40|1"
)


peak_db() { sox "$1" -n "${@:2}" stats 2>&1 | awk '/^Pk lev dB/ { print $4; exit }'; }
rms_db()  { sox "$1" -n "${@:2}" stats 2>&1 | awk '/^RMS lev dB/ { print $4; exit }'; }

fail=0
bad() { echo "  FAIL: $*"; fail=1; }

printf '%-22s %7s %6s %6s %6s %3s\n' file seconds pk_dB rms_dB KB ch
for row in "${EXPECT[@]}"; do
    IFS='|' read -r name secs tol maxkb chans <<<"$row"
    f="$DIR/$name"
    if [ ! -f "$f" ]; then bad "$name missing"; continue; fi
    dur=$(soxi -D "$f")
    rate=$(soxi -r "$f")
    ch=$(soxi -c "$f")
    kb=$(( ($(stat -c %s "$f") + 1023) / 1024 ))
    pk=$(peak_db "$f")
    rms=$(rms_db "$f")
    printf '%-22s %7.3f %6s %6s %6s %3s\n' "$name" "$dur" "$pk" "$rms" "$kb" "$ch"
    awk -v d="$dur" -v s="$secs" -v t="$tol" 'BEGIN { exit !(d < s - t - 0.0005 || d > s + t + 0.0005) }' \
        && bad "$name lasts $dur s, want $secs ± $tol"
    [ "$rate" = 44100 ] || bad "$name is $rate Hz"
    [ "$ch" = "$chans" ] || bad "$name has $ch channels, want $chans"
    [ "$kb" -lt "$maxkb" ] || bad "$name is $kb KB, limit $maxkb"
    awk -v p="$pk" -v c="$PEAK_CEILING_DB" 'BEGIN { exit !(p > c) }' \
        && bad "$name peaks at $pk dB, ceiling $PEAK_CEILING_DB dB"
    group=$(sound_group "$name")
    lo=$(group_field "$group" 3)
    hi=$(group_field "$group" 4)
    awk -v r="$rms" -v l="$lo" -v h="$hi" 'BEGIN { exit !(r < l || r > h) }' \
        && bad "$name is $rms dB RMS, $group want $lo to $hi dB"
done

# Loop seam: play the loop twice and compare the high-frequency energy
# across the join with that across other bar lines, which also carry a
# fresh note. A click would show as a burst of highs at the join.
loop="$DIR/music_loop.ogg"
if [ -f "$loop" ]; then
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    sox "$loop" "$loop" "$tmp/twice.wav"
    seam=$(rms_db "$tmp/twice.wav" trim 19.15 0.1 highpass 6000)
    worst=-200
    for t in 4.75 9.55 14.35; do
        v=$(rms_db "$tmp/twice.wav" trim $t 0.1 highpass 6000)
        worst=$(awk -v a="$worst" -v b="$v" 'BEGIN { print (b > a ? b : a) }')
    done
    echo "music loop seam: highs ${seam} dB vs ${worst} dB at other bar lines"
    awk -v s="$seam" -v w="$worst" 'BEGIN { exit !(s > w + 3) }' && bad "music loop clicks at the seam"
fi

exit $fail
