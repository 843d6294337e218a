// The "SysTreeView32" window procedure: the TVM_ messages, selection and expansion with their
// notifications, and the class registration. Mouse and keyboard live in treeview_input.cpp.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win/comctl/instance_map.h"
#include "platform/win/comctl/registration.h"
#include "platform/win/comctl/treeview_state.h"

namespace pl::comctl {

namespace {

// Each tree window has a Tree, created at WM_NCCREATE, found again by handle for later messages
// and destroyed at WM_NCDESTROY. TreeViewProc offers a message first to TreeMessage, then to
// TreeInput, and handles the remaining window messages itself. Item handles from callers are
// turned into nodes with NodeOf, and an unknown handle makes the request fail. Changes to text,
// order or expansion end in Relayout, while changes of look only invalidate a row. SelectCaret and
// ExpandItem can notify the parent in the middle of their work, so they hold on to node ids and
// look the nodes up again afterwards.
InstanceMap<Tree>& Trees() {
    static InstanceMap<Tree> map;
    return map;
}

// Invalidates the full row, not just the label, and does nothing for null or for a node that is
// not on view.
void InvalidateLabel(Tree& t, const TreeNode* node) {
    if (!node || !IsOnView(node)) return;
    RECT r = RowRect(t, node);
    InvalidateRect(t.hwnd, &r, TRUE);
}

// Opens each ancestor but leaves the node's own state alone. The loop stops before the hidden
// root, which has no parent, and a single Relayout covers all the changes. No expand notifications
// are sent.
void ExpandAncestors(Tree& t, const TreeNode* node) {
    bool changed = false;
    for (TreeNode* p = node ? node->parent : nullptr; p && p->parent; p = p->parent)
        if (!(p->state & TVIS_EXPANDED)) {
            p->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
            changed = true;
        }
    if (changed) Relayout(t);
}

// A node is not below itself, so callers that mean the whole branch also compare the node, as
// DeleteItem does.
bool IsBelow(const TreeNode* node, const TreeNode* ancestor) {
    for (const TreeNode* p = node ? node->parent : nullptr; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

TreeNode* FirstChild(TreeNode* node) {
    return node && !node->children.empty() ? node->children.front().get() : nullptr;
}

// The first switch answers the codes that need no valid item, and the second runs only once NodeOf
// has found one.
TreeNode* NextItem(Tree& t, UINT code, HTREEITEM item) {
    TreeNode* node = NodeOf(t, item);
    const auto& rows = Rows(t);
    switch (code) {
    case TVGN_ROOT:
        return FirstChild(&t.root);
    case TVGN_CARET:
        return t.caret;
    case TVGN_DROPHILITE:
        // No pointer to the drop target is kept; the state bit on the nodes is the only record,
        // hence the search.
        for (auto& [id, n] : t.byId)
            if (n->state & TVIS_DROPHILITED) return n;
        return nullptr;
    case TVGN_FIRSTVISIBLE:
        return t.top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(t.top)] : nullptr;
    case TVGN_LASTVISIBLE:
        // This is the last row of the whole expanded list, even when it is scrolled out of the
        // window.
        return rows.empty() ? nullptr : rows.back();
    case TVGN_CHILD:
        return FirstChild(item == nullptr || item == TVI_ROOT ? &t.root : node);
    default:
        break;
    }
    if (!node) return nullptr;
    switch (code) {
    case TVGN_NEXT:
        return NextSibling(node);
    case TVGN_PREVIOUS:
        return PrevSibling(node);
    case TVGN_PARENT:
        // The hidden root must not reach callers, so a top-level item reports no parent.
        return node->parent == &t.root ? nullptr : node->parent;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        int row = RowOf(t, node);
        if (row < 0) return nullptr;
        // Steps through the row list, across branch levels. With five rows, next from row 4 gives
        // 5 and previous from row 0 gives -1, and both return null.
        row += code == TVGN_NEXTVISIBLE ? 1 : -1;
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)]
                                                               : nullptr;
    }
    default:
        return nullptr;
    }
}

