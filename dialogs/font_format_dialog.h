// CFontFormatDlg: Format > Font: the face (the installed families), style, size, strikeout,
// underline and colour of the selection, with a sample drawn in the chosen face. A field the
// selection does not share starts empty (a check box indeterminate) and is left alone unless
// the user fills it in.
#pragma once

#include <string>

#include "platform/fw/dialog.h"
#include "platform/fw/font.h"
#include "platform/win/richedit.h"

class CFontFormatDlg : public CDialog {
public:
    // cf: the selection's format, its dwMask naming what the selection shares.
    explicit CFontFormatDlg(const CHARFORMAT2& cf, CWnd* pParent = nullptr);

    // After OK: the format to set, its dwMask naming the fields with a value.
    CHARFORMAT2 m_cf;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFieldChange();
    DECLARE_MESSAGE_MAP()

private:
    std::string FieldText(int nID) const;
    // The format the fields give; false (and the field named) when the size is no size.
    bool ReadFields(CHARFORMAT2& cf, int& nBadField) const;
    void UpdateSample();
    CFont m_fontSample;
};
