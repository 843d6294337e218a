// Print Setup: the paper and its orientation every print job and preview of this run starts
// from (the system's paper, portrait, until changed), and the dialog that changes them.
#pragma once

#include <memory>

#include "platform/fw/dialog.h"
#include "platform/fw/dialog_template_writer.h"
#include "platform/print/paper.h"

struct CPageSetup {
    pl::print::Paper m_paper = pl::print::SystemPaper();
    bool m_bLandscape = false;
};

// The run's page setup; kept until the program ends.
CPageSetup& AfxGetPageSetup();

class CPrintSetupDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintSetupDialog)

public:
    explicit CPrintSetupDialog(const CPageSetup& setup, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    const CPageSetup& GetSetup() const { return m_setup; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CPageSetup m_setup;
    std::unique_ptr<pl::fw::DialogTemplateWriter> m_template;
};
