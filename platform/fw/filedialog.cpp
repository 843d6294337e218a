// CFileDialog: its template and layout, the start folder, and what the user does in it.
#include "platform/fw/filedialog.h"

#include <unistd.h>

#include "platform/fw/winapp.h"
#include "platform/win/styles.h"

using namespace pl::fw::filedlg;

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// getcwd fails when the working folder has been removed or its path does not fit the buffer; the
// home folder then stands in.
std::string CurrentFolder() {
    std::vector<char> buf(4096);
    if (getcwd(buf.data(), buf.size())) return buf.data();
    return HomeFolder();
}

std::unique_ptr<pl::fw::DialogTemplateWriter> MakeTemplate(bool open, const std::string& title) {
    using W = pl::fw::DialogTemplateWriter;
    using K = W::Kind;
    const DWORD style = W::kModalStyle;
    auto w = std::make_unique<W>(style, 280, 178, title);
    const DWORD label = W::kLabel, tab = W::kTabStop;
    w->add(K::Static, "Look in:", label, 7, 8, 40, 8, 0xFFFF);
    // SS_NOPREFIX shows an ampersand in a folder name as it is instead of underlining the next
    // letter.
    w->add(K::Static, "", label | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 50, 8, 223, 8,
           IDC_FILEDLG_LOOKIN);
    // LBS_NOTIFY is what makes the list report selection changes and double clicks to the message
    // map. There is no LBS_SORT, because a row number is used directly as an index into m_entries.
    w->add(K::ListBox, "",
           tab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_GROUP, 7, 20, 266,
           112, IDC_FILEDLG_LIST);
    // A label must come right before its field: its Alt key moves the focus to the next control in
    // template order that can take it.
    w->add(K::Static, "File &name:", label, 7, 141, 50, 8, 0xFFFF);
    w->add(K::Edit, "", tab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 60, 139, 150, 12,
           IDC_FILEDLG_FILENAME);
    w->add(K::Static, "Files of &type:", label, 7, 159, 50, 8, 0xFFFF);
    // The height of 80 includes the dropped-down list, not just the closed box. The box is
    // unsorted too, so its index matches m_filters.
    w->add(K::ComboBox, "", tab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 60, 157, 150, 80,
           IDC_FILEDLG_TYPE);
    w->add(K::Button, open ? "&Open" : "&Save", tab | BS_DEFPUSHBUTTON | WS_GROUP, 220, 138, 53, 14,
           IDOK);
    w->add(K::Button, "Cancel", tab | BS_PUSHBUTTON | WS_GROUP, 220, 156, 53, 14, IDCANCEL);
    return w;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(static_cast<LPCSTR>(nullptr), pParentWnd), m_bOpenFileDialog(bOpenFileDialog),
      m_szFileName(4096, '\0') {
    // One leading dot is dropped, so ".txt" and "txt" both become "txt", the form without a dot
    // that ExtensionPart gives.
    if (lpszDefExt) m_strDefExt = lpszDefExt[0] == '.' ? lpszDefExt + 1 : lpszDefExt;
    m_filters = ParseFilter(lpszFilter ? lpszFilter : "");
    // Builds the filter list of OPENFILENAME: each name and each pattern group ends in a NUL, and
    // one more NUL ends the list. "Text" with the patterns *.txt and *.md adds "Text", NUL,
    // "*.txt;*.md", NUL.
    for (const FilterEntry& f : m_filters) {
        m_strFilter += f.name;
        m_strFilter += '\0';
        for (size_t i = 0; i < f.patterns.size(); ++i)
            m_strFilter += (i ? ";" : "") + f.patterns[i];
        m_strFilter += '\0';
    }
    m_strFilter += '\0';
    if (lpszFileName) {
        std::string name = lpszFileName;
        // A longer name is cut to 4095 bytes so that the buffer keeps its closing NUL.
        name.resize(std::min(name.size(), m_szFileName.size() - 1));
        std::copy(name.begin(), name.end(), m_szFileName.begin());
    }
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    // m_ofn points into this object's own strings and buffer, so they must not be changed in a way
    // that moves their storage while m_ofn is in use.
    m_ofn.lpstrFilter = m_filters.empty() ? nullptr : m_strFilter.c_str();
    // The index in OPENFILENAME counts from one, so this is the first filter.
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_szFileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_szFileName.size());
    m_ofn.lpstrDefExt = m_strDefExt.empty() ? nullptr : m_strDefExt.c_str();
    m_ofn.Flags = dwFlags;
}

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
ON_LBN_SELCHANGE(IDC_FILEDLG_LIST, &CFileDialog::OnListSelChange)
ON_LBN_DBLCLK(IDC_FILEDLG_LIST, &CFileDialog::OnListDblClk)
ON_CBN_SELCHANGE(IDC_FILEDLG_TYPE, &CFileDialog::OnTypeSelChange)
END_MESSAGE_MAP()

