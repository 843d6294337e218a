// The view's part in formatting: the Format menu's character effects and alignments, the size
// keys and plain text, and the format bar's font name and size boxes. Each acts on the
// selection, or with none on what is typed next; the states follow the selection.
#include <cstring>

#include "dialogs/font_size.h"
#include "app/mainfrm.h"
#include "app/pellorin_view.h"
#include "app/resource.h"
#include "dialogs/font_format_dialog.h"
#include "dialogs/paragraph_format_dialog.h"
#include "dialogs/tabs_format_dialog.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/winapp.h"

namespace {

// Null when the main window is not a CMainFrame or its format bar has no window, so callers must
// test the result before they read a box.
CFormatBar* FormatBar() {
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame && pFrame->m_wndFormatBar.m_hWnd ? &pFrame->m_wndFormatBar : nullptr;
}

} // namespace

// A command and its update handler pass the same mask and effect, so the button's state reports
// the attribute that the command changes.
void CPellorinView::OnCharBold() { OnCharEffect(CFM_BOLD, CFE_BOLD); }
void CPellorinView::OnCharItalic() { OnCharEffect(CFM_ITALIC, CFE_ITALIC); }
void CPellorinView::OnCharUnderline() { OnCharEffect(CFM_UNDERLINE, CFE_UNDERLINE); }
void CPellorinView::OnUpdateCharBold(CCmdUI* pCmdUI) { OnUpdateCharEffect(pCmdUI, CFM_BOLD, CFE_BOLD); }
void CPellorinView::OnUpdateCharItalic(CCmdUI* pCmdUI) {
    OnUpdateCharEffect(pCmdUI, CFM_ITALIC, CFE_ITALIC);
}
void CPellorinView::OnUpdateCharUnderline(CCmdUI* pCmdUI) {
    OnUpdateCharEffect(pCmdUI, CFM_UNDERLINE, CFE_UNDERLINE);
}

void CPellorinView::OnParaLeft() { OnParaAlign(PFA_LEFT); }
void CPellorinView::OnParaCenter() { OnParaAlign(PFA_CENTER); }
void CPellorinView::OnParaRight() { OnParaAlign(PFA_RIGHT); }
void CPellorinView::OnParaJustify() { OnParaAlign(PFA_JUSTIFY); }
void CPellorinView::OnUpdateParaLeft(CCmdUI* pCmdUI) { OnUpdateParaAlign(pCmdUI, PFA_LEFT); }
void CPellorinView::OnUpdateParaCenter(CCmdUI* pCmdUI) { OnUpdateParaAlign(pCmdUI, PFA_CENTER); }
void CPellorinView::OnUpdateParaRight(CCmdUI* pCmdUI) { OnUpdateParaAlign(pCmdUI, PFA_RIGHT); }
void CPellorinView::OnUpdateParaJustify(CCmdUI* pCmdUI) { OnUpdateParaAlign(pCmdUI, PFA_JUSTIFY); }

// With only CFM_SIZE in the mask, the faces, effects and colours of a mixed selection stay as they
// are. A twip is a twentieth of a point, so 12 points is 240.
void CPellorinView::SetFontSize(LONG twips) {
    CHARFORMAT2 cf{};
    cf.dwMask = CFM_SIZE;
    cf.yHeight = twips;
    SetCharFormat(cf);
}

// A mixed selection steps from the size its first character has.
void CPellorinView::OnFontGrow() { SetFontSize(StepFontSize(GetCharFormatSelection().yHeight, true)); }
void CPellorinView::OnFontShrink() {
    SetFontSize(StepFontSize(GetCharFormatSelection().yHeight, false));
}

void CPellorinView::OnCharPlain() {
    // Back to the document's default face, size and colour, without effects.
    CHARFORMAT2 cf{};
    // The control tells the structure's version by cbSize, so it has to be set before the message
    // is sent.
    cf.cbSize = sizeof cf;
    SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    // Replaces the mask that came with the defaults. The four effects are in the mask but not in
    // dwEffects, which turns them off, while face and size keep the values just read.
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
    cf.dwEffects = CFE_AUTOCOLOR;
    SetCharFormat(cf);
}

// Reads the choice from the grid object without asking for its window, so the button works while
// the panel is closed.
void CPellorinView::OnCharColor() {
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!pFrame) return;
    const CColorGrid& grid = pFrame->m_wndColorGrid;
    CHARFORMAT2 cf{};
    cf.dwMask = CFM_COLOR;
    // Under CFM_COLOR a set CFE_AUTOCOLOR makes the control ignore crTextColor; a clear one ends
    // automatic colour, so the chosen colour counts.
    cf.dwEffects = grid.IsAutomatic() ? CFE_AUTOCOLOR : 0;
    cf.crTextColor = grid.IsAutomatic() ? 0 : grid.GetColor();
    SetCharFormat(cf);
}

