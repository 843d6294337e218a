/*
 * Shows a paragraph format in the dialog and builds a new one from the fields. OnInitDialog writes
 * only the values named in m_pf.dwMask, lengths as text and the two choices as list positions.
 * OnOK reads and checks all the length fields first, then collects those filled in, each with its
 * mask bit. The old m_pf is needed until the end, because a missing indent is taken from it; only
 * then is it replaced.
 */
#include "dialogs/paragraph_format_dialog.h"

#include <string>

#include "app/resource.h"
#include "platform/win/dialog.h"

BEGIN_MESSAGE_MAP(CParagraphFormatDlg, CDialog)
END_MESSAGE_MAP()

namespace {

// The line spacings offered, as PARAFORMAT2 rules: single, one and a half, double.
const char* const kLineSpacings[] = {"Single", "1.5 lines", "Double"};
const char* const kAlignments[] = {"Left", "Right", "Center", "Justify"}; // PFA_ order from 1

std::string Text(HWND h, int nID) {
    char buffer[64] = {};
    ::GetDlgItemTextA(h, nID, buffer, sizeof buffer);
    return buffer;
}

} // namespace

CParagraphFormatDlg::CParagraphFormatDlg(const PARAFORMAT2& pf, CWnd* pParent)
    : CDialog(IDD_FORMAT_PARAGRAPH, pParent), m_pf(pf) {}

BOOL CParagraphFormatDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND h = m_hWnd;
    // The order of both lists matters: OnOK turns the chosen position straight into the spacing
    // rule or the alignment.
    for (const char* s : kLineSpacings)
        ::SendDlgItemMessageA(h, IDC_PARA_LINE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    for (const char* s : kAlignments)
        ::SendDlgItemMessageA(h, IDC_PARA_ALIGN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    if (m_pf.dwMask & PFM_STARTINDENT) {
        // The first line starts at dxStartIndent, the others dxOffset further in.
        ::SetDlgItemTextA(h, IDC_PARA_LEFT, FormatLength(m_pf.dxStartIndent + m_pf.dxOffset, m_unit).c_str());
        ::SetDlgItemTextA(h, IDC_PARA_FIRST, FormatLength(-m_pf.dxOffset, m_unit).c_str());
    }
    if (m_pf.dwMask & PFM_RIGHTINDENT)
        ::SetDlgItemTextA(h, IDC_PARA_RIGHT, FormatLength(m_pf.dxRightIndent, m_unit).c_str());
    if (m_pf.dwMask & PFM_SPACEBEFORE)
        ::SetDlgItemTextA(h, IDC_PARA_BEFORE, FormatLength(m_pf.dySpaceBefore, LengthUnit::Point).c_str());
    if (m_pf.dwMask & PFM_SPACEAFTER)
        ::SetDlgItemTextA(h, IDC_PARA_AFTER, FormatLength(m_pf.dySpaceAfter, LengthUnit::Point).c_str());
    int line = -1;
    // Rules 0 to 2 are the list positions themselves. Rule 5 gives the spacing as a number, so 30
    // / 20 = 1.5 lines is item 1. Other spacings have no entry; the box stays empty and OnOK
    // leaves them alone.
    if (m_pf.dwMask & PFM_LINESPACING) {
        if (m_pf.bLineSpacingRule <= 2)
            line = m_pf.bLineSpacingRule;
        else if (m_pf.bLineSpacingRule == 5) // in twentieths of a line
            line = m_pf.dyLineSpacing == 20 ? 0 : m_pf.dyLineSpacing == 30 ? 1 : m_pf.dyLineSpacing == 40 ? 2 : -1;
    }
    ::SendDlgItemMessageA(h, IDC_PARA_LINE, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
    // Alignments count from 1 and list items from 0: left is 1 and becomes item 0. Without a
    // shared alignment -1 clears the choice.
    int align = (m_pf.dwMask & PFM_ALIGNMENT) ? m_pf.wAlignment - 1 : -1;
    ::SendDlgItemMessageA(h, IDC_PARA_ALIGN, CB_SETCURSEL, static_cast<WPARAM>(align), 0);
    return TRUE;
}

void CParagraphFormatDlg::OnOK() {
    HWND h = m_hWnd;
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    // Each length field: empty leaves the value, anything else must be a length.
    struct Field {
        int nID;
        LengthUnit unit;
        LONG value = 0;
        // Tells an empty field from a typed 0, which is a value to set.
        bool set = false;
    } fields[] = {{IDC_PARA_LEFT, m_unit},     {IDC_PARA_FIRST, m_unit},
                  {IDC_PARA_RIGHT, m_unit},    {IDC_PARA_BEFORE, LengthUnit::Point},
                  {IDC_PARA_AFTER, LengthUnit::Point}};
    // All five fields pass before anything is stored, so an error in the last one still leaves
    // m_pf untouched and the dialog open.
    for (Field& f : fields) {
        std::string text = Text(h, f.nID);
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        // Only the first line may be negative: it then starts to the left of the other lines, as a
        // hanging indent.
        if (!ParseLength(text.c_str(), f.unit, f.value) ||
            (f.nID != IDC_PARA_FIRST && f.value < 0)) {
            ::MessageBeep(MB_OK);
            if (CWnd* pField = GetDlgItem(f.nID)) pField->SetFocus();
            return;
        }
        f.set = true;
    }
    // These names follow the order of the initialisers above; a field added or moved there must be
    // matched here.
    const Field &left = fields[0], &first = fields[1], &right = fields[2], &before = fields[3],
                &after = fields[4];
    if (left.set || first.set) {
        // Both are needed to place the first line; a missing one keeps the paragraphs' own.
        const LONG now = m_pf.dxStartIndent + m_pf.dxOffset;
        const LONG l = left.set ? left.value : now, f = first.set ? first.value : -m_pf.dxOffset;
        pf.dwMask |= PFM_STARTINDENT | PFM_OFFSET;
        // The reverse of OnInitDialog. Left 0.5" and first line -0.5" are l = 720 and f = -720, so
        // the first line starts at 0 and the others 720 twips further in.
        pf.dxStartIndent = l + f;
        pf.dxOffset = -f;
    }
    if (right.set) {
        pf.dwMask |= PFM_RIGHTINDENT;
        pf.dxRightIndent = right.value;
    }
    if (before.set) {
        pf.dwMask |= PFM_SPACEBEFORE;
        pf.dySpaceBefore = before.value;
    }
    if (after.set) {
        pf.dwMask |= PFM_SPACEAFTER;
        pf.dySpaceAfter = after.value;
    }
    int line = static_cast<int>(::SendDlgItemMessageA(h, IDC_PARA_LINE, CB_GETCURSEL, 0, 0));
    // -1 means no choice and sets no mask bit. dyLineSpacing can stay 0, because rules 0 to 2 do
    // not use it.
    if (line >= 0) {
        pf.dwMask |= PFM_LINESPACING;
        pf.bLineSpacingRule = static_cast<BYTE>(line);
    }
    int align = static_cast<int>(::SendDlgItemMessageA(h, IDC_PARA_ALIGN, CB_GETCURSEL, 0, 0));
    if (align >= 0) {
        pf.dwMask |= PFM_ALIGNMENT;
        pf.wAlignment = static_cast<WORD>(align + 1);
    }
    // Replaces the whole format, mask included, so the caller sees just the values that were
    // filled in.
    m_pf = pf;
    CDialog::OnOK();
}
