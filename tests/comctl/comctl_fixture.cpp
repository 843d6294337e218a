/*
 * Gives toolbar and tooltip tests a parent window that records what the controls send it, and
 * helpers to build and drive those controls. A control's WM_COMMAND or WM_NOTIFY reaches
 * ParentProc, which appends it to shared lists and answers from values the test has set
 * beforehand. Those lists and answers outlive a single test, so SetUp empties or resets them
 * before each one.
 */
#include "comctl_fixture.h"

#include <cstring>

// Function-local statics are built on first use, and the returned reference lets both the window
// procedure, which has no fixture object, and the tests work on the same list.
std::vector<Notified>& Notifications() {
    static std::vector<Notified> v;
    return v;
}
std::vector<Commanded>& Commands() {
    static std::vector<Commanded> v;
    return v;
}
LRESULT& DropDownAnswer() {
    static LRESULT answer = TBDDRET_DEFAULT;
    return answer;
}
std::map<UINT_PTR, std::string>& TipTexts() {
    static std::map<UINT_PTR, std::string> texts;
    return texts;
}

namespace {

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        Commands().push_back(Commanded{hwnd, wParam, lParam});
        return 0;
    }
    if (msg == WM_NOTIFY) {
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        // Copied field by field because the sender's structure need not outlive the message; item,
        // rectangle and state stay zero unless this is a drop-down.
        Notified n{hdr->code, hdr->idFrom, hdr->hwndFrom, 0, {}, 0};
        if (hdr->code == TBN_DROPDOWN) {
            const auto* tb = reinterpret_cast<const NMTOOLBARA*>(lParam);
            n.item = tb->iItem;
            n.rcButton = tb->rcButton;
            n.state = tb->tbButton.fsState;
        }
        // Recorded before any answer is returned, so a drop-down is logged whatever DropDownAnswer
        // holds.
        Notifications().push_back(n);
        if (hdr->code == TBN_DROPDOWN) return DropDownAnswer();
        if (hdr->code == TTN_GETDISPINFOA) {
            auto* di = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            // An id with no entry in TipTexts gets an empty text.
            auto it = TipTexts().find(hdr->idFrom);
            std::string text = it == TipTexts().end() ? "" : it->second;
            std::strncpy(di->szText, text.c_str(), sizeof di->szText - 1);
            di->lpszText = di->szText;
        }
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

void ComctlTest::SetUp() {
    CoreTest::SetUp();
    pl::RegisterCommonControlClasses();
    Notifications().clear();
    Commands().clear();
    DropDownAnswer() = TBDDRET_DEFAULT;
    TipTexts().clear();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    // A class brush may be a system colour index plus one, so that index 0 is not mistaken for no
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "ComctlParent";
    RegisterClassExA(&wc); // already there after the first test
}

std::vector<Notified> ComctlTest::notificationsOf(UINT code) {
    std::vector<Notified> out;
    for (const Notified& n : notifications())
        if (n.code == code) out.push_back(n);
    return out;
}

// Takes edges, not a size: {10, 20, 210, 120} gives a window 200 wide and 100 high.
HWND ComctlTest::parentWindow(RECT r, DWORD style) {
    return CreateWindowExA(0, "ComctlParent", "Parent", style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HWND ComctlTest::toolbar(HWND parent, DWORD style, const std::vector<TBBUTTON>& buttons, SIZE size,
                         DWORD exStyle) {
    HWND tb = CreateWindowExA(
        0, TOOLBARCLASSNAME, nullptr,
        WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | style, 0, 0,
        size.cx, size.cy, parent, reinterpret_cast<HMENU>(0xE800), nullptr, nullptr);
    // Must come before TB_ADDBUTTONS, as the toolbar uses this size to step through the array.
    SendMessageA(tb, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    if (exStyle) SendMessageA(tb, TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(exStyle));
    if (!buttons.empty())
        SendMessageA(tb, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    idle();
    return tb;
}

TBBUTTON ComctlTest::button(int command, int image, BYTE style, BYTE state) {
    TBBUTTON b{};
    b.iBitmap = image;
    b.idCommand = command;
    b.fsState = state;
    b.fsStyle = style;
    return b;
}

TBBUTTON ComctlTest::separator(int width) {
    TBBUTTON b{};
    // For a separator, iBitmap holds its width in pixels instead of an image index.
    b.iBitmap = width;
    b.fsStyle = TBSTYLE_SEP;
    return b;
}

RECT ComctlTest::itemRect(HWND tb, int index) {
    // The -1 edges remain if the toolbar fills in nothing, which tells that apart from an empty
    // rectangle at 0.
    RECT r{-1, -1, -1, -1};
    SendMessageA(tb, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

// Leaves the button down; a later release at another point makes a drag.
void ComctlTest::press(HWND hwnd, POINT client) {
    POINT p = screenPoint(hwnd, client);
    mouse(pl::InputEvent::Kind::MouseMove, p.x, p.y);
    mouse(pl::InputEvent::Kind::MouseDown, p.x, p.y, 0);
}

void ComctlTest::release(HWND hwnd, POINT client) {
    POINT p = screenPoint(hwnd, client);
    mouse(pl::InputEvent::Kind::MouseMove, p.x, p.y);
    mouse(pl::InputEvent::Kind::MouseUp, p.x, p.y, 0);
}
