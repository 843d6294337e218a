/*
 * Builds a modal print dialog in memory, fills its controls from a CPrintSettings and turns the
 * user's entries back into one. DoModal makes the template, OnInitDialog loads the controls from
 * m_settings, and OnOK reads and checks them and stores the result before closing. Combo box
 * positions carry the meaning, so the order in which OnInitDialog adds strings must match the
 * indexes that EnableControls and OnOK test. After Cancel, m_settings still holds what the
 * constructor was given.
 */
#include "platform/fw/printdialog.h"

#include <utility>

#include "platform/fw/msgbox.h"
#include "platform/win/dialog.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

BEGIN_MESSAGE_MAP(CPrintDialog, CDialog)
ON_CBN_SELCHANGE(IDC_PRINTDLG_DEST, &CPrintDialog::OnDestChange)
ON_BN_CLICKED(IDC_PRINTDLG_ALL, &CPrintDialog::OnRangeClicked)
ON_BN_CLICKED(IDC_PRINTDLG_RANGE, &CPrintDialog::OnRangeClicked)
END_MESSAGE_MAP()

namespace {

std::unique_ptr<pl::fw::DialogTemplateWriter> MakeTemplate() {
    using W = pl::fw::DialogTemplateWriter;
    using K = W::Kind;
    const DWORD style = W::kModalStyle;
    auto w = std::make_unique<W>(style, 250, 150, "Print");
    const DWORD label = W::kLabel, tab = W::kTabStop;
    const DWORD edit = tab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP;
    const DWORD list = tab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP;
    // The file's path comes first so that it has the focus and a name typed at once replaces it.
    w->add(K::Static, "&File:", label, 7, 28, 40, 8, 0xFFFF);
    w->add(K::Edit, "", edit, 50, 26, 193, 12, IDC_PRINTDLG_FILE);
    // A label goes right before its control, because the dialog manager takes a label's mnemonic
    // on to the next control that can have the focus.
    w->add(K::Static, "&Print to:", label, 7, 9, 40, 8, 0xFFFF);
    w->add(K::ComboBox, "", list, 50, 7, 193, 80, IDC_PRINTDLG_DEST);
    w->add(K::Static, "Pap&er:", label, 7, 47, 40, 8, 0xFFFF);
    w->add(K::ComboBox, "", list, 50, 45, 70, 60, IDC_PRINTDLG_PAPER);
    w->add(K::ComboBox, "", list, 128, 45, 70, 60, IDC_PRINTDLG_ORIENT);
    w->add(K::Button, "Pages", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | WS_GROUP, 7, 64, 160, 46,
           0xFFFF);
    // WS_GROUP here and not on the next button puts both radio buttons in one group, so that
    // checking one clears the other.
    w->add(K::Button, "&All", tab | BS_AUTORADIOBUTTON | WS_GROUP, 14, 76, 40, 12,
           IDC_PRINTDLG_ALL);
    w->add(K::Button, "Pa&ges", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 14, 92, 36, 12,
           IDC_PRINTDLG_RANGE);
    w->add(K::Static, "f&rom:", label, 54, 94, 20, 8, 0xFFFF);
    w->add(K::Edit, "", edit, 76, 92, 30, 12, IDC_PRINTDLG_FROM);
    w->add(K::Static, "&to:", label, 112, 94, 14, 8, 0xFFFF);
    w->add(K::Edit, "", edit, 128, 92, 30, 12, IDC_PRINTDLG_TO);
    w->add(K::Static, "&Copies:", label, 176, 76, 30, 8, 0xFFFF);
    w->add(K::Edit, "", edit, 208, 74, 35, 12, IDC_PRINTDLG_COPIES);
    w->add(K::Button, "OK", tab | BS_DEFPUSHBUTTON | WS_GROUP, 136, 128, 50, 14, IDOK);
    w->add(K::Button, "Cancel", tab | BS_PUSHBUTTON | WS_GROUP, 193, 128, 50, 14, IDCANCEL);
    return w;
}

} // namespace

CPrintDialog::CPrintDialog(const CPrintSettings& settings, std::vector<std::string> printers,
                           CWnd* pParentWnd)
    : m_settings(settings), m_printers(std::move(printers)) {
    m_pParentWnd = pParentWnd;
}

