// Reading and writing RTF of 1 MB and 10 MB, laying out a 10 MB document, and one keystroke's
// relayout in it. Inputs come from the project's generator (bench/gen_docs.py), written into
// $PELLORIN_RICH_BENCH_DIR (default /tmp/pellorin-bench-docs) when missing.
// PELLORIN_RICH_BENCH_TINY=1 runs every benchmark on the 100 KB file instead, for CI.
#include "bench_docs.h"
#include "platform/rich/layout/layout.h"
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace pl::rich;

const std::string& Input(const std::string& name) {
    static std::map<std::string, std::string> cache;
    std::string file = BenchTiny() ? "rich_100k.rtf" : name;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    return cache[file] = BenchDocumentBytes(file);
}

const Document& Parsed(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Document>> docs;
    auto& slot = docs[BenchTiny() ? "tiny" : name];
    if (!slot) slot = std::make_unique<Document>(std::move(*ReadRtf(Input(name)).document));
    return *slot;
}

// Reading up to a finished document. Freeing it is closing the document, not reading it: that
// is timed on its own (BM_FreeDocument), and both together in BM_ReadAndFreeRtf.
void BM_ReadRtf(benchmark::State& state, const char* name) {
    const std::string& bytes = Input(name);
    if (bytes.empty()) return state.SkipWithError("no input: is bench/gen_docs.py there?");
    for (auto _ : state) {
        ReadResult r = ReadRtf(bytes);
        benchmark::DoNotOptimize(r.document->Length());
        state.PauseTiming();
        r.document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ReadAndFreeRtf(benchmark::State& state, const char* name) {
    const std::string& bytes = Input(name);
    if (bytes.empty()) return state.SkipWithError("no input: is bench/gen_docs.py there?");
    for (auto _ : state) {
        ReadResult r = ReadRtf(bytes);
        benchmark::DoNotOptimize(r.document->Length());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Freeing a document just read (what closing it costs), in bytes of the file it came from.
void BM_FreeDocument(benchmark::State& state, const char* name) {
    const std::string& bytes = Input(name);
    if (bytes.empty()) return state.SkipWithError("no input: is bench/gen_docs.py there?");
    for (auto _ : state) {
        state.PauseTiming();
        ReadResult r = ReadRtf(bytes);
        benchmark::DoNotOptimize(r.document->Length());
        state.ResumeTiming();
        r.document.reset();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_WriteRtf(benchmark::State& state, const char* name) {
    if (Input(name).empty()) return state.SkipWithError("no input");
    const Document& doc = Parsed(name);
    size_t written = 0;
    for (auto _ : state) {
        std::string out = WriteRtf(doc);
        written = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}

void BM_LayoutAll(benchmark::State& state) {
    if (Input("rich_10m.rtf").empty()) return state.SkipWithError("no input");
    const Document& doc = Parsed("rich_10m.rtf");
    FixedMeasurer m;
    for (auto _ : state) {
        Layout layout(doc, m, {.width = 800});
        layout.LayoutAll();
        benchmark::DoNotOptimize(layout.Height());
    }
    state.counters["paragraphs"] = static_cast<double>(doc.ParagraphCount());
}

// One typed character in the middle of the document, then what the window would do: bring the
// layout up to date and lay out the screen around the caret.
void BM_KeystrokeRelayout(benchmark::State& state) {
    if (Input("rich_10m.rtf").empty()) return state.SkipWithError("no input");
    Document doc = Parsed("rich_10m.rtf").Copy({0, -1});
    FixedMeasurer m;
    Layout layout(doc, m, {.width = 800});
    layout.LayoutAll();
    Pos at = doc.ParagraphStart(doc.ParagraphCount() / 2) + 5;
    for (auto _ : state) {
        doc.Insert(at++, "x", {.typing = true});
        Point caret = layout.CaretPoint(at);
        layout.EnsureVisible(caret.y - 400, caret.y + 400);
        benchmark::DoNotOptimize(caret);
    }
}

BENCHMARK_CAPTURE(BM_ReadRtf, 1MB, "rich_1m.rtf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRtf, 10MB, "rich_10m.rtf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRtf, plain1MB, "plain_1m.rtf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndFreeRtf, 10MB, "rich_10m.rtf")->Unit(benchmark::kMillisecond);
// A fixed count: the untimed reading around each freeing would otherwise run for long.
BENCHMARK_CAPTURE(BM_FreeDocument, 10MB, "rich_10m.rtf")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_WriteRtf, 1MB, "rich_1m.rtf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteRtf, 10MB, "rich_10m.rtf")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeRelayout)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
