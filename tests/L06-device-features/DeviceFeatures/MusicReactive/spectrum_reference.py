#!/usr/bin/python3
"""Reference figures for the spectrum analyser tests, computed with numpy.

Reads one JSON object on standard input:
  {"fft": [[x0, x1, ...], ...],                      real inputs of the transform
   "sequence": {"rate": 48000,                        the analyser's first rate
                "chunks": [{"samples": [...], "rate": r, "t": ns}, ...]}}
and writes:
  {"window": numpy.hanning(1024),
   "fft": [{"re": [...], "im": [...]}, ...],
   "sequence": [null or {"bands": [22 values], "loudness": x}, ...]}
"""

import json
import sys

import numpy as np

N = 1024
BANDS = 22


def band_bins(rate):
    # The edges in single precision, as the analyser computes them.
    f = np.float32
    low = f(np.log(f(50)))
    high = f(np.log(min(f(rate) * f(0.5), f(16000))))
    span = f(high - low)
    width = f(rate) * f(1.0 / N)
    bins = []
    for i in range(BANDS):
        lower = f(np.exp(f(low + f(f(i) * span) / f(BANDS))))
        upper = f(np.exp(f(low + f(f(i + 1) * span) / f(BANDS))))
        lo = min(max(int(lower / width), 1), N // 2 - 2)
        hi = min(int(upper / width), N // 2 - 1)
        if hi <= lo:
            hi = lo + 1
        bins.append((lo, hi))
    return bins


class Analyser:
    def __init__(self, rate):
        self.rate = rate
        self.ring = np.zeros(N)
        self.write = 0
        self.fill = 0
        self.bands = np.zeros(BANDS)
        self.gain = 0.0
        self.loudness = 0.0
        self.last = 0

    def add(self, samples, rate, now):
        if rate > 0:
            self.rate = rate
        x = np.asarray(samples, dtype=np.float32).astype(np.float64)
        peak = float(np.max(np.abs(x))) if len(x) else 0.0
        rms = float(np.sqrt(np.mean(x * x))) if len(x) else 0.0
        target = min(max((20 * np.log10(max(rms, 1e-6)) + 52) / 40, 0.0), 1.0)
        self.loudness += (target - self.loudness) * (0.4 if target > self.loudness else 0.05)
        for s in x:
            self.ring[self.write] = s
            self.write = (self.write + 1) % N
        self.fill = min(self.fill + len(x), N)
        if self.fill < N:
            return None
        if peak < 0.003:
            self.bands *= 0.85
            self.bands[self.bands < 0.005] = 0.0
            if not self.bands.any() and self.loudness <= 0.001:
                return None
            return self.emit()
        if now - self.last < 15_000_000:
            return None
        self.last = now
        self.analyse()
        return self.emit()

    def analyse(self):
        frame = np.hanning(N) * np.roll(self.ring, -self.write)
        magnitudes = np.abs(np.fft.fft(frame))[: N // 2]
        raw = np.array([max(0.0, magnitudes[lo : hi + 1].max()) for lo, hi in band_bins(self.rate)])
        peak = max(float(raw.max()), 0.0)
        if peak > self.gain:
            self.gain = peak
        else:
            self.gain = max(self.gain * 0.995, 0.001)
        normalised = np.minimum(raw / self.gain, 1.0)
        self.bands += (normalised - self.bands) * np.where(normalised > self.bands, 0.55, 0.08)

    def emit(self):
        return {"bands": self.bands.tolist(), "loudness": self.loudness}


def main():
    request = json.load(sys.stdin)
    reply = {"window": np.hanning(N).tolist(), "fft": [], "sequence": []}
    for values in request.get("fft", []):
        spectrum = np.fft.fft(np.asarray(values, dtype=np.float64))
        reply["fft"].append({"re": spectrum.real.tolist(), "im": spectrum.imag.tolist()})
    sequence = request.get("sequence")
    if sequence:
        analyser = Analyser(sequence["rate"])
        reply["sequence"] = [analyser.add(c["samples"], c["rate"], c["t"]) for c in sequence["chunks"]]
    json.dump(reply, sys.stdout)


if __name__ == "__main__":
    main()