// The template lives in a member because the base DoModal still needs its memory after
// InitModalIndirect has returned. Each call builds a fresh one.
INT_PTR CPrintDialog::DoModal() {
    m_template = MakeTemplate();
    InitModalIndirect(m_template->get(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CPrintDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND dest = ::GetDlgItem(m_hWnd, IDC_PRINTDLG_DEST);
    ::SendMessageA(dest, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("PDF file"));
    // Entry 0 is the PDF file, so printer i sits at i + 1: the second printer is entry 2. A
    // printer name that is not in the list leaves the PDF file selected.
    int current = 0;
    for (size_t i = 0; i < m_printers.size(); ++i) {
        ::SendMessageA(dest, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_printers[i].c_str()));
        if (m_printers[i] == m_settings.m_strPrinter) current = static_cast<int>(i) + 1;
    }
    ::SendMessageA(dest, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
    ::SetDlgItemTextA(m_hWnd, IDC_PRINTDLG_FILE, m_settings.m_strFile.c_str());

    // Any paper not named "Letter" shows as A4, and OK then stores A4.
    HWND paper = ::GetDlgItem(m_hWnd, IDC_PRINTDLG_PAPER);
    ::SendMessageA(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Letter"));
    ::SendMessageA(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A4"));
    ::SendMessageA(paper, CB_SETCURSEL, m_settings.m_paper.name == "Letter" ? 0 : 1, 0);
    HWND orient = ::GetDlgItem(m_hWnd, IDC_PRINTDLG_ORIENT);
    ::SendMessageA(orient, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Portrait"));
    ::SendMessageA(orient, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Landscape"));
    ::SendMessageA(orient, CB_SETCURSEL, m_settings.m_bLandscape ? 1 : 0, 0);

    ::CheckRadioButton(m_hWnd, IDC_PRINTDLG_ALL, IDC_PRINTDLG_RANGE,
                       m_settings.m_bAllPages ? IDC_PRINTDLG_ALL : IDC_PRINTDLG_RANGE);
    ::SetDlgItemInt(m_hWnd, IDC_PRINTDLG_FROM, m_settings.m_nFromPage, FALSE);
    ::SetDlgItemInt(m_hWnd, IDC_PRINTDLG_TO, m_settings.m_bAllPages ? 1 : m_settings.m_nToPage,
                    FALSE);
    ::SetDlgItemInt(m_hWnd, IDC_PRINTDLG_COPIES, static_cast<UINT>(m_settings.m_nCopies), FALSE);
    // Must follow the selection and radio button calls above, since it reads their state from the
    // controls.
    EnableControls();

    HWND file = ::GetDlgItem(m_hWnd, IDC_PRINTDLG_FILE);
    ::SetFocus(file);
    ::SendMessageA(file, EM_SETSEL, 0, -1);
    // FALSE tells the dialog manager that the focus is already set; TRUE would make it choose the
    // control itself.
    return FALSE;
}

// Works from the controls' present state alone, so it can run after any change and in any order.
void CPrintDialog::EnableControls() {
    // <= 0 takes in both entry 0, the PDF file, and CB_ERR (-1) when nothing is selected; OnOK
    // treats the two alike.
    bool toFile = ::SendDlgItemMessageA(m_hWnd, IDC_PRINTDLG_DEST, CB_GETCURSEL, 0, 0) <= 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PRINTDLG_FILE), toFile);
    bool range = ::IsDlgButtonChecked(m_hWnd, IDC_PRINTDLG_RANGE) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PRINTDLG_FROM), range);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PRINTDLG_TO), range);
}

void CPrintDialog::OnDestChange() {
    EnableControls();
}

// Serves both radio buttons. They are automatic, so their check marks have already changed when
// the click is reported.
void CPrintDialog::OnRangeClicked() {
    EnableControls();
}

void CPrintDialog::OnOK() {
    // The entries gather in a copy, so a failed check returns with m_settings untouched and the
    // dialog still open.
    CPrintSettings s = m_settings;
    LRESULT dest = ::SendDlgItemMessageA(m_hWnd, IDC_PRINTDLG_DEST, CB_GETCURSEL, 0, 0);
    // Undoes the shift made when the list was filled: with two printers, entry 2 gives
    // m_printers[1], while 0 or CB_ERR gives an empty name, which means a PDF file.
    s.m_strPrinter =
        dest > 0 && static_cast<size_t>(dest) <= m_printers.size() ? m_printers[dest - 1] : "";
    char path[4096] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_PRINTDLG_FILE, path, sizeof path);
    s.m_strFile = path;
    // The path is required only for a PDF file; with a printer chosen it may be empty, and is
    // stored as it stands.
    if (s.m_strPrinter.empty() && s.m_strFile.empty()) {
        AfxMessageBox("Name the PDF file to print to.", MB_OK | MB_ICONEXCLAMATION);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_PRINTDLG_FILE));
        return;
    }
    s.m_paper = ::SendDlgItemMessageA(m_hWnd, IDC_PRINTDLG_PAPER, CB_GETCURSEL, 0, 0) == 0
                    ? pl::print::Letter()
                    : pl::print::A4();
    s.m_bLandscape = ::SendDlgItemMessageA(m_hWnd, IDC_PRINTDLG_ORIENT, CB_GETCURSEL, 0, 0) == 1;
    s.m_bAllPages = ::IsDlgButtonChecked(m_hWnd, IDC_PRINTDLG_RANGE) != BST_CHECKED;
    // With all pages chosen the two fields are not read, and the page numbers passed in stay in
    // the settings.
    if (!s.m_bAllPages) {
        BOOL okFrom = FALSE, okTo = FALSE;
        UINT from = ::GetDlgItemInt(m_hWnd, IDC_PRINTDLG_FROM, &okFrom, FALSE);
        UINT to = ::GetDlgItemInt(m_hWnd, IDC_PRINTDLG_TO, &okTo, FALSE);
        // The ok flags are FALSE for an empty field or one that is not a number. From 2 to 2
        // passes as a single page, 3 to 2 is refused. The last page is not compared with the
        // document's length here.
        if (!okFrom || !okTo || from < 1 || to < from) {
            AfxMessageBox("The pages run from a first page to a last page, counted from 1.",
                          MB_OK | MB_ICONEXCLAMATION);
            ::SetFocus(::GetDlgItem(m_hWnd, IDC_PRINTDLG_FROM));
            return;
        }
        s.m_nFromPage = from;
        s.m_nToPage = to;
    }
    BOOL okCopies = FALSE;
    UINT copies = ::GetDlgItemInt(m_hWnd, IDC_PRINTDLG_COPIES, &okCopies, FALSE);
    if (!okCopies || copies < 1 || copies > 999) {
        AfxMessageBox("Give the copies as a number from 1 to 999.", MB_OK | MB_ICONEXCLAMATION);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_PRINTDLG_COPIES));
        return;
    }
    s.m_nCopies = static_cast<int>(copies);
    // Reached only when every check has passed, so GetSettings never shows a half-checked mix.
    m_settings = s;
    EndDialog(IDOK);
}