LRESULT GetItem(Tree& t, TVITEMA* item) {
    TreeNode* node = item ? NodeOf(t, item->hItem) : nullptr;
    if (!node) return FALSE;
    if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // cchTextMax includes the terminator: a buffer of 5 receives "Fold" from "Folder", plus
        // the zero.
        size_t n = std::min(node->text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, node->text.data(), n);
        item->pszText[n] = '\0';
    }
    // Only the bits named in stateMask are reported; the rest come back as 0.
    if (item->mask & TVIF_STATE) item->state = node->state & item->stateMask;
    if (item->mask & TVIF_PARAM) item->lParam = node->lParam;
    if (item->mask & TVIF_CHILDREN) item->cChildren = HasChildren(node) ? 1 : 0;
    if (item->mask & TVIF_IMAGE) item->iImage = 0;
    if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = 0;
    return TRUE;
}

LRESULT SetItem(Tree& t, const TVITEMA* item) {
    TreeNode* node = item ? NodeOf(t, item->hItem) : nullptr;
    if (!node) return FALSE;
    // Set when the change can alter the layout, meaning a new text or a flipped TVIS_EXPANDED;
    // otherwise repainting the one row is enough.
    bool rows = false;
    if ((item->mask & TVIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACKA) {
        node->text = item->pszText;
        rows = true;
    }
    if (item->mask & TVIF_STATE) {
        UINT before = node->state;
        // Bits outside stateMask survive. State 0x22 with mask 0x20 and new state 0 becomes 0x02;
        // the difference 0x20 is TVIS_EXPANDED, so the rows are laid out again.
        node->state = (node->state & ~item->stateMask) | (item->state & item->stateMask);
        if ((before ^ node->state) & TVIS_EXPANDED) rows = true;
    }
    if (item->mask & TVIF_PARAM) node->lParam = item->lParam;
    if (rows)
        Relayout(t);
    else
        InvalidateLabel(t, node);
    return TRUE;
}

LRESULT GetItemRect(Tree& t, BOOL labelOnly, RECT* out) {
    if (!out) return FALSE;
    HTREEITEM item;
    // On entry the caller's rectangle holds the item handle in its first bytes, as the message
    // defines. It has to be copied out before the result overwrites it.
    std::memcpy(&item, out, sizeof item);
    TreeNode* node = NodeOf(t, item);
    if (!node || !IsOnView(node)) return FALSE;
    *out = labelOnly ? LabelRect(t, node) : RowRect(t, node);
    return TRUE;
}

LRESULT DeleteItem(Tree& t, HTREEITEM item) {
    if (!item || item == TVI_ROOT) {
        // The loop ends only because DeleteNode takes the node out of its parent's children. Here
        // the selection is simply dropped, without choosing a successor.
        while (!t.root.children.empty())
            DeleteNode(t, t.root.children.back().get());
        t.caret = nullptr;
        t.top = t.xOffset = 0;
        Relayout(t);
        return TRUE;
    }
    TreeNode* node = NodeOf(t, item);
    if (!node) return FALSE;
    // The selection moves to a neighbour of a branch that goes away with it.
    TreeNode* next = nullptr;
    // The successor is chosen while the branch still exists: next sibling, then previous, then the
    // parent unless that is the hidden root. If the caret lies outside the branch, next stays null
    // and the selection is left alone.
    if (t.caret == node || IsBelow(t.caret, node)) {
        next = NextSibling(node);
        if (!next) next = PrevSibling(node);
        if (!next && node->parent != &t.root) next = node->parent;
    }
    // Kept as an id and resolved again after the deletion, so a neighbour that has gone by then is
    // not selected.
    uintptr_t nextId = next ? next->id : 0;
    DeleteNode(t, node);
    Relayout(t);
    if (TreeNode* n = nextId ? NodeOf(t, reinterpret_cast<HTREEITEM>(nextId)) : nullptr)
        SelectCaret(t, n, TVC_UNKNOWN);
    return TRUE;
}

// Compares without regard to case, and being stable it keeps the order of equal names: "b", "A",
// "a" becomes "A", "a", "b". Only the owning pointers move, so node addresses such as the caret
// remain valid.
void SortChildren(TreeNode* node, bool recurse) {
    std::stable_sort(
        node->children.begin(), node->children.end(), [](const auto& a, const auto& b) {
            return std::lexicographical_compare(
                a->text.begin(), a->text.end(), b->text.begin(), b->text.end(), [](char x, char y) {
                    // tolower accepts only unsigned char values and EOF, so characters above 127
                    // need the cast where char is signed.
                    return std::tolower(static_cast<unsigned char>(x)) <
                           std::tolower(static_cast<unsigned char>(y));
                });
        });
    if (recurse)
        for (auto& c : node->children)
            SortChildren(c.get(), true);
}

LRESULT OnPaint(Tree& t, HDC given) {
    // A DC supplied by the caller is painted over the whole client area. The other path needs
    // BeginPaint, which also validates the update region; without it WM_PAINT would keep coming.
    if (given) {
        RECT c = ClientArea(t);
        PaintTree(t, given, c);
        return 0;
    }
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(t.hwnd, &ps);
    if (dc) PaintTree(t, dc, ps.rcPaint);
    EndPaint(t.hwnd, &ps);
    return 0;
}

LRESULT TreeMessage(Tree& t, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Only the default case clears this, so a result of 0 with handled set is a real answer and is
    // not passed on to TreeInput.
    handled = true;
    switch (msg) {
    case TVM_INSERTITEMA: {
        const auto* is = reinterpret_cast<const TVINSERTSTRUCTA*>(lParam);
        TreeNode* node = is ? InsertNode(t, *is) : nullptr;
        if (node && IsOnView(node)) Relayout(t);
        return reinterpret_cast<LRESULT>(ItemHandle(node));
    }
    case TVM_DELETEITEM:
        return DeleteItem(t, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        // Expansion by message sends no expanding or expanded notifications. A collapse that hides
        // the caret still reports the change of selection through SelectCaret.
        return ExpandItem(t, NodeOf(t, reinterpret_cast<HTREEITEM>(lParam)),
                          static_cast<UINT>(wParam), false);
    case TVM_GETITEMRECT:
        return GetItemRect(t, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
    case TVM_GETCOUNT:
        return CountNodes(t);
    case TVM_GETINDENT:
        return t.indent;
    case TVM_SETINDENT:
        // The lower limit keeps an indent level wider than the expand button.
        t.indent = std::max(static_cast<int>(wParam), kTreeButtonSize + 2);
        Relayout(t);
        return 0;
    case TVM_GETIMAGELIST:
        return 0;
    case TVM_SETIMAGELIST:
        return 0;
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(ItemHandle(
            NextItem(t, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_SELECTITEM: {
        HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
        TreeNode* node = NodeOf(t, item);
        // A null item is a valid request to clear the selection or the drop highlight; only a
        // non-null handle that matches no node is an error.
        if (item && !node) return FALSE;
        // The selection code is in the low byte; the mask removes any flags set above it.
        switch (wParam & 0xFF) {
        case TVGN_CARET:
            return SelectCaret(t, node, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
            // The old highlight is removed from every node before the new one is set, and each
            // affected row is repainted.
            for (auto& [id, n] : t.byId)
                if (n->state & TVIS_DROPHILITED) {
                    n->state &= ~TVIS_DROPHILITED;
                    InvalidateLabel(t, n);
                }
            if (node) {
                node->state |= TVIS_DROPHILITED;
                InvalidateLabel(t, node);
            }
            return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (!node) return FALSE;
            // An item inside a collapsed branch has no row, so its ancestors are opened before
            // RowOf is asked.
            ExpandAncestors(t, node);
            ScrollToRow(t, RowOf(t, node));
            return TRUE;
        default:
            return FALSE;
        }
    }
    case TVM_GETITEMA:
        return GetItem(t, reinterpret_cast<TVITEMA*>(lParam));
    case TVM_SETITEMA:
        return SetItem(t, reinterpret_cast<const TVITEMA*>(lParam));
    case TVM_GETVISIBLECOUNT:
        return VisibleRows(t, false);
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info) return 0;
        info->hItem = ItemHandle(HitTest(t, info->pt, &info->flags));
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN: {
        // Null and TVI_ROOT both mean the top level; other handles must resolve to a node.
        TreeNode* node = lParam && reinterpret_cast<HTREEITEM>(lParam) != TVI_ROOT
                             ? NodeOf(t, reinterpret_cast<HTREEITEM>(lParam))
                             : &t.root;
        if (!node) return FALSE;
        SortChildren(node, wParam != 0);
        Relayout(t);
        return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
        TreeNode* node = NodeOf(t, reinterpret_cast<HTREEITEM>(lParam));
        if (!node) return FALSE;
        ExpandAncestors(t, node);
        return ScrollIntoView(t, node) ? TRUE : FALSE;
    }
    case TVM_SETITEMHEIGHT: {
        int old = ItemHeight(t);
        int h = static_cast<int>(static_cast<short>(LOWORD(wParam)));
        // Zero or a negative height stores 0, meaning no height of its own. Without
        // TVS_NONEVENHEIGHT an odd height is rounded up, so 17 becomes 18. The cast to short is
        // what lets 0xFFFF arrive as -1.
        t.itemHeight = h <= 0 ? 0 : (TreeStyle(t) & TVS_NONEVENHEIGHT) ? h : h + (h & 1);
        Relayout(t);
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return ItemHeight(t);
    case TVM_SETBKCOLOR: {
        COLORREF old = t.bkColor;
        t.bkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(t.hwnd, nullptr, TRUE);
        // Returns the previous colour; CLR_DEFAULT is reported as 0xFFFFFFFF. The text colour
        // messages do the same.
        return static_cast<LRESULT>(old == CLR_DEFAULT ? static_cast<COLORREF>(-1) : old);
    }
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(t.bkColor == CLR_DEFAULT ? static_cast<COLORREF>(-1)
                                                             : t.bkColor);
    case TVM_SETTEXTCOLOR: {
        COLORREF old = t.textColor;
        t.textColor = static_cast<COLORREF>(lParam);
        InvalidateRect(t.hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(old == CLR_DEFAULT ? static_cast<COLORREF>(-1) : old);
    }
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(t.textColor == CLR_DEFAULT ? static_cast<COLORREF>(-1)
                                                               : t.textColor);
    default:
        handled = false;
        return 0;
    }
}

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The Tree is created at this message so that it exists by WM_CREATE; anything that
        // arrives earlier finds none and goes to DefWindowProcA.
        Trees().create(hwnd)->hwnd = hwnd;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Tree* t = Trees().find(hwnd);
    if (!t) return DefWindowProcA(hwnd, msg, wParam, lParam);
    bool handled = false;
    LRESULT result = TreeMessage(*t, msg, wParam, lParam, handled);
    if (handled) return result;
    result = TreeInput(*t, msg, wParam, lParam, handled);
    if (handled) return result;
    switch (msg) {
    case WM_NCDESTROY:
        // t is invalid after this, so the last call uses only the message's own arguments.
        Trees().destroy(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CREATE:
        Relayout(*t);
        return 0;
    case WM_SIZE:
        // Showing or hiding a scroll bar changes the client area and sends WM_SIZE again; the flag
        // stops that from recursing.
        if (!t->updatingBars) UpdateScrollBars(*t);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_STYLECHANGED:
        Relayout(*t);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased so that Windows does not clear it first, which would
        // flicker; PaintTree draws it instead.
        return 1;
    case WM_PAINT:
        return OnPaint(*t, reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
        return OnPaint(*t, reinterpret_cast<HDC>(wParam));
    case WM_SETFONT:
        t->font = reinterpret_cast<HFONT>(wParam);
        // Row measurements depend on the font, so the rows are marked before the scroll bars are
        // updated.
        t->rowsDirty = true;
        UpdateScrollBars(*t);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(t->font);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

Tree* TreeOf(HWND hwnd) {
    return Trees().find(hwnd);
}

DWORD TreeStyle(const Tree& t) {
    return static_cast<DWORD>(GetWindowLongA(t.hwnd, GWL_STYLE));
}

HFONT TreeFont(const Tree& t) {
    return t.font ? t.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The header must be the first member of the structure the code calls for, since the parent casts
// the pointer back. Without a parent the result is 0, which the "changing" notifications take as
// consent. The parent's handler runs before this returns and may change the tree.
LRESULT NotifyTree(const Tree& t, UINT code, NMHDR* hdr) {
    hdr->hwndFrom = t.hwnd;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(t.hwnd));
    hdr->code = code;
    HWND parent = GetParent(t.hwnd);
    if (!parent) return 0;
    return SendMessageA(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

// Carries handle, state and lParam but no text. A null node, as when nothing was selected, leaves
// state and lParam at 0.
TVITEMA NotifyItem(const TreeNode* node) {
    TVITEMA item{};
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = ItemHandle(node);
    item.stateMask = 0xFFFF;
    if (node) {
        item.state = node->state;
        item.lParam = node->lParam;
    }
    return item;
}

// Asks the parent, moves the selection, then reports it. Choosing the current caret again only
// brings it into view and sends nothing. False means that the parent refused, or that the tree or
// node went away while it was being asked.
bool SelectCaret(Tree& t, TreeNode* node, UINT action) {
    if (node == t.caret) {
        if (node) {
            ExpandAncestors(t, node);
            ScrollIntoView(t, node);
        }
        return true;
    }
    NMTREEVIEWA nm{};
    nm.action = action;
    nm.itemOld = NotifyItem(t.caret);
    nm.itemNew = NotifyItem(node);
    uintptr_t id = node ? node->id : 0;
    if (NotifyTree(t, TVN_SELCHANGINGA, &nm.hdr)) return false;
    if (!IsWindow(t.hwnd) || TreeOf(t.hwnd) != &t) return false;
    node = id ? NodeOf(t, reinterpret_cast<HTREEITEM>(id)) : nullptr;
    if (id && !node) return false; // the parent deleted it meanwhile
    // Read after the parent has answered, because its handler may have moved the caret itself.
    TreeNode* old = t.caret;
    if (old) {
        old->state &= ~TVIS_SELECTED;
        InvalidateLabel(t, old);
    }
    t.caret = node;
    if (node) {
        node->state |= TVIS_SELECTED;
        ExpandAncestors(t, node);
        ScrollIntoView(t, node);
        InvalidateLabel(t, node);
    }
    // Filled in again so that the second notification carries the new states: the old item without
    // TVIS_SELECTED, the new one with it.
    nm = NMTREEVIEWA{};
    nm.action = action;
    nm.itemOld = NotifyItem(old);
    nm.itemNew = NotifyItem(node);
    NotifyTree(t, TVN_SELCHANGEDA, &nm.hdr);
    return true;
}

// Returns TRUE when the item already is in the wanted state, and FALSE for an item without
// children, an unknown action or a refusal by the parent. The notify flag controls only the expand
// notifications.
BOOL ExpandItem(Tree& t, TreeNode* node, UINT code, bool notify) {
    if (!node || !HasChildren(node)) return FALSE;
    UINT action = code & TVE_ACTIONMASK;
    bool expanded = (node->state & TVIS_EXPANDED) != 0;
    if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    if (action != TVE_EXPAND && action != TVE_COLLAPSE) return FALSE;
    // Expanding an expanded item or collapsing a collapsed one stops here. TVE_COLLAPSERESET goes
    // on regardless, since the children of a collapsed item still have to be deleted.
    if ((action == TVE_EXPAND) == expanded && !(code & TVE_COLLAPSERESET)) return TRUE;
    uintptr_t id = node->id;
    NMTREEVIEWA nm{};
    if (notify) {
        nm.action = action;
        nm.itemNew = NotifyItem(node);
        if (NotifyTree(t, TVN_ITEMEXPANDINGA, &nm.hdr)) return FALSE;
        if (!IsWindow(t.hwnd) || TreeOf(t.hwnd) != &t) return FALSE;
        node = NodeOf(t, reinterpret_cast<HTREEITEM>(id));
        if (!node) return FALSE;
    }
    // Must be worked out before the children are deleted, as the path from the caret up to this
    // node is gone afterwards.
    bool caretBelow = IsBelow(t.caret, node);
    if (action == TVE_EXPAND) {
        node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        node->state &= ~TVIS_EXPANDED;
        if (code & TVE_COLLAPSERESET) {
            // Clearing TVIS_EXPANDEDONCE along with the children puts the item back to never
            // having been opened.
            node->state &= ~TVIS_EXPANDEDONCE;
            while (!node->children.empty())
                DeleteNode(t, node->children.back().get());
        }
    }
    Relayout(t);
    // A selection hidden by the collapse moves up to the collapsed item.
    if (action == TVE_COLLAPSE && caretBelow) SelectCaret(t, node, TVC_UNKNOWN);
    // SelectCaret may have let the parent delete the node, so the pointer is used only if its id
    // still resolves.
    if (notify && NodeOf(t, reinterpret_cast<HTREEITEM>(id))) {
        nm = NMTREEVIEWA{};
        nm.action = action;
        nm.itemNew = NotifyItem(node);
        NotifyTree(t, TVN_ITEMEXPANDEDA, &nm.hdr);
    }
    return TRUE;
}

void RegisterTreeViewClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // CS_GLOBALCLASS makes the class available to every module in the process, and CS_DBLCLKS is
    // needed to receive double-click messages at all.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = TreeViewProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_TREEVIEW;
    RegisterClassExA(&wc);
}

} // namespace pl::comctl
