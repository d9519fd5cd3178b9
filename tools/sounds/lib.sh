# shellcheck shell=bash
# Shared helpers for the sound scripts. Sourced, never run directly.
#
# Everything goes through sox with -R so noise and dither are seeded the
# same way on every run; the same script must always give the same bytes.
# Intermediate files are 32-bit float WAV so nothing is dithered or
# rounded until the final encode.

RATE=44100
SOXQ=(sox -R -V1)
# Options that describe a float intermediate file.
FLOAT=(-b 32 -e floating-point)

# Working folder for intermediates; set by the caller before use.
: "${WORK:?WORK must point at a scratch folder}"

# Frequency in Hz of a note name such as C5, F#4 or Bb3 (A4 = 440).
note_hz() {
    local name=$1
    local letter=${name:0:1} rest=${name:1} acc=0 semis
    case $rest in
        \#*) acc=1; rest=${rest:1} ;;
        b*) acc=-1; rest=${rest:1} ;;
    esac
    case $letter in
        C) semis=-9 ;; D) semis=-7 ;; E) semis=-5 ;; F) semis=-4 ;;
        G) semis=-2 ;; A) semis=0 ;; B) semis=2 ;;
        *) echo "note_hz: bad note '$name'" >&2; return 1 ;;
    esac
    awk -v s=$((semis + acc + 12 * (rest - 4))) \
        'BEGIN { printf "%.4f", 440 * 2 ^ (s / 12) }'
}

# tone OUT LENGTH HZ PARTIALS RING [ATTACK] [RELEASE]
#   A struck tone: a few sine partials with an exponential decay.
#   LENGTH  any sox time ("0.4", "13230s").
#   PARTIALS "ratio:weight ..." e.g. "1:0.7 2:0.2 3:0.1"; weights should
#           add up to at most 1 so the sum cannot clip.
#   RING    seconds over which the tone falls by 100 dB (longer = rings on).
#   ATTACK  soft onset in seconds (default 4 ms) so no note starts with a click.
#   RELEASE fade at the end (default 12 ms): the tone is cut to LENGTH and
#           faded there, so files can be butted together without a tail
#           being chopped hard.
tone() {
    local out=$1 len=$2 hz=$3 partials=$4 ring=$5 attack=${6:-0.004} release=${7:-0.012}
    local synth=() weights=() n=0 p ratio weight
    for p in $partials; do
        ratio=${p%%:*} weight=${p##*:}
        n=$((n + 1))
        synth+=(sine "$(awk -v f="$hz" -v r="$ratio" 'BEGIN { printf "%.4f", f * r }')")
        weights+=("${n}v${weight}")
    done
    local IFS=,
    "${SOXQ[@]}" -r "$RATE" -c $n -n -c 1 "${FLOAT[@]}" "$out" \
        synth -n "$ring" "${synth[@]}" remix "${weights[*]}" \
        fade q "$attack" fade l 0 "$ring" "$ring" \
        trim 0 "$len" fade h 0 "$len" "$release"
}

# silence OUT LENGTH
silence() {
    "${SOXQ[@]}" -r "$RATE" -c 1 -n "${FLOAT[@]}" "$1" trim 0 "$2"
}

# delayed OUT IN SECONDS: IN starting SECONDS later (leading silence).
delayed() {
    "${SOXQ[@]}" "$2" "${FLOAT[@]}" "$1" pad "$3"
}

# mix OUT IN1 VOL1 [IN2 VOL2 ...]: sum of inputs at the given linear gains.
# The result is as long as the longest input.
mix() {
    local out=$1 args=()
    shift
    while [ $# -gt 0 ]; do
        args+=(-v "$2" "$1")
        shift 2
    done
    if [ ${#args[@]} -eq 2 ]; then
        "${SOXQ[@]}" "${args[@]}" "${FLOAT[@]}" "$out"
    else
        "${SOXQ[@]}" -m "${args[@]}" "${FLOAT[@]}" "$out"
    fi
}

# finish IN OUT.ogg LENGTH PEAK_DB [EFFECTS...]
#   Final shaping for a mono effect: optional extra sox effects, exact
#   length, a last soft fade-out, peak normalisation, then OGG Vorbis.
finish() {
    local in=$1 out=$2 len=$3 peak=$4
    shift 4
    "${SOXQ[@]}" "$in" -r "$RATE" -c 1 -C 4 "$out" "$@" \
        pad 0 "$len" trim 0 "$len" fade h 0 "$len" 0.02 gain -n "$peak"
}
