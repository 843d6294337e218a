// A full-screen paint through an off-screen bitmap: fill a 1024 x 768 memory bitmap and copy it
// onto a 1024 x 768 surface in one BitBlt, as a buffered paint of the whole screen does.
#include <benchmark/benchmark.h>

#include "draw/buffer_dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/gdi/surface_dc.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The member order matters: the context draws on the surface, so the surface is built first. The
// destructor body deletes the context before the surface member is destroyed.
struct Screen {
    pl::Surface surface{kWidth, kHeight, RGB(212, 208, 200)};
    HDC hdc =
        pl::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, pl::Region(RECT{0, 0, kWidth, kHeight}));
    ~Screen() { DeleteDC(hdc); }
};

void BM_FillThenBitBlt(benchmark::State& state) {
    Screen screen;
    HDC memory = CreateCompatibleDC(screen.hdc);
    // Made compatible with the screen context rather than the memory one, whose initial bitmap is
    // monochrome and would give a monochrome result.
    HBITMAP bitmap = CreateCompatibleBitmap(screen.hdc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Created outside the loop, so that only the fill and the copy are timed.
    HBRUSH brush = CreateSolidBrush(RGB(219, 216, 210));
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        FillRect(memory, &all, brush);
        BitBlt(screen.hdc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
        // Makes the compiler treat the written pixels as observed, so the drawing cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
    // Items are pixels: one iteration counts 1024 * 768 = 786432, so the reported rate is pixels
    // per second. The cast comes first to keep the product in 64 bits.
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
    DeleteObject(brush);
    // A bitmap cannot be deleted properly while a context holds it, so the old one is selected
    // back before the bitmap and then the context go.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
BENCHMARK(BM_FillThenBitBlt)->Unit(benchmark::kMicrosecond);

// The two halves apart, to see which one a change moves.
void BM_FillOnly(benchmark::State& state) {
    // The same set-up as the combined benchmark, so the timings can be compared; here the screen
    // only serves as the model for the memory context and bitmap.
    Screen screen;
    HDC memory = CreateCompatibleDC(screen.hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.hdc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(219, 216, 210));
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        FillRect(memory, &all, brush);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
    DeleteObject(brush);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
BENCHMARK(BM_FillOnly)->Unit(benchmark::kMicrosecond);

// The bitmap is never filled, since SRCCOPY moves the pixels without regard to their values.
void BM_BitBltOnly(benchmark::State& state) {
    Screen screen;
    HDC memory = CreateCompatibleDC(screen.hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.hdc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (auto _ : state) {
        BitBlt(screen.hdc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
BENCHMARK(BM_BitBltOnly)->Unit(benchmark::kMicrosecond);

// The same through CBufferDC, which also makes and releases its context and bitmap each paint.
void BM_BufferDCFullScreenPaint(benchmark::State& state) {
    Screen screen;
    const RECT empty{0, 0, 0, 0};
    for (auto _ : state) {
        // Declared inside the loop, so its destructor runs at the end of each iteration and its
        // cost is timed too.
        CBufferDC buffer(screen.hdc, &empty);
        // The fill takes its area from the buffer's own m_rect, not from the empty rectangle
        // passed in.
        buffer.FillSolidRect(&buffer.m_rect, RGB(219, 216, 210));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_BufferDCFullScreenPaint)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
