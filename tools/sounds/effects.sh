# shellcheck shell=bash
# Short interface and action sounds. Sourced by make_sounds.sh after lib.sh;
# each function writes one file into $OUT.
#
# Voices are sine partials with soft onsets and exponential decays; noise
# is always filtered and faded. Nothing here is a raw square or saw wave.

# A glassy bell: strong fundamental, a quiet octave and a faint twelfth.
BELL="1:0.72 2:0.2 3:0.06"
# Warmer and rounder, for the fanfare.
HORN="1:0.6 2:0.25 3:0.1 4:0.04"

sound_click() {
    # A tiny falling blip reads as a soft "pop" rather than a hard tick.
    # It dies away evenly rather than at once, so it has body at its level
    # without a sharp peak to add to whatever plays with it.
    "${SOXQ[@]}" -r "$RATE" -c 1 -n "${FLOAT[@]}" "$WORK/click.wav" \
        synth 0.08 sine 1100/380 fade q 0.002 fade t 0 0.08 0.08 lowpass 5000
    finish "$WORK/click.wav" "$OUT/click.ogg" 0.08
}

sound_pick() {
    # Rising fourth, second note slightly later and a touch louder.
    tone "$WORK/pick_a.wav" 0.4 "$(note_hz A5)" "$BELL" 1.2
    tone "$WORK/pick_b.wav" 0.31 "$(note_hz D6)" "$BELL" 1.0
    delayed "$WORK/pick_b2.wav" "$WORK/pick_b.wav" 0.09
    mix "$WORK/pick.wav" "$WORK/pick_a.wav" 0.45 "$WORK/pick_b2.wav" 0.55
    finish "$WORK/pick.wav" "$OUT/pick.ogg" 0.4
}

sound_sparkle() {
    # Quick major arpeggio high up, each ping ringing under the next,
    # with a short echo for glitter.
    local notes=(C6 E6 G6 C7 E7 G7) i=0 args=() n
    for n in "${notes[@]}"; do
        tone "$WORK/sp_$n.wav" 0.45 "$(note_hz "$n")" "1:0.8 2:0.15 3:0.05" 0.5 0.004
        delayed "$WORK/sp_${n}_d.wav" "$WORK/sp_$n.wav" "$(awk -v i=$i 'BEGIN { print i * 0.05 }')"
        args+=("$WORK/sp_${n}_d.wav" 0.3)
        i=$((i + 1))
    done
    mix "$WORK/sparkle.wav" "${args[@]}"
    finish "$WORK/sparkle.wav" "$OUT/sparkle.ogg" 0.5 echo 0.8 0.7 60 0.3
}

sound_drag() {
    # Upward pitch glide with an even decay: a water-drop "bloop".
    "${SOXQ[@]}" -r "$RATE" -c 2 -n -c 1 "${FLOAT[@]}" "$WORK/drag.wav" \
        synth -n 0.25 sine 260/760 sine 520/1520 remix 1v0.85,2v0.15 \
        fade q 0.012 fade t 0 0.25 0.25 lowpass 3000
    finish "$WORK/drag.wav" "$OUT/drag.ogg" 0.25
}

sound_spray() {
    # Pink noise kept to the airy band; symmetric fades so it can repeat.
    "${SOXQ[@]}" -r "$RATE" -c 1 -n "${FLOAT[@]}" "$WORK/spray.wav" \
        synth 1.0 pinknoise highpass 1800 lowpass 7000 lowpass 9000 \
        fade h 0.18 1.0 0.22
    finish "$WORK/spray.wav" "$OUT/spray.ogg" 1.0
}

sound_rub() {
    # Brown noise in the mid band, pulsed by a slow tremolo like strokes of
    # a sponge.
    "${SOXQ[@]}" -r "$RATE" -c 1 -n "${FLOAT[@]}" "$WORK/rub.wav" \
        synth 0.8 brownnoise sinc 300-2200 tremolo 5 85 fade h 0.06 0.8 0.15
    finish "$WORK/rub.wav" "$OUT/rub.ogg" 0.8
}

