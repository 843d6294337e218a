// The dialog manager: dialogs made from templates, the dialog class "#32770" and DefDlgProc,
// the modal loop, EndDialog, and the dialog's base units.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/rect_api.h"
#include "platform/win/res/dialog_template.h"
#include "platform/win/resources.h"
#include "platform/win/runtime.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/dialog_internal.h"

namespace pl::user {

namespace {

// Builds dialog windows from parsed templates, routes their messages and runs the modal loop. The
// public creation calls parse or load a template and hand it to CreateDialogFromTemplate, which
// makes the window, its controls and its font, then sends WM_INITDIALOG. Messages reach
// DefDlgProcA, which asks the dialog's own procedure first and DefaultDialogMessage second. Both
// sides share one DialogState per window, held in this store from an early message until
// WM_NCDESTROY. EndDialog only marks that state; the loop in DialogBoxFromTemplate sees the mark
// and destroys the window.
ControlStore<DialogState>& Dialogs() {
    static ControlStore<DialogState> store;
    return store;
}

// The procedure and parameter of the dialog being created, picked up at WM_NCCREATE.
struct Creating {
    DLGPROC proc = nullptr;
};
// Set only around CreateWindowExA and cleared by the first dialog that takes it, so a dialog
// created from inside another's procedure does not inherit the wrong procedure.
Creating* g_creating = nullptr;

// The running modal dialogs, innermost last.
std::vector<HWND>& ModalStack() {
    static std::vector<HWND> stack;
    return stack;
}

// Messages whose answer is the dialog procedure's return value, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
    }
}

