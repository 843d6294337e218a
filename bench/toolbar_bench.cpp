// The flat toolbar's painting: one full paint of the application's toolbar (fourteen entries,
// two of them drop-down buttons) and a hover change from one button to the next, which repaints
// only the two buttons concerned.
#include <benchmark/benchmark.h>

#include "controls/toolbar_quor.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/afxres.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/runtime.h"

namespace {

constexpr UINT kUndo = 0xE12B, kDate = 32773;

// A frame with the toolbar loaded from resource 128, on a headless screen.
struct Scene {
    pl::HeadlessBackend backend{SIZE{800, 600}};
    CFrameWnd* frame = nullptr; // deletes itself with its window
    CToolBarQuor bar;

    Scene() {
        pl::InitPlatform(&backend);
        frame = new CFrameWnd;
        LPCSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        frame->Create(cls, "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400));
        bar.CreateEx(frame, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR);
        bar.LoadToolBar(128);
        for (UINT id : {kUndo, kDate}) {
            int i = bar.CommandToIndex(id);
            bar.SetButtonStyle(i, bar.GetButtonStyle(i) | TBSTYLE_DROPDOWN);
        }
        frame->RecalcLayout();
        pl::RunUntilIdle();
    }
    ~Scene() {
        if (IsWindow(frame->m_hWnd)) frame->DestroyWindow();
        pl::ShutdownPlatform();
    }
    POINT centre(int index) {
        CRect r;
        bar.GetItemRect(index, &r);
        bar.ClientToScreen(&r);
        return r.CenterPoint();
    }
    void move(POINT pt) {
        pl::InputEvent e;
        e.kind = pl::InputEvent::Kind::MouseMove;
        e.x = pt.x;
        e.y = pt.y;
        pl::InjectInput(e);
    }
};

void BM_FullToolbarPaint(benchmark::State& state) {
    Scene scene;
    CRect client;
    scene.bar.GetClientRect(&client);
    for (auto _ : state) {
        scene.bar.Invalidate(FALSE);
        scene.bar.UpdateWindow();
    }
    state.counters["px_per_paint"] = static_cast<double>(client.Width() * client.Height());
}
BENCHMARK(BM_FullToolbarPaint);

void BM_HoverChange(benchmark::State& state) {
    Scene scene;
    POINT a = scene.centre(0), b = scene.centre(1);
    scene.move(a);
    pl::RunUntilIdle();
    bool toB = true;
    double area = 0;
    for (auto _ : state) {
        scene.move(toB ? b : a);
        toB = !toB;
        // The mouse move reaches the control, which invalidates what changed; then the paint.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
            DispatchMessageA(&msg);
        RECT dirty{};
        GetUpdateRect(scene.bar.m_hWnd, &dirty, FALSE);
        area = (dirty.right - dirty.left) * (dirty.bottom - dirty.top);
        scene.bar.UpdateWindow();
        pl::RunUntilIdle();
    }
    state.counters["px_per_paint"] = area;
}
BENCHMARK(BM_HoverChange);

} // namespace

BENCHMARK_MAIN();
