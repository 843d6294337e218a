// The main frame's find box: a flat drop-down combo box standing in a place holder after the Date
// button. It shows while the toolbar lies horizontally (docked top or bottom, or floating) and
// hides with its place holder while the bar stands vertically; its list holds the last searches,
// kept in the settings store between runs.
#include <string>

#include "app/mainfrm.h"
#include "app/resource.h"
#include "app/toolbar_place_holder.h"
#include "platform/fw/afxres.h"
#include "platform/fw/winapp.h"

namespace {

constexpr int kFindBoxWidth = 150;
// The closed box as high as a toolbar button; the list below is sized by the box itself.
constexpr int kFindBoxHeight = 22;
constexpr DWORD kFindBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr int kMaxSearches = 10;
constexpr LPCSTR kFindSection = "Find";

CString SearchEntry(int i) {
    CString entry;
    entry.Format("Search%d", i);
    return entry;
}

// The keys whose accelerators (select all, the clipboard, undo) would act on the document while
// the user edits a box of a bar (the find box, the font name and size boxes).
bool IsEditingKey(UINT vk) {
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
    const bool bAlt = ::GetKeyState(VK_MENU) < 0;
    if (bAlt) return false;
    if (bCtrl && !bShift && (vk == 'A' || vk == 'C' || vk == 'V' || vk == 'X' || vk == 'Z'))
        return true;
    return (vk == VK_INSERT && (bCtrl || bShift)) || (vk == VK_DELETE && bShift);
}

} // namespace

int CMainFrame::FindBoxPlaceHolder() const {
    // The Find button comes first with the same command; the place holder is the separator.
    return FindPlaceHolder(m_wndToolBar, ID_EDIT_FIND);
}

void CMainFrame::CreateFindBox() {
    int nDate = m_wndToolBar.CommandToIndex(ID_DATE);
    if (nDate < 0) return;
    TBBUTTON holder{};
    holder.iBitmap = kFindBoxWidth; // a separator's image is its width
    holder.idCommand = ID_EDIT_FIND;
    holder.fsState = TBSTATE_ENABLED;
    holder.fsStyle = TBSTYLE_SEP;
    if (!m_wndToolBar.DefCtrlMessage(TB_INSERTBUTTON, static_cast<WPARAM>(nDate + 1),
                                     reinterpret_cast<LPARAM>(&holder)))
        return;
    m_wndToolBar.m_bDelayedButtonLayout = TRUE;
    if (!m_wndFindCombo.Create(kFindBoxStyle, CRect(0, 0, kFindBoxWidth, 100), &m_wndToolBar,
                               ID_EDIT_FIND)) {
        m_wndToolBar.DefCtrlMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nDate + 1));
        return;
    }
    m_wndFindCombo.SendMessage(WM_SETFONT,
                               reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // A size change now: the closed height, with the list sized for its seven items below.
    m_wndFindCombo.SetWindowPos(nullptr, 0, 0, kFindBoxWidth, kFindBoxHeight,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; pApp && i < kMaxSearches; ++i) {
        CString text = pApp->GetProfileString(kFindSection, SearchEntry(i), "");
        if (!text.IsEmpty()) m_wndFindCombo.AddString(text);
    }
}

void CMainFrame::PlaceFindBox() {
    if (m_wndFindCombo.m_hWnd) PlaceInHolder(this, m_wndToolBar, FindBoxPlaceHolder(), m_wndFindCombo);
}

void CMainFrame::RecalcLayout(BOOL bNotify) {
    // The place holder first, so that the bar is measured with or without it.
    PlaceFindBox();
    m_wndFormatBar.PlaceBoxes();
    CMDIFrameWnd::RecalcLayout(bNotify);
    PlaceFindBox();
    m_wndFormatBar.PlaceBoxes();
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        HWND hFocus = ::GetFocus();
        auto inBox = [hFocus](const CWnd& box) {
            return box.m_hWnd && hFocus && (hFocus == box.m_hWnd || ::IsChild(box.m_hWnd, hFocus));
        };
        const bool bInBox = inBox(m_wndFindCombo) || inBox(m_wndFormatBar.m_wndFontName) ||
                            inBox(m_wndFormatBar.m_wndFontSize);
        if (bInBox && IsEditingKey(static_cast<UINT>(pMsg->wParam))) return FALSE;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::RememberSearch(LPCSTR lpszText) {
    if (!m_wndFindCombo.m_hWnd || !lpszText || !*lpszText) return;
    CString text(lpszText);
    // The same text only once (exactly: with match case a different case is another search).
    for (int i = m_wndFindCombo.GetCount() - 1; i >= 0; --i) {
        CString item;
        m_wndFindCombo.GetLBText(i, item);
        if (item == text) m_wndFindCombo.DeleteString(static_cast<UINT>(i));
    }
    m_wndFindCombo.InsertString(0, text);
    while (m_wndFindCombo.GetCount() > kMaxSearches)
        m_wndFindCombo.DeleteString(static_cast<UINT>(m_wndFindCombo.GetCount() - 1));
    m_wndFindCombo.SetWindowText(text);
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    int nCount = m_wndFindCombo.GetCount();
    for (int i = 0; i < kMaxSearches; ++i) {
        CString item;
        if (i < nCount) m_wndFindCombo.GetLBText(i, item);
        pApp->WriteProfileString(kFindSection, SearchEntry(i), item);
    }
}
