/*
 * Shows a list of clipboard formats and reports which one was chosen, without touching the
 * clipboard itself. The caller adds the formats first, since DoModal returns -1 when there are
 * none. While the dialog runs, the list row is the index into m_formats: a change of row shows
 * that entry's result text, and OnOK stores its format for the caller to fetch.
 */
#include "platform/fw/paste_formats_dialog.h"

#include "platform/fw/winapp.h"
#include "platform/win/styles.h"

IMPLEMENT_DYNAMIC(COlePasteSpecialDialog, CDialog)

namespace {

std::unique_ptr<pl::fw::DialogTemplateWriter> MakeTemplate() {
    using W = pl::fw::DialogTemplateWriter;
    using K = W::Kind;
    const DWORD style = W::kModalStyle | WS_VISIBLE;
    const DWORD label = W::kLabel, tab = W::kTabStop;
    auto w = std::make_unique<W>(style, 250, 130, "Paste Special");
    w->add(K::Static, "", label | SS_NOPREFIX, 6, 6, 180, 8, IDC_PS_SOURCE);
    w->add(K::Static, "&As:", label, 6, 20, 60, 8, 0xFFFF);
    // No sorting style here: the rows must keep the order of m_formats, because CurrentIndex is
    // used directly as an index into it.
    w->add(K::ListBox, "", tab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_GROUP, 6, 30, 180, 52,
           IDC_PS_LIST);
    w->add(K::Button, "Result", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | WS_GROUP, 6, 86, 238, 38,
           0xFFFF);
    w->add(K::Static, "", label | SS_NOPREFIX, 12, 97, 226, 24, IDC_PS_RESULT);
    w->add(K::Button, "&Paste", tab | BS_DEFPUSHBUTTON | WS_GROUP, 194, 6, 50, 14, IDOK);
    w->add(K::Button, "Cancel", tab | BS_PUSHBUTTON | WS_GROUP, 194, 24, 50, 14, IDCANCEL);
    return w;
}

} // namespace

COlePasteSpecialDialog::COlePasteSpecialDialog(CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    LPCSTR app = AfxGetAppName();
    // Only the starting text; SetSource replaces the whole string, "Source: " included.
    m_strSource = std::string("Source: ") + (app ? app : "");
}

COlePasteSpecialDialog::~COlePasteSpecialDialog() = default;

// A format offered twice keeps its first name and result text; null texts become empty ones.
void COlePasteSpecialDialog::AddFormat(UINT cf, LPCSTR lpszName, LPCSTR lpszResult) {
    for (const Format& f : m_formats)
        if (f.cf == cf) return; // each format once
    m_formats.push_back(Format{cf, lpszName ? lpszName : "", lpszResult ? lpszResult : ""});
}

INT_PTR COlePasteSpecialDialog::DoModal() {
    // Cleared before anything can fail or be cancelled, so that a choice from an earlier run is
    // not reported again.
    m_nSelected = 0;
    if (m_formats.empty()) return -1;
    m_template = MakeTemplate();
    if (!InitModalIndirect(m_template->get(), m_pParentWnd)) return -1;
    return CDialog::DoModal();
}

BEGIN_MESSAGE_MAP(COlePasteSpecialDialog, CDialog)
ON_LBN_SELCHANGE(IDC_PS_LIST, &COlePasteSpecialDialog::OnSelChange)
ON_LBN_DBLCLK(IDC_PS_LIST, &COlePasteSpecialDialog::OnDblClk)
END_MESSAGE_MAP()

BOOL COlePasteSpecialDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, IDC_PS_SOURCE, m_strSource.c_str());
    HWND list = ::GetDlgItem(m_hWnd, IDC_PS_LIST);
    for (const Format& f : m_formats)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    // Selecting a row by message sends no notice, so the result text and the Paste button are set
    // by hand.
    OnSelChange();
    ::SetFocus(list);
    return FALSE;
}

// Gives -1 for no selection, so callers need only test the sign.
int COlePasteSpecialDialog::CurrentIndex() const {
    auto i =
        static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, IDC_PS_LIST), LB_GETCURSEL, 0, 0));
    return i >= 0 && i < GetFormatCount() ? i : -1;
}

void COlePasteSpecialDialog::OnSelChange() {
    int i = CurrentIndex();
    ::SetDlgItemTextA(m_hWnd, IDC_PS_RESULT,
                      i < 0 ? "" : m_formats[static_cast<size_t>(i)].result.c_str());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), i >= 0);
}

// A double click on a row does what Paste does.
void COlePasteSpecialDialog::OnDblClk() {
    if (CurrentIndex() >= 0) OnOK();
}

void COlePasteSpecialDialog::OnOK() {
    int i = CurrentIndex();
    if (i < 0) return; // nothing chosen: the dialog stays
    m_nSelected = m_formats[static_cast<size_t>(i)].cf;
    EndDialog(IDOK);
}
