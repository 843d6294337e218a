// A frame with a border and a caption holding two overlapping child windows with text, painted
// through the real message loop from a script, and kept as a screenshot.
#include <filesystem>

#include "core_fixture.h"
#include "platform/script/script_driver.h"

namespace {

LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(hwnd, GWL_USERDATA)));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    char text[64];
    GetWindowTextA(hwnd, text, sizeof text);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace

TEST_F(CoreTest, DemoSceneIsPaintedThroughTheMessageLoop) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PaneProc;
    wc.lpszClassName = "DemoPane";
    RegisterClassExA(&wc);
    HWND frame = top(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, RECT{40, 30, 600, 430});
    SetWindowTextA(frame, "Pellorin");
    const COLORREF first = RGB(255, 255, 225), second = RGB(210, 230, 255);
    HWND a = CreateWindowExA(WS_EX_CLIENTEDGE, "DemoPane", "First child window", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                             30, 30, 270, 200, frame, nullptr, nullptr, nullptr);
    HWND b = CreateWindowExA(WS_EX_CLIENTEDGE, "DemoPane", "Second child window, above the first",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 180, 120, 320, 200, frame, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(a, GWL_USERDATA, static_cast<LONG_PTR>(first));
    SetWindowLongPtrA(b, GWL_USERDATA, static_cast<LONG_PTR>(second));
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(frame, SW_SHOW);

    std::string png = std::string(std::getenv("PELLORIN_TEST_OUTPUT_DIR") ? std::getenv("PELLORIN_TEST_OUTPUT_DIR")
                                                                           : PELLORIN_TEST_OUTPUT_DIR) +
                      "/demo_scene.png";
    std::filesystem::remove(png);
    auto driver = pl::script::ScriptDriver::FromText("idle\nscreenshot " + png + "\n", "demo");
    driver->attach(backend);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    EXPECT_TRUE(std::filesystem::exists(png));

    RECT fr, ar, br;
    GetWindowRect(frame, &fr);
    GetWindowRect(a, &ar);
    GetWindowRect(b, &br);
    // The caption runs from the active caption colour; the frame has its raised edge.
    EXPECT_EQ(pixel(fr.left + 4, fr.top + 10), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(pixel(fr.left, fr.top + 100), GetSysColor(COLOR_3DLIGHT));
    // Where the children overlap the upper one is seen; elsewhere each shows its own colour.
    EXPECT_EQ(pixel(br.left + 5, br.top + 5), second);
    EXPECT_EQ(pixel(ar.left + 5, ar.top + 5), first);
    EXPECT_EQ(pixel(ar.right - 5, ar.bottom - 5), second);
    // The edges of the children are sunken: their top-left outer pixel is the shadow colour.
    EXPECT_EQ(pixel(ar.left, ar.top), GetSysColor(COLOR_BTNSHADOW));
}
