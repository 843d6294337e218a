// CFileDialog: the framework's own Open and Save As dialogs (a folder's list, a file-name field,
// the filter's types), and AfxPromptFileName, which the document manager asks for a file name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fw/cstring.h"
#include "platform/fw/dialog.h"
#include "platform/fw/dialog_template_writer.h"
#include "platform/fw/filedialog_listing.h"
#include "platform/win/commdlg.h"

// The controls of the file dialogs, for tests and scripts ("dialog:1152").
#define IDC_FILEDLG_LOOKIN 1091   // the current folder
#define IDC_FILEDLG_LIST 1120     // the folder's entries
#define IDC_FILEDLG_TYPE 1136     // "Files of type:"
#define IDC_FILEDLG_FILENAME 1152 // "File name:"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    // lpszFilter: "Name|*.a;*.b|Other|*.*||". lpszDefExt without the dot. lpszFileName may carry
    // a folder: the dialog starts there, else in the current working folder.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr,
                         LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK with the chosen file, IDCANCEL; -1 when the dialog cannot be made.
    INT_PTR DoModal() override;

    // The whole path (its real bytes), the name, the extension without the dot, and the name
    // without its extension.
    CString GetPathName() const { return CString(m_strPathName); }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder the dialog shows (where it ended when it closed).
    CString GetFolderPath() const { return CString(m_strFolder); }

    // Options as the record keeps them; set before DoModal (Flags, nFilterIndex,
    // lpstrInitialDir, lpstrTitle).
    OPENFILENAME m_ofn{};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnListSelChange();
    void OnListDblClk();
    void OnTypeSelChange();

    DECLARE_MESSAGE_MAP()

private:
    // Reads and shows folder; on failure tells the user and keeps the folder shown before.
    bool ChangeFolder(const std::string& folder, const std::string& select = {});
    void FillList();
    std::vector<std::string> CurrentPatterns() const;
    void ChooseEntry(const pl::fw::filedlg::Entry& entry);
    // Ends the dialog with path after the overwrite question; false when the user said No.
    bool Accept(const std::string& path, bool exists, const std::string& shownName);
    void Warn(const std::string& message);
    std::string Caption() const;
    std::string FieldText() const;
    void SetFieldText(const std::string& text);
    void FocusField();

    BOOL m_bOpenFileDialog;
    std::string m_strFilter; // zero-separated, as m_ofn.lpstrFilter
    std::string m_strDefExt;
    std::string m_strTitle;
    std::vector<char> m_szFileName; // m_ofn.lpstrFile
    std::vector<pl::fw::filedlg::FilterEntry> m_filters;
    std::vector<pl::fw::filedlg::Entry> m_entries;
    std::string m_strFolder;
    std::string m_strPattern; // typed wildcards replace the filter's until the type changes
    std::string m_strPathName;
    // The file entry last picked in the list: its shown name in the field stands for its bytes.
    std::string m_strPickedShown, m_strPickedRaw;
    std::unique_ptr<pl::fw::DialogTemplateWriter> m_template;
};

// Asks for a file name with the document's filter ("Document Files (*.rtf)", ".rtf") and
// "All Files (*.*)". Open wants an existing file; Save As asks before replacing one. fileName
// gives the name (and folder) to start with and receives the path; FALSE on Cancel.
BOOL AfxPromptFileName(CString& fileName, BOOL bOpen, LPCSTR lpszFilterName, LPCSTR lpszFilterExt,
                       CWnd* pParent);
