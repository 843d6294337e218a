// Editing a big document through the whole program, headless: each step is what one key press
// costs the user, the rich-edit view's handling, the repaint and the frame's idle command update
// (the pass that enables the toolbar's buttons and fills the status bar) together. Also print
// preview of documents of many short paragraphs, and the memory opening a document takes at its
// peak against what the opened document keeps.
//
// The documents come from the project's generator (bench/gen_docs.py, the 10 MiB one; the 100 KB one with
// PELLORIN_RICH_BENCH_TINY=1, for CI), written into $PELLORIN_RICH_BENCH_DIR (default
// /tmp/pellorin-bench-docs) when missing; the short-paragraph ones are written here.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_docs.h"
#include "bench_program.h"
#include "platform/fw/afxres.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/view.h"
#include "platform/fw/winapp.h"
#include "platform/script/launcher.h"
#include "platform/win/messages.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

namespace {

std::string BigDocument() { return BenchDocument(BenchTiny() ? "rich_100k.rtf" : "rich_10m.rtf"); }

// `count` paragraphs of one short line each.
std::string ShortParagraphs(long count) {
    std::string path = BenchDocsDir() + "/short_" + std::to_string(count) + ".rtf";
    if (std::ifstream(path)) return path;
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs20\n";
    for (long i = 0; i < count; ++i) rtf += "Line " + std::to_string(i) + " of the list\\par\n";
    rtf += "}";
    std::ofstream(path, std::ios::binary) << rtf;
    return path;
}

// The program, started once for the whole run.
struct Program : BenchProgram {
    Program() : BenchProgram(1280, 1024) {
        if (app) Settle();
    }

    ~Program() {
        if (app) CloseDocuments();
    }

    // What the program's loop does when the queue runs dry: messages, painting, then the idle
    // command update.
    void Settle() {
        pl::RunUntilIdle();
        app->OnIdle(0);
        pl::RunUntilIdle();
    }

    HWND ActiveView() const {
        auto* frame = static_cast<CFrameWnd*>(app->m_pMainWnd);
        CFrameWnd* child = frame ? frame->GetActiveFrame() : nullptr;
        CView* view = child ? child->GetActiveView() : nullptr;
        return view ? view->GetSafeHwnd() : nullptr;
    }

    bool Open(const std::string& path) {
        if (path.empty() || !app->OpenDocumentFile(path.c_str())) return false;
        Settle();
        return ActiveView() != nullptr;
    }

    void CloseDocuments() {
        app->CloseAllDocuments(TRUE);
        Settle();
    }
};

Program& TheProgram() { return TheBenchProgram<Program>(); }

// Resets the process's resident high-water mark to what is resident now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long StatusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

// Opening the big document: the peak of resident memory above what was resident before, against
// the heap the open document keeps (its model, its layout of the first screen, its window).
// Registered first, so that it runs in a fresh process: after the others the heap holds freed
// memory of their documents, and the figure would say more about those than about opening.
void BM_OpenPeakMemory(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.app) return state.SkipWithError(p.error.c_str());
    std::string path = BigDocument();
    double peakMiB = 0, keptMiB = 0;
    for (auto _ : state) {
        p.CloseDocuments();
        malloc_trim(0);
        long before = StatusKiB("VmRSS");
        size_t heapBefore = mallinfo2().uordblks;
        ResetPeak();
        auto t0 = std::chrono::steady_clock::now();
        if (!p.Open(path)) return state.SkipWithError("could not open the generated document");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        peakMiB = static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0;
        keptMiB = static_cast<double>(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["kept_MiB"] = keptMiB;
    state.counters["peak_per_kept"] = keptMiB > 0 ? peakMiB / keptMiB : 0;
    p.CloseDocuments();
}
BENCHMARK(BM_OpenPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The big document open, the caret in its middle.
HWND BigDocumentView(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.app) {
        state.SkipWithError(p.error.c_str());
        return nullptr;
    }
    p.CloseDocuments();
    if (!p.Open(BigDocument())) {
        state.SkipWithError("could not open the generated document");
        return nullptr;
    }
    HWND view = p.ActiveView();
    long length = GetWindowTextLengthA(view);
    SendMessageA(view, EM_SETSEL, static_cast<WPARAM>(length / 2), length / 2);
    SendMessageA(view, EM_SCROLLCARET, 0, 0);
    p.Settle();
    return view;
}

void BM_KeystrokeAndIdleUpdate(benchmark::State& state) {
    HWND view = BigDocumentView(state);
    if (!view) return;
    Program& p = TheProgram();
    int i = 0;
    for (auto _ : state) {
        // Typing and rubbing out in turn keeps the document the same size.
        SendMessageA(view, WM_CHAR, (i++ & 1) ? 8 : 'x', 1);
        p.Settle();
    }
    p.CloseDocuments();
}
BENCHMARK(BM_KeystrokeAndIdleUpdate)->Unit(benchmark::kMicrosecond);

void BM_PageDownAndIdleUpdate(benchmark::State& state) {
    HWND view = BigDocumentView(state);
    if (!view) return;
    Program& p = TheProgram();
    int i = 0;
    for (auto _ : state) {
        // Down and up in turn, so the run stays in the middle of the document.
        WPARAM key = (i++ & 1) ? VK_PRIOR : VK_NEXT;
        SendMessageA(view, WM_KEYDOWN, key, 1);
        SendMessageA(view, WM_KEYUP, key, 1);
        p.Settle();
    }
    p.CloseDocuments();
}
BENCHMARK(BM_PageDownAndIdleUpdate)->Unit(benchmark::kMicrosecond);

void BM_IdleUpdateAlone(benchmark::State& state) {
    if (!BigDocumentView(state)) return;
    Program& p = TheProgram();
    for (auto _ : state) p.app->OnIdle(0);
    p.CloseDocuments();
}
BENCHMARK(BM_IdleUpdateAlone)->Unit(benchmark::kMicrosecond);

// From the command to the preview on screen with its page count known, then closed again.
void BM_PrintPreview(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.app) return state.SkipWithError(p.error.c_str());
    long count = BenchTiny() ? state.range(0) / 100 : state.range(0);
    p.CloseDocuments();
    if (!p.Open(ShortParagraphs(count)))
        return state.SkipWithError("could not open the short-paragraph document");
    HWND main = p.MainWindow();
    for (auto _ : state) {
        SendMessageA(main, WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
        p.Settle();
        state.PauseTiming();
        // The preview's Close button sends this to the frame.
        SendMessageA(main, WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        p.Settle();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = static_cast<double>(count);
    p.CloseDocuments();
}
BENCHMARK(BM_PrintPreview)->Arg(160000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);


} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    BenchProgramSlot<Program>().reset();
    benchmark::Shutdown();
    return 0;
}