void SetDefaultId(HWND hDlg, DialogState& st, int id) {
    // Must be read before defId is overwritten, because DefaultButtonId answers from defId when it
    // is set.
    int old = DefaultButtonId(hDlg);
    st.defId = id;
    // Only the classic push buttons change their style; an owner-drawn one asks DM_GETDEFID when
    // it paints, so it is just repainted.
    auto typeOf = [](HWND b) { return GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK; };
    if (old && old != id) {
        if (HWND b = GetDlgItem(hDlg, old)) {
            if (typeOf(b) == BS_DEFPUSHBUTTON && (SendMessageA(b, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
                SendMessageA(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            InvalidateRect(b, nullptr, TRUE);
        }
    }
    if (HWND b = GetDlgItem(hDlg, id)) {
        if (typeOf(b) == BS_PUSHBUTTON && (SendMessageA(b, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        InvalidateRect(b, nullptr, TRUE);
    }
}

HWND FirstFocus(HWND hDlg) {
    HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    return first;
}

LRESULT DefaultDialogMessage(HWND hDlg, DialogState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Sent to the dialog itself, so its procedure can choose the background brush before the
        // default is used.
        HBRUSH b = reinterpret_cast<HBRUSH>(SendMessageA(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
        if (!b) b = GetSysColorBrush(COLOR_BTNFACE);
        RECT r;
        GetClientRect(hDlg, &r);
        FillRect(dc, &r, b);
        return 1;
    }
    case WM_SETFONT:
        // Only the handle is noted. A font set this way still belongs to the sender; ownedFont is
        // untouched and keeps the template's font alive.
        if (st) st->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT: return st ? reinterpret_cast<LRESULT>(st->font) : 0;
    case WM_CLOSE: {
        // Closing is turned into a press of Cancel, and the procedure decides what follows;
        // nothing is destroyed here. A disabled Cancel button blocks closing, while a dialog with
        // no such button still gets the command, with a null handle.
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        int id = DefaultButtonId(hDlg);
        // The flag in the high word tells the sender that the low word holds an id; a plain 0
        // means there is no default button.
        return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        if (st) SetDefaultId(hDlg, *st, static_cast<int>(static_cast<WORD>(wParam)));
        return TRUE;
    case DM_REPOSITION: return 0;
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // A nonzero low word means wParam is the control's handle. Otherwise wParam is a
        // direction: 0 moves to the next tab stop, nonzero to the previous one.
        if (LOWORD(lParam))
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
        if (target) DialogSetFocus(hDlg, target);
        return 0;
    }
    case WM_ACTIVATE:
        if (!st) return 0;
        // Deactivation remembers the focused control and activation returns to it, unless the
        // focus is already inside the dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (f && IsChild(hDlg, f)) st->lastFocus = f;
        } else {
            HWND f = GetFocus();
            if (!f || !IsChild(hDlg, f)) {
                // The remembered control may have been destroyed or moved to another parent since,
                // so it is checked before use; the first tab stop stands in for it.
                HWND to = (st->lastFocus && IsWindow(st->lastFocus) && IsChild(hDlg, st->lastFocus)) ? st->lastFocus : FirstFocus(hDlg);
                if (to) SetFocus(to);
            }
        }
        return 0;
    // The dialog window passes the focus on to a control, and keeps it only when there is neither
    // a remembered control nor a tab stop.
    case WM_SETFOCUS: {
        HWND to = (st && st->lastFocus && IsWindow(st->lastFocus) && IsChild(hDlg, st->lastFocus)) ? st->lastFocus : FirstFocus(hDlg);
        if (to) SetFocus(to);
        return 0;
    }
    case WM_NCDESTROY: {
        // The default procedure runs first and the state leaves the store last. The caller's
        // shared reference keeps st valid until this message returns.
        LRESULT r = DefWindowProcA(hDlg, msg, wParam, lParam);
        Dialogs().destroy(hDlg);
        return r;
    }
    default: return DefWindowProcA(hDlg, msg, wParam, lParam);
    }
}

LRESULT CALLBACK DialogClassProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcA(hDlg, msg, wParam, lParam);
}

// Put before the procedure of a dialog's class that never calls DefDlgProc, so that the state
// given to it (and the template's font) goes with the window instead of outliving it.
LRESULT CALLBACK ForeignClassDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto st = Dialogs().get(hDlg);
    // Read before the call, since the message may destroy the window and drop the state from the
    // store.
    WNDPROC own = st ? st->classProc : nullptr;
    LRESULT r = own ? CallWindowProcA(own, hDlg, msg, wParam, lParam)
                    : DefWindowProcA(hDlg, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) Dialogs().destroy(hDlg);
    return r;
}

int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

// An ordinal is written as text, 101 becoming "#101", so that CreateWindowExA gets a string in
// both cases.
std::string ItemText(const res::NameOrOrdinal& text) {
    if (!text.isOrdinal) return text.name;
    return "#" + std::to_string(text.ordinal);
}

} // namespace

std::shared_ptr<DialogState> DialogOf(HWND hDlg) { return Dialogs().get(hDlg); }

// Multiplies in 64 bits so that the product cannot overflow, then drops the fraction, unlike
// MulDiv, which rounds: 7 * 6 / 4 gives 10 here and 11 there. Template positions and sizes,
// MapDialogRect and the font height use this same rule, so coordinates mapped later line up with
// the controls.
int MulDivTrunc(int value, int mul, int div) {
    if (div == 0) return 0;
    return static_cast<int>(static_cast<long long>(value) * mul / div);
}

SIZE FontBaseUnits(HFONT font) {
    SIZE units{8, 16};
    HDC dc = GetDC(nullptr);
    if (!dc) return units;
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE ext{0, 0};
    TEXTMETRICA tm{};
    // Averages the 52 letters with rounding: an extent of 345 gives 345 / 26 = 13, then (13 + 1) /
    // 2 = 7. The 8 by 16 defaults stay for whatever cannot be measured.
    if (GetTextExtentPoint32A(dc, kLetters, 52, &ext) && ext.cx > 0) units.cx = (ext.cx / 26 + 1) / 2;
    if (GetTextMetricsA(dc, &tm) && tm.tmHeight > 0) units.cy = tm.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return units;
}

void DialogSetFocus(HWND hDlg, HWND ctl) {
    if (!ctl || !IsWindow(ctl)) return;
    // Only controls that report DLGC_HASSETSEL get the select-all message; 0 to -1 means the whole
    // text.
    if (SendMessageA(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(ctl, EM_SETSEL, 0, -1);
    SetFocus(ctl);
    // Looked up after SetFocus, because the focus messages can destroy the dialog; the lookup then
    // finds nothing and no state is touched.
    if (auto st = DialogOf(hDlg)) st->lastFocus = ctl;
}

int DefaultButtonId(HWND hDlg) {
    auto st = DialogOf(hDlg);
    // An id that was set wins over the buttons' current styles. Without one, the children are
    // asked in z-order and the first that calls itself the default is taken.
    if (st && st->defId) return st->defId;
    for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return ControlId(c);
    return 0;
}

void PressDialogButton(HWND hDlg, int id) {
    HWND b = GetDlgItem(hDlg, id);
    // A disabled button beeps and sends nothing. An id with no button behind it is still sent,
    // with a null handle, so Escape-like commands work in a dialog that has no Cancel button.
    if (b && !IsWindowEnabled(b)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
}

void RegisterDialogClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DialogClassProc;
    // Reserves the window bytes where DefDlgProcA stores DWLP_MSGRESULT and DWLP_DLGPROC.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "#32770";
    RegisterClassExA(&wc);
}

} // namespace pl::user

using namespace pl::user;

LRESULT DefDlgProcA(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hDlg)) return 0;
    auto st = Dialogs().get(hDlg);
    // The first message to arrive creates the state and picks up the waiting procedure, so the
    // procedure already sees the messages sent during creation. WM_NCDESTROY is left out because
    // the window is about to go.
    if (!st && msg != WM_NCDESTROY) {
        st = Dialogs().create(hDlg);
        if (g_creating) {
            st->proc = g_creating->proc;
            g_creating = nullptr;
        }
        SetWindowLongPtrA(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(st->proc));
    }
    if (st && st->proc) {
        // Cleared before each call; otherwise a procedure that returns TRUE without setting a
        // result would hand back the answer to an earlier message.
        SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
        INT_PTR handled = st->proc(hDlg, msg, wParam, lParam);
        // The procedure may have destroyed the dialog, and then there are no window bytes left to
        // read.
        if (!IsWindow(hDlg)) return 0;
        if (handled) {
            if (AnswersDirectly(msg)) return handled;
            return GetWindowLongPtrA(hDlg, DWLP_MSGRESULT);
        }
        if (msg == WM_INITDIALOG || AnswersDirectly(msg)) {
            // FALSE tells CreateDialogFromTemplate to leave the focus alone. Other unhandled
            // messages go on to the default handling.
            if (msg == WM_INITDIALOG) return FALSE;
        }
    }
    return DefaultDialogMessage(hDlg, st.get(), msg, wParam, lParam);
}

namespace pl {

// Works in a fixed order: font, base units, pixel rectangle, window, state, controls,
// WM_INITDIALOG, and only then showing. Each stage needs the one before it, as sizes depend on the
// font and the procedure expects its controls to exist at WM_INITDIALOG. Returns null if the
// window cannot be made or is destroyed along the way.
HWND CreateDialogFromTemplate(const res::DialogTemplate& t, HINSTANCE instance, HWND parent,
                              DLGPROC proc, LPARAM param) {
    DWORD style = t.style;
    DWORD exStyle = t.exStyle;
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if ((style & WS_CHILD) && !(style & DS_CONTROL)) exStyle |= WS_EX_CONTROLPARENT;

    // The font and the base units it gives.
    OwnedFont font;
    if (t.hasFont && t.pointSize != 0x7FFF) {
        LOGFONTA lf{};
        // A negative height asks for the character height without internal leading. 9 points at 96
        // dpi gives 9 * 96 / 72 = 12, so -12.
        lf.lfHeight = -MulDivTrunc(t.pointSize, ScreenDpi(), 72);
        lf.lfWeight = t.weight ? t.weight : FW_NORMAL;
        lf.lfItalic = t.italic;
        lf.lfCharSet = t.charset;
        std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", t.faceName.c_str());
        font.reset(CreateFontIndirectA(&lf));
    }
    HFONT useFont = font ? font.get() : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    SIZE units = FontBaseUnits(useFont);

    // Horizontal template units are quarters of the base width and vertical ones eighths of the
    // base height. With a 6 by 13 font, 186 by 95 units become 279 by 154 pixels. This is the
    // client size; the frame is added below.
    RECT r{0, 0, MulDivTrunc(t.cx, units.cx, 4), MulDivTrunc(t.cy, units.cy, 8)};
    bool hasMenu = !t.menu.empty();
    AdjustWindowRectEx(&r, style, hasMenu, exStyle);
    // After AdjustWindowRectEx, left and top are zero or negative by the frame's thickness, so the
    // template's position places the client area, not the outer edge.
    int x = MulDivTrunc(t.x, units.cx, 4) + r.left;
    int y = MulDivTrunc(t.y, units.cy, 8) + r.top;
    int width = r.right - r.left, height = r.bottom - r.top;
    HWND owner = parent;
    if (!(style & WS_CHILD)) {
        // A pop-up is owned by a top-level window, so a child passed as parent is replaced by its
        // root.
        owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
        if (style & DS_CENTER) {
            RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            // Centres over a visible owner, otherwise over the screen: a dialog 400 wide on a 1920
            // wide screen starts at 760.
            if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
            x = area.left + (area.right - area.left - width) / 2;
            y = area.top + (area.bottom - area.top - height) / 2;
        } else if (owner && !(style & DS_ABSALIGN)) {
            // Without DS_ABSALIGN the template's position counts from the owner's client area and
            // has to be moved to screen coordinates.
            POINT o{0, 0};
            ClientToScreen(owner, &o);
            x += o.x;
            y += o.y;
        }
        // Keep the whole dialog on the screen.
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        if (x + width > sw) x = sw - width;
        if (y + height > sh) y = sh - height;
        // The left and top limits come last, so a dialog larger than the screen still shows its
        // top-left corner and caption.
        if (x < 0) x = 0;
        if (y < 0) y = 0;
    }

    HMENU menu = nullptr;
    std::string className = t.windowClass.empty() ? "#32770"
                            : t.windowClass.isOrdinal ? std::string()
                                                      : t.windowClass.name;
    LPCSTR cls = t.windowClass.isOrdinal ? MAKEINTRESOURCEA(t.windowClass.ordinal) : className.c_str();
    Creating creating{proc};
    // The pointer refers to a local variable, so the earlier value is restored right after
    // creation, both for nested creations and so that nothing points here after the return.
    Creating* saved = g_creating;
    g_creating = &creating;
    // WS_VISIBLE is withheld until the controls exist and WM_INITDIALOG has run, so the user does
    // not see a half-built dialog.
    HWND hDlg = CreateWindowExA(exStyle, cls, t.title.c_str(), style & ~WS_VISIBLE, x, y, width,
                                height, owner, menu, instance, reinterpret_cast<LPVOID>(param));
    g_creating = saved;
    if (!hDlg) return nullptr;
    auto st = DialogOf(hDlg);
    if (!st) {
        // A class of its own that never reached DefDlgProc: give it a state now, and let the
        // state go when the window does.
        DefDlgProcA(hDlg, WM_NULL, 0, 0);
        st = DialogOf(hDlg);
        if (st)
            st->classProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                hDlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForeignClassDialogProc)));
    }
    if (st) {
        // Stored again for a state made only after creation, which may not have received its
        // procedure. Moving the font into the state makes it live as long as the state; had
        // creation failed earlier, the local owner would have freed it.
        st->proc = proc;
        st->baseUnits = units;
        st->font = useFont;
        st->ownedFont = std::move(font);
    }
    if (t.hasFont) SendMessageA(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(useFont), FALSE);
    // Messages run the dialog's own code, which may destroy it, so the window is checked again
    // after each stage that sends some.
    if (!IsWindow(hDlg)) return nullptr;

    for (const res::DialogItemTemplate& item : t.items) {
        std::string itemClass = item.className();
        std::string text = ItemText(item.text);
        // Positions and sizes use the same base units as the dialog. The id is cut to 16 bits,
        // which is also all that WM_COMMAND can carry. WS_EX_NOPARENTNOTIFY spares the dialog a
        // WM_PARENTNOTIFY for each control.
        HWND ctl = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, itemClass.c_str(),
                                   text.c_str(), item.style | WS_CHILD,
                                   MulDivTrunc(item.x, units.cx, 4), MulDivTrunc(item.y, units.cy, 8),
                                   MulDivTrunc(item.cx, units.cx, 4), MulDivTrunc(item.cy, units.cy, 8),
                                   hDlg, reinterpret_cast<HMENU>(static_cast<uintptr_t>(static_cast<WORD>(item.id))),
                                   instance,
                                   item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
        // A control whose class is unknown is left out; the dialog still works without it.
        if (ctl) SendMessageA(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(useFont), FALSE);
        if (!IsWindow(hDlg)) return nullptr;
    }

    // The default button is remembered now, before anyone changes the buttons' styles.
    if (st) st->defId = DefaultButtonId(hDlg);
    HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    // A nonzero answer asks for the default focus; zero means the procedure has dealt with the
    // focus itself.
    LRESULT setFocus = SendMessageA(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(hDlg)) return nullptr;
    st = DialogOf(hDlg);
    // The first tab stop is looked up anew, since the procedure may have disabled, hidden or
    // removed the earlier one. A dialog already ended in WM_INITDIALOG gets no focus and is not
    // shown.
    if (setFocus && first && (!st || !st->ended)) DialogSetFocus(hDlg, GetNextDlgTabItem(hDlg, nullptr, FALSE));
    if ((style & WS_VISIBLE) && (!st || !st->ended)) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        UpdateWindow(hDlg);
    }
    return IsWindow(hDlg) ? hDlg : nullptr;
}

