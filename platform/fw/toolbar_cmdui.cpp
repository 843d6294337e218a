// The toolbar's idle update: every button that is not a separator asks its command's update
// handler whether it is enabled and checked; the control hears of a state only when it changes.
#include "platform/fw/cmdui.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/toolbar.h"

namespace {

class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        // A button disabled while pressed would stay pressed.
        Apply(bOn ? TBSTATE_ENABLED : 0, bOn ? 0 : TBSTATE_ENABLED | TBSTATE_PRESSED);
    }
    // 0 clears both the checked and the indeterminate state, 1 checks, 2 makes indeterminate.
    void SetCheck(int nCheck) override {
        BYTE set = nCheck == 1 ? TBSTATE_CHECKED : nCheck == 2 ? TBSTATE_INDETERMINATE : 0;
        Apply(set, static_cast<BYTE>((TBSTATE_CHECKED | TBSTATE_INDETERMINATE) & ~set));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR) override {} // toolbar buttons show no text

private:
    void Apply(BYTE set, BYTE clear) {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        TBBUTTON button{};
        if (!pBar->DefCtrlMessage(TB_GETBUTTON, m_nIndex, reinterpret_cast<LPARAM>(&button)))
            return;
        BYTE state = static_cast<BYTE>((button.fsState | set) & ~clear);
        if (state == button.fsState) return;
        if (pBar->CommandToIndex(static_cast<UINT>(button.idCommand)) ==
            static_cast<int>(m_nIndex)) {
            pBar->DefCtrlMessage(TB_SETSTATE, static_cast<WPARAM>(button.idCommand),
                                 MAKELONG(state, 0));
            return;
        }
        // A second button of the same command: TB_SETSTATE would reach the first one.
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        info.fsState = state;
        pBar->DefCtrlMessage(TB_SETBUTTONINFOA, m_nIndex, reinterpret_cast<LPARAM>(&info));
    }
};

} // namespace

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pOther = this;
    int nCount = GetCount();
    state.m_nIndexMax = static_cast<UINT>(nCount);
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button;
        if (!GetButton(i, &button) || (button.fsStyle & TBSTYLE_SEP)) continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = static_cast<UINT>(button.idCommand);
        state.m_bContinueRouting = FALSE;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
