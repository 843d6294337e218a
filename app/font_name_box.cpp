/*
 * Lists the installed faces in an owner-drawn combo box, paints each name in its own face and
 * completes names as they are typed. FillFaces loads the map that FaceCharSet searches, and
 * DrawItem uses the answer to pick the font for a row. The type-ahead depends on the text length
 * stored at the previous edit.
 */
#include "app/font_name_box.h"

#include "controls/installed_faces.h"
#include "platform/fw/dc.h"
#include "platform/fw/font.h"
#include "platform/win/gdi.h"

BEGIN_MESSAGE_MAP(CFontNameBox, CComboBoxQuor)
ON_CONTROL_REFLECT(CBN_EDITUPDATE, &CFontNameBox::OnEditUpdate)
END_MESSAGE_MAP()

namespace {

constexpr int kItemHeight = 18;
constexpr int kFacePixels = 14; // the height of a face drawn in the list

} // namespace

void CFontNameBox::FillFaces() {
    m_charSets = InstalledFaces();
    ResetContent();
    for (const auto& face : m_charSets) AddString(face.first.c_str());
    SetItemHeight(0, kItemHeight);
}

// The map compares names exactly, case included; a null pointer or a name not in the map gives
// ANSI_CHARSET.
int CFontNameBox::FaceCharSet(LPCSTR lpszFace) const {
    auto it = m_charSets.find(lpszFace ? lpszFace : "");
    return it == m_charSets.end() ? ANSI_CHARSET : it->second;
}

void CFontNameBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = kItemHeight;
}

void CFontNameBox::DrawItem(LPDRAWITEMSTRUCT lpDis) {
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    if (!pDC) return;
    CRect rc(lpDis->rcItem);
    const bool bSelected = (lpDis->itemState & ODS_SELECTED) != 0;
    // An itemID of -1 means there is no item, so there is no text to fetch. A pure focus change
    // leaves the painted row alone.
    if (static_cast<int>(lpDis->itemID) >= 0 && lpDis->itemAction != ODA_FOCUS) {
        pDC->FillSolidRect(&rc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        CString face;
        GetLBText(static_cast<int>(lpDis->itemID), face);
        // A symbol face would show its pictures, not its name: that one is written plainly.
        const bool bSymbol = FaceCharSet(face) == SYMBOL_CHARSET;
        CFont font;
        // A negative height asks for the height of the characters, not of the cell.
        font.CreateFont(-kFacePixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        bSymbol ? ANSI_CHARSET : DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0,
                        bSymbol ? nullptr : static_cast<LPCSTR>(face));
        CFont* pOld = font.GetSafeHandle() ? pDC->SelectObject(&font) : nullptr;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        CRect text = rc;
        text.left += 3;
        pDC->DrawText(face, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The old font goes back before the local CFont deletes its own, which must not be
        // selected in a DC by then.
        if (pOld) pDC->SelectObject(pOld);
    }
    if (lpDis->itemState & ODS_FOCUS) pDC->DrawFocusRect(&rc);
}

void CFontNameBox::OnEditUpdate() {
    // Type-ahead: a name typed at the end is completed from the list, the added part selected
    // so that the next letter typed replaces it. Deleting completes nothing.
    CString text;
    GetWindowText(text);
    const int nLength = text.GetLength();
    const bool bGrew = nLength > m_nTypedLength;
    m_nTypedLength = nLength;
    if (!bGrew || nLength == 0) return;
    DWORD sel = GetEditSel();
    // Completes only with the caret at the end and nothing selected; an insertion in the middle is
    // left alone.
    if (static_cast<int>(LOWORD(sel)) != nLength || static_cast<int>(HIWORD(sel)) != nLength) return;
    int nFound = FindString(-1, text);
    if (nFound < 0) return;
    CString item;
    GetLBText(nFound, item);
    if (item.GetLength() <= nLength) return;
    SetWindowText(item);
    SetEditSel(nLength, -1);
    // Keeps the typed length, not the completed one. With "Ar" completed to "Arial" this stays 2:
    // typing "i" over the selection gives 3 and completes again, while deleting the selection
    // gives 2 and does not.
    m_nTypedLength = nLength;
}
