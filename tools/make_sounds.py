#!/usr/bin/env python3
"""Synthesises the game's short sound effects and its music loop into assets/sounds/*.wav (44.1 kHz, 16-bit mono).

Every clip is made here from sine tones, a touch of noise and simple envelopes, so the sounds are our
own and can be re-made or tuned: run `python3 tools/make_sounds.py` from the repository root.
"""
import math
import os
import random
import struct
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sounds")


def tone(freq_from, freq_to, seconds, volume=0.5, decay=8.0, harmonics=(1.0, 0.3, 0.1), attack=0.004):
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq_from + (freq_to - freq_from) * (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        s = sum(a * math.sin(phase * (k + 1)) for k, a in enumerate(harmonics))
        out.append(volume * env * s / sum(harmonics))
    return out


def noise(seconds, volume=0.3, decay=30.0, seed=1):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out = []
    last = 0.0
    for i in range(n):
        # Low-passed noise: a soft tick rather than a hiss.
        last = 0.6 * last + 0.4 * rng.uniform(-1, 1)
        out.append(volume * math.exp(-decay * i / RATE) * last)
    return out


def mix(*parts, offsets=None):
    offsets = offsets or [0.0] * len(parts)
    length = max(int(o * RATE) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * length
    for p, o in zip(parts, offsets):
        start = int(o * RATE)
        for i, s in enumerate(p):
            out[start + i] += s
    return out


def music_loop(seconds_per_chord=3.0):
    """A calm loop: four soft chords under a slow arpeggio. Every note is mixed in round the loop's end, so
    the last bar fades into the first and the loop has no seam."""
    chords = [(261.63, 329.63, 392.00, 493.88),   # C maj7
              (220.00, 261.63, 329.63, 392.00),   # A min7
              (174.61, 220.00, 261.63, 329.63),   # F maj7
              (196.00, 246.94, 293.66, 392.00)]   # G6 without the sixth's clash
    length = int(RATE * seconds_per_chord * len(chords))
    out = [0.0] * length

    def add(freq, start, seconds, volume, attack, release):
        n = int(RATE * seconds)
        first = int(RATE * start)
        step = 2 * math.pi * freq / RATE
        for i in range(n):
            t = i / RATE
            env = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
            s = math.sin(step * i) + 0.15 * math.sin(2 * step * i)
            out[(first + i) % length] += volume * env * s

    for k, chord in enumerate(chords):
        start = k * seconds_per_chord
        for f in chord:
            # A pad a little longer than its bar, so each chord melts into the next.
            add(f / 2, start, seconds_per_chord + 1.0, 0.10, 0.8, 1.2)
        for j, f in enumerate(chord + chord[2::-1]):
            add(f * 2, start + j * seconds_per_chord / 7, 1.2, 0.05, 0.02, 1.0)
    return out


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32767 * s * scale)) for s in samples))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("click_square", mix(noise(0.05, 0.5, 70), tone(900, 700, 0.06, 0.4, 60)))
    write("click_btn", mix(noise(0.04, 0.4, 90, seed=2), tone(1200, 1000, 0.05, 0.5, 70)))
    write("start_btn", mix(tone(523, 523, 0.12, 0.5, 18), tone(784, 784, 0.2, 0.5, 12), offsets=[0, 0.08]))
    write("start_web", tone(330, 660, 0.35, 0.5, 6))
    write("collect_help", mix(tone(988, 988, 0.15, 0.4, 14), tone(1319, 1319, 0.25, 0.4, 10), offsets=[0, 0.07]))
    write("collect_hint", mix(tone(659, 659, 0.15, 0.4, 12), tone(880, 880, 0.15, 0.4, 12),
                              tone(1109, 1109, 0.3, 0.4, 8), offsets=[0, 0.08, 0.16]))
    write("collect_coins", mix(*[tone(1568 + 200 * k, 1568 + 200 * k, 0.12, 0.35, 20, (1.0, 0.5, 0.2))
                                 for k in range(4)], offsets=[0, 0.05, 0.1, 0.15]))
    write("true_effect", mix(tone(523, 523, 0.14, 0.45, 10), tone(659, 659, 0.14, 0.45, 10),
                             tone(784, 784, 0.35, 0.45, 6), offsets=[0, 0.1, 0.2]))
    write("false_effect", mix(tone(220, 180, 0.22, 0.5, 9, (1.0, 0.5, 0.3)), tone(165, 140, 0.3, 0.5, 8, (1.0, 0.5, 0.3)),
                              offsets=[0, 0.16]))
    write("old_effect", tone(440, 220, 0.5, 0.45, 5, (1.0, 0.2)))
    # The stage zoom on the map: a rising sweep over a soft whoosh of noise.
    # The background music, looped while music is on.
    write("music_loop", music_loop())
    write("zoom", mix(tone(180, 1200, 0.75, 0.45, 2.5, (1.0, 0.4, 0.15), attack=0.08), noise(0.8, 0.35, 3.5, seed=5)))


if __name__ == "__main__":
    main()
