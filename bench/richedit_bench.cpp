// One keystroke in the middle of a long document in a rich-edit window: the character goes in,
// the layout catches up, the window repaints what is on screen. Input from the project's generator
// (bench/gen_docs.py), written into $PELLORIN_RICH_BENCH_DIR (default /tmp/pellorin-bench-docs) when
// missing; PELLORIN_RICH_BENCH_TINY=1 uses the 100 KB file instead, for CI.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_docs.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/win/richedit.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

namespace {

std::string Input() { return BenchDocumentBytes(BenchTiny() ? "rich_100k.rtf" : "rich_10m.rtf"); }

struct Source {
    const std::string* bytes;
    size_t at = 0;
};

DWORD CALLBACK Read(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb) {
    auto* s = reinterpret_cast<Source*>(cookie);
    size_t n = std::min(static_cast<size_t>(cb), s->bytes->size() - s->at);
    std::memcpy(buffer, s->bytes->data() + s->at, n);
    s->at += n;
    *pcb = static_cast<LONG>(n);
    return 0;
}

// A window showing the document, laid out and painted once, the caret in the middle.
struct Window {
    pl::HeadlessBackend backend{SIZE{1024, 768}};
    HWND edit = nullptr;
    LONG length = 0;

    explicit Window(const std::string& rtf) {
        pl::InitPlatform(&backend);
        edit = CreateWindowExA(0, RICHEDIT_CLASSA, "",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 0, 0,
                               900, 700, nullptr, nullptr, nullptr, nullptr);
        Source src{&rtf};
        EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&src), 0, Read};
        SendMessageA(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
        SendMessageA(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
        SetFocus(edit);
        GETTEXTLENGTHEX gl{GTL_NUMCHARS, 0};
        length = static_cast<LONG>(
            SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gl), 0));
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(length / 2), length / 2);
        SendMessageA(edit, EM_SCROLLCARET, 0, 0);
        pl::RunUntilIdle();
    }
    ~Window() { pl::ShutdownPlatform(); }
};

void BM_KeystrokeInTheMiddle(benchmark::State& state) {
    std::string rtf = Input();
    if (rtf.empty()) return state.SkipWithError("no input: is bench/gen_docs.py there?");
    Window w(rtf);
    int i = 0;
    for (auto _ : state) {
        // Typing and rubbing out in turn keeps the document the same size.
        SendMessageA(w.edit, WM_CHAR, (i++ & 1) ? 8 : 'x', 1);
        pl::RunUntilIdle();
    }
    state.counters["chars"] = static_cast<double>(w.length);
}
BENCHMARK(BM_KeystrokeInTheMiddle)->Unit(benchmark::kMicrosecond);

// The same keystroke with a second window on the document (Window, New Window), showing its
// start (range 0: the edit lies below what it shows) or its end (range 1: the edit lies above,
// so it keeps its text in place): what following the edit costs the other window.
void BM_KeystrokeWithASecondWindow(benchmark::State& state) {
    std::string rtf = Input();
    if (rtf.empty()) return state.SkipWithError("no input: is bench/gen_docs.py there?");
    Window w(rtf);
    HWND other = CreateWindowExA(0, RICHEDIT_CLASSA, "",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 100,
                                 50, 600, 700, nullptr, nullptr, nullptr, nullptr);
    SendMessageA(other, EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(w.edit));
    if (state.range(0) == 1) {
        SendMessageA(other, EM_SETSEL, static_cast<WPARAM>(w.length), w.length);
        SendMessageA(other, EM_SCROLLCARET, 0, 0);
    }
    SetFocus(w.edit);
    pl::RunUntilIdle();
    int i = 0;
    for (auto _ : state) {
        SendMessageA(w.edit, WM_CHAR, (i++ & 1) ? 8 : 'x', 1);
        pl::RunUntilIdle();
    }
    state.counters["chars"] = static_cast<double>(w.length);
}
BENCHMARK(BM_KeystrokeWithASecondWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenAndFirstPaint(benchmark::State& state) {
    std::string rtf = Input();
    if (rtf.empty()) return state.SkipWithError("no input: is bench/gen_docs.py there?");
    for (auto _ : state)
        Window w(rtf);
}
BENCHMARK(BM_OpenAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
