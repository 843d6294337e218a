// The rich-edit view's character and paragraph formats: reading the selection's, changing it,
// and the toggles and radio states the format commands of a program are built from.
#include "platform/fw/cmdui.h"
#include "platform/fw/richedit_view.h"

CHARFORMAT2 CRichEditView::GetCharFormatSelection() const {
    CHARFORMAT2 cf{};
    // The control tells the structure's version by cbSize, so it must be set before the message is
    // sent.
    cf.cbSize = sizeof cf;
    ::SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf;
}

// Only the attributes named in the caller's dwMask change; cf is a copy, so the size set here
// never reaches the caller.
void CRichEditView::SetCharFormat(CHARFORMAT2 cf) {
    cf.cbSize = sizeof cf;
    ::SendMessageA(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

PARAFORMAT2 CRichEditView::GetParaFormatSelection() const {
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    ::SendMessageA(m_hWnd, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    return pf;
}

void CRichEditView::SetParaFormat(PARAFORMAT2& pf) {
    pf.cbSize = sizeof pf;
    ::SendMessageA(m_hWnd, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

void CRichEditView::OnCharEffect(DWORD dwMask, DWORD dwEffect) {
    CHARFORMAT2 now = GetCharFormatSelection();
    // The mask is tested too, since an effect bit means nothing for a mixed selection. Partly bold
    // text lacks CFM_BOLD in dwMask, so the first call makes it all bold and a second clears it.
    const bool bAllHaveIt = (now.dwMask & dwMask) == dwMask && (now.dwEffects & dwEffect) == dwEffect;
    CHARFORMAT2 cf{};
    cf.dwMask = dwMask;
    // Zero effects under a set mask bit turn the effect off.
    cf.dwEffects = bAllHaveIt ? 0 : dwEffect;
    SetCharFormat(cf);
}

void CRichEditView::OnUpdateCharEffect(CCmdUI* pCmdUI, DWORD dwMask, DWORD dwEffect) {
    CHARFORMAT2 cf = GetCharFormatSelection();
    if ((cf.dwMask & dwMask) != dwMask)
        pCmdUI->SetCheck(2);
    else
        pCmdUI->SetCheck((cf.dwEffects & dwEffect) == dwEffect ? 1 : 0);
}

void CRichEditView::OnParaAlign(WORD wAlign) {
    PARAFORMAT2 pf{};
    // With only this bit in the mask, the zeroed indents and spacing in pf are ignored.
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = wAlign;
    SetParaFormat(pf);
}

void CRichEditView::OnUpdateParaAlign(CCmdUI* pCmdUI, WORD wAlign) {
    PARAFORMAT2 pf = GetParaFormatSelection();
    // Paragraphs that differ in alignment leave PFM_ALIGNMENT out of the mask, so no alignment's
    // command is marked.
    pCmdUI->SetRadio((pf.dwMask & PFM_ALIGNMENT) && pf.wAlignment == wAlign);
}
