// The "SysListView32" window procedure in icon mode: the LVM_ messages (items, states, texts,
// rectangles, hit test, scrolling, spacing and extended styles) and the class registration.
// Mouse, keyboard and hover selection live in listview_input.cpp.
#include <algorithm>
#include <cstring>

#include "platform/win/comctl/instance_map.h"
#include "platform/win/comctl/listview_state.h"
#include "platform/win/comctl/registration.h"
#include "platform/win/gdi/syscolors.h"

namespace pl::comctl {

namespace {

// Runs the list view's window procedure over one ListView per window, created on WM_NCCREATE,
// looked up by handle afterwards and destroyed on WM_NCDESTROY. A message goes first to the LVM_
// handler, then to ListInput, and last to a switch for creation, size, painting and fonts. The
// first two report through `handled` whether the message is finished. Notifications to the parent
// are sent synchronously, so the state can vanish during one, which is what ListAlive is there to
// detect.
InstanceMap<ListView>& Lists() {
    static InstanceMap<ListView> map;
    return map;
}

// `size` includes the terminator: "hello" into a buffer of 4 gives "hel" and returns 3. A null
// buffer or a size below 1 is left untouched and returns 0.
int CopyText(const std::string& text, char* out, int size) {
    if (!out || size <= 0) return 0;
    int n = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(out, text.data(), static_cast<size_t>(n));
    out[n] = '\0';
    return n;
}

LRESULT GetItem(ListView& lv, LVITEMA* item) {
    if (!item || !Valid(lv, item->iItem)) return FALSE;
    const ListItem& it = lv.items[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_TEXT)
        CopyText(item->iSubItem == 0 ? it.text : std::string(), item->pszText, item->cchTextMax);
    // Subitems have no data of their own: they answer an empty text, and the other requested
    // fields keep what the caller put there.
    if (item->iSubItem != 0) return TRUE;
    // Only the bits the caller names in stateMask are reported, the rest read as zero.
    if (item->mask & LVIF_STATE) item->state = it.state & item->stateMask;
    if (item->mask & LVIF_PARAM) item->lParam = it.lParam;
    if (item->mask & LVIF_IMAGE) item->iImage = 0;
    if (item->mask & LVIF_INDENT) item->iIndent = 0;
    return TRUE;
}

LRESULT SetItem(ListView& lv, const LVITEMA* item) {
    if (!item || !Valid(lv, item->iItem) || item->iSubItem != 0) return FALSE;
    ListItem& it = lv.items[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_PARAM) it.lParam = item->lParam;
    // LPSTR_TEXTCALLBACKA is a marker, not a readable string, so it has to be ruled out before the
    // pointer is used. Here it leaves the text as it was, while LVM_SETITEMTEXTA stores an empty
    // text for it.
    if ((item->mask & LVIF_TEXT) && item->pszText != LPSTR_TEXTCALLBACKA) {
        it.text = item->pszText ? item->pszText : "";
        InvalidateItem(lv, item->iItem);
    }
    // State comes last, and its outcome becomes the result of the whole message. Nothing touches
    // the item after this call.
    if (item->mask & LVIF_STATE)
        return SetListItemState(lv, item->iItem, item->state, item->stateMask) ? TRUE : FALSE;
    return TRUE;
}

LRESULT GetItemRect(const ListView& lv, int index, RECT* r) {
    if (!r || !Valid(lv, index)) return FALSE;
    // The caller passes the LVIR_ code in r->left, and the answer overwrites that same rectangle.
    // An unknown code leaves it unchanged.
    switch (r->left) {
    case LVIR_BOUNDS:
        *r = CellRect(lv, index);
        return TRUE;
    case LVIR_ICON:
        *r = IconRect(lv, index);
        return TRUE;
    case LVIR_LABEL:
    case LVIR_SELECTBOUNDS:
        *r = ListLabelRect(lv, index);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT SetIconSpacing(ListView& lv, LPARAM lParam) {
    // The old spacing is packed before the change, with the horizontal value in the low word.
    LRESULT old = MAKELONG(static_cast<WORD>(lv.spacing.cx), static_cast<WORD>(lv.spacing.cy));
    WORD cx = LOWORD(lParam), cy = HIWORD(lParam);
    // An lParam of -1 gives 0xFFFF in both words and resets both axes. Each axis is judged alone,
    // so a low word of 100 with a high word of 0 sets 100 across and the default down.
    lv.spacing.cx = cx == 0xFFFF || cx == 0 ? kListDefaultSpacing : cx;
    lv.spacing.cy = cy == 0xFFFF || cy == 0 ? kListDefaultSpacing : cy;
    RelayoutList(lv);
    return old;
}

// Colours left to the system answer the system colour they are drawn in.
LRESULT ColourAnswer(COLORREF c, int sysColor) {
    return static_cast<LRESULT>(c == CLR_DEFAULT ? GetSysColor(sysColor) : c);
}

LRESULT OnPaint(ListView& lv, HDC given) {
    // A device context passed in wParam is painted over the whole client area without BeginPaint.
    // The ordinary path needs BeginPaint, because otherwise the update region would stay invalid
    // and WM_PAINT would keep coming.
    if (given) {
        PaintList(lv, given, ListClient(lv));
        return 0;
    }
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(lv.hwnd, &ps);
    if (dc) PaintList(lv, dc, ps.rcPaint);
    EndPaint(lv.hwnd, &ps);
    return 0;
}

LRESULT ListMessage(ListView& lv, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    // Going through INT_PTR keeps the sign, so an index of -1 stays -1 and fails Valid.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg) {
    case LVM_GETITEMCOUNT:
        return Count(lv);
    case LVM_INSERTITEMA: {
        const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        return item ? InsertListItem(lv, *item) : -1;
    }
    case LVM_DELETEITEM:
        return DeleteListItem(lv, index) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
        DeleteAllListItems(lv);
        return TRUE;
    case LVM_GETITEMA:
        return GetItem(lv, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMA:
        return SetItem(lv, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMSTATE:
        return Valid(lv, index) ? static_cast<LRESULT>(lv.items[static_cast<size_t>(index)].state &
                                                       static_cast<UINT>(lParam))
                                : 0;
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (!item) return FALSE;
        // The index goes on unchecked, unlike in most item messages, since -1 is the platform's
        // way of addressing all items with this message.
        return SetStateAll(lv, index, item->state, item->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMTEXTA: {
        auto* item = reinterpret_cast<LVITEMA*>(lParam);
        if (!item || !Valid(lv, index)) return 0;
        return CopyText(item->iSubItem == 0 ? lv.items[static_cast<size_t>(index)].text
                                            : std::string(),
                        item->pszText, item->cchTextMax);
    }
    case LVM_SETITEMTEXTA: {
        const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (!item || !Valid(lv, index) || item->iSubItem != 0) return FALSE;
        lv.items[static_cast<size_t>(index)].text =
            item->pszText && item->pszText != LPSTR_TEXTCALLBACKA ? item->pszText : "";
        InvalidateItem(lv, index);
        return TRUE;
    }
    case LVM_GETNEXTITEM:
        // The search flags are in the low word of lParam. The index is passed unchecked, as
        // callers begin a search with -1.
        return NextListItem(lv, index, LOWORD(lParam));
    case LVM_GETITEMRECT:
        return GetItemRect(lv, index, reinterpret_cast<RECT*>(lParam));
    case LVM_GETITEMPOSITION: {
        auto* pt = reinterpret_cast<POINT*>(lParam);
        if (!pt || !Valid(lv, index)) return FALSE;
        // The position answered is the corner of the whole cell, not of the icon inside it.
        RECT cell = CellRect(lv, index);
        *pt = POINT{cell.left, cell.top};
        return TRUE;
    }
    case LVM_SETITEMPOSITION:
        return FALSE; // the list is always arranged
    case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info) return -1;
        info->iItem = ListHitTest(lv, info->pt, &info->flags);
        info->iSubItem = 0;
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE:
        return EnsureListVisible(lv, index, lParam != 0) ? TRUE : FALSE;
    case LVM_SCROLL:
        // Both parameters are signed pixel offsets from the present origin: with the origin at x
        // 120, a wParam of -50 asks for 70.
        ScrollListTo(lv, POINT{lv.origin.x + static_cast<int>(static_cast<INT_PTR>(wParam)),
                               lv.origin.y + static_cast<int>(lParam)});
        return TRUE;
    case LVM_REDRAWITEMS:
        // Both ends are clamped, so a range beyond the items is harmless. In an empty list the
        // upper limit is -1 and the loop does not run.
        for (int i = std::max(0, index); i <= std::min(static_cast<int>(lParam), Count(lv) - 1);
             ++i)
            InvalidateItem(lv, i);
        return TRUE;
    case LVM_UPDATE:
        InvalidateItem(lv, index);
        return TRUE;
    case LVM_ARRANGE:
        RelayoutList(lv);
        return TRUE;
    case LVM_GETVIEWRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return FALSE;
        // The extent is moved by the scroll origin into client coordinates: 900 high and scrolled
        // by 150, it runs from -150 to 750.
        SIZE e = ViewExtent(lv);
        *r = RECT{-lv.origin.x, -lv.origin.y, e.cx - lv.origin.x, e.cy - lv.origin.y};
        return TRUE;
    }
    case LVM_GETORIGIN: {
        auto* pt = reinterpret_cast<POINT*>(lParam);
        if (!pt) return FALSE;
        *pt = lv.origin;
        return TRUE;
    }
    // Icon mode treats the list as a single page: item 0 is the top one, and a page holds all the
    // items.
    case LVM_GETTOPINDEX:
        return 0;
    case LVM_GETCOUNTPERPAGE:
        return Count(lv);
    case LVM_GETSELECTEDCOUNT: {
        int n = 0;
        for (const ListItem& it : lv.items)
            n += (it.state & LVIS_SELECTED) ? 1 : 0;
        return n;
    }
    case LVM_GETITEMSPACING:
        return MAKELONG(static_cast<WORD>(lv.spacing.cx), static_cast<WORD>(lv.spacing.cy));
    case LVM_SETICONSPACING:
        return SetIconSpacing(lv, lParam);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = lv.exStyle;
        // A zero mask means all bits. Otherwise only masked bits change: from 0x28, mask 0x8 with
        // value 0 leaves 0x20.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        lv.exStyle = (lv.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        // Without hover selection a timer that is already running has no purpose, so it is stopped
        // here.
        if (!(lv.exStyle & LVS_EX_TRACKSELECT)) KillTimer(lv.hwnd, kListHoverTimer);
        InvalidateRect(lv.hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(lv.exStyle);
    case LVM_SETHOVERTIME: {
        UINT old = lv.hoverTime;
        // HOVER_DEFAULT is resolved when stored, so SetTimer and LVM_GETHOVERTIME work with a real
        // duration.
        lv.hoverTime = static_cast<UINT>(lParam) == HOVER_DEFAULT ? kListDefaultHoverTime
                                                                  : static_cast<UINT>(lParam);
        return static_cast<LRESULT>(old);
    }
    case LVM_GETHOVERTIME:
        return static_cast<LRESULT>(lv.hoverTime);
    case LVM_GETSTRINGWIDTHA: {
        const char* s = reinterpret_cast<const char*>(lParam);
        if (!s) return 0;
        HDC dc = GetDC(lv.hwnd);
        // A fresh device context does not carry the control's font, so the list's font is selected
        // for the measurement and the former one put back before release.
        HGDIOBJ old = SelectObject(dc, ListFont(lv));
        SIZE size{};
        GetTextExtentPoint32A(dc, s, static_cast<int>(std::strlen(s)), &size);
        SelectObject(dc, old);
        ReleaseDC(lv.hwnd, dc);
        return size.cx;
    }
    case LVM_GETIMAGELIST:
    case LVM_SETIMAGELIST:
        return 0; // no image lists: items are text cells
    case LVM_GETBKCOLOR:
        return ColourAnswer(lv.bkColor, COLOR_WINDOW);
    case LVM_SETBKCOLOR:
        lv.bkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(lv.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return ColourAnswer(lv.textColor, COLOR_WINDOWTEXT);
    case LVM_SETTEXTCOLOR:
        lv.textColor = static_cast<COLORREF>(lParam);
        InvalidateRect(lv.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        // Unlike the other two colours, an unset text background answers CLR_NONE, meaning
        // transparent, instead of a system colour.
        return lv.textBkColor == CLR_DEFAULT ? static_cast<LRESULT>(CLR_NONE)
                                             : static_cast<LRESULT>(lv.textBkColor);
    case LVM_SETTEXTBKCOLOR:
        lv.textBkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(lv.hwnd, nullptr, TRUE);
        return TRUE;
    default:
        handled = false;
        return 0;
    }
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The handle is stored at once, because the handlers reach the window through lv.hwnd.
        Lists().create(hwnd)->hwnd = hwnd;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    ListView* lv = Lists().find(hwnd);
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, and others may come
    // after the state is gone.
    if (!lv) return DefWindowProcA(hwnd, msg, wParam, lParam);
    bool handled = false;
    LRESULT result = ListMessage(*lv, msg, wParam, lParam, handled);
    if (handled) return result;
    result = ListInput(*lv, msg, wParam, lParam, handled);
    // After a handled message the state may already be destroyed, since a notification can make
    // the parent close the window. Returning at once avoids touching lv again.
    if (handled) return result;
    switch (msg) {
    case WM_NCDESTROY:
        // From here on lv points to freed memory, so the default handling uses only the window
        // handle.
        Lists().destroy(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CREATE:
        RelayoutList(*lv);
        return 0;
    case WM_SIZE:
        // Showing or hiding a scroll bar changes the client area and can send WM_SIZE from inside
        // the update. The flag keeps that nested message from starting another update.
        if (!lv->updatingBars) UpdateListScrollBars(*lv);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_STYLECHANGED:
        RelayoutList(*lv);
        return 0;
    case WM_ERASEBKGND:
        // Non-zero claims the background is already erased, which avoids a flash before WM_PAINT
        // draws.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return OnPaint(*lv, reinterpret_cast<HDC>(wParam));
    case WM_SETFONT:
        lv->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the sender's redraw request. The font handle is only kept, and
        // not deleted here.
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(lv->font);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

ListView* ListViewOf(HWND hwnd) {
    return Lists().find(hwnd);
}

DWORD ListStyle(const ListView& lv) {
    return static_cast<DWORD>(GetWindowLongA(lv.hwnd, GWL_STYLE));
}

HFONT ListFont(const ListView& lv) {
    // The fallback applies to drawing and measuring only: WM_GETFONT still answers null when no
    // font was set.
    return lv.font ? lv.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int Count(const ListView& lv) {
    return static_cast<int>(lv.items.size());
}

// Needed before each cast of an index to size_t, where -1 would become a huge number.
bool Valid(const ListView& lv, int index) {
    return index >= 0 && index < Count(lv);
}

// lv may already be destroyed when this is called, so only its address is compared and nothing is
// read through it. For the same reason callers copy lv.hwnd before the risky call. IsWindow alone
// would not show whether the window still has this very state.
bool ListAlive(const ListView& lv, HWND hwnd) {
    return IsWindow(hwnd) && ListViewOf(hwnd) == &lv;
}

// Completes the header in place. Callers pass the first member of a larger structure, which the
// parent can cast back by code. SendMessageA returns only after the parent has answered, so the
// structure may live on the caller's stack, but the list may be gone afterwards.
LRESULT NotifyList(const ListView& lv, UINT code, NMHDR* hdr) {
    hdr->hwndFrom = lv.hwnd;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(lv.hwnd));
    hdr->code = code;
    HWND parent = GetParent(lv.hwnd);
    if (!parent) return 0;
    return SendMessageA(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

void RegisterListViewClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK, and CS_GLOBALCLASS makes the
    // class usable from other modules.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ListViewProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_LISTVIEW;
    RegisterClassExA(&wc);
}

} // namespace pl::comctl
