// The list view's items and their states: inserting (in order when the list is sorted),
// deleting, state changes with LVN_ITEMCHANGING/LVN_ITEMCHANGED, and finding the next item.
#include <algorithm>
#include <cctype>

#include "platform/win/comctl/listview_state.h"

namespace pl::comctl {

namespace {

// Compares byte by byte after lowering the case, so "Pear" and "pear" come out equal (neither is
// less) and a string that is a prefix of another sorts first. The casts to unsigned char are
// needed because tolower is undefined for a negative char other than EOF.
bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The index must be valid: the item's lParam is read without a check. Both states are passed in,
// so the same record serves before a change and after it.
NMLISTVIEW ChangeRecord(const ListView& lv, int index, UINT newState, UINT oldState) {
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.uChanged = LVIF_STATE;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.lParam = lv.items[static_cast<size_t>(index)].lParam;
    return nm;
}

// An index outside the list is still reported, but with an lParam of 0, because there is no item
// to read it from.
void NotifyItem(const ListView& lv, UINT code, int index) {
    NMLISTVIEW nm{};
    nm.iItem = index;
    if (Valid(lv, index)) nm.lParam = lv.items[static_cast<size_t>(index)].lParam;
    NotifyList(lv, code, &nm.hdr);
}

// Where a spatial search goes from an item: the neighbour in the grid, or -1.
int Neighbour(const ListView& lv, int index, UINT direction) {
    int cols = ColumnsPerRow(lv);
    bool byColumn = (ListStyle(lv) & LVS_ALIGNMASK) == LVS_ALIGNLEFT;
    // A line is a column under LVS_ALIGNLEFT and a row otherwise. It holds at least one item, so
    // the division and remainder below never divide by zero.
    int perLine =
        byColumn ? std::max(1, (ListClient(lv).bottom) / std::max<int>(1, lv.spacing.cy)) : cols;
    int line = index / perLine, at = index % perLine;
    int next = -1;
    // In columns the roles of the two directions swap.
    UINT d = direction;
    if (byColumn)
        d = d == LVNI_ABOVE    ? LVNI_TOLEFT
            : d == LVNI_BELOW  ? LVNI_TORIGHT
            : d == LVNI_TOLEFT ? LVNI_ABOVE
                               : LVNI_BELOW;
    switch (d) {
    case LVNI_TOLEFT:
        next = at > 0 ? index - 1 : -1;
        break;
    case LVNI_TORIGHT:
        // Without this test the last item of a line would step onto the first item of the next
        // one.
        next = at + 1 < perLine ? index + 1 : -1;
        break;
    case LVNI_ABOVE:
        next = line > 0 ? index - perLine : -1;
        break;
    case LVNI_BELOW:
        next = index + perLine;
        break;
    default:
        break;
    }
    // The moves forward can run past the last item, as from the last full line into a partly
    // filled one, so the end of the list is checked here for all of them.
    return Valid(lv, next) ? next : -1;
}

} // namespace

// Returns the index where the item went in, or -1 for a subitem, a negative index or a control
// destroyed by its parent during the notification.
int InsertListItem(ListView& lv, const LVITEMA& item) {
    if (item.iSubItem != 0 || item.iItem < 0) return -1;
    ListItem it;
    // LPSTR_TEXTCALLBACKA is a marker and not a readable string, so it must be ruled out before
    // the copy; such an item keeps an empty text.
    if ((item.mask & LVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACKA)
        it.text = item.pszText;
    if (item.mask & LVIF_PARAM) it.lParam = item.lParam;
    // The state is held back here and applied after the insertion through SetListItemState, so
    // that it sends the change notifications and obeys the focus and single-selection rules.
    UINT state = (item.mask & LVIF_STATE) ? item.state & item.stateMask : 0;
    // An index past the end appends: 99 in a list of three items becomes 3.
    int index = std::min(item.iItem, Count(lv));
    DWORD style = ListStyle(lv);
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        bool down = (style & LVS_SORTDESCENDING) != 0;
        // The requested index is dropped in a sorted list. The scan goes on past equal texts in
        // both directions, so a new "pear" among "apple" and "Pear" gets index 2, after its equal.
        index = 0;
        while (index < Count(lv) &&
               (down ? !LessNoCase(lv.items[static_cast<size_t>(index)].text, it.text)
                     : !LessNoCase(it.text, lv.items[static_cast<size_t>(index)].text)))
            ++index;
    }
    lv.items.insert(lv.items.begin() + index, std::move(it));
    // The anchor follows its item, which has moved up by one. An unset anchor of -1 is below any
    // index and stays as it is.
    if (lv.anchor >= index) ++lv.anchor;
    HWND hwnd = lv.hwnd;
    NotifyItem(lv, LVN_INSERTITEM, index);
    // The parent runs its own code during a notification and may destroy the control or delete
    // items, so the window and then the index are tested again before use.
    if (!ListAlive(lv, hwnd)) return -1;
    if (state && Valid(lv, index)) SetListItemState(lv, index, state, state);
    RelayoutList(lv);
    return index;
}

bool DeleteListItem(ListView& lv, int index) {
    if (!Valid(lv, index)) return false;
    HWND hwnd = lv.hwnd;
    // Sent while the item is still in the list, so that its lParam goes out with the notification
    // and the parent can release what it refers to.
    NotifyItem(lv, LVN_DELETEITEM, index);
    if (!ListAlive(lv, hwnd) || !Valid(lv, index)) return false;
    lv.items.erase(lv.items.begin() + index);
    // Deleting the anchor's own item unsets it; deleting an earlier one moves it down, so an
    // anchor of 5 becomes 4 when item 2 goes.
    if (lv.anchor == index)
        lv.anchor = -1;
    else if (lv.anchor > index)
        --lv.anchor;
    RelayoutList(lv);
    return true;
}

void DeleteAllListItems(ListView& lv) {
    HWND hwnd = lv.hwnd;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    // An answer of TRUE means the parent needs no LVN_DELETEITEM for each item.
    bool quiet = NotifyList(lv, LVN_DELETEALLITEMS, &nm.hdr) != 0;
    if (!ListAlive(lv, hwnd)) return;
    // The items stay in the vector through the whole loop and are cleared together afterwards, so
    // each notification can still carry its item's lParam.
    if (!quiet)
        for (int i = Count(lv) - 1; i >= 0; --i) {
            NotifyItem(lv, LVN_DELETEITEM, i);
            if (!ListAlive(lv, hwnd)) return;
        }
    lv.items.clear();
    lv.anchor = -1;
    lv.origin = POINT{0, 0};
    RelayoutList(lv);
}

// Returns true also when the bits already have the wanted values, in which case nothing is sent;
// false means a bad index, a refusal by the parent or an item that went away.
bool SetListItemState(ListView& lv, int index, UINT state, UINT mask) {
    if (!Valid(lv, index)) return false;
    HWND hwnd = lv.hwnd;
    UINT old = lv.items[static_cast<size_t>(index)].state;
    // Bits outside the mask are kept: an old state of 2 with state 1 and mask 1 gives 3.
    UINT now = (old & ~mask) | (state & mask);
    if (now == old) return true;
    NMLISTVIEW nm = ChangeRecord(lv, index, now, old);
    // A nonzero answer refuses the change. It is asked before other items lose their focus or
    // selection, so a refusal leaves them untouched.
    if (NotifyList(lv, LVN_ITEMCHANGING, &nm.hdr)) return false;
    if (!ListAlive(lv, hwnd) || !Valid(lv, index)) return false;
    UINT gained = now & ~old;
    // The nested calls only clear bits, so they gain nothing and go no deeper. Count is read again
    // on each turn because their notifications may change the list.
    if (gained & LVIS_FOCUSED)
        for (int i = 0; i < Count(lv); ++i)
            if (i != index && (lv.items[static_cast<size_t>(i)].state & LVIS_FOCUSED))
                SetListItemState(lv, i, 0, LVIS_FOCUSED);
    if ((gained & LVIS_SELECTED) && (ListStyle(lv) & LVS_SINGLESEL))
        for (int i = 0; i < Count(lv); ++i)
            if (i != index && (lv.items[static_cast<size_t>(i)].state & LVIS_SELECTED))
                SetListItemState(lv, i, 0, LVIS_SELECTED);
    if (!ListAlive(lv, hwnd) || !Valid(lv, index)) return false;
    ListItem& it = lv.items[static_cast<size_t>(index)];
    // Read again, since the handlers called above may have changed this item; the new state builds
    // on what it holds now and not on the earlier value.
    old = it.state;
    it.state = (it.state & ~mask) | (state & mask);
    InvalidateItem(lv, index);
    nm = ChangeRecord(lv, index, it.state, old);
    NotifyList(lv, LVN_ITEMCHANGED, &nm.hdr);
    return true;
}

bool SetStateAll(ListView& lv, int index, UINT state, UINT mask) {
    if (index != -1) return SetListItemState(lv, index, state, mask);
    HWND hwnd = lv.hwnd;
    // The focus belongs to one item; giving it to all is meaningless.
    if (state & LVIS_FOCUSED) mask &= ~LVIS_FOCUSED, state &= ~LVIS_FOCUSED;
    // Selecting everything is impossible in a single-selection list, so the bit leaves the mask
    // and the existing selection stays.
    if ((state & LVIS_SELECTED) && (ListStyle(lv) & LVS_SINGLESEL)) mask &= ~LVIS_SELECTED;
    for (int i = 0; i < Count(lv); ++i) {
        SetListItemState(lv, i, state, mask);
        if (!ListAlive(lv, hwnd)) return false;
    }
    return true;
}

int NextListItem(ListView& lv, int start, UINT flags) {
    UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    // All the wanted bits must be set together; with none wanted, every item matches.
    auto matches = [&](int i) { return (lv.items[static_cast<size_t>(i)].state & want) == want; };
    UINT direction = flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT);
    if (direction) {
        if (!Valid(lv, start)) return -1;
        // Walks the grid one neighbour at a time until a match or the edge. The starting item
        // itself is not tested.
        for (int i = Neighbour(lv, start, direction); i >= 0; i = Neighbour(lv, i, direction))
            if (matches(i)) return i;
        return -1;
    }
    // A start of -1 searches from item 0, and any other start is excluded from its own search.
    for (int i = std::max(0, start + 1); i < Count(lv); ++i)
        if (matches(i)) return i;
    return -1;
}

int FocusedItem(const ListView& lv) {
    for (int i = 0; i < Count(lv); ++i)
        if (lv.items[static_cast<size_t>(i)].state & LVIS_FOCUSED) return i;
    return -1;
}

void SelectOnly(ListView& lv, int index) {
    HWND hwnd = lv.hwnd;
    // The other selections are cleared first, with a notification for each, and only then is the
    // new item selected and focused.
    for (int i = 0; i < Count(lv); ++i)
        if (i != index && (lv.items[static_cast<size_t>(i)].state & LVIS_SELECTED)) {
            SetListItemState(lv, i, 0, LVIS_SELECTED);
            if (!ListAlive(lv, hwnd)) return;
        }
    if (!Valid(lv, index)) return;
    SetListItemState(lv, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (ListAlive(lv, hwnd)) lv.anchor = index;
}

} // namespace pl::comctl
