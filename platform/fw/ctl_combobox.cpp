/*
 * Turns method calls into CB_ messages to the combo box window and narrows most replies to int, so
 * failures come back as the control's negative codes. Owner-draw work runs the other way: a
 * reflected parent message enters OnChildNotify, which tries the base class and then
 * AfxOwnerDrawNotify. CComboBox adds no fields of its own; the strings and the selection live in
 * the control.
 */
#include "platform/fw/ctl_combobox.h"

#include "platform/fw/ctl_ownerdraw.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(LPCSTR lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                        reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex));
}

// No buffer size travels with the message: lpszText must have room for GetLBTextLen(nIndex) + 1
// bytes.
int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
    return static_cast<int>(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    rString.Empty();
    int nLen = GetLBTextLen(nIndex);
    if (nLen == CB_ERR || nLen < 0) return;
    // The extra byte is for the terminating zero: 5 characters need a 6-byte buffer.
    std::string buffer(static_cast<size_t>(nLen) + 1, '\0');
    int nGot = GetLBText(nIndex, buffer.data());
    if (nGot == CB_ERR || nGot < 0) return;
    // Cuts off the terminator and, if fewer bytes came back than announced, the unused tail:
    // lengths 5 and 3 leave 3.
    buffer.resize(static_cast<size_t>(nGot < nLen ? nGot : nLen));
    rString = CString(std::move(buffer));
}

int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                        reinterpret_cast<LPARAM>(lpszFind)));
}

// Unlike FindString, a match also becomes the current selection.
int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    // The height travels in the low word, so it must fit in 16 bits.
    return static_cast<int>(
        SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELONG(cyItemHeight, 0)));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // A message map entry in a derived class wins; the virtuals get only what it left unhandled.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
    return AfxOwnerDrawNotify(*this, message, lParam, pResult);
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    // Each position becomes a 16-bit word: (0, -1) packs to 0xFFFF0000, so the -1 survives as
    // 0xFFFF.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)));
}