INT_PTR DialogBoxFromTemplate(const res::DialogTemplate& t, HINSTANCE instance, HWND parent,
                              DLGPROC proc, LPARAM param) {
    // A copy without WS_VISIBLE keeps creation from showing the dialog; it appears below, after
    // its owner has been disabled.
    res::DialogTemplate hidden = t;
    hidden.style &= ~WS_VISIBLE;
    HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    HWND hDlg = CreateDialogFromTemplate(hidden, instance, owner, proc, param);
    if (!hDlg) return -1;
    auto st = DialogOf(hDlg);
    if (!st) {
        DestroyWindow(hDlg);
        return -1;
    }
    st->modal = true;
    // Remembered so that an owner already disabled, for example by an outer modal dialog, is not
    // enabled when this one closes.
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    // Declared before the scope object and so destroyed after it, which keeps the pointer passed
    // to it valid for the whole loop.
    std::string name = "the dialog loop of \"" + t.title + "\"";
    pl::LoopScope loop(name.c_str());
    ModalStack().push_back(hDlg);
    if (!st->ended) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        UpdateWindow(hDlg);
    }
    MSG msg{};
    bool quit = false;
    // Ends when EndDialog marks the state, when the window is destroyed, or when WM_QUIT arrives.
    // If WM_INITDIALOG already ended the dialog, the body does not run at all. The local st keeps
    // the state readable after the window is gone.
    while (IsWindow(hDlg) && !st->ended) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            quit = true;
            break;
        }
        // Dialog keys such as Tab and Enter are tried first; a message handled there must not be
        // dispatched a second time.
        if (!IsDialogMessageA(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    ModalStack().pop_back();
    // A dialog that closed without EndDialog gives -1, the same value as a failed creation.
    INT_PTR result = st->ended ? st->result : -1;
    // The owner is enabled before the dialog is destroyed. In the other order Windows would find
    // it disabled and could activate another program's window.
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(hDlg)) {
        HWND active = GetActiveWindow();
        if (owner && IsWindow(owner) && (!active || active == hDlg)) SetActiveWindow(owner);
        DestroyWindow(hDlg);
    }
    // WM_QUIT was taken off the queue by this loop, so it is posted again with its exit code to
    // end the outer loops too.
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
    return result;
}

