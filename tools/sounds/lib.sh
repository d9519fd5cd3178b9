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

# stat_db FILE WHAT [EFFECTS...]: "RMS" or "Pk" level in dB of FILE (all
# channels together), after the optional effects.
stat_db() {
    sox "$1" -n "${@:3}" stats 2>&1 | awk -v w="$2" '$1 == w && $2 == "lev" { print $4; exit }'
}

# encode_at_level IN OUT.ogg QUALITY
#   Encodes IN to OGG Vorbis at the loudness levels.sh sets for OUT's name:
#   the gain that brings its RMS to the target, and where that would take
#   a peak over the group's limit, the look-ahead limiter (limiter.py) to
#   hold it there, with the gain raised again for what the limiting took
#   off, until the RMS is on target.
encode_at_level() {
    local in=$1 out=$2 quality=$3 name target limit channels rms pk gain tries=0 last_gain last_rms
    name=$(basename "$out")
    target=$(target_rms "$name")
    limit=$(peak_limit "$name")
    channels=$(soxi -c "$in")
    rms=$(stat_db "$in" RMS)
    pk=$(stat_db "$in" Pk)
    gain=$(awk -v t="$target" -v r="$rms" 'BEGIN { printf "%.4f", t - r }')
    if awk -v p="$pk" -v g="$gain" -v l="$limit" 'BEGIN { exit !(p + g <= l) }'; then
        "${SOXQ[@]}" "$in" -r "$RATE" -C "$quality" "$out" gain "$gain"
        return
    fi
    while :; do
        sox -V1 "$in" -t raw -e floating-point -b 32 - |
            python3 "$HERE/limiter.py" "$gain" "$limit" "$channels" "$RATE" |
            sox -V1 -t raw -e floating-point -b 32 -c "$channels" -r "$RATE" - \
                "${FLOAT[@]}" "$WORK/limited.wav"
        rms=$(stat_db "$WORK/limited.wav" RMS)
        awk -v t="$target" -v r="$rms" 'BEGIN { exit !(r - t > -0.02 && r - t < 0.02) }' && break
        tries=$((tries + 1))
        if [ $tries -ge 12 ]; then
            echo "make_sounds: $name reaches only $rms dB RMS under a $limit dB peak limit," \
                "want $target dB: the recipe needs a softer crest" >&2
            return 1
        fi
        # Secant steps: under limiting the RMS climbs slower than the gain.
        local next
        next=$(awk -v g="$gain" -v t="$target" -v r="$rms" -v g0="${last_gain:-}" -v r0="${last_rms:-}" '
            BEGIN {
                slope = 1
                if (g0 != "" && r - r0 > 0.001 && g - g0 != 0) slope = (r - r0) / (g - g0)
                if (slope < 0.1) slope = 0.1
                step = (t - r) / slope
                if (step > 6) step = 6
                printf "%.4f", g + step
            }')
        last_gain=$gain last_rms=$rms gain=$next
    done
    "${SOXQ[@]}" "$WORK/limited.wav" -r "$RATE" -C "$quality" "$out"
}

# finish IN OUT.ogg LENGTH [EFFECTS...]
#   Final shaping for a mono effect: optional extra sox effects, exact
#   length, a last soft fade-out, then OGG Vorbis at its group's level.
finish() {
    local in=$1 out=$2 len=$3
    shift 3
    "${SOXQ[@]}" "$in" -r "$RATE" -c 1 "${FLOAT[@]}" "$in.final.wav" "$@" \
        pad 0 "$len" trim 0 "$len" fade h 0 "$len" 0.02
    encode_at_level "$in.final.wav" "$out" 4
}
