// CParagraphFormatDlg: Format > Paragraph: the left, right and first-line indents (in inches or
// centimetres as the locale measures), spacing before and after (in points), line spacing and
// alignment of the paragraphs the selection touches. A value the paragraphs do not share starts
// empty and is left alone unless filled in.
#pragma once

#include "dialogs/measure_units.h"
#include "platform/fw/dialog.h"
#include "platform/win/richedit.h"

class CParagraphFormatDlg : public CDialog {
public:
    explicit CParagraphFormatDlg(const PARAFORMAT2& pf, CWnd* pParent = nullptr);

    // After OK: the format to set, its dwMask naming the fields with a value.
    PARAFORMAT2 m_pf;
    LengthUnit m_unit = LocaleLengthUnit();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
