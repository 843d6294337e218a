// CFindReplaceDialog: the two layouts, the record it keeps and the notifications it sends.
#include "platform/fw/findreplace.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/fw/winapp.h"
#include "platform/win/styles.h"

// Runs a modeless Find or Replace dialog that passes its commands to the owner window through a
// FINDREPLACE record kept inside the dialog object. Create fills the record and builds the layout,
// and OnInitDialog copies the record into the controls. A command then goes through Notify, which
// reads the controls back, adds its command bit and sends the record's address; the owner can turn
// that address into the dialog with GetNotifier. Cancel sends a last notification before the
// window is destroyed and the object deletes itself, so the object must come from new.
IMPLEMENT_DYNAMIC(CFindReplaceDialog, CDialog)

namespace {

// The dialogs alive now: GetNotifier answers only for one of them, never for a stale record.
std::vector<CFindReplaceDialog*>& Live() {
    static std::vector<CFindReplaceDialog*> live;
    return live;
}

std::unique_ptr<pl::fw::DialogTemplateWriter> MakeTemplate(bool findOnly) {
    using W = pl::fw::DialogTemplateWriter;
    using K = W::Kind;
    const DWORD style = W::kModalStyle | WS_VISIBLE;
    const DWORD label = W::kLabel, tab = W::kTabStop;
    const DWORD edit = tab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP;
    const DWORD check = tab | BS_AUTOCHECKBOX | WS_GROUP;
    const DWORD push = tab | BS_PUSHBUTTON | WS_GROUP;
    std::unique_ptr<W> w;
    if (findOnly) {
        w = std::make_unique<W>(style, 236, 62, "Find");
        w->add(K::Static, "Fi&nd what:", label, 4, 8, 42, 8, 0xFFFF);
        w->add(K::Edit, "", edit, 47, 7, 128, 12, IDC_FIND_WHAT);
        w->add(K::Button, "Match &whole word only", check, 4, 26, 100, 12, IDC_FIND_WHOLEWORD);
        w->add(K::Button, "Match &case", check, 4, 42, 64, 12, IDC_FIND_MATCHCASE);
        w->add(K::Button, "Direction", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | WS_GROUP, 107, 26, 68,
               28, 0xFFFF);
        w->add(K::Button, "&Up", tab | BS_AUTORADIOBUTTON | WS_GROUP, 111, 38, 25, 12, IDC_FIND_UP);
        // Has no WS_GROUP, unlike "Up" before it, so the two radio buttons form one group and
        // exclude each other.
        w->add(K::Button, "&Down", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 138, 38, 35, 12,
               IDC_FIND_DOWN);
        w->add(K::Button, "&Find Next", tab | BS_DEFPUSHBUTTON | WS_GROUP, 182, 5, 50, 14, IDOK);
        w->add(K::Button, "Cancel", push, 182, 23, 50, 14, IDCANCEL);
    } else {
        w = std::make_unique<W>(style, 230, 80, "Replace");
        w->add(K::Static, "Fi&nd what:", label, 4, 9, 48, 8, 0xFFFF);
        w->add(K::Edit, "", edit, 54, 7, 114, 12, IDC_FIND_WHAT);
        w->add(K::Static, "Re&place with:", label, 4, 26, 48, 8, 0xFFFF);
        w->add(K::Edit, "", edit, 54, 24, 114, 12, IDC_REPLACE_WITH);
        w->add(K::Button, "Match &whole word only", check, 5, 46, 104, 12, IDC_FIND_WHOLEWORD);
        w->add(K::Button, "Match &case", check, 5, 62, 59, 12, IDC_FIND_MATCHCASE);
        // "Find Next" carries IDOK as the default button, so pressing it arrives in OnOK, which
        // searches and does not close the dialog.
        w->add(K::Button, "&Find Next", tab | BS_DEFPUSHBUTTON | WS_GROUP, 174, 4, 50, 14, IDOK);
        w->add(K::Button, "&Replace", push, 174, 21, 50, 14, IDC_FIND_REPLACE);
        w->add(K::Button, "Replace &All", push, 174, 38, 50, 14, IDC_FIND_REPLACEALL);
        w->add(K::Button, "Cancel", push, 174, 55, 50, 14, IDCANCEL);
    }
    return w;
}

void CopyText(char* to, size_t size, LPCSTR from) {
    std::string text = from ? from : "";
    // Leaves room for the terminating zero: a 128-byte buffer would take at most 127 bytes of
    // text, and the rest is cut. A null source gives an empty string; size must be at least 1.
    text.resize(std::min(text.size(), size - 1));
    std::memcpy(to, text.c_str(), text.size() + 1);
}

} // namespace

UINT AfxFindReplaceMessage() {
    // Registered once per process; the system gives the same number to everyone who registers the
    // same string, so sender and owner agree on it.
    static const UINT nMsg = ::RegisterWindowMessageA(FINDMSGSTRING);
    return nMsg;
}

CFindReplaceDialog::CFindReplaceDialog() {
    m_fr.lStructSize = sizeof(FINDREPLACE);
    m_fr.Flags = FR_DOWN;
    // The record points into this object's own buffers, so it is valid only as long as the dialog
    // object lives, and a copied record would still refer to them.
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = sizeof m_szFindWhat;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = sizeof m_szReplaceWith;
    Live().push_back(this);
}

