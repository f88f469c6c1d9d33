// Shaping a typical label (a 20-letter Arabic clue) against the bare library call on text already in
// UTF-32, to show what our UTF-8 conversions, line splitting and checks cost on top of FriBidi.
#include <benchmark/benchmark.h>
#include <fribidi.h>

#include <string>
#include <vector>

#include "engine/ui/ArabicShaper.h"

namespace {

const std::string kLabel = "عاصمة المملكة العربية السعودية";

void BM_ShapeArabicLabel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::shapeArabic(kLabel));
}
BENCHMARK(BM_ShapeArabicLabel);

// Baseline: the library alone, input decoded once outside the loop, same shaping flags.
void BM_BareFribidiLog2Vis(benchmark::State& state) {
  std::vector<FriBidiChar> logical(kLabel.size() + 1);
  const FriBidiStrIndex length = fribidi_charset_to_unicode(
      FRIBIDI_CHAR_SET_UTF8, kLabel.data(), static_cast<FriBidiStrIndex>(kLabel.size()), logical.data());
  std::vector<FriBidiChar> visual(static_cast<size_t>(length) + 1);
  for (auto _ : state) {
    FriBidiParType base = FRIBIDI_PAR_RTL;
    benchmark::DoNotOptimize(
        fribidi_log2vis(logical.data(), length, &base, visual.data(), nullptr, nullptr, nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareFribidiLog2Vis);

}  // namespace
