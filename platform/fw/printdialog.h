// CPrintDialog: the print dialog. The destination (a PDF file, with its path, or one of the CUPS
// printers), the paper and its orientation, the pages (all, or from-to) and the copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fw/dialog.h"
#include "platform/fw/dialog_template_writer.h"
#include "platform/fw/printinfo.h"

// The controls, for tests and scripts ("dialog:1152").
#define IDC_PRINTDLG_DEST 1139   // "PDF file", then the printers
#define IDC_PRINTDLG_FILE 1152   // the PDF file's path
#define IDC_PRINTDLG_PAPER 1137  // Letter, A4
#define IDC_PRINTDLG_ORIENT 1138 // Portrait, Landscape
#define IDC_PRINTDLG_ALL 1056
#define IDC_PRINTDLG_RANGE 1058
#define IDC_PRINTDLG_FROM 1153
#define IDC_PRINTDLG_TO 1154
#define IDC_PRINTDLG_COPIES 1155

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)

public:
    // Starts from the settings given; the printers are those the system lists.
    CPrintDialog(const CPrintSettings& settings, std::vector<std::string> printers,
                 CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    // What was chosen (after IDOK).
    const CPrintSettings& GetSettings() const { return m_settings; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestChange();
    void OnRangeClicked();

    DECLARE_MESSAGE_MAP()

private:
    void EnableControls();

    CPrintSettings m_settings;
    std::vector<std::string> m_printers;
    std::unique_ptr<pl::fw::DialogTemplateWriter> m_template;
};
