/*
 * Lists the visible child windows of the main frame's MDI client and activates, saves, closes,
 * arranges or minimizes the chosen ones. The list box holds the shared state: each entry carries
 * its window handle as item data, and the commands go from index to handle and, where needed, on
 * to the document. FillList rebuilds the entries and selects the active window; UpdateButtons sets
 * the buttons from the selection. A handle can outlive its window, so UpdateButtons, OnOK and
 * SaveOrClose test it before use.
 */
#include "dialogs/window_list_dialog.h"

#include <vector>

#include "app/resource.h"
#include "platform/fw/data_exchange.h"
#include "platform/fw/document.h"
#include "platform/fw/mdiframe.h"
#include "platform/win/window.h"

namespace {

HWND WindowOfEntry(const CListBox& list, int nIndex) {
    return reinterpret_cast<HWND>(list.GetItemData(nIndex));
}

// The document shown in a document window, or null (a window without a view, or not a frame).
CDocument* DocumentOf(HWND hWnd) {
    // The cast gives null for a window that the framework does not know as a frame.
    auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(hWnd));
    return pFrame ? pFrame->GetActiveDocument() : nullptr;
}

// The full path of a saved document, otherwise the window's caption; " *" marks unsaved changes.
CString EntryText(HWND hWnd) {
    CDocument* pDoc = DocumentOf(hWnd);
    CString strText;
    if (pDoc && !pDoc->GetPathName().IsEmpty()) {
        strText = pDoc->GetPathName();
    } else {
        // A longer caption is cut to 259 characters and the terminating null.
        char szCaption[260];
        ::GetWindowTextA(hWnd, szCaption, sizeof szCaption);
        strText = szCaption;
    }
    // A changed document never saved under the caption Notes2 is listed as "Notes2 *".
    if (pDoc && pDoc->IsModified()) strText += " *";
    return strText;
}

// The selected indices in ascending order.
std::vector<int> SelectedEntries(const CListBox& list) {
    const int nCount = list.GetSelCount();
    // GetSelCount gives LB_ERR, which is negative, for a single-selection list; that counts as no
    // selection.
    if (nCount <= 0) return {};
    std::vector<int> indices(static_cast<size_t>(nCount));
    const int nRead = list.GetSelItems(nCount, indices.data());
    indices.resize(static_cast<size_t>(nRead > 0 ? nRead : 0));
    return indices;
}

// The wait cursor for one scope, taken down also when an exception passes.
class CWaitCursorScope {
public:
    // The target is held by reference and must outlive the scope.
    explicit CWaitCursorScope(CCmdTarget& target) : m_target(target) { m_target.BeginWaitCursor(); }
    ~CWaitCursorScope() { m_target.EndWaitCursor(); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

private:
    CCmdTarget& m_target;
};

} // namespace

BEGIN_MESSAGE_MAP(CWindowListDialog, CDialog)
ON_LBN_DBLCLK(IDC_WINDOW_LIST, &CWindowListDialog::OnDblclkWindowList)
ON_LBN_SELCHANGE(IDC_WINDOW_LIST, &CWindowListDialog::OnSelchangeWindowList)
ON_BN_CLICKED(IDC_SAVE, &CWindowListDialog::OnSave)
ON_BN_CLICKED(IDC_CLOSE_WINDOWS, &CWindowListDialog::OnCloseWindows)
ON_BN_CLICKED(IDC_CASCADE, &CWindowListDialog::OnCascade)
ON_BN_CLICKED(IDC_TILE_HORZ, &CWindowListDialog::OnTileHorz)
ON_BN_CLICKED(IDC_TILE_VERT, &CWindowListDialog::OnTileVert)
ON_BN_CLICKED(IDC_MINIMIZE, &CWindowListDialog::OnMinimize)
END_MESSAGE_MAP()

CWindowListDialog::CWindowListDialog(CWnd* pParent) : CDialog(IDD_WINDOWS, pParent) {}

void CWindowListDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Ids and member names cross here: IDOK is the button that activates a window, while m_btnOK
    // is attached to IDCANCEL.
    DDX_Control(pDX, IDOK, m_btnActivate);
    DDX_Control(pDX, IDCANCEL, m_btnOK);
    DDX_Control(pDX, IDC_TILE_VERT, m_btnTileVert);
    DDX_Control(pDX, IDC_TILE_HORZ, m_btnTileHorz);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_MINIMIZE, m_btnMinimize);
    DDX_Control(pDX, IDC_CLOSE_WINDOWS, m_btnClose);
    DDX_Control(pDX, IDC_CASCADE, m_btnCascade);
    DDX_Control(pDX, IDC_WINDOW_LIST, m_lstWindows);
}

BOOL CWindowListDialog::OnInitDialog() {
    // The base class comes first: its data exchange attaches the list box that FillList uses.
    CDialog::OnInitDialog();
    FillList();
    UpdateButtons();
    // A fixed-height list: the height of entry 0 is that of every entry.
    m_lstWindows.SetItemHeight(0, 17);
    m_lstWindows.SetHorizontalExtent(700);
    return TRUE; // the focus goes to the first tab stop, the list
}

HWND CWindowListDialog::GetMDIClient() const {
    // Null when the dialog has no MDI frame above it; FillList then leaves the list empty.
    auto* pFrame = GetParentFrame<CMDIFrameWnd>();
    return pFrame ? pFrame->m_hWndMDIClient : nullptr;
}

void CWindowListDialog::FillList() {
    m_lstWindows.ResetContent();
    auto* pFrame = GetParentFrame<CMDIFrameWnd>();
    HWND hWndClient = pFrame ? pFrame->m_hWndMDIClient : nullptr;
    CFrameWnd* pActive = pFrame ? pFrame->GetActiveFrame() : nullptr;
    HWND hWndActive = pActive ? pActive->m_hWnd : nullptr;

    // GW_CHILD gives the top child and GW_HWNDNEXT the one below it, so windows are visited from
    // front to back. Minimized windows still count as visible and are listed.
    HWND hWnd = hWndClient ? ::GetWindow(hWndClient, GW_CHILD) : nullptr;
    for (; hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hWnd)) continue;
        const int nIndex = m_lstWindows.AddString(EntryText(hWnd));
        if (nIndex < 0) continue;
        // The index from AddString is used at once, before another insertion could move the entry.
        m_lstWindows.SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(hWnd));
        if (hWnd == hWndActive) m_lstWindows.SetSel(nIndex, TRUE);
    }

    int nSelected = -1;
    // ResetContent cleared the old selection, so at most the active window's entry is selected.
    // Caret and anchor are moved to it, so that keyboard selection starts from there.
    if (m_lstWindows.GetSelItems(1, &nSelected) == 1) {
        m_lstWindows.SetCaretIndex(nSelected, TRUE);
        m_lstWindows.SetAnchorIndex(nSelected);
        GetDlgItem(IDOK)->EnableWindow(TRUE);
    } else {
        GetDlgItem(IDCANCEL)->SetFocus();
        // With nothing selected, the default button becomes IDCANCEL before IDOK is disabled, so
        // that Enter does not point at a disabled button.
        SendMessage(DM_SETDEFID, IDCANCEL);
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
        GetDlgItem(IDC_CLOSE_WINDOWS)->EnableWindow(FALSE);
    }
}

// Works from the whole selection: Save needs at least one window with a document, Close at least
// one entry, and IDOK exactly one. With two entries of which one has a document, Save and Close
// are enabled and IDOK is not.
void CWindowListDialog::UpdateButtons() {
    const std::vector<int> selected = SelectedEntries(m_lstWindows);
    const size_t n = selected.size();
    int nWithDocument = 0;
    for (int nIndex : selected) {
        HWND hWnd = WindowOfEntry(m_lstWindows, nIndex);
        if (!::IsWindow(hWnd)) {
            FillList(); // the list is out of date
            return;
        }
        if (DocumentOf(hWnd)) ++nWithDocument;
    }
    const BOOL bSave = n > 0 && nWithDocument > 0;
    CWnd* pClose = GetDlgItem(IDC_CLOSE_WINDOWS);
    // A disabled button should not keep the focus. An empty selection makes bSave false and also
    // disables Close below, so the focus goes to the list first.
    if (!bSave && ::GetFocus() == pClose->GetSafeHwnd()) {
        SendMessage(DM_SETDEFID, IDCANCEL);
        m_lstWindows.SetFocus();
    }
    GetDlgItem(IDC_SAVE)->EnableWindow(bSave);
    pClose->EnableWindow(n > 0);
    if (n == 1) {
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        SendMessage(DM_SETDEFID, IDOK);
    } else {
        SendMessage(DM_SETDEFID, IDCANCEL);
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    }
}