std::string CFileDialog::Caption() const {
    if (m_ofn.lpstrTitle && *m_ofn.lpstrTitle) return m_ofn.lpstrTitle;
    return m_bOpenFileDialog ? "Open" : "Save As";
}

// The caption is worked out here and not in the constructor, so a title put into m_ofn in between
// is honoured. The template stays in a member to outlive the setup call, and the old path is
// cleared so that an earlier result cannot pass for a new one.
INT_PTR CFileDialog::DoModal() {
    m_strTitle = Caption();
    m_template = MakeTemplate(m_bOpenFileDialog, m_strTitle);
    m_strPathName.clear();
    // The owner from m_ofn serves only when the constructor was given no parent.
    if (m_ofn.hwndOwner && !m_pParentWnd) m_pParentWnd = CWnd::FromHandle(m_ofn.hwndOwner);
    InitModalIndirect(m_template->get(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CFileDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const FilterEntry& f : m_filters)
        ::SendDlgItemMessage(m_hWnd, IDC_FILEDLG_TYPE, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(f.name.c_str()));
    if (!m_filters.empty()) {
        // Turns the one-based index into a row: 2 selects row 1, while 0 or a number past the end
        // selects the first. The selection must be made before the folder is read below, because
        // CurrentPatterns asks the combo box for it.
        DWORD index = m_ofn.nFilterIndex ? m_ofn.nFilterIndex - 1 : 0;
        if (index >= m_filters.size()) index = 0;
        ::SendDlgItemMessage(m_hWnd, IDC_FILEDLG_TYPE, CB_SETCURSEL, index, 0);
    }

    // The folder of the name given, else the one asked for, else the current one.
    std::string given = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    std::string start = m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir
                            ? NormalFolder(JoinPath(CurrentFolder(), m_ofn.lpstrInitialDir))
                            : CurrentFolder();
    std::string name = given;
    if (size_t slash = given.rfind('/'); slash != std::string::npos) {
        // The slash stays in the folder part, so "/a.txt" gives "/" and not an empty string. For
        // "docs/a.txt" the parts are "docs/" and "a.txt".
        std::string folder = ExpandHome(given.substr(0, slash + 1));
        folder = NormalFolder(JoinPath(CurrentFolder(), folder));
        // A folder that does not exist leaves the start folder as it was, but the name still loses
        // its folder part.
        if (IsFolder(folder)) start = folder;
        name = given.substr(slash + 1);
    }
    std::vector<Entry> probe;
    std::string ignored;
    // A start folder that cannot be read gives way quietly: the user did not ask to go there.
    for (const std::string& candidate : {start, CurrentFolder(), HomeFolder(), std::string("/")}) {
        if (ReadFolder(candidate, CurrentPatterns(), probe, ignored)) {
            m_strFolder = NormalFolder(candidate);
            m_entries = std::move(probe);
            break;
        }
    }
    ::SetDlgItemText(m_hWnd, IDC_FILEDLG_LOOKIN, DisplayName(m_strFolder).c_str());
    FillList();
    SetFieldText(DisplayName(name));
    // When the displayed form differs from the real name, both are remembered, so OnOK can still
    // find the file if the user leaves the text alone.
    if (name != DisplayName(name)) {
        m_strPickedShown = DisplayName(name);
        m_strPickedRaw = name;
    }
    FocusField();
    return FALSE; // the focus is set
}

// A pattern typed by the user comes first, then the selected file type, and "*.*" when there are
// no filters.
std::vector<std::string> CFileDialog::CurrentPatterns() const {
    if (!m_strPattern.empty()) return {m_strPattern};
    if (m_filters.empty()) return {"*.*"};
    LRESULT index = m_hWnd ? ::SendDlgItemMessage(m_hWnd, IDC_FILEDLG_TYPE, CB_GETCURSEL, 0, 0)
                           : static_cast<LRESULT>(m_ofn.nFilterIndex) - 1;
    // Covers the -1 of a combo box without a selection, and an nFilterIndex of 0 before the window
    // exists; both fall back to the first filter.
    if (index < 0 || static_cast<size_t>(index) >= m_filters.size()) index = 0;
    return m_filters[static_cast<size_t>(index)].patterns;
}

bool CFileDialog::ChangeFolder(const std::string& folder, const std::string& select) {
    // The folder is read into locals first, so when it cannot be read the user gets a warning and
    // the folder and list on screen stay as they were.
    std::vector<Entry> entries;
    std::string error;
    if (!ReadFolder(folder, CurrentPatterns(), entries, error)) {
        Warn(error);
        return false;
    }
    m_strFolder = NormalFolder(folder);
    m_entries = std::move(entries);
    ::SetDlgItemText(m_hWnd, IDC_FILEDLG_LOOKIN, DisplayName(m_strFolder).c_str());
    FillList();
    // Selects the row whose raw name matches, leaving out the parent entry. LB_SETCURSEL sends no
    // selection notice, so the file name field is not touched.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!select.empty() && m_entries[i].raw == select &&
            m_entries[i].kind != Entry::Kind::Parent)
            ::SendDlgItemMessage(m_hWnd, IDC_FILEDLG_LIST, LB_SETCURSEL, i, 0);
    return true;
}

