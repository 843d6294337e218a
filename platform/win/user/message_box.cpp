// MessageBox: a modal dialog of the dialog manager with an icon of its own drawing, the text,
// and the buttons of its type; Esc answers IDCANCEL where there is a Cancel button.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/rect_api.h"
#include "platform/win/res/dialog_template.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/dialog_internal.h"

namespace pl::user {

namespace {

// A message box is a dialog whose contents are made at run time. MessageBoxA fills a Box on its
// stack and passes its address through an otherwise empty template; BoxProc then measures the text
// in WM_INITDIALOG, creates the controls and sizes the window around them. DWLP_USER holds the Box
// address for later messages, which works because the modal call returns only after the dialog
// ends. The identifier of the pressed button becomes the result.
constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;

struct Box {
    std::string text;
    UINT type = MB_OK;
    std::vector<std::pair<int, const char*>> buttons;
};

// Dialogs enter this set in WM_INITDIALOG and leave it in WM_DESTROY; IsMessageBox looks them up
// here.
std::set<HWND>& Boxes() {
    static std::set<HWND> boxes;
    return boxes;
}

std::vector<std::pair<int, const char*>> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    // MB_OK and unknown types both end up here, so a box has at least one button and the layout
    // and default button code can rely on that.
    default: return {{IDOK, "OK"}};
    }
}

// The four icons, drawn with plain shapes: a red disc with a cross (stop), a yellow triangle
// with "!" (exclamation), a white disc with "?" (question) and one with "i" (information).
void DrawBoxIcon(HDC dc, RECT r, UINT icon) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    COLORREF fill = RGB(255, 255, 255), mark = RGB(0, 0, 255);
    if (icon == MB_ICONSTOP) fill = RGB(255, 0, 0), mark = RGB(255, 255, 255);
    if (icon == MB_ICONEXCLAMATION) fill = RGB(255, 255, 0), mark = RGB(0, 0, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    if (icon == MB_ICONEXCLAMATION) {
        POINT tri[3] = {{r.left + 16, r.top + 1}, {r.left + 31, r.top + 30}, {r.left + 1, r.top + 30}};
        Polygon(dc, tri, 3);
    } else {
        // Ellipse leaves out its right and bottom edges, so the disc covers 1 to 30 of the 32
        // pixels and keeps a one pixel margin on each side.
        Ellipse(dc, r.left + 1, r.top + 1, r.left + 31, r.top + 31);
    }
    // Pen and brush must be out of the DC before they are deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    HBRUSH ink = CreateSolidBrush(mark);
    auto bar = [&](int l, int t, int rr, int b) {
        RECT x{r.left + l, r.top + t, r.left + rr, r.top + b};
        FillRect(dc, &x, ink);
    };
    switch (icon) {
    case MB_ICONSTOP:
        // Each step draws two 2 by 2 squares, one moving right and one left as both go down. The
        // strokes run from (10, 10) and (20, 10) and cross near the middle to form the X.
        for (int i = 0; i < 12; ++i) {
            bar(10 + i, 10 + i, 12 + i, 12 + i);
            bar(20 - i, 10 + i, 22 - i, 12 + i);
        }
        break;
    case MB_ICONEXCLAMATION:
        bar(15, 10, 18, 22);
        bar(15, 24, 18, 27);
        break;
    case MB_ICONQUESTION:
        bar(12, 8, 20, 10);
        bar(19, 9, 22, 15);
        bar(15, 14, 20, 16);
        bar(15, 15, 18, 19);
        bar(15, 22, 18, 25);
        break;
    // Information and any icon value not named above get the "i": a dot, a stem and a foot.
    default:
        bar(15, 7, 18, 10);
        bar(15, 12, 18, 25);
        bar(13, 23, 20, 25);
        break;
    }
    DeleteObject(ink);
}

