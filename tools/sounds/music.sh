# shellcheck shell=bash
# The background music loop. Sourced by make_sounds.sh after lib.sh.
#
# A music-box tune in C major at 100 bpm, eight bars of 4/4. At 100 bpm an
# eighth note is exactly 13230 samples, so every note boundary and the
# loop point fall on whole samples. Each voice (melody, bass, arpeggio,
# held chords) is its notes butted end to end; the voices are then mixed,
# lightly compressed and given a soft room. The room's tail that runs past
# the end is folded back onto the start, so the loop joins with no gap and
# no click.

EIGHTH=13230            # samples per eighth note at 100 bpm, 44.1 kHz
BARS=8
LOOP_SAMPLES=$((EIGHTH * 8 * BARS))

# Notes as NAME:EIGHTHS; R is a rest.
MELODY=(
    E5:2 G5:2 C6:3 B5:1
    A5:2 F5:2 A5:2 C6:2
    G5:2 E5:1 F5:1 G5:2 C5:2
    D5:3 E5:1 D5:4
    C5:2 E5:2 A5:3 G5:1
    F5:2 A5:2 C6:2 A5:2
    G5:2 E5:1 F5:1 G5:2 E5:2
    D5:2 G5:2 F5:2 D5:2
)
# Root and fifth, on every beat.
BASS=(
    C3:2 G3:2 C3:2 G3:2
    F2:2 C3:2 F2:2 C3:2
    C3:2 G3:2 C3:2 G3:2
    G2:2 D3:2 G2:2 D3:2
    A2:2 E3:2 A2:2 E3:2
    F2:2 C3:2 F2:2 C3:2
    C3:2 G3:2 C3:2 G3:2
    G2:2 D3:2 G2:2 D3:2
)
# Chord tones low-mid-high-mid, twice a bar, as gentle eighth notes.
CHORDS=(
    "C4 E4 G4" "C4 F4 A4" "C4 E4 G4" "B3 D4 G4"
    "A3 C4 E4" "A3 C4 F4" "G3 C4 E4" "B3 D4 F4"
)

MUSICBOX="1:0.75 2:0.2 3:0.05"
SOFTBASS="1:0.8 2:0.16 3:0.04"
# Odd partials falling fast: a rounded triangle without its edge.
HARP="1:0.9 3:0.08 5:0.02"
BAR=$((EIGHTH * 8))

# voice OUT PARTIALS RING ATTACK NOTE:EIGHTHS...
#   Renders each note once (cached by name and length) and joins them.
voice() {
    local out=$1 partials=$2 ring=$3 attack=$4 files=() item name len f
    shift 4
    for item in "$@"; do
        name=${item%%:*}
        len=$(( ${item##*:} * EIGHTH ))
        f="$WORK/$(basename "$out" .wav)_${name}_$len.wav"
        if [ ! -f "$f" ]; then
            if [ "$name" = R ]; then
                silence "$f" "${len}s"
            else
                tone "$f" "${len}s" "$(note_hz "$name")" "$partials" "$ring" "$attack"
            fi
        fi
        files+=("$f")
    done
    "${SOXQ[@]}" "${files[@]}" "${FLOAT[@]}" "$out"
}

# pad OUT: one soft held chord per bar, swelling in and easing out, so the
# plucked voices have something warm underneath them.
pad() {
    local out=$1 files=() chord lo mid hi i=0 f lo_hz partials n
    for chord in "${CHORDS[@]}"; do
        read -r lo mid hi <<<"$chord"
        lo_hz=$(note_hz "$lo")
        partials="1:0.34"
        for n in "$mid" "$hi"; do
            partials+=" $(awk -v a="$(note_hz "$n")" -v b="$lo_hz" 'BEGIN { printf "%.6f", a / b }'):0.33"
        done
        f="$WORK/m_pad_$i.wav"
        tone "$f" "${BAR}s" "$lo_hz" "$partials" 14 0.4 0.3
        files+=("$f")
        i=$((i + 1))
    done
    "${SOXQ[@]}" "${files[@]}" "${FLOAT[@]}" "$out"
}

check_length() {
    local got
    got=$(soxi -s "$1")
    if [ "$got" -ne "$LOOP_SAMPLES" ]; then
        echo "music: $1 is $got samples, expected $LOOP_SAMPLES" >&2
        return 1
    fi
}

make_music() {
    local arp=() chord lo mid hi
    for chord in "${CHORDS[@]}"; do
        read -r lo mid hi <<<"$chord"
        arp+=("$lo:1" "$mid:1" "$hi:1" "$mid:1" "$lo:1" "$mid:1" "$hi:1" "$mid:1")
    done

    voice "$WORK/m_melody.wav" "$MUSICBOX" 4 0.004 "${MELODY[@]}"
    voice "$WORK/m_bass.wav" "$SOFTBASS" 3 0.012 "${BASS[@]}"
    voice "$WORK/m_arp.wav" "$HARP" 2.5 0.006 "${arp[@]}"
    pad "$WORK/m_pad.wav"
    local v
    for v in melody bass arp pad; do check_length "$WORK/m_$v.wav"; done

    mix "$WORK/m_dry.wav" "$WORK/m_melody.wav" 0.42 \
        "$WORK/m_bass.wav" 0.32 "$WORK/m_arp.wav" 0.16 "$WORK/m_pad.wav" 0.3

    # A fast compressor with 5 ms of look-ahead rounds off the pluck
    # peaks, so the loop has body at a low peak level. It runs over three
    # copies and only the middle one is kept: the compressor has settled
    # at both of its ends, so the level cannot jump at the loop point.
    local ahead=220
    "${SOXQ[@]}" "$WORK/m_dry.wav" "$WORK/m_dry.wav" "$WORK/m_dry.wav" \
        "${FLOAT[@]}" "$WORK/m_thrice.wav" \
        compand 0.0005,0.2 4:-50,-40,-24,-22,0,-19 0 -20 \
        "$(awk -v s=$ahead -v r="$RATE" 'BEGIN { printf "%.8f", s / r }')"
    "${SOXQ[@]}" "$WORK/m_thrice.wav" "${FLOAT[@]}" "$WORK/m_even.wav" \
        trim "$((LOOP_SAMPLES + ahead))s" "${LOOP_SAMPLES}s"
    check_length "$WORK/m_even.wav"

    # Stereo room, with three seconds of extra space for its tail.
    "${SOXQ[@]}" "$WORK/m_even.wav" -c 2 "${FLOAT[@]}" "$WORK/m_wet.wav" \
        remix 1 1 pad 0 3 reverb 45 60 80 100 12 -4

    # Fold the tail back over the start of the loop.
    "${SOXQ[@]}" "$WORK/m_wet.wav" "${FLOAT[@]}" "$WORK/m_head.wav" trim 0 "${LOOP_SAMPLES}s"
    "${SOXQ[@]}" "$WORK/m_wet.wav" "${FLOAT[@]}" "$WORK/m_tail.wav" trim "${LOOP_SAMPLES}s"
    "${SOXQ[@]}" -m -v 1 "$WORK/m_head.wav" -v 1 "$WORK/m_tail.wav" \
        "${FLOAT[@]}" "$WORK/m_loop.wav"
    check_length "$WORK/m_loop.wav"

    encode_at_level "$WORK/m_loop.wav" "$OUT/music_loop.ogg" 3
    check_length "$OUT/music_loop.ogg"
}
