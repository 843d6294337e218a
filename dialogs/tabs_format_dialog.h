// CTabsFormatDlg: Format > Tabs: the tab stops of the paragraphs the selection touches, listed
// in order (in inches or centimetres as the locale measures); Set adds the typed position, Clear
// takes away the one chosen (or typed), Clear All every one.
#pragma once

#include <vector>

#include "dialogs/measure_units.h"
#include "platform/fw/dialog.h"
#include "platform/win/richedit.h"

class CTabsFormatDlg : public CDialog {
public:
    // The paragraphs' stops; none when they do not share them.
    explicit CTabsFormatDlg(const PARAFORMAT2& pf, CWnd* pParent = nullptr);

    std::vector<LONG> m_tabs; // positions in twips, ascending; after OK the stops to set
    LengthUnit m_unit = LocaleLengthUnit();

protected:
    BOOL OnInitDialog() override;
    void OnSet();
    void OnClear();
    void OnClearAll();
    void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    bool ReadPosition(LONG& twips);
};
