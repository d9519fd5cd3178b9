# shellcheck shell=bash
# Spoken praise. Sourced by make_sounds.sh after lib.sh.
#
# espeak-ng with a raised female voice, then cleaned up with sox: long
# pauses between words shortened so each phrase stays under two seconds,
# rumble removed, a touch of room, level set, soft edges.

VOICE=en-us+f3
PITCH=70
SPEED=140

# file-stem|text
PHRASES=(
    "well_done|Well done!"
    "great_job|Great job!"
    "yay|Yay! So clean!"
    "thank_you|Thank you!"
    "beautiful|So beautiful!"
    "wow|Wow! I love it!"
)

phrase() {
    local stem=$1 text=$2
    espeak-ng -v "$VOICE" -p "$PITCH" -s "$SPEED" -w "$WORK/ph_$stem.wav" "$text"
    # The silence effect trims the lead-in, caps every inner pause at
    # 0.12 s, and the reverse pass trims the tail.
    "${SOXQ[@]}" "$WORK/ph_$stem.wav" -r "$RATE" -c 1 "${FLOAT[@]}" "$WORK/ph_${stem}_cut.wav" \
        silence -l 1 0.01 0.3% -1 0.12 0.3% \
        reverse silence 1 0.01 0.3% reverse \
        rate -v "$RATE" highpass 110 equalizer 3200 1.2q 2
    # Soft edges on the speech itself (the trim leaves it starting hard),
    # then room for the reverb tail. Fades get explicit ends: after reverb,
    # sox misjudges "end of audio" and would cut the phrase short.
    local speech tail=9702   # 0.22 s of room
    speech=$(soxi -s "$WORK/ph_${stem}_cut.wav")
    "${SOXQ[@]}" "$WORK/ph_${stem}_cut.wav" -C 4 "$OUT/phrase_$stem.ogg" \
        fade q 0.01 "${speech}s" 0.03 pad 0 "${tail}s" reverb 18 60 35 100 0 -9 \
        fade q 0 "$((speech + tail))s" 0.12 gain -n -6
}

make_phrases() {
    local item
    for item in "${PHRASES[@]}"; do
        phrase "${item%%|*}" "${item#*|}"
    done
}
