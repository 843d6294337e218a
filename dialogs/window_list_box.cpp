#include "dialogs/window_list_box.h"

#include "platform/fw/crect.h"
#include "platform/fw/cstring.h"
#include "platform/fw/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/window.h"

namespace {

// The window's own small icon, else the small icon of its window class; null when neither.
HICON SmallIconOf(HWND hWnd) {
    auto hIcon = reinterpret_cast<HICON>(::SendMessageA(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (hIcon) return hIcon;
    char szClassName[128];
    if (!::GetClassNameA(hWnd, szClassName, sizeof szClassName)) return nullptr;
    // The pointer-wide form of GetWindowLongA: an instance handle does not fit in 32 bits here.
    auto hInstance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(hWnd, GWL_HINSTANCE));
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (!::GetClassInfoExA(hInstance, szClassName, &wc)) return nullptr;
    return wc.hIconSm;
}

} // namespace

void CWindowListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    CString strText;
    const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    HICON hIcon = nullptr;
    // Index -1 is the focus rectangle of an empty list: no text and no icon.
    if (static_cast<int>(lpDrawItemStruct->itemID) >= 0) {
        GetText(static_cast<int>(lpDrawItemStruct->itemID), strText);
        pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        hIcon = SmallIconOf(reinterpret_cast<HWND>(lpDrawItemStruct->itemData));
    }
    rect.bottom -= 1;
    if (hIcon)
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left + 1, rect.top, hIcon, 16, 16, 0, nullptr,
                     DI_NORMAL);
    // The icon column and the bottom row keep the list's background.
    rect.left += 18;
    pDC->FillSolidRect(&rect, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    rect.left += 1;
    pDC->DrawText(strText, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (lpDrawItemStruct->itemState & ODS_FOCUS) pDC->DrawFocusRect(&rect);
}
