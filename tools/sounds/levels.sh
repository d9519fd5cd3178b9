# shellcheck shell=bash disable=SC2034
# How loud each kind of sound is made, in one place: the recipes level
# their output to these targets and tools/measure_sounds.sh checks them.
# Sourced, never run directly.
#
# Loudness is the RMS of the whole file in dBFS, as `sox FILE -n stats`
# prints it. UI sounds and effects sit together, the voice a little above
# them so praise is always heard, and the music well under both (the
# scenes play it at 0.7 volume on top of that, about 3 dB less again).

# group|target RMS dB|lowest|highest|peak limit dB
#   The peak limit is where the recipes' limiter holds every sample, far
#   under the ceiling: several sounds start together (a celebration plays
#   its fanfare and a phrase at once over the music, a tap on a decoration
#   adds a click), and their sum must not clip.
LEVEL_GROUPS=(
    "clicks/UI|-19|-20|-18|-6"
    "effects|-19|-20|-18|-6"
    "phrases|-17|-18|-16|-6.5"
    "music|-23|-24|-22|-10"
)
# The scenes play the music at this volume (ExitPanel's music player).
MUSIC_VOLUME=0.7
# No file may peak above this; the encoder may add a few hundredths.
PEAK_CEILING_DB=-1
# At or above this a sample is taken as clipped.
CLIP_DB=-0.1

# Sounds that want another level than their group's, within the group's
# band: name|target RMS dB|peak limit dB (empty: the group's).
LEVEL_OVERRIDES=(
    # Mostly quiet gaps between beeps, so its whole-file RMS understates
    # how loud each beep is.
    "thermometer.ogg|-20|"
    # The fanfare always starts together with a spoken phrase: it sits
    # under the voice, and the two peaks must fit together under 0 dBFS.
    "completion.ogg|-20|-10"
)

# sound_group FILE-NAME: the group a sound belongs to.
sound_group() {
    case $1 in
        phrase_*) echo phrases ;;
        music*) echo music ;;
        click* | pick*) echo clicks/UI ;;
        *) echo effects ;;
    esac
}

# group_field GROUP N: field N (2 target, 3 lowest, 4 highest, 5 peak
# limit) of GROUP.
group_field() {
    local row
    for row in "${LEVEL_GROUPS[@]}"; do
        if [ "${row%%|*}" = "$1" ]; then
            echo "$row" | cut -d'|' -f"$2"
            return 0
        fi
    done
    echo "levels: unknown group '$1'" >&2
    return 1
}

# sound_field FILE-NAME N: field N (2 target RMS, 3 peak limit) for one
# sound: its override if it has one, else its group's.
sound_field() {
    local row value=
    for row in "${LEVEL_OVERRIDES[@]}"; do
        if [ "${row%%|*}" = "$1" ]; then
            value=$(echo "$row" | cut -d'|' -f"$2")
        fi
    done
    if [ -n "$value" ]; then
        echo "$value"
    elif [ "$2" = 2 ]; then
        group_field "$(sound_group "$1")" 2
    else
        group_field "$(sound_group "$1")" 5
    fi
}

target_rms() { sound_field "$1" 2; }
peak_limit() { sound_field "$1" 3; }
