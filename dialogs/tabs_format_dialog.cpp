/*
 * Edits a sorted list of tab stops held in m_tabs, with the list box as a copy of it. Each handler
 * that changes the vector calls FillList, which writes the whole box again; an item's position in
 * the box is thus its index in m_tabs. Typed positions go through ReadPosition, which reports an
 * error itself. The vector changes at once and not at OK, so the caller should use it only after
 * OK.
 */
#include "dialogs/tabs_format_dialog.h"

#include <algorithm>
#include <string>

#include "app/resource.h"
#include "platform/win/dialog.h"

BEGIN_MESSAGE_MAP(CTabsFormatDlg, CDialog)
ON_BN_CLICKED(IDC_TABS_SET, &CTabsFormatDlg::OnSet)
ON_BN_CLICKED(IDC_TABS_CLEAR, &CTabsFormatDlg::OnClear)
ON_BN_CLICKED(IDC_TABS_CLEAR_ALL, &CTabsFormatDlg::OnClearAll)
ON_LBN_SELCHANGE(IDC_TABS_LIST, &CTabsFormatDlg::OnSelChange)
END_MESSAGE_MAP()

CTabsFormatDlg::CTabsFormatDlg(const PARAFORMAT2& pf, CWnd* pParent) : CDialog(IDD_FORMAT_TABS, pParent) {
    // The low 24 bits of an entry are the position; the upper eight hold the alignment and the
    // leader.
    if (pf.dwMask & PFM_TABSTOPS)
        for (int i = 0; i < pf.cTabCount && i < MAX_TAB_STOPS; ++i) m_tabs.push_back(pf.rgxTabs[i] & 0xFFFFFF);
    // OnSet inserts by binary search, which needs the vector sorted from the start.
    std::sort(m_tabs.begin(), m_tabs.end());
}

BOOL CTabsFormatDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    FillList();
    return TRUE;
}

void CTabsFormatDlg::FillList() {
    HWND h = m_hWnd;
    ::SendDlgItemMessageA(h, IDC_TABS_LIST, LB_RESETCONTENT, 0, 0);
    // Items must stay in the order they are added. If the box sorted them as text, "10" would come
    // before "2" and a selection would point at the wrong stop.
    for (LONG tab : m_tabs)
        ::SendDlgItemMessageA(h, IDC_TABS_LIST, LB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(FormatLength(tab, m_unit).c_str()));
    // At MAX_TAB_STOPS, the room a PARAFORMAT2 has, Set is disabled; it comes back when a stop is
    // cleared.
    const bool bFull = m_tabs.size() >= MAX_TAB_STOPS;
    if (CWnd* pSet = GetDlgItem(IDC_TABS_SET)) pSet->EnableWindow(!bFull);
}

// On false the beep and the focus are already done, so callers just return. twips may have been
// written even then, as with a typed 0.
bool CTabsFormatDlg::ReadPosition(LONG& twips) {
    char buffer[64] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_TABS_POSITION, buffer, sizeof buffer);
    // A stop lies inside the line: after its start, at most 22 inches in.
    if (ParseLength(buffer, m_unit, twips) && twips > 0) return true;
    ::MessageBeep(MB_OK);
    if (CWnd* pField = GetDlgItem(IDC_TABS_POSITION)) pField->SetFocus();
    return false;
}

void CTabsFormatDlg::OnSet() {
    LONG twips = 0;
    if (!ReadPosition(twips)) return;
    // A position already in the list is not added twice and is no error; the field is emptied as
    // after a normal Set.
    if (std::find(m_tabs.begin(), m_tabs.end(), twips) == m_tabs.end() && m_tabs.size() < MAX_TAB_STOPS) {
        // Inserting before the first larger stop keeps the order: 1440 goes between 720 and 2160.
        m_tabs.insert(std::upper_bound(m_tabs.begin(), m_tabs.end(), twips), twips);
        FillList();
    }
    ::SetDlgItemTextA(m_hWnd, IDC_TABS_POSITION, "");
}

void CTabsFormatDlg::OnClear() {
    int nSel = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_TABS_LIST, LB_GETCURSEL, 0, 0));
    // A selected item wins over the typed text. Without one LB_GETCURSEL gives LB_ERR, -1, and the
    // typed position must equal a stop to the twip.
    if (nSel >= 0 && nSel < static_cast<int>(m_tabs.size())) {
        m_tabs.erase(m_tabs.begin() + nSel);
    } else {
        LONG twips = 0;
        if (!ReadPosition(twips)) return;
        auto it = std::find(m_tabs.begin(), m_tabs.end(), twips);
        if (it == m_tabs.end()) {
            ::MessageBeep(MB_OK);
            return;
        }
        m_tabs.erase(it);
    }
    // Refilling the box also drops the selection, so the next Clear needs a new choice or a typed
    // position.
    FillList();
    ::SetDlgItemTextA(m_hWnd, IDC_TABS_POSITION, "");
}

// An empty vector is a valid result and means no stops; text in the position field stays.
void CTabsFormatDlg::OnClearAll() {
    m_tabs.clear();
    FillList();
}

// Shows the chosen stop in the position field; with no selection the field keeps its text.
void CTabsFormatDlg::OnSelChange() {
    int nSel = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_TABS_LIST, LB_GETCURSEL, 0, 0));
    if (nSel >= 0 && nSel < static_cast<int>(m_tabs.size()))
        ::SetDlgItemTextA(m_hWnd, IDC_TABS_POSITION, FormatLength(m_tabs[static_cast<size_t>(nSel)], m_unit).c_str());
}