void CPellorinView::OnUpdateCharColor(CCmdUI* pCmdUI) {
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    const bool bOpen = pFrame && pFrame->m_wndColorGrid.m_hWnd && pFrame->m_wndColorGrid.IsWindowVisible();
    // 2 is the indeterminate check state, which stands here for the open look.
    pCmdUI->SetCheck(bOpen ? 2 : 0);
}

void CPellorinView::OnUpdateFontName(CCmdUI* pCmdUI) {
    CHARFORMAT2 cf = GetCharFormatSelection();
    // The control leaves CFM_FACE out of the mask when the selection mixes faces, and szFaceName
    // then names no common face.
    pCmdUI->SetText((cf.dwMask & CFM_FACE) ? cf.szFaceName : "");
}

void CPellorinView::OnUpdateFontSize(CCmdUI* pCmdUI) {
    CHARFORMAT2 cf = GetCharFormatSelection();
    pCmdUI->SetText((cf.dwMask & CFM_SIZE) ? FontSizeText(cf.yHeight).c_str() : "");
}

void CPellorinView::OnFontName() {
    CFormatBar* pBar = FormatBar();
    if (!pBar) return;
    CString face = pBar->GetBoxText(pBar->m_wndFontName);
    // LF_FACESIZE counts the terminator, so with its value of 32 a name may have 31 characters. An
    // empty or longer one changes nothing, yet the keyboard still goes back to the text.
    if (!face.IsEmpty() && face.GetLength() < LF_FACESIZE) {
        CHARFORMAT2 cf{};
        cf.dwMask = CFM_FACE | CFM_CHARSET;
        std::strncpy(cf.szFaceName, face, LF_FACESIZE - 1);
        cf.bCharSet = static_cast<BYTE>(pBar->FaceCharSet(face));
        SetCharFormat(cf);
    }
    SetFocus();
}

void CPellorinView::OnFontSize() {
    CFormatBar* pBar = FormatBar();
    if (!pBar) return;
    LONG twips = 0;
    if (!ParseFontSize(pBar->GetBoxText(pBar->m_wndFontSize), twips)) {
        ::MessageBeep(MB_OK);
        // The old text again, and the box keeps the keyboard for another try.
        CHARFORMAT2 cf = GetCharFormatSelection();
        pBar->m_wndFontSize.SetWindowText((cf.dwMask & CFM_SIZE) ? FontSizeText(cf.yHeight).c_str() : "");
        return;
    }
    SetFontSize(twips);
    SetFocus();
}

void CPellorinView::OnFormatFont() {
    CFontFormatDlg dlg(GetCharFormatSelection(), this);
    // An empty mask means there is no attribute to set, so OK then leaves the text alone, as
    // Cancel does.
    if (dlg.DoModal() == IDOK && dlg.m_cf.dwMask) SetCharFormat(dlg.m_cf);
}

void CPellorinView::OnFormatParagraph() {
    CParagraphFormatDlg dlg(GetParaFormatSelection(), this);
    if (dlg.DoModal() == IDOK && dlg.m_pf.dwMask) SetParaFormat(dlg.m_pf);
}

void CPellorinView::OnFormatTabs() {
    const PARAFORMAT2 now = GetParaFormatSelection();
    CTabsFormatDlg dlg(now, this);
    if (dlg.DoModal() != IDOK) return;
    PARAFORMAT2 pf{};
    pf.dwMask = PFM_TABSTOPS;
    // An empty list gives a count of 0, which under PFM_TABSTOPS removes the selection's own
    // stops.
    pf.cTabCount = static_cast<SHORT>(dlg.m_tabs.size());
    for (size_t i = 0; i < dlg.m_tabs.size(); ++i) pf.rgxTabs[i] = dlg.m_tabs[i];
    // Unchanged stops make no step of the undo history.
    bool bSame = (now.dwMask & PFM_TABSTOPS) && now.cTabCount == pf.cTabCount;
    // The upper 8 bits of a stop hold its alignment and leader, so only the lower 24, the
    // position, are compared: 0x010002D0, a centred stop, counts as 720 twips. A selection with
    // mixed stops lacks PFM_TABSTOPS and is always set.
    for (int i = 0; bSame && i < pf.cTabCount; ++i) bSame = (now.rgxTabs[i] & 0xFFFFFF) == pf.rgxTabs[i];
    if (!bSame) SetParaFormat(pf);
}
