// The whole program in one process, headless at 1920 x 1080: start-up to the first painted
// frame, then a full repaint of the main window (frame, toolbar, status bar and a document
// window) and one toolbar repaint through the window manager. The document is the generated
// 100 KB rich file, written into $PELLORIN_RICH_BENCH_DIR (default /tmp/pellorin-bench-docs)
// when missing. The settings go to a private folder, so a run leaves the user's alone.
// With --frame=PATH the screen after one full repaint over a cleared screen is written to PATH
// (raw: width and height as 32-bit numbers, then the pixels) and PATH.png, so two builds' frames
// can be compared byte for byte (`cmp`) to show that a change to the painting drew the same.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_docs.h"
#include "bench_program.h"
#include "platform/backend/headless/png_writer.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/winapp.h"
#include "platform/script/launcher.h"
#include "platform/win/res/settings_store.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string Document() { return BenchDocument("rich_100k.rtf"); }

// The program, started once for the whole run.
// When the start began: a base of Program laid down before the program starts.
struct StartClock {
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
};

struct Program : StartClock, BenchProgram {
    double startupMs = 0;

    Program() : BenchProgram(1920, 1080) {
        startupMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
    }
};

Program& TheProgram() { return TheBenchProgram<Program>(); }

std::string& FramePath() {
    static std::string path;
    return path;
}

bool OpenTheDocument(Program& p) {
    static bool opened = false;
    if (!opened) {
        std::string doc = Document();
        if (doc.empty() || !p.app->OpenDocumentFile(doc.c_str())) return false;
        pl::RunUntilIdle();
        opened = true;
    }
    return true;
}

void FullRepaint(HWND main) {
    RedrawWindow(main, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pl::RunUntilIdle();
}

// The screen is cleared to a colour no part of the program paints, so a pixel the repaint left
// out shows in the comparison too.
int WriteFrame(const std::string& path) {
    Program& p = TheProgram();
    if (!p.app || !OpenTheDocument(p)) {
        std::fprintf(stderr, "mainframe_bench: %s\n",
                     p.app ? "could not open the generated 100 KB document" : p.error.c_str());
        return 1;
    }
    pl::Surface& screen = pl::ScreenSurface();
    std::fill(screen.pixels.begin(), screen.pixels.end(), RGB(0x12, 0xE4, 0x7B));
    FullRepaint(p.MainWindow());
    std::ofstream out(path, std::ios::binary);
    int32_t size[2] = {screen.width, screen.height};
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    out.write(reinterpret_cast<const char*>(screen.pixels.data()),
              static_cast<std::streamsize>(screen.pixels.size() * sizeof(COLORREF)));
    std::string error;
    if (!out || !pl::WritePng(screen, path + ".png", &error)) {
        std::fprintf(stderr, "mainframe_bench: cannot write %s: %s\n", path.c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.app) return state.SkipWithError(p.error.c_str());
    for (auto _ : state)
        state.SetIterationTime(p.startupMs / 1000.0);
    state.counters["ms"] = p.startupMs;
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullRepaint1920x1080(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.app) return state.SkipWithError(p.error.c_str());
    if (!OpenTheDocument(p))
        return state.SkipWithError("could not open the generated 100 KB document");
    HWND main = p.MainWindow();
    for (auto _ : state)
        FullRepaint(main);
}
BENCHMARK(BM_FullRepaint1920x1080)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const pellorin::test::ScratchDir config("pellorin-bench-config");
    if (config.path().empty()) return 1;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    for (int i = 1; i < argc; ++i)
        if (std::string a = argv[i]; a.rfind("--frame=", 0) == 0) FramePath() = a.substr(8);
    int rc = 0;
    if (!FramePath().empty()) {
        rc = WriteFrame(FramePath());
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        BenchProgramSlot<Program>().reset();
        benchmark::Shutdown();
    }
    // The shared settings would otherwise be written out at exit, after the folder is gone,
    // and make it again.
    pl::res::ReleaseUserSettings();
    return rc;
}
