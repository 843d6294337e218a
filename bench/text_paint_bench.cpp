// Text output alone: a 1024 x 768 surface filled with lines of 16-pixel serif text, one
// ExtTextOutW per line with the widths given as the rich-edit window gives them, in black and in
// a colour, on white. What a full repaint spends on glyphs moves with this figure.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/gdi/surface_dc.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void BM_TextLines(benchmark::State& state) {
    pl::Surface surface(kWidth, kHeight, RGB(255, 255, 255));
    HDC dc =
        pl::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, pl::Region(RECT{0, 0, kWidth, kHeight}));
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                             "Times New Roman");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    std::u16string line =
        u"Tell down did thing would also answer children and way called sound three find after "
        u"going are try. However change document one miles three";
    std::vector<INT> dx(line.size());
    GetTextExtentExPointW(dc, reinterpret_cast<LPCWSTR>(line.data()), static_cast<int>(line.size()),
                          -1, nullptr, dx.data(), nullptr);
    for (size_t i = dx.size(); i-- > 1;)
        dx[i] -= dx[i - 1];
    int lines = 0;
    for (auto _ : state) {
        for (int y = 16; y < kHeight; y += 19, ++lines) {
            SetTextColor(dc, (y / 19) % 4 ? RGB(0, 0, 0) : RGB(0, 0x70, 0xC0));
            ExtTextOutW(dc, 2, y, 0, nullptr, reinterpret_cast<LPCWSTR>(line.data()),
                        static_cast<UINT>(line.size()), dx.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(lines) * static_cast<int64_t>(line.size()));
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}
BENCHMARK(BM_TextLines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
