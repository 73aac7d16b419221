// Writing and reading a property list of about 1 MB, against pugixml parsing the same text alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <pugixml.hpp>
#include <random>

#include "moxcore/proplist/PropList.h"

using moxcore::proplist::PropList;

namespace {

// A document shaped like a large workspace file: many keys, sub-lists per window and panel, long strings
// (panel states stored as fragments) and lists.
PropList MakeDocument() {
  // The fixed seed makes every run build the same document and the same text length, so figures
  // from different runs compare.
  std::mt19937 rng(42);
  PropList doc;
  doc.SetValue("Version", std::uint32_t{3});
  doc.SetValue("Name", u"Benchmark \u2014 Layout");
  // There are 64 windows of 25 panels each, giving 1600 panel sub-lists with six values apiece.
  for (int w = 0; w < 64; ++w) {
    PropList* window = doc.NewSubList("Window" + std::to_string(w));
    window->SetValue("Rect", std::vector<long>{w * 10L, w * 20L, 1280, 800});
    window->SetValue("Floating", w % 2 == 0);
    for (int p = 0; p < 25; ++p) {
      PropList* panel = window->NewSubList("Panel" + std::to_string(p));
      // Taking rng() % 50 limits the type names to 50 distinct values, so names repeat across
      // panels.
      panel->SetValue("TabType", "Panel.Type." + std::to_string(rng() % 50));
      // Because p runs from 0 to 24, the titles end in the letters 'A' through 'Y'.
      panel->SetValue("Title", u"Panel title " + std::u16string(1, static_cast<char16_t>(u'A' + p)));
      panel->SetValue("Scale", static_cast<float>(rng() % 1000) / 7.0f);
      panel->SetValue("Id", static_cast<std::uint32_t>(rng()));
      std::string state;
      // Each of the eight pieces holds '&', '<' and '>', so the writer must escape them and the
      // reader must turn them back.
      for (int k = 0; k < 8; ++k)
        state += "key" + std::to_string(k) + "=value & more <" + std::to_string(rng()) + ">; ";
      panel->SetValue("State", state);
      // The tab and the space in these names test that whitespace inside list entries survives a
      // round trip.
      panel->SetValue("Recent", std::vector<std::string>{"one.xml", "two files.xml", "three\tthree.xml"});
    }
  }
  return doc;
}

// This function-local static is built on the first call and then shared by every benchmark, so
// building it is never timed.
PropList const& Document() {
  static PropList doc = MakeDocument();
  return doc;
}

// The text is derived once from the shared document. All readers parse the same input, and every
// byte counter uses its size.
std::string const& DocumentText() {
  static std::string text = [] {
    std::string t;
    Document().OutputAsXMLFragment(t);
    return t;
  }();
  return text;
}

void BM_WritePropList(benchmark::State& state) {
  std::string text;
  for (auto _ : state) {
    // The same string is handed in on every iteration, and DoNotOptimize on its data keeps the
    // write from being dropped.
    Document().OutputAsXMLFragment(text);
    benchmark::DoNotOptimize(text.data());
  }
  // Bytes processed is iterations times the text size, so the output shows throughput per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DocumentText().size()));
  // The size is given in millions of bytes: for example, 1,200,000 bytes shows as 1.2.
  state.counters["MB"] = static_cast<double>(DocumentText().size()) / 1e6;
}

void BM_ReadPropList(benchmark::State& state) {
  for (auto _ : state) {
    PropList list;
    moxcore::proplist::utils::ReadPropList(DocumentText(), list);
    benchmark::DoNotOptimize(list.Size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DocumentText().size()));
}

// This is the baseline: pugixml parses with escape handling only and builds no PropList.
void BM_PugixmlParseOnly(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document doc;
    auto r = doc.load_buffer(DocumentText().data(), DocumentText().size(), pugi::parse_escapes,
                             pugi::encoding_utf8);
    benchmark::DoNotOptimize(r.status);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DocumentText().size()));
}

// The calling thread's CPU time: the ratio must not move when other programs share the processors.
struct Clock {
  using time_point = std::chrono::duration<double>;
  // Seconds plus nanoseconds times 1e-9 gives one double: 2 s and 500,000,000 ns become 2.5. Since
  // time_point is a duration, subtracting two of them gives a duration.
  static time_point now() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9);
  }
};

// Both in one run, so that the ratio compares like with like on the same machine state.
void BM_ReadToParseRatio(benchmark::State& state) {
  double readSeconds = 0, parseSeconds = 0;
  for (auto _ : state) {
    // Within each iteration the pugixml parse runs first and the PropList read second, both on the
    // same text.
    auto t0 = Clock::now();
    {
      pugi::xml_document doc;
      auto r = doc.load_buffer(DocumentText().data(), DocumentText().size(), pugi::parse_escapes,
                               pugi::encoding_utf8);
      benchmark::DoNotOptimize(r.status);
    }
    auto t1 = Clock::now();
    {
      PropList list;
      moxcore::proplist::utils::ReadPropList(DocumentText(), list);
      benchmark::DoNotOptimize(list.Size());
    }
    auto t2 = Clock::now();
    // The totals add up over all iterations, and only their ratio and rates are reported.
    parseSeconds += std::chrono::duration<double>(t1 - t0).count();
    readSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  // If parseSeconds is zero the ratio shows 0 instead of dividing by zero. For example, 3 s of
  // reading against 1 s of parsing gives 3.
  state.counters["read_over_parse"] = parseSeconds > 0 ? readSeconds / parseSeconds : 0;
  // The rate is size times iterations, divided by 1e6 and then by seconds: 1,000,000 bytes over
  // 100 iterations in 2 s gives 50.
  state.counters["read_MBps"] = readSeconds > 0
                                    ? static_cast<double>(DocumentText().size()) *
                                          static_cast<double>(state.iterations()) / 1e6 / readSeconds
                                    : 0;
  state.counters["parse_MBps"] = parseSeconds > 0
                                     ? static_cast<double>(DocumentText().size()) *
                                           static_cast<double>(state.iterations()) / 1e6 / parseSeconds
                                     : 0;
}

}  // namespace

// Each benchmark is registered once with no arguments, and its times are reported in milliseconds.
BENCHMARK(BM_WritePropList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPropList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadToParseRatio)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
