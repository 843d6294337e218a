/*
 * Gives a list box window a typed interface: calls become LB_ messages, with indexes and pointers
 * cast into WPARAM and LPARAM. Drawing, measuring, comparing and deleting items go the other way,
 * from a reflected parent message through OnChildNotify. CListBox adds no fields, so strings, item
 * data and selection live in the control, and an index can go stale after an insertion or
 * deletion.
 */
#include "platform/fw/ctl_listbox.h"

#include "platform/fw/cpoint.h"
#include "platform/fw/ctl_ownerdraw.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::AddString(LPCSTR lpszItem) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex));
}

int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
    return static_cast<int>(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const {
    // Emptied first, so both early returns leave an empty string rather than the caller's old
    // text.
    rString.Empty();
    int nLen = GetTextLen(nIndex);
    if (nLen == LB_ERR || nLen < 0) return;
    // One extra byte holds the zero that LB_GETTEXT writes: a 7-character item needs 8 bytes, an
    // empty one 1.
    std::string buffer(static_cast<size_t>(nLen) + 1, '\0');
    int nGot = GetText(nIndex, buffer.data());
    if (nGot == LB_ERR || nGot < 0) return;
    // Drops that zero, which would otherwise count as part of the CString's length.
    buffer.resize(static_cast<size_t>(nGot < nLen ? nGot : nLen));
    rString = CString(std::move(buffer));
}

int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                        reinterpret_cast<LPARAM>(lpszFind)));
}

// A match is selected as well as returned, which FindString does not do.
int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
    // The message takes the state first and the index second.
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}

// rgIndex must have room for nMaxItems ints; GetSelCount gives the number to allocate.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems),
                                        reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
    // lParam TRUE scrolls only until the item is partly visible; FALSE until fully visible.
    return static_cast<int>(
        SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), MAKELONG(bScroll, 0)));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    // Only the low word carries the height, which limits it to 16 bits.
    return static_cast<int>(
        SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELONG(cyItemHeight, 0)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<int>(
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    // x goes in the low word and y in the high word: (10, 40) is sent as 0x0028000A. A reply of
    // 0x00010003 means item 3, with the point outside it.
    DWORD dw = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELONG(pt.x, pt.y)));
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// The default calls any two items equal, so a list that sorts through CompareItem needs an
// override to get an order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // TRUE here means the message has already been handled, so the owner-draw step must not run
    // for it again.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
    return AfxOwnerDrawNotify(*this, message, lParam, pResult);
}