void CWindowListDialog::OnSelchangeWindowList() {
    GetDlgItem(IDOK)->EnableWindow(m_lstWindows.GetSelCount() == 1);
    UpdateButtons();
}

void CWindowListDialog::OnDblclkWindowList() {
    // A double click that leaves several entries selected, or none, does nothing.
    if (m_lstWindows.GetSelCount() == 1) OnOK();
}

void CWindowListDialog::OnOK() {
    // In a multiple-selection list the current entry is the one with the focus rectangle.
    HWND hWnd = WindowOfEntry(m_lstWindows, m_lstWindows.GetCurSel());
    // If the window has gone meanwhile, the dialog still ends, but nothing is activated.
    if (::IsWindow(hWnd))
        ::SendMessageA(GetMDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    CDialog::OnOK();
}

void CWindowListDialog::OnSave() {
    SaveOrClose(false);
    FillList();
}

void CWindowListDialog::OnCloseWindows() {
    SaveOrClose(true);
    FillList();
    UpdateButtons();
}

void CWindowListDialog::SaveOrClose(bool bClose) {
    // Read once: the list is not rebuilt inside the loop, so the indices stay valid, and windows
    // an earlier entry took with it fail the existence test.
    const std::vector<int> selected = SelectedEntries(m_lstWindows);
    for (int nIndex : selected) {
        HWND hWnd = WindowOfEntry(m_lstWindows, nIndex);
        if (!::IsWindow(hWnd)) continue;
        CDocument* pDoc = DocumentOf(hWnd);
        // Saving skips windows without a document; closing sends them WM_CLOSE. When SaveModified
        // returns false, that document stays open and the loop goes on with the next entry.
        if (pDoc) {
            if (!bClose) {
                pDoc->DoFileSave();
            } else if (pDoc->SaveModified()) {
                pDoc->OnCloseDocument(); // every window of the document goes
            }
        } else if (bClose) {
            ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
        }
    }
}

void CWindowListDialog::OnCascade() {
    ArrangeWindows(WM_MDICASCADE, 0);
}

void CWindowListDialog::OnTileHorz() {
    ArrangeWindows(WM_MDITILE, MDITILE_HORIZONTAL);
}

void CWindowListDialog::OnTileVert() {
    ArrangeWindows(WM_MDITILE, MDITILE_VERTICAL);
}

// An empty list returns before the client is locked, and the wait cursor is still taken down. The
// loop runs from the last entry to the first: with entries 0 to 3 and 0 and 2 selected, 3 is
// minimized, 2 restored, 1 minimized and 0 restored last. The arrangement message comes after it,
// because cascading and tiling leave minimized windows out.
void CWindowListDialog::ArrangeWindows(UINT message, WPARAM wParam) {
    CWaitCursorScope wait(*this);
    const int nCount = m_lstWindows.GetCount();
    if (nCount == 0 || nCount == LB_ERR) return;
    HWND hWndClient = GetMDIClient();
    ::LockWindowUpdate(hWndClient);
    // The selected windows take part in the arrangement; the others are put aside as icons.
    for (int nIndex = nCount - 1; nIndex >= 0; --nIndex)
        ::ShowWindow(WindowOfEntry(m_lstWindows, nIndex),
                     m_lstWindows.GetSel(nIndex) > 0 ? SW_RESTORE : SW_MINIMIZE);
    ::SendMessageA(hWndClient, message, wParam, 0);
    ::LockWindowUpdate(nullptr);
}

// The list is not rebuilt here, so the entries and their selection stay as they are for a further
// command.
void CWindowListDialog::OnMinimize() {
    for (int nIndex = m_lstWindows.GetCount() - 1; nIndex >= 0; --nIndex)
        if (m_lstWindows.GetSel(nIndex) > 0)
            ::ShowWindow(WindowOfEntry(m_lstWindows, nIndex), SW_MINIMIZE);
}