HWND ActiveModalDialog() {
    auto& stack = ModalStack();
    // Searches from the innermost outwards and skips windows already destroyed whose loops have
    // not yet unwound.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (IsWindow(*it)) return *it;
    return nullptr;
}

} // namespace pl

// Records the result but does not destroy the window. During WM_INITDIALOG the modal flag is not
// yet set, so the mark alone is left for the creation code and the loop to find. A modeless dialog
// is only marked and stays on screen until its owner calls DestroyWindow.
BOOL EndDialog(HWND hDlg, INT_PTR result) {
    auto st = DialogOf(hDlg);
    if (!st) return FALSE;
    st->ended = true;
    st->result = result;
    if (st->modal) {
        // The loop destroys it; hide it now so that it leaves the screen at once.
        ShowWindow(hDlg, SW_HIDE);
        // Wakes GetMessageA, which could otherwise keep waiting for input and not let the loop
        // test the ended mark.
        PostMessageA(hDlg, WM_NULL, 0, 0);
    }
    return TRUE;
}

namespace {

std::optional<pl::res::DialogTemplate> ParseFromMemory(LPCDLGTEMPLATEA tmpl) {
    if (!tmpl) return std::nullopt;
    // The template's length is not stored; it ends with its last item. The parser reads forward
    // only as far as the template's own counts take it.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(tmpl);
    std::string error;
    return pl::res::ParseDialogTemplate(std::span<const BYTE>(bytes, 1u << 20), &error);
}

} // namespace

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc,
                                LPARAM param) {
    auto t = ParseFromMemory(tmpl);
    if (!t) return nullptr;
    return pl::CreateDialogFromTemplate(*t, instance, parent, proc, param);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    auto t = pl::res::LoadDialogTemplate(instance, name);
    if (!t) return nullptr;
    return pl::CreateDialogFromTemplate(*t, instance, parent, proc, param);
}

