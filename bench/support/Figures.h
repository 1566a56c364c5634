#pragma once
// The figures a benchmark compares before it times: the run's and the bare statements', by
// name, each printed once per size ("figures <name>/<size>: ...") so two builds can be
// compared on the same year.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace benchsupport {

using Figures = std::map<std::string, double>;

// Prints each difference (to the cent); true when there is none.
inline bool SameFigures(const char* what, const Figures& a, const Figures& b)
{
    bool same = a.size() == b.size();
    if (!same)
        std::fprintf(stderr, "MISMATCH %s: %zu against %zu figures\n", what, a.size(), b.size());
    for (const auto& [key, value] : a) {
        const auto other = b.find(key);
        if (other == b.end() || std::fabs(other->second - value) >= 0.005) {
            std::fprintf(stderr, "MISMATCH %s %s: %.6f against %.6f\n", what, key.c_str(), value,
                         other == b.end() ? NAN : other->second);
            same = false;
        }
    }
    return same;
}

// True the first time a benchmark asks for its size (the check runs once, not on each call).
inline bool FirstCall(const benchmark::State& state, const char* name)
{
    static std::set<std::string> done;
    return done.insert(std::string(name) + "/" + std::to_string(state.range(0))).second;
}

inline void PrintFigures(const benchmark::State& state, const char* name, const Figures& figures)
{
    std::fprintf(stderr, "figures %s/%lld:", name, static_cast<long long>(state.range(0)));
    for (const auto& [k, v] : figures)
        std::fprintf(stderr, " %s=%.4f", k.c_str(), v);
    std::fprintf(stderr, "\n");
}

// A benchmark of `ours` against `bare`: once per size the two figures are compared (a
// difference fails the benchmark) and printed, then `timed` is timed.
template <class Ours, class Bare, class Timed>
void RunChecked(benchmark::State& state, const char* name, Ours ours, Bare bare, Timed timed)
{
    if (FirstCall(state, name)) {
        const Figures figures = ours();
        if (!SameFigures(name, figures, bare()))
            state.SkipWithError("the run and the bare statements differ");
        PrintFigures(state, name, figures);
    }
    for (auto _ : state)
        timed();
}
// The same timing `ours` itself.
template <class Ours, class Bare>
void RunChecked(benchmark::State& state, const char* name, Ours ours, Bare bare)
{
    RunChecked(state, name, ours, bare, [&] { benchmark::DoNotOptimize(ours().size()); });
}

} // namespace benchsupport