// Adds one row per entry in the order of m_entries, which the selection handlers rely on.
// Redrawing is off meanwhile so that a long list does not flicker.
void CFileDialog::FillList() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILEDLG_LIST);
    ::SendMessage(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const Entry& e : m_entries)
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.shown.c_str()));
    ::SendMessage(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

std::string CFileDialog::FieldText() const {
    HWND field = ::GetDlgItem(m_hWnd, IDC_FILEDLG_FILENAME);
    int length = ::GetWindowTextLengthA(field);
    // One byte more than the text, for the NUL that GetWindowText writes; the resize below takes
    // it off again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(field, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

void CFileDialog::SetFieldText(const std::string& text) {
    ::SetDlgItemText(m_hWnd, IDC_FILEDLG_FILENAME, text.c_str());
}

// Selects the whole text, so that typing replaces it.
void CFileDialog::FocusField() {
    HWND field = ::GetDlgItem(m_hWnd, IDC_FILEDLG_FILENAME);
    ::SetFocus(field);
    ::SendMessage(field, EM_SETSEL, 0, -1);
}

void CFileDialog::Warn(const std::string& message) {
    ::MessageBoxA(m_hWnd, message.c_str(), m_strTitle.c_str(), MB_OK | MB_ICONWARNING);
}

void CFileDialog::OnListSelChange() {
    LRESULT index = ::SendDlgItemMessage(m_hWnd, IDC_FILEDLG_LIST, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when no row is selected.
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
    const Entry& e = m_entries[static_cast<size_t>(index)];
    if (e.kind != Entry::Kind::File) return; // a folder leaves the typed name alone
    // The pair links the text in the field to the real name on disk; OnOK compares against the
    // shown half and opens the raw one.
    m_strPickedShown = e.shown;
    m_strPickedRaw = e.raw;
    SetFieldText(e.shown);
}

void CFileDialog::OnListDblClk() {
    LRESULT index = ::SendDlgItemMessage(m_hWnd, IDC_FILEDLG_LIST, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
    ChooseEntry(m_entries[static_cast<size_t>(index)]);
}

void CFileDialog::ChooseEntry(const Entry& entry) {
    if (entry.kind == Entry::Kind::Parent) {
        // Taken before the folder changes: going up from "/home/u/docs" keeps "docs", which is
        // then selected in "/home/u".
        std::string from = FileNamePart(m_strFolder);
        ChangeFolder(ParentFolder(m_strFolder), from);
        return;
    }
    // The path is built before any folder change because entry refers into m_entries, which
    // ChangeFolder replaces; entry must not be used after that call.
    std::string path = JoinPath(m_strFolder, entry.raw);
    if (entry.kind == Entry::Kind::Folder) {
        ChangeFolder(path);
        return;
    }
    Accept(path, Exists(path), entry.shown);
}

void CFileDialog::OnTypeSelChange() {
    // A typed pattern takes precedence in CurrentPatterns, so it has to go or the newly chosen
    // type would have no effect.
    m_strPattern.clear();
    ChangeFolder(m_strFolder);
}

void CFileDialog::OnOK() {
    // Enter in the list means the entry under the caret.
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILEDLG_LIST);
    if (::GetFocus() == list) {
        LRESULT index = ::SendMessage(list, LB_GETCURSEL, 0, 0);
        if (index >= 0 && static_cast<size_t>(index) < m_entries.size()) {
            ChooseEntry(m_entries[static_cast<size_t>(index)]);
            return;
        }
    }
    std::string text = FieldText();
    // Text unchanged since the pick stands for the picked file, so its raw name is used and the
    // text is not interpreted. If the path turns out to be a folder, it is handled as typed text
    // below.
    if (!m_strPickedShown.empty() && text == m_strPickedShown) {
        std::string path = JoinPath(m_strFolder, m_strPickedRaw);
        if (!IsFolder(path)) {
            Accept(path, Exists(path), m_strPickedShown);
            return;
        }
    }
    ResolveOptions options{m_bOpenFileDialog != FALSE, m_strDefExt, m_ofn.Flags};
    Resolution r = ResolveTypedName(m_strFolder, text, options);
    switch (r.action) {
    case Resolution::Action::Nothing:
        FocusField();
        return;
    case Resolution::Action::Navigate:
        // The field is emptied only when the move worked; after a failure the user can correct
        // what was typed.
        if (ChangeFolder(r.path)) SetFieldText("");
        FocusField();
        return;
    case Resolution::Action::Filter: {
        std::string old = m_strPattern;
        // Set before ChangeFolder, which reads the folder through CurrentPatterns. If the folder
        // cannot be read the old pattern comes back and the current folder is listed again with
        // it.
        m_strPattern = r.pattern;
        if (!ChangeFolder(r.path)) {
            m_strPattern = old;
            ChangeFolder(m_strFolder);
        }
        FocusField();
        return;
    }
    case Resolution::Action::Refuse:
        Warn(r.message);
        FocusField();
        return;
    case Resolution::Action::Choose:
        // A refused choice leaves the dialog open with the name ready to be corrected.
        if (!Accept(r.path, r.exists, DisplayName(FileNamePart(r.path)))) FocusField();
        return;
    }
}

// Runs the checks first and changes the result fields only when they pass, so FALSE leaves m_ofn
// and m_strPathName as they were. Messages use shownName, while the stored path keeps the raw
// bytes.
bool CFileDialog::Accept(const std::string& path, bool exists, const std::string& shownName) {
    if (!m_bOpenFileDialog && exists && (m_ofn.Flags & OFN_OVERWRITEPROMPT)) {
        if (::MessageBoxA(m_hWnd, ReplacePromptMessage(shownName).c_str(), m_strTitle.c_str(),
                          MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    if (m_bOpenFileDialog && !exists && (m_ofn.Flags & OFN_FILEMUSTEXIST)) {
        Warn(FileNotFoundMessage(shownName));
        return false;
    }
    // The extra byte is for the closing NUL: a buffer of 4096 takes a path of up to 4095 bytes.
    if (path.size() + 1 > m_ofn.nMaxFile || !m_ofn.lpstrFile) {
        Warn(DisplayName(path) + "\nThe path is too long.");
        return false;
    }
    m_strPathName = path;
    std::copy(path.begin(), path.end(), m_ofn.lpstrFile);
    m_ofn.lpstrFile[path.size()] = '\0';
    // For "/tmp/a.txt" the last slash is at 4, so the name starts at 5. Without a slash npos + 1
    // wraps round to 0, the start of the path.
    size_t nameAt = path.rfind('/') + 1;
    m_ofn.nFileOffset = static_cast<WORD>(std::min<size_t>(nameAt, 0xFFFF));
    std::string ext = ExtensionPart(path);
    // The offset of the first letter after the dot: "/tmp/a.txt" has 10 bytes and "txt" has 3,
    // giving 7. Zero means no extension, and both offsets are capped to fit a WORD.
    m_ofn.nFileExtension =
        ext.empty() ? 0 : static_cast<WORD>(std::min<size_t>(path.size() - ext.size(), 0xFFFF));
    LRESULT type = ::SendDlgItemMessage(m_hWnd, IDC_FILEDLG_TYPE, CB_GETCURSEL, 0, 0);
    // Back to counting from one. With no filters the combo box has no selection and the index is
    // left alone.
    if (type >= 0) m_ofn.nFilterIndex = static_cast<DWORD>(type) + 1;
    if (!m_strDefExt.empty() && ext != m_strDefExt) m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    EndDialog(IDOK);
    return true;
}

void CFileDialog::OnCancel() {
    // After Cancel the name getters below work on an empty path.
    m_strPathName.clear();
    CDialog::OnCancel();
}

CString CFileDialog::GetFileName() const {
    return CString(FileNamePart(m_strPathName));
}

CString CFileDialog::GetFileExt() const {
    return CString(ExtensionPart(m_strPathName));
}

CString CFileDialog::GetFileTitle() const {
    std::string name = FileNamePart(m_strPathName);
    std::string ext = ExtensionPart(m_strPathName);
    // The extra 1 is the dot: "notes.txt" keeps 9 - 3 - 1 = 5 characters, "notes".
    return CString(ext.empty() ? name : name.substr(0, name.size() - ext.size() - 1));
}