INT_PTR CALLBACK BoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This is null until WM_INITDIALOG stores the address, so the handlers for messages that can
    // come earlier test it.
    Box* box = reinterpret_cast<Box*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        box = reinterpret_cast<Box*>(lParam);
        // The address is stored before any control exists, because the icon control asks for its
        // drawing through WM_DRAWITEM, which needs the Box.
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        Boxes().insert(hDlg);
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(hDlg, WM_GETFONT, 0, 0));
        UINT icon = box->type & MB_ICONMASK;
        const int margin = 12, gap = 6, bw = 75, bh = 23;
        HDC dc = GetDC(hDlg);
        HGDIOBJ old = SelectObject(dc, FontOrDefault(font));
        // Text wraps at 420 pixels. DT_CALCRECT draws nothing and writes the size really needed
        // back into tr; a single word longer than that makes it wider.
        RECT tr{0, 0, 420, 0};
        DrawTextA(dc, box->text.c_str(), -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(hDlg, dc);
        int textLeft = margin + (icon ? 32 + margin : 0);
        int textH = std::max<int>(tr.bottom, icon ? 32 : 0);
        int n = static_cast<int>(box->buttons.size());
        int buttonsW = n * bw + (n - 1) * gap;
        // The wider of the text row and the button row decides. With an icon, text of 200 by 13
        // and two buttons: textLeft is 56, buttonsW is 156, so clientW is max(268, 180) = 268 and
        // clientH is 12 + 32 + 12 + 23 + 12 = 91.
        int clientW = std::max(textLeft + static_cast<int>(tr.right) + margin, buttonsW + 2 * margin);
        int clientH = margin + textH + margin + bh + margin;
        if (icon)
            CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, margin, margin, 32, 32, hDlg,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(kIconId)), nullptr, nullptr);
        // Text shorter than the icon is centred beside it: 13 high gives 12 + 9 = 21. Taller text
        // starts level with the icon's top.
        int textTop = margin + (icon && tr.bottom < 32 ? (32 - tr.bottom) / 2 : 0);
        HWND text = CreateWindowExA(0, "Static", box->text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                    textLeft, textTop, tr.right + 1, tr.bottom, hDlg,
                                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(kTextId)), nullptr, nullptr);
        SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The default button is stored in bits 8 and up, so MB_DEFBUTTON2 (0x100) gives index 1.
        // An index past the last button, such as the third of two, falls back to the first.
        int def = static_cast<int>((box->type & MB_DEFMASK) >> 8);
        if (def >= n) def = 0;
        // In the 268 by 91 example the row starts at (56, 56), and the second button follows at 56
        // + 81 = 137.
        int x = (clientW - buttonsW) / 2, y = clientH - margin - bh;
        HWND focus = nullptr;
        for (int i = 0; i < n; ++i) {
            // WS_GROUP on the first button alone makes the row one group, so the arrow keys move
            // between the buttons.
            DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                          (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            HWND b = CreateWindowExA(0, "Button", box->buttons[static_cast<size_t>(i)].second, style,
                                     x + i * (bw + gap), y, bw, bh, hDlg,
                                     reinterpret_cast<HMENU>(static_cast<uintptr_t>(box->buttons[static_cast<size_t>(i)].first)),
                                     nullptr, nullptr);
            SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            if (i == def) focus = b;
        }
        // The button style only changes the look; this makes Enter press the default button even
        // when the focus is on something that is not a button.
        SendMessageA(hDlg, DM_SETDEFID, static_cast<WPARAM>(box->buttons[static_cast<size_t>(def)].first), 0);
        RECT wr{0, 0, clientW, clientH};
        // The sizes so far are for the client area, so caption and frame are added before the
        // window is sized.
        AdjustWindowRectEx(&wr, static_cast<DWORD>(GetWindowLongA(hDlg, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(hDlg, GWL_EXSTYLE)));
        int w = wr.right - wr.left, h = wr.bottom - wr.top;
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (HWND owner = GetWindow(hDlg, GW_OWNER); owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
        // The box is centred on a visible owner, else on the screen, then kept on screen. The
        // inner max holds the upper limit at 0 or more for a box wider than the screen, since
        // std::clamp needs its limits in order.
        int left = std::clamp<int>(area.left + (area.right - area.left - w) / 2, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
        int top = std::clamp<int>(area.top + (area.bottom - area.top - h) / 2, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
        SetWindowPos(hDlg, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        if (focus) DialogSetFocus(hDlg, focus);
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
        // focus to a control of its own choice.
        return FALSE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (!box || !dis || dis->CtlID != kIconId) return FALSE;
        DrawBoxIcon(dis->hDC, dis->rcItem, box->type & MB_ICONMASK);
        return TRUE;
    }
    case WM_COMMAND: {
        if (!box || HIWORD(wParam) != BN_CLICKED) return FALSE;
        int id = LOWORD(wParam);
        bool known = false, hasCancel = false;
        // The command is matched against the box's own buttons, so a click reported with another
        // identifier doesn't end the dialog.
        for (auto& b : box->buttons) {
            known |= b.first == id;
            hasCancel |= b.first == IDCANCEL;
        }
        if (id == IDCANCEL && !hasCancel) {
            // Esc and the close box answer OK in a box with the one OK button, else nothing.
            if ((box->type & MB_TYPEMASK) == MB_OK) EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (known) EndDialog(hDlg, id);
        return TRUE;
    }
    // Window handles can be reused, so a stale entry could make a later window pass for a message
    // box.
    case WM_DESTROY: Boxes().erase(hDlg); return FALSE;
    default: return FALSE;
    }
}

} // namespace

} // namespace pl::user

namespace pl {

bool IsMessageBox(HWND hwnd) { return user::Boxes().count(hwnd) != 0; }

} // namespace pl

int MessageBoxA(HWND hwnd, LPCSTR text, LPCSTR caption, UINT type) {
    using namespace pl::user;
    Box box;
    box.text = text ? text : "";
    box.type = type;
    box.buttons = ButtonsOf(type);
    pl::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // This size is only a start; WM_INITDIALOG replaces it once the text is measured.
    t.cx = 100;
    t.cy = 40;
    t.title = caption ? caption : "Error";
    t.hasFont = true;
    t.pointSize = 8;
    t.faceName = "MS Sans Serif";
    INT_PTR r = pl::DialogBoxFromTemplate(t, nullptr, hwnd, BoxProc, reinterpret_cast<LPARAM>(&box));
    // A negative result means the dialog could not be run, which MessageBox reports as 0.
    return r < 0 ? 0 : static_cast<int>(r);
}
