// CFindReplaceDialog: the modeless Find and Replace dialogs. Each button sends the owner the
// registered message FINDMSGSTRING with the dialog's FINDREPLACE record; the dialog stays open
// until Cancel or Esc, which sends FR_DIALOGTERM. Create it with new: it deletes itself when its
// window goes.
#pragma once

#include <memory>

#include "platform/fw/cstring.h"
#include "platform/fw/dialog.h"
#include "platform/fw/dialog_template_writer.h"
#include "platform/win/commdlg.h"

// The dialogs' controls.
#define IDC_FIND_WHAT 1152    // "Find what:"
#define IDC_REPLACE_WITH 1153 // "Replace with:"
#define IDC_FIND_WHOLEWORD 1040
#define IDC_FIND_MATCHCASE 1041
#define IDC_FIND_UP 1056
#define IDC_FIND_DOWN 1057
#define IDC_FIND_REPLACE 1024    // "&Replace"
#define IDC_FIND_REPLACEALL 1025 // "Replace &All"
// Find Next is IDOK, Cancel IDCANCEL.

class CFindReplaceDialog : public CDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)

public:
    CFindReplaceDialog();
    ~CFindReplaceDialog() override;

    // Makes and shows the Find dialog (bFindDialogOnly) or the Replace dialog, owned by
    // pParentWnd (else the main window), which gets the notifications. dwFlags: FR_DOWN,
    // FR_MATCHCASE, FR_WHOLEWORD to start with.
    BOOL Create(BOOL bFindDialogOnly, LPCSTR lpszFindWhat, LPCSTR lpszReplaceWith = nullptr,
                DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);

    // The dialog whose record lParam of a FINDMSGSTRING message points to; null for any other.
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetFindString() const { return CString(m_szFindWhat); }
    CString GetReplaceString() const { return CString(m_szReplaceWith); }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACE m_fr{};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;     // Find Next
    void OnCancel() override; // Cancel, Esc, the close box
    void OnReplace();
    void OnReplaceAll();
    void OnFindTextChange();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    // Reads the controls into the record, sets the one command flag and tells the owner.
    void Notify(DWORD command);
    void ReadControls();

    BOOL m_bFindOnly = TRUE;
    char m_szFindWhat[256]{};
    char m_szReplaceWith[256]{};
    std::unique_ptr<pl::fw::DialogTemplateWriter> m_template;
};

// The message number of FINDMSGSTRING on this run.
UINT AfxFindReplaceMessage();
