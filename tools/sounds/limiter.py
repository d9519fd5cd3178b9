#!/usr/bin/env python3
"""A look-ahead peak limiter for the sound recipes.

    sox IN -t raw -e floating-point -b 32 - | limiter.py GAIN_DB CEILING_DB CHANNELS RATE | sox ...

Reads raw 32-bit float samples (native byte order, interleaved) on standard
input, applies GAIN_DB and then keeps every sample at or under CEILING_DB,
writing the same format to standard output.

sox's own compressor follows a smoothed envelope, so it lets the first
moments of a sharp attack through. Here the gain is worked out from the
samples themselves: each sample's needed gain is the smallest over the next
2 ms (the look-ahead), it recovers over 60 ms (the release), and a 2 ms
moving average takes the corners off so the gain never steps. Averaging
over a window whose every member already holds a peak's own need cannot
rise above that need, so no sample ends over the ceiling. The same input
always gives the same bytes.
"""

import array
import collections
import math
import sys


def limit(samples, channels, rate, gain_db, ceiling_db):
    gain = 10 ** (gain_db / 20)
    ceiling = 10 ** (ceiling_db / 20)
    frames = len(samples) // channels
    ahead = max(1, round(0.002 * rate))
    recover = 1 - math.exp(-1 / (0.060 * rate))

    # Needed gain per frame: what brings its loudest channel to the ceiling.
    need = []
    for f in range(frames):
        peak = max(abs(samples[f * channels + c]) for c in range(channels)) * gain
        need.append(1.0 if peak <= ceiling else ceiling / peak)

    # Smallest need over [f, f + ahead): a sliding-window minimum.
    lowest = [1.0] * frames
    window = collections.deque()
    for f in range(frames + ahead - 1, -1, -1):
        if f < frames:
            while window and need[window[-1]] >= need[f]:
                window.pop()
            window.append(f)
        while window and window[0] >= f + ahead:
            window.popleft()
        if f < frames:
            lowest[f] = need[window[0]]

    # Release: fall at once, climb back slowly; never above the minimum.
    held, g = [0.0] * frames, 1.0
    for f in range(frames):
        g = min(lowest[f], g + (1.0 - g) * recover)
        held[f] = g

    # Moving average over the last `ahead` frames. Frames before the start
    # take the first frame's gain, which already covers every peak within
    # the look-ahead of the start.
    out = array.array("f", bytes(4 * frames * channels))
    first = held[0] if frames else 1.0
    total = first * ahead
    history = collections.deque([first] * ahead)
    for f in range(frames):
        total += held[f] - history.popleft()
        history.append(held[f])
        g = total / ahead * gain
        for c in range(channels):
            out[f * channels + c] = samples[f * channels + c] * g
    return out


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: limiter.py GAIN_DB CEILING_DB CHANNELS RATE")
    gain_db, ceiling_db = float(sys.argv[1]), float(sys.argv[2])
    channels, rate = int(sys.argv[3]), int(sys.argv[4])
    samples = array.array("f")
    samples.frombytes(sys.stdin.buffer.read())
    sys.stdout.buffer.write(limit(samples, channels, rate, gain_db, ceiling_db).tobytes())


if __name__ == "__main__":
    main()
