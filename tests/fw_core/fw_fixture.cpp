/*
 * Gives a test a running headless platform and a plain window class whose procedure logs each
 * message before answering it. The log is one static vector that SetUp empties, and SetUp must run
 * before foreign() because it registers the class.
 */
#include "fw_fixture.h"

#include "platform/fw/afx_state.h"

std::vector<ForeignCall>& ForeignLog() {
    static std::vector<ForeignCall> log;
    return log;
}

int ForeignCount(UINT msg) {
    int n = 0;
    for (const ForeignCall& c : ForeignLog())
        if (c.msg == msg) ++n;
    return n;
}

namespace {

LRESULT CALLBACK ForeignProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ForeignLog().push_back(ForeignCall{hWnd, msg, wParam, lParam});
    if (msg == WM_USER + 100) return kForeignAnswer;
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

} // namespace

void FwTest::SetUp() {
    ForeignLog().clear();
    pl::InitPlatform(&backend);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ForeignProc;
    wc.lpszClassName = "FwForeign";
    RegisterClassExA(&wc); // already there after the first test
}

void FwTest::TearDown() {
    pl::ShutdownPlatform();
    AfxDeleteTempMaps();
}

HWND FwTest::foreign(HWND hWndParent, int nID, RECT rc) {
    // The parent decides the style. For a child the HMENU argument carries the control ID, while
    // for a popup it means a real menu, so nID stays 0 there.
    DWORD dwStyle = hWndParent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    return CreateWindowExA(0, "FwForeign", "foreign", dwStyle, rc.left, rc.top, rc.right - rc.left,
                           rc.bottom - rc.top, hWndParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
}
