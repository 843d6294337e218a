// Parents, owners, children and z-order; finding windows by position, id, class or caption.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/win/core/wm_state.h"

namespace pl::core {
// Answers questions about the window tree and changes it in SetParent. Two kinds of links are kept
// apart: parent links form the tree of children, while owner links tie top-level windows together.
// The child lists and topLevels run from topmost to bottommost, so the searches by position, id or
// caption can stop at the first match. Handles are looked up before use, and a dead one is skipped
// or ends the query.
std::string ClassKey(LPCSTR name);
}

using namespace pl::core;

HWND GetParent(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    return w->owner; // a top-level window's "parent" is its owner, as on the platform
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = Win(hwnd);
    if (!w) return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent;
    case GA_ROOT:
        return TopLevelOf(hwnd);
    case GA_ROOTOWNER: {
        HWND top = TopLevelOf(hwnd);
        // Climbs owner by owner: for a dialog owned by a second dialog that is owned by the main
        // window, the result is the main window.
        while (Window* t = Win(top)) {
            if (!t->owner) break;
            top = t->owner;
        }
        return top;
    }
    default:
        return nullptr;
    }
}

HWND GetDesktopWindow() {
    return nullptr;
}

// Moves a window to another parent, or to the top level when newParent is null. The child lands on
// top of its new siblings, whereas CreateWindowExA puts a new child below them.
HWND SetParent(HWND child, HWND newParent) {
    Window* w = Win(child);
    if (!w || (newParent && !Win(newParent)) || child == newParent) return nullptr;
    // Walks up from the new parent; meeting the child there means it would become its own
    // ancestor, and the upward walks in this code would not end.
    for (Window* p = Win(newParent); p; p = Win(p->parent))
        if (p->handle == child) return nullptr; // would make a cycle
    HWND old = w->parent;
    // Visibility and position depend on the parent chain, so both are taken before the link
    // changes; the old area is needed to repaint what the window uncovers.
    bool visible = IsVisibleOnScreen(child);
    RECT before = WindowRectOnScreen(*w);
    std::vector<HWND>& list = SiblingList(*w);
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
    w->parent = newParent;
    if (newParent) {
        Win(newParent)->children.insert(Win(newParent)->children.begin(), child);
    } else {
        S().topLevels.insert(S().topLevels.begin(), child);
    }
    if (visible) InvalidateScreenArea(before, nullptr);
    if (IsVisibleOnScreen(child)) InvalidateWholeWindow(child, true);
    return old ? old : GetDesktopWindow();
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = Win(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->owner;
    // Picks the topmost visible, enabled window owned directly by this one, or null if there is
    // none.
    if (cmd == GW_ENABLEDPOPUP) {
        for (HWND top : S().topLevels)
            if (Window* t = Win(top);
                t && t->owner == hwnd && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
                return top;
        return nullptr;
    }
    std::vector<HWND>& list = SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end()) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        // The list does not wrap: past either end the answer is null.
        return (it + 1) == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == list.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    if (!hwnd) return S().topLevels.empty() ? nullptr : S().topLevels.front();
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}

// Looks through all levels, but stops at the first window without WS_CHILD, so an owned window is
// not a child of its owner. A window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = Win(hwnd);
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent) return TRUE;
        w = Win(w->parent);
    }
    return FALSE;
}

namespace {

// Visits each child before that child's own children. False means the callback asked to stop, and
// it is passed up through every level.
bool EnumTree(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* w = Win(parent);
    if (!w) return true;
    // A copy, since the callback may create, destroy or reorder children; those gone by their turn
    // are skipped below.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        if (!Win(c)) continue;
        if (!proc(c, lParam)) return false;
        if (!EnumTree(c, proc, lParam)) return false;
    }
    return true;
}

// Finds the deepest visible child under a screen point. Left and top edges are inside, right and
// bottom are not: a child from 10 to 20 is hit at 10 through 19.
HWND ChildAt(HWND parent, POINT screen, bool skipDisabled) {
    Window* w = Win(parent);
    if (!w) return nullptr;
    for (HWND c : w->children) {
        Window* cw = Win(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        RECT r = WindowRectOnScreen(*cw);
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom)
            continue;
        // A disabled child ends the search instead of letting a sibling below it be hit; the
        // caller then answers with the parent.
        if (skipDisabled && (cw->style & WS_DISABLED)) return nullptr;
        // Only the client area is searched further; a point on the child's frame belongs to the
        // child itself.
        RECT cr = ClientRectOnScreen(*cw);
        if (screen.x >= cr.left && screen.x < cr.right && screen.y >= cr.top &&
            screen.y < cr.bottom) {
            if (HWND deeper = ChildAt(c, screen, skipDisabled)) return deeper;
        }
        return c;
    }
    return nullptr;
}

} // namespace

// An early stop by the callback also gives TRUE; FALSE only means there was no callback.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    EnumTree(parent, proc, lParam);
    return TRUE;
}

HWND WindowFromPoint(POINT pt) {
    for (HWND top : S().topLevels) {
        Window* t = Win(top);
        if (!t || !(t->style & WS_VISIBLE)) continue;
        RECT r = WindowRectOnScreen(*t);
        if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
        RECT cr = ClientRectOnScreen(*t);
        if (pt.x >= cr.left && pt.x < cr.right && pt.y >= cr.top && pt.y < cr.bottom)
            if (HWND c = ChildAt(top, pt, true)) return c;
        return top;
    }
    return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    return ChildWindowFromPointEx(parent, pt, CWP_ALL);
}

// Looks at direct children only, with pt in the parent's client coordinates. Outside the parent's
// window rectangle the result is null; inside it but on no accepted child, it is the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
    Window* w = Win(parent);
    if (!w) return nullptr;
    POINT screen = pt;
    ClientToScreen(parent, &screen);
    RECT wr = WindowRectOnScreen(*w);
    if (screen.x < wr.left || screen.x >= wr.right || screen.y < wr.top || screen.y >= wr.bottom)
        return nullptr;
    for (HWND c : w->children) {
        Window* cw = Win(c);
        if (!cw) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(cw->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (cw->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (cw->exStyle & WS_EX_TRANSPARENT)) continue;
        RECT r = WindowRectOnScreen(*cw);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom)
            return c;
    }
    return parent;
}

HWND GetDlgItem(HWND dlg, int id) {
    Window* w = Win(dlg);
    if (!w) return nullptr;
    // Only the low 16 bits of the ids are compared, so -1 finds a control created with id 65535.
    // With duplicate ids the topmost child wins.
    for (HWND c : w->children)
        if (Window* cw = Win(c); cw && static_cast<int>(static_cast<WORD>(cw->id)) ==
                                           static_cast<int>(static_cast<WORD>(id)))
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w || !(w->style & WS_CHILD)) return 0;
    return static_cast<int>(w->id);
}

// A null argument matches anything. Class names are compared through ClassKey on both sides,
// captions exactly, including case; only top-level windows are considered.
HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    std::string key = className ? ClassKey(className) : std::string();
    for (HWND top : S().topLevels) {
        Window* t = Win(top);
        if (!t) continue;
        if (className && ClassKey(t->cls->name.c_str()) != key) continue;
        if (windowName && t->text != windowName) continue;
        return top;
    }
    return nullptr;
}
