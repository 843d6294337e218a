// COlePasteSpecialDialog: Edit, Paste Special. Lists the formats the clipboard holds that the
// caller can paste, says what pasting in the chosen one does, and gives back the choice; the
// caller pastes. The framework lays the dialog out itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fw/dialog.h"
#include "platform/fw/dialog_template_writer.h"

// The dialog's controls; Paste is IDOK, Cancel IDCANCEL.
#define IDC_PS_SOURCE 1100 // "Source: ..."
#define IDC_PS_LIST 1101   // the formats, in the order offered
#define IDC_PS_RESULT 1102 // what pasting in the chosen format does

class COlePasteSpecialDialog : public CDialog {
    DECLARE_DYNAMIC(COlePasteSpecialDialog)

public:
    explicit COlePasteSpecialDialog(CWnd* pParentWnd = nullptr);
    ~COlePasteSpecialDialog() override;

    // Offers a clipboard format under a name, with the sentence that says what pasting in it
    // does. The first format offered is chosen to begin with.
    void AddFormat(UINT cf, LPCSTR lpszName, LPCSTR lpszResult);
    int GetFormatCount() const { return static_cast<int>(m_formats.size()); }
    // After IDOK: the format chosen; 0 before or after Cancel.
    UINT GetSelectedFormat() const { return m_nSelected; }
    // Where the clipboard's contents came from, shown above the list.
    void SetSource(LPCSTR lpszSource) { m_strSource = lpszSource ? lpszSource : ""; }

    // -1 without a format to offer (nothing is shown then).
    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
    void OnSelChange();
    void OnDblClk();

private:
    struct Format {
        UINT cf;
        std::string name;
        std::string result;
    };
    int CurrentIndex() const;

    std::vector<Format> m_formats;
    std::string m_strSource;
    UINT m_nSelected = 0;
    std::unique_ptr<pl::fw::DialogTemplateWriter> m_template;
};
