# shellcheck shell=bash
# Spoken praise. Sourced by make_sounds.sh after lib.sh.
#
# Festival speaks with the HTS voice of the CMU Arctic "slt" speaker, a
# natural American female voice (far less robotic than a formant
# synthesiser), a little slower than it would by itself. sox then shapes
# it for small children: pauses between words shortened so each phrase
# stays under two seconds, rumble removed, a touch brighter and younger
# (played 8 % faster, which raises the voice by about a semitone and a
# third and gives back the time the slower speaking took), the vocoder's
# fizz above 10 kHz and some of the hiss of its s sounds taken off, lightly compressed so
# every word carries, a small room, soft edges, then the phrase level.
# (Festival's own pitch setting has no effect on HTS voices; its speaking
# rate does.)

FESTIVAL_VOICE=voice_cmu_us_slt_arctic_hts
# Speaking rate for the voice (1 is its own; smaller is slower).
SPEAK_RATE=0.85
# Playback speed-up: raises pitch and formants together, shortens.
BRIGHTEN=1.08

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
    printf '%s\n' "$text" | text2wave -o "$WORK/ph_$stem.wav" \
        -eval "($FESTIVAL_VOICE)" \
        -eval "(set! hts_engine_params (append hts_engine_params (list '(\"-r\" $SPEAK_RATE))))"
    # The silence effect trims the lead-in, caps every inner pause at
    # 0.15 s, and the reverse pass trims the tail.
    "${SOXQ[@]}" "$WORK/ph_$stem.wav" -c 1 "${FLOAT[@]}" "$WORK/ph_${stem}_cut.wav" \
        silence -l 1 0.01 0.5% -1 0.15 0.5% \
        reverse silence 1 0.01 0.5% reverse \
        highpass 90 speed "$BRIGHTEN" rate -v "$RATE"
    # Tone; the peak set to -3 dB so the compressor's thresholds mean the
    # same for every phrase; a gentle 2:1 compressor above -30 dB that
    # leans harder (4:1) on the loudest 8 dB, with 3 ms of look-ahead, so
    # a plosive cannot stand far above the words; soft edges on the speech
    # itself (the trim leaves it starting hard) and room for the reverb
    # tail. Fades get explicit ends: after reverb, sox misjudges "end of
    # audio" and would cut it short.
    local speech tail=11025 # 0.25 s of room
    speech=$(soxi -s "$WORK/ph_${stem}_cut.wav")
    "${SOXQ[@]}" "$WORK/ph_${stem}_cut.wav" "${FLOAT[@]}" "$WORK/ph_${stem}_shaped.wav" \
        lowpass 10500 lowpass 12000 equalizer 250 1q 1.5 equalizer 3000 1.5q 2 equalizer 7500 0.8q -4 \
        gain -n -3 compand 0.002,0.1 6:-70,-70,-30,-30,-8,-19,0,-21 0 -90 0.003 \
        fade q 0.01 "${speech}s" 0.04 pad 0 "${tail}s" reverb 20 50 40 100 0 -10 \
        fade q 0 "$((speech + tail))s" 0.12
    encode_at_level "$WORK/ph_${stem}_shaped.wav" "$OUT/phrase_$stem.ogg" 4
}

make_phrases() {
    local item
    for item in "${PHRASES[@]}"; do
        phrase "${item%%|*}" "${item#*|}"
    done
}
