#pragma once

// The floor of one flash run, in two parts that every row names: what the
// protocol makes the run wait for (the device's replies, at the emulator's
// round trip), and what the program's own pacing constant adds (a wait per
// packet that no reply asks for, chosen by the client). "floor ms" is their sum.

#include <benchmark/benchmark.h>

inline void setFlashFloor(benchmark::State& state, double protocolMs, double chosenPaceMs)
{
    state.counters["protocol ms"] = protocolMs;
    state.counters["chosen pace ms"] = chosenPaceMs;
    state.counters["floor ms"] = protocolMs + chosenPaceMs;
}
