// CListCtrl: the framework's wrapper of a list-view control; each member sends one LVM_ message.
#pragma once

#include "platform/fw/cpoint.h"
#include "platform/fw/csize.h"
#include "platform/fw/cstring.h"
#include "platform/fw/wnd.h"
#include "platform/win/comctl.h"

// Has no data members: everything lives in the control, reached through the window that CWnd
// wraps, so the calls mean something only once that window exists. Item indexes are positions, and
// inserting or deleting an item shifts those behind it.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    CListCtrl() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- items ----------------------------------------------------------------------------------
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCSTR lpszItem);
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                   LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    // Reads back the value given as lParam on insertion or set by SetItemData.
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);

    BOOL SetItemState(int nItem, LVITEM* pItem);
    // Changes only the bits set in nMask: nState 0 with nMask LVIS_SELECTED deselects the item and
    // leaves its focus alone.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    UINT GetSelectedCount() const;
    // The search starts after nItem, so -1 includes the first item. Feeding each result back in
    // visits all matches, such as the selected items with LVNI_SELECTED, until -1 is returned.
    int GetNextItem(int nItem, int nFlags) const;

    CString GetItemText(int nItem, int nSubItem) const;
    // nLen counts the terminating null; the returned length does not.
    int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);

    // ---- looks ----------------------------------------------------------------------------------
    // Returns the spacing before the change.
    CSize SetIconSpacing(int cx, int cy);
    CSize SetIconSpacing(CSize size);
    // Replaces every extended style (the message's mask is 0); returns the styles before.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const;

    // ---- geometry -------------------------------------------------------------------------------
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    // nCode is an LVIR_ value choosing the part of the item to measure.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const;
    BOOL GetOrigin(LPPOINT lpPoint) const;
    BOOL Scroll(CSize size);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
};