sound_completion() {
    # Three rising notes then the whole chord, ringing out.
    local args=() n t
    local run=(C5:0 E5:0.12 G5:0.24)
    local chord=(C5 E5 G5 C6)
    for n in "${run[@]}"; do
        t=${n#*:} n=${n%:*}
        tone "$WORK/cp_$n.wav" 0.16 "$(note_hz "$n")" "$HORN" 0.9 0.006
        delayed "$WORK/cp_${n}_d.wav" "$WORK/cp_$n.wav" "$t"
        args+=("$WORK/cp_${n}_d.wav" 0.5)
    done
    for n in "${chord[@]}"; do
        tone "$WORK/cc_$n.wav" 0.8 "$(note_hz "$n")" "$HORN" 2.2 0.01
        delayed "$WORK/cc_${n}_d.wav" "$WORK/cc_$n.wav" 0.4
        args+=("$WORK/cc_${n}_d.wav" 0.25)
    done
    # A high sparkle on top of the chord.
    tone "$WORK/cc_top.wav" 0.7 "$(note_hz G6)" "$BELL" 1.0 0.003
    delayed "$WORK/cc_top_d.wav" "$WORK/cc_top.wav" 0.44
    args+=("$WORK/cc_top_d.wav" 0.15)
    mix "$WORK/completion.wav" "${args[@]}"
    finish "$WORK/completion.wav" "$OUT/completion.ogg" 1.2 reverb 25 50 40 100 0 -6
}

sound_thermometer() {
    # Six short beeps, one every half second, then a longer "done" beep.
    local hz slots=() i
    hz=$(note_hz E6)
    tone "$WORK/th_short.wav" 0.11 "$hz" "1:0.9 2:0.1" 3.0 0.008
    tone "$WORK/th_long.wav" 0.4 "$hz" "1:0.9 2:0.1" 6.0 0.008
    silence "$WORK/th_gap.wav" 0.39
    silence "$WORK/th_end.wav" 0.1
    for i in 1 2 3 4 5 6; do
        slots+=("$WORK/th_short.wav" "$WORK/th_gap.wav")
    done
    slots+=("$WORK/th_long.wav" "$WORK/th_end.wav")
    "${SOXQ[@]}" "${slots[@]}" "${FLOAT[@]}" "$WORK/thermometer.wav"
    finish "$WORK/thermometer.wav" "$OUT/thermometer.ogg" 3.5
}

sound_whoosh() {
    # Low-passed noise ring-modulated by a rising sine is a band of noise
    # that sweeps upward: the sound of something sliding past. A little
    # broad hiss on top gives it air.
    "${SOXQ[@]}" -r "$RATE" -c 1 -n "${FLOAT[@]}" "$WORK/whoosh_band.wav" \
        synth 0.35 pinknoise lowpass 450 lowpass 450 \
        synth 0.35 sine amod 350/1600 highpass 200
    "${SOXQ[@]}" -r "$RATE" -c 1 -n "${FLOAT[@]}" "$WORK/whoosh_air.wav" \
        synth 0.35 pinknoise highpass 2500 lowpass 8000
    mix "$WORK/whoosh.wav" "$WORK/whoosh_band.wav" 1.0 "$WORK/whoosh_air.wav" 0.05
    finish "$WORK/whoosh.wav" "$OUT/whoosh.ogg" 0.35 fade h 0.16 0.35 0.18
}

sound_not_yet() {
    # A tool button that is not the child's turn yet: a soft, low "uh-uh",
    # two round falling notes, kind rather than scolding.
    tone "$WORK/ny_a.wav" 0.14 "$(note_hz A4)" "1:0.85 2:0.12" 2.5 0.01
    tone "$WORK/ny_b.wav" 0.2 "$(note_hz E4)" "1:0.85 2:0.12" 2.0 0.01
    delayed "$WORK/ny_b2.wav" "$WORK/ny_b.wav" 0.16
    mix "$WORK/not_yet.wav" "$WORK/ny_a.wav" 0.5 "$WORK/ny_b2.wav" 0.5
    finish "$WORK/not_yet.wav" "$OUT/not_yet.ogg" 0.38 lowpass 2500
}

make_effects() {
    sound_click
    sound_pick
    sound_sparkle
    sound_drag
    sound_spray
    sound_rub
    sound_completion
    sound_thermometer
    sound_whoosh
    sound_not_yet
}
