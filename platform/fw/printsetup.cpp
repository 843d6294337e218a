/*
 * Keeps one page setup for the whole run and lets the user change its paper and orientation in a
 * small modal dialog. CWinApp::OnFilePrintSetup hands the dialog a copy of the shared setup, and
 * writes the copy back only after OK. Inside the dialog, OnInitDialog and OnOK agree on list
 * positions: Letter and Portrait are 0, A4 and Landscape are 1.
 */
#include "platform/fw/printsetup.h"

#include "platform/fw/printdialog.h"
#include "platform/fw/winapp.h"
#include "platform/win/dialog.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

IMPLEMENT_DYNAMIC(CPrintSetupDialog, CDialog)

CPageSetup& AfxGetPageSetup() {
    // Made at the first call, so the system's paper is looked up then. Callers get a reference to
    // this one object, and assigning through it changes what later callers see.
    static CPageSetup setup;
    return setup;
}

namespace {

std::unique_ptr<pl::fw::DialogTemplateWriter> MakeTemplate() {
    using W = pl::fw::DialogTemplateWriter;
    using K = W::Kind;
    const DWORD style = W::kModalStyle;
    auto w = std::make_unique<W>(style, 180, 72, "Print Setup");
    const DWORD label = W::kLabel, tab = W::kTabStop;
    const DWORD list = tab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP;
    // The same control ids as the print dialog's, so scripts name them alike.
    w->add(K::Static, "Pap&er:", label, 7, 9, 50, 8, 0xFFFF);
    w->add(K::ComboBox, "", list, 60, 7, 113, 60, IDC_PRINTDLG_PAPER);
    w->add(K::Static, "&Orientation:", label, 7, 28, 50, 8, 0xFFFF);
    w->add(K::ComboBox, "", list, 60, 26, 113, 60, IDC_PRINTDLG_ORIENT);
    w->add(K::Button, "OK", tab | BS_DEFPUSHBUTTON | WS_GROUP, 66, 51, 50, 14, IDOK);
    w->add(K::Button, "Cancel", tab | BS_PUSHBUTTON | WS_GROUP, 123, 51, 50, 14, IDCANCEL);
    return w;
}

} // namespace

CPrintSetupDialog::CPrintSetupDialog(const CPageSetup& setup, CWnd* pParentWnd) : m_setup(setup) {
    m_pParentWnd = pParentWnd;
}

INT_PTR CPrintSetupDialog::DoModal() {
    // Held in a member so that the template outlasts the modal loop run by the base class.
    m_template = MakeTemplate();
    InitModalIndirect(m_template->get(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CPrintSetupDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // A setup whose paper is not named "Letter" opens with A4 selected.
    HWND paper = ::GetDlgItem(m_hWnd, IDC_PRINTDLG_PAPER);
    ::SendMessageA(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Letter"));
    ::SendMessageA(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A4"));
    ::SendMessageA(paper, CB_SETCURSEL, m_setup.m_paper.name == "Letter" ? 0 : 1, 0);
    HWND orient = ::GetDlgItem(m_hWnd, IDC_PRINTDLG_ORIENT);
    ::SendMessageA(orient, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Portrait"));
    ::SendMessageA(orient, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Landscape"));
    ::SendMessageA(orient, CB_SETCURSEL, m_setup.m_bLandscape ? 1 : 0, 0);
    // TRUE leaves the first focus to the dialog manager, as no control is given it here.
    return TRUE;
}

void CPrintSetupDialog::OnOK() {
    // Only index 0 means Letter; any other result, CB_ERR included, gives A4. Likewise only index
    // 1 means landscape.
    m_setup.m_paper = ::SendDlgItemMessageA(m_hWnd, IDC_PRINTDLG_PAPER, CB_GETCURSEL, 0, 0) == 0
                          ? pl::print::Letter()
                          : pl::print::A4();
    m_setup.m_bLandscape =
        ::SendDlgItemMessageA(m_hWnd, IDC_PRINTDLG_ORIENT, CB_GETCURSEL, 0, 0) == 1;
    EndDialog(IDOK);
}

void CWinApp::OnFilePrintSetup() {
    CPrintSetupDialog dlg(AfxGetPageSetup(), m_pMainWnd);
    // Cancel skips the assignment, so the shared setup stays as it was.
    if (dlg.DoModal() == IDOK) AfxGetPageSetup() = dlg.GetSetup();
}
