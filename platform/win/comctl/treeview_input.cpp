// The tree view's input: clicks select and toggle, double-clicks toggle, the arrow, Home, End,
// page and keypad keys move and expand, scroll bars and the wheel scroll; focus notifications.
#include <algorithm>

#include "platform/win/comctl/scroll_codes.h"
#include "platform/win/comctl/treeview_state.h"
#include "platform/win/scrollbar.h"

namespace pl::comctl {

namespace {

// Turns window messages into calls on the tree's model and geometry. TreeInput dispatches each
// message: clicks go through HitTest to SelectCaret or ExpandItem, keys pick a target row from the
// caret's row, and scroll messages end in ScrollToRow or ScrollToX, which clamp. Focus changes and
// notifications run the program's own handlers, which may delete items or destroy the window. The
// mouse and key handlers therefore test Alive after such calls, and an item needed later is kept
// by id and looked up again with NodeOf.
POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void Notify(Tree& t, UINT code) {
    NMHDR hdr{};
    NotifyTree(t, code, &hdr);
}

// Tells whether the window still exists and still belongs to this Tree. It uses only the address
// of t, so it can be asked after the Tree is gone; callers copy t.hwnd beforehand because reading
// it afterwards would touch freed memory.
bool Alive(const Tree& t, HWND hwnd) {
    return IsWindow(hwnd) && TreeOf(hwnd) == &t;
}

// Focus is taken before the hit test, so the node found cannot be made stale by a focus handler. A
// press on the button toggles without moving the caret. With TVS_FULLROWSELECT the indent and the
// space right of the label count as the item too.
void OnButtonDown(Tree& t, POINT pt, bool dbl) {
    HWND hwnd = t.hwnd;
    if (GetFocus() != hwnd) SetFocus(hwnd);
    if (!Alive(t, hwnd)) return;
    UINT flags = 0;
    TreeNode* node = HitTest(t, pt, &flags);
    bool full = (TreeStyle(t) & TVS_FULLROWSELECT) != 0;
    if (node && (flags & TVHT_ONITEMBUTTON)) {
        ExpandItem(t, node, TVE_TOGGLE, true);
    } else if (node && ((flags & TVHT_ONITEM) ||
                        (full && (flags & (TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT))))) {
        // The raw pointer may dangle once a handler has run; the id is not reused, so looking it
        // up gives this same item or null.
        uintptr_t id = node->id;
        if (dbl) {
            NMHDR hdr{};
            bool taken = NotifyTree(t, NM_DBLCLK, &hdr) != 0;
            if (!Alive(t, hwnd)) return;
            // A nonzero reply to NM_DBLCLK means the parent dealt with the double-click, so the
            // default select and toggle are skipped.
            if (TreeNode* n = NodeOf(t, reinterpret_cast<HTREEITEM>(id)); n && !taken) {
                SelectCaret(t, n, TVC_BYMOUSE);
                if (Alive(t, hwnd) && (n = NodeOf(t, reinterpret_cast<HTREEITEM>(id))))
                    ExpandItem(t, n, TVE_TOGGLE, true);
            }
        } else {
            SelectCaret(t, node, TVC_BYMOUSE);
        }
    } else if (dbl) {
        Notify(t, NM_DBLCLK);
    }
    if (!Alive(t, hwnd)) return;
    // Set last, after the final Alive test, since the handlers above may have destroyed the Tree.
    // The capture brings the button's release here even when the pointer has left the window.
    t.pressed = true;
    SetCapture(hwnd);
}

void OnButtonUp(Tree& t) {
    if (!t.pressed) return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into TreeInput. NM_CLICK
    // goes out last, so nothing reads the Tree after its handler has run.
    t.pressed = false;
    if (GetCapture() == t.hwnd) ReleaseCapture();
    Notify(t, NM_CLICK);
}

// Clamps the row, so callers may step past either end: with 10 rows, -1 gives row 0 and 12 gives
// row 9. Null comes back only for an empty tree.
TreeNode* RowNode(Tree& t, int row) {
    const auto& rows = Rows(t);
    if (rows.empty()) return nullptr;
    row = std::clamp(row, 0, static_cast<int>(rows.size()) - 1);
    return rows[static_cast<size_t>(row)];
}

void ExpandAll(Tree& t, TreeNode* node) {
    uintptr_t id = node->id;
    ExpandItem(t, node, TVE_EXPAND, true);
    node = NodeOf(t, reinterpret_cast<HTREEITEM>(id));
    if (!node) return;
    // The ids are copied first because expanding a child notifies the parent, whose handler may
    // change the children list while it is being walked. A child deleted meanwhile is skipped by
    // the lookup.
    std::vector<uintptr_t> ids;
    for (auto& c : node->children)
        ids.push_back(c->id);
    for (uintptr_t c : ids)
        if (TreeNode* n = NodeOf(t, reinterpret_cast<HTREEITEM>(c))) ExpandAll(t, n);
}

void OnKey(Tree& t, UINT vk) {
    HWND hwnd = t.hwnd;
    NMTVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(vk);
    NotifyTree(t, TVN_KEYDOWN, &kd.hdr);
    if (!Alive(t, hwnd)) return;
    // Read after TVN_KEYDOWN, whose handler may have moved the caret or deleted its item. A row of
    // -1 stands for no caret or a caret item without a row.
    TreeNode* caret = t.caret;
    int row = caret ? RowOf(t, caret) : -1;
    int page = std::max(1, VisibleRows(t, false));
    TreeNode* target = nullptr;
    switch (vk) {
    case VK_UP:
        target = RowNode(t, row < 0 ? 0 : row - 1);
        break;
    case VK_DOWN:
        target = RowNode(t, row + 1);
        break;
    case VK_HOME:
        target = RowNode(t, 0);
        break;
    case VK_END:
        target = RowNode(t, static_cast<int>(Rows(t).size()) - 1);
        break;
    case VK_PRIOR:
        target = RowNode(t, row < 0 ? 0 : row - (page - 1));
        break;
    case VK_NEXT:
        // Moves one row less than a page, so one row of context stays: with a page of 6, row 10
        // leads to 15. The step is at least 1 so that a very low window still advances.
        target = RowNode(t, row + std::max(1, page - 1));
        break;
    case VK_LEFT:
        if (!caret) {
            target = RowNode(t, 0);
        } else if (IsExpanded(caret)) {
            ExpandItem(t, caret, TVE_COLLAPSE, true);
        } else if (caret->parent && caret->parent->parent) {
            // The root has no parent, so testing the grandparent keeps the caret off the invisible
            // root. Top-level items stay where they are.
            target = caret->parent;
        }
        break;
    case VK_BACK:
        if (caret && caret->parent && caret->parent->parent) target = caret->parent;
        break;
    case VK_RIGHT:
        if (!caret) {
            target = RowNode(t, 0);
        } else if (HasChildren(caret)) {
            // The first press opens the branch and the next one enters it. HasChildren above
            // guarantees that front() exists.
            if (!IsExpanded(caret))
                ExpandItem(t, caret, TVE_EXPAND, true);
            else
                target = caret->children.front().get();
        }
        break;
    case VK_ADD:
        if (caret) ExpandItem(t, caret, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        if (caret) ExpandItem(t, caret, TVE_COLLAPSE, true);
        break;
    case VK_MULTIPLY:
        if (caret) ExpandAll(t, caret);
        break;
    default:
        return;
    }
    // The cases that expand or collapse leave target null, so the pointer used here was picked
    // after the last handler ran.
    if (target && Alive(t, hwnd)) SelectCaret(t, target, TVC_BYKEYBOARD);
}

} // namespace

LRESULT TreeInput(Tree& t, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    switch (msg) {
    case WM_LBUTTONDOWN:
        OnButtonDown(t, PointOf(lParam), false);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnButtonDown(t, PointOf(lParam), true);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(t);
        return 0;
    case WM_RBUTTONDOWN:
        if (GetFocus() != t.hwnd) SetFocus(t.hwnd);
        return 0;
    case WM_RBUTTONUP:
        Notify(t, NM_RCLICK);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. Losing it to another window drops the press,
        // so a later button-up sends no NM_CLICK.
        if (reinterpret_cast<HWND>(lParam) != t.hwnd) t.pressed = false;
        return 0;
    case WM_CANCELMODE:
        t.pressed = false;
        if (GetCapture() == t.hwnd) ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
        OnKey(t, static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        t.focused = true;
        InvalidateRect(t.hwnd, nullptr, TRUE);
        Notify(t, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        t.focused = false;
        InvalidateRect(t.hwnd, nullptr, TRUE);
        Notify(t, NM_KILLFOCUS);
        return 0;
    case WM_VSCROLL: {
        int rows = static_cast<int>(Rows(t).size());
        int page = std::max(1, VisibleRows(t, false));
        // The tracking position matters only for the two thumb codes; the other codes pass 0.
        int track = (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION)
                        ? TrackPos(t.hwnd, SB_VERT)
                        : 0;
        ScrollToRow(t, ScrollCodePos(LOWORD(wParam), t.top, 1, page, track, rows));
        return 0;
    }
    case WM_HSCROLL: {
        RECT c = ClientArea(t);
        int width = static_cast<int>(c.right - c.left);
        int track = (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION)
                        ? TrackPos(t.hwnd, SB_HORZ)
                        : 0;
        ScrollToX(
            t, ScrollCodePos(LOWORD(wParam), t.xOffset, t.indent, width, track, ContentWidth(t)));
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // The high word is signed: 240 is 2 notches away from the user and moves the view up 6
        // rows, -120 moves it down 3.
        int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
        ScrollToRow(t, t.top - 3 * notches);
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

} // namespace pl::comctl
