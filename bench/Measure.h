#pragma once
// Timing for the benchmarks: medians of repeated runs, in milliseconds.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::bench {

template <class Work>
double MillisecondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Start-up benchmarks run their programs in rounds, one start each. Each
// round begins one program further on, so that no program always follows the
// same one, and each start waits until the last one's ending has settled: a
// start right after another program's ending shares the processors with the
// server's and desktop's clean-up after it. The index of the `i`-th start of
// round `round`, of `count` programs:
inline std::size_t InTurn(int round, std::size_t i, std::size_t count) {
  return (static_cast<std::size_t>(round) + i) % count;
}
inline constexpr std::chrono::milliseconds kSettle{250};

// One way of switching a benchmark times: `prepare` (not timed; may be
// empty), what it must do before each switch, then `run` (timed into `times`).
template <class Size>
struct Switcher {
  std::function<bool(const Size&)> run;
  std::function<bool()> prepare;
  std::vector<double> times;
};

// `rounds` rounds of: each switcher in turn switching to each of `sizes`, so
// that every switch changes the size; each round begins one switcher further
// on (InTurn), so that none always follows the same one. Each switch is
// prepared, timed, then checked with `shows` outside the timing; false as
// soon as one fails or does not show.
template <class Size, std::size_t N, class Shows>
bool TimeSwitches(int rounds, const Size (&sizes)[N], std::span<Switcher<Size>> switchers, Shows&& shows) {
  for (int round = 0; round < rounds; ++round)
    for (std::size_t i = 0; i < switchers.size(); ++i)
      for (Switcher<Size>& switcher = switchers[InTurn(round, i, switchers.size())]; const Size& size : sizes) {
        if (switcher.prepare && !switcher.prepare()) return false;
        bool ok = false;
        switcher.times.push_back(MillisecondsOf([&] { ok = switcher.run(size); }));
        if (!ok || !shows(size)) return false;
      }
  return true;
}

// The same for two, `ours` and `reference`, into their own times.
template <class Size, std::size_t N, class Ours, class Reference, class Shows>
bool TimeSwitches(int rounds, const Size (&sizes)[N], Ours&& ours, Reference&& reference, Shows&& shows,
                  std::vector<double>& oursTimes, std::vector<double>& referenceTimes) {
  Switcher<Size> switchers[] = {{ours, {}, {}}, {reference, {}, {}}};
  const bool ok = TimeSwitches(rounds, sizes, std::span<Switcher<Size>>(switchers), shows);
  oursTimes = std::move(switchers[0].times);
  referenceTimes = std::move(switchers[1].times);
  return ok;
}

// The start-up figures of `programs` (each with a `label` and its runs'
// `time`, `cpu` and `memory`), ours first, and our ratios to the others:
// time to the first frame, the processor time the program took to get
// there, and its peak resident memory.
template <class Programs>
void PrintStartups(const Programs& programs) {
  std::printf("%-30s %12s %12s %14s\n", "", "first frame", "processor", "peak resident");
  for (const auto& p : programs)
    std::printf("%-30s %9.1f ms %9.1f ms %11.1f MB\n", p.label, Median(p.time), Median(p.cpu), Median(p.memory));
  // Each named by the first word of its label.
  const auto name = [](const char* label) { return std::string(label, std::strcspn(label, " ")); };
  const auto& ours = programs[0];
  for (std::size_t i = 1; i < std::size(programs); ++i) {
    const std::string ratio = "ratio " + name(ours.label) + " / " + name(programs[i].label);
    std::printf("%-30s %9.2f    %9.2f    %11.2f\n", ratio.c_str(), Median(ours.time) / Median(programs[i].time),
                Median(ours.cpu) / Median(programs[i].cpu), Median(ours.memory) / Median(programs[i].memory));
  }
}

inline double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// "label   median ms   mean ms", and the ratio of the medians to `reference`'s.
inline void PrintTimes(const char* label, const std::vector<double>& times,
                       const std::vector<double>* reference = nullptr) {
  std::printf("%-52s median %8.2f ms  mean %8.2f ms", label, Median(times), Mean(times));
  if (reference && Median(*reference) > 0)
    std::printf("  ratio %.2f", Median(times) / Median(*reference));
  std::printf("\n");
}

}  // namespace vantrel::bench
