// Pellorin's entry point. Until the editor's own start-up is in place, it shows the platform at
// work: a frame window with two overlapping child windows, painted through the message loop.
#include <cstdio>
#include <string>

#include "platform/script/launcher.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace {

LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    COLORREF fill = static_cast<COLORREF>(GetWindowLongPtrA(hwnd, GWL_USERDATA));
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    char text[128];
    GetWindowTextA(hwnd, text, sizeof text);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

bool RegisterDemoClasses() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FrameProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "PellorinDemoFrame";
    if (!RegisterClassExA(&wc)) return false;
    wc.lpfnWndProc = PaneProc;
    wc.hbrBackground = nullptr;
    wc.lpszClassName = "PellorinDemoPane";
    return RegisterClassExA(&wc) != 0;
}

} // namespace

int main(int argc, char** argv) {
    pl::script::Launcher launcher;
    std::string error;
    if (!launcher.start(argc, argv, &error)) {
        std::fprintf(stderr, "pellorin: %s\n", error.c_str());
        return 2;
    }
    if (!RegisterDemoClasses()) return 1;
    HWND frame = CreateWindowExA(0, "PellorinDemoFrame", "Pellorin", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                 40, 30, 560, 400, nullptr, nullptr, nullptr, nullptr);
    if (!frame) return 1;
    struct Pane {
        const char* text;
        RECT r;
        COLORREF colour;
    } panes[] = {{"First child window", {30, 30, 300, 230}, RGB(255, 255, 225)},
                 {"Second child window, above the first", {180, 120, 500, 320}, RGB(210, 230, 255)}};
    for (const Pane& p : panes) {
        HWND pane = CreateWindowExA(WS_EX_CLIENTEDGE, "PellorinDemoPane", p.text,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, p.r.left, p.r.top,
                                    p.r.right - p.r.left, p.r.bottom - p.r.top, frame, nullptr, nullptr,
                                    nullptr);
        SetWindowLongPtrA(pane, GWL_USERDATA, static_cast<LONG_PTR>(p.colour));
        SetWindowPos(pane, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
