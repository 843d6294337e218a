// The format bar's font name box: a flat combo box listing the installed font families, sorted,
// each drawn in its own face (a symbol face in the plain face, where its own would show no
// letters), with type-ahead: typing completes the name from the list.
#pragma once

#include <map>
#include <string>

#include "platform/win/types.h"

#include "controls/combo_box_quor.h"

class CFontNameBox : public CComboBoxQuor {
public:
    CFontNameBox() = default;
    ~CFontNameBox() override = default;
    // Fills the list from the installed families.
    void FillFaces();
    int FaceCharSet(LPCSTR lpszFace) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnEditUpdate();

private:
    std::map<std::string, int> m_charSets; // face -> charset
    int m_nTypedLength = 0;                // the text's length at the last type-ahead
};