CFindReplaceDialog::~CFindReplaceDialog() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Compares addresses only and never reads through lParam, so a value left over from a deleted
// dialog does no harm here; it yields null when no live dialog owns that record.
CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam) {
    for (CFindReplaceDialog* pDlg : Live())
        if (reinterpret_cast<LPARAM>(&pDlg->m_fr) == lParam) return pDlg;
    return nullptr;
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCSTR lpszFindWhat, LPCSTR lpszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd) {
    // One object drives one window; a second call while it exists changes neither the texts nor
    // the flags.
    if (m_hWnd) return FALSE;
    m_bFindOnly = bFindDialogOnly;
    CopyText(m_szFindWhat, sizeof m_szFindWhat, lpszFindWhat);
    CopyText(m_szReplaceWith, sizeof m_szReplaceWith, lpszReplaceWith);
    // Command bits passed in by the caller are dropped, since Notify sets them to say which button
    // was pressed.
    m_fr.Flags = dwFlags & ~(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM);
    if (!pParentWnd) pParentWnd = AfxGetMainWnd();
    m_fr.hwndOwner = AfxGetSafeHwnd(pParentWnd);
    // Kept in a member so that the template outlives this call.
    m_template = MakeTemplate(bFindDialogOnly);
    return CreateIndirect(m_template->get(), pParentWnd);
}

BEGIN_MESSAGE_MAP(CFindReplaceDialog, CDialog)
ON_BN_CLICKED(IDC_FIND_REPLACE, &CFindReplaceDialog::OnReplace)
ON_BN_CLICKED(IDC_FIND_REPLACEALL, &CFindReplaceDialog::OnReplaceAll)
ON_EN_CHANGE(IDC_FIND_WHAT, &CFindReplaceDialog::OnFindTextChange)
END_MESSAGE_MAP()

BOOL CFindReplaceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, IDC_FIND_WHAT, m_szFindWhat);
    if (!m_bFindOnly) ::SetDlgItemTextA(m_hWnd, IDC_REPLACE_WITH, m_szReplaceWith);
    ::CheckDlgButton(m_hWnd, IDC_FIND_WHOLEWORD, (m_fr.Flags & FR_WHOLEWORD) ? 1 : 0);
    ::CheckDlgButton(m_hWnd, IDC_FIND_MATCHCASE, (m_fr.Flags & FR_MATCHCASE) ? 1 : 0);
    if (m_bFindOnly)
        ::CheckRadioButton(m_hWnd, IDC_FIND_UP, IDC_FIND_DOWN,
                           (m_fr.Flags & FR_DOWN) ? IDC_FIND_DOWN : IDC_FIND_UP);
    // Sets the buttons to match the starting text, so an empty one begins with them disabled.
    OnFindTextChange();
    HWND field = ::GetDlgItem(m_hWnd, IDC_FIND_WHAT);
    ::SetFocus(field);
    ::SendMessage(field, EM_SETSEL, 0, -1);
    // FALSE tells the dialog code that the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

void CFindReplaceDialog::OnFindTextChange() {
    // Nothing to look for: the buttons that would look wait until there is.
    BOOL any = ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_FIND_WHAT)) > 0;
    // The Find layout has no Replace buttons, so GetDlgItem finds nothing for those two ids and
    // they are skipped.
    for (int id : {IDOK, IDC_FIND_REPLACE, IDC_FIND_REPLACEALL})
        if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, any);
}

void CFindReplaceDialog::ReadControls() {
    ::GetDlgItemTextA(m_hWnd, IDC_FIND_WHAT, m_szFindWhat, sizeof m_szFindWhat);
    if (!m_bFindOnly)
        ::GetDlgItemTextA(m_hWnd, IDC_REPLACE_WITH, m_szReplaceWith, sizeof m_szReplaceWith);
    // Clears what the controls decide and the previous command, but keeps other bits given to
    // Create. Without this, a Replace after a Find Next would report both.
    DWORD flags = m_fr.Flags & ~(FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD | FR_FINDNEXT | FR_REPLACE |
                                 FR_REPLACEALL | FR_DIALOGTERM);
    if (::IsDlgButtonChecked(m_hWnd, IDC_FIND_MATCHCASE)) flags |= FR_MATCHCASE;
    if (::IsDlgButtonChecked(m_hWnd, IDC_FIND_WHOLEWORD)) flags |= FR_WHOLEWORD;
    // The Replace dialog has no direction: it always searches down.
    if (!m_bFindOnly || ::IsDlgButtonChecked(m_hWnd, IDC_FIND_DOWN)) flags |= FR_DOWN;
    m_fr.Flags = flags;
}

void CFindReplaceDialog::Notify(DWORD command) {
    // The controls can be read only while the window exists.
    if (m_hWnd) ReadControls();
    m_fr.Flags |= command;
    // SendMessageA returns after the owner has handled the message, so the record needs to stay
    // unchanged only during this call. The owner may have been destroyed meanwhile, hence the
    // IsWindow test.
    if (m_fr.hwndOwner && ::IsWindow(m_fr.hwndOwner))
        ::SendMessageA(m_fr.hwndOwner, AfxFindReplaceMessage(), 0, reinterpret_cast<LPARAM>(&m_fr));
}

void CFindReplaceDialog::OnOK() {
    // Checks the text itself and does not rely on the button being disabled, so an empty search is
    // not sent from here.
    if (::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_FIND_WHAT)) == 0) return;
    Notify(FR_FINDNEXT); // and stay open
}

void CFindReplaceDialog::OnReplace() {
    Notify(FR_REPLACE);
}

void CFindReplaceDialog::OnReplaceAll() {
    Notify(FR_REPLACEALL);
}

void CFindReplaceDialog::OnCancel() {
    // Sent while the window still exists, so the closing record also carries the last texts and
    // options from the controls.
    Notify(FR_DIALOGTERM);
    // The owner saw the record for the last time: after this the object is gone.
    DestroyWindow();
}

void CFindReplaceDialog::PostNcDestroy() {
    // Modeless and made with new, as the framework's rule for this dialog is.
    delete this;
}