// Failure is -1 here, not null as in the modeless calls, because 0 is a result that EndDialog may
// give.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc,
                                LPARAM param) {
    auto t = ParseFromMemory(tmpl);
    if (!t) return -1;
    return pl::DialogBoxFromTemplate(*t, instance, parent, proc, param);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    auto t = pl::res::LoadDialogTemplate(instance, name);
    if (!t) return -1;
    return pl::DialogBoxFromTemplate(*t, instance, parent, proc, param);
}

// Uses the base units saved at creation, so the result matches the dialog's controls: with 8 by 16
// units, the point (4, 8) becomes (8, 16). Fails for a window without dialog state.
BOOL MapDialogRect(HWND hDlg, LPRECT r) {
    auto st = DialogOf(hDlg);
    if (!st || !r) return FALSE;
    r->left = MulDivTrunc(r->left, st->baseUnits.cx, 4);
    r->right = MulDivTrunc(r->right, st->baseUnits.cx, 4);
    r->top = MulDivTrunc(r->top, st->baseUnits.cy, 8);
    r->bottom = MulDivTrunc(r->bottom, st->baseUnits.cy, 8);
    return TRUE;
}

// Measures the system font, width in the low word and height in the high one. A dialog with its
// own font has other units, which MapDialogRect takes into account.
LONG GetDialogBaseUnits() {
    SIZE u = FontBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    return MAKELONG(u.cx, u.cy);
}
