/*
 * Builds a toolbar with two combo boxes on it and keeps them in line with the layout and the
 * selection. Create puts separators carrying the boxes' ids among the buttons, and PlaceBoxes
 * later finds them by those ids to position or hide the boxes. OnUpdateCmdUI sends each visible
 * box through the target's update handlers, with CBoxCmdUI turning their answers into combo box
 * calls. GetBoxText works the other way, giving a command handler the text to apply.
 */
#include "app/formatbar.h"

#include <string>
#include <utility>

#include "dialogs/font_size.h"
#include "app/resource.h"
#include "app/toolbar_place_holder.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/winapp.h"

IMPLEMENT_DYNAMIC(CFormatBar, CToolBarQuor)

namespace {

constexpr int kFontNameWidth = 160;
constexpr int kFontSizeWidth = 50;
// The closed boxes as high as a button, like the find box.
constexpr int kBoxHeight = 22;
constexpr DWORD kBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN |
                            CBS_AUTOHSCROLL;

// A box's state from its command-update handler: its text, unless the user is typing in it.
class CBoxCmdUI : public CCmdUI {
public:
    // Setting m_bEnableChanged tells DoUpdate that a handler has decided, so it does not disable
    // the box for want of one. The window is touched only when its state differs, as update passes
    // come again and again.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        if (m_pOther && m_pOther->IsWindowEnabled() != bOn) m_pOther->EnableWindow(bOn);
    }
    void SetCheck(int) override {}
    // The focus normally sits in the combo's inner edit control, so children count as the box. An
    // open list is left alone too, or the update would move the user's highlight. Equal text
    // returns early, which keeps repeated passes from resetting the box.
    void SetText(LPCSTR lpszText) override {
        CWnd* pBox = m_pOther;
        if (!pBox) return;
        HWND hFocus = ::GetFocus();
        if (hFocus && (hFocus == pBox->m_hWnd || ::IsChild(pBox->m_hWnd, hFocus))) return;
        if (pBox->SendMessage(CB_GETDROPPEDSTATE) != 0) return;
        auto* pCombo = static_cast<CComboBox*>(pBox);
        CString now;
        pCombo->GetWindowText(now);
        CString text(lpszText ? lpszText : "");
        if (now == text) return;
        // The list's item of the text is the current one, so the list opens on it.
        int nItem = text.IsEmpty() ? -1 : pCombo->FindStringExact(-1, text);
        // An index of -1 clears both the selection and the edit text, so a text missing from the
        // list, such as a size of 13 when only 12 and 14 are listed, has to be written afterwards.
        pCombo->SetCurSel(nItem);
        if (nItem < 0) pCombo->SetWindowText(text);
    }
};

// The height of 100 is provisional and is replaced by FitBox. The font is a stock object, so
// nobody has to delete it.
bool MakeBox(CComboBoxQuor& box, CToolBar& bar, UINT nID, int cx, DWORD dwExtra) {
    if (!box.Create(kBoxStyle | dwExtra, CRect(0, 0, cx, 100), &bar, nID)) return false;
    box.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return true;
}

// A size change once the items are in: the closed height, the list sized for its items below.
void FitBox(CComboBoxQuor& box, int cx) {
    box.SetWindowPos(nullptr, 0, 0, cx, kBoxHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CFormatBar::~CFormatBar() = default;

// FALSE can come back after the bar's window already exists; the caller then checks m_hWnd and
// destroys it.
BOOL CFormatBar::Create(CFrameWnd* pParent) {
    if (!CreateEx(pParent, TBSTYLE_FLAT,
                  WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                      CBRS_SIZE_DYNAMIC,
                  CRect(0, 0, 0, 0), ID_VIEW_FORMATBAR) ||
        !LoadToolBar(IDR_FORMATBAR))
        return FALSE;
    SetWindowText("Format Bar"); // the title while it floats
    for (UINT id : {static_cast<UINT>(ID_CHAR_BOLD), static_cast<UINT>(ID_CHAR_ITALIC),
                    static_cast<UINT>(ID_CHAR_UNDERLINE)}) {
        int index = CommandToIndex(id);
        SetButtonStyle(index, GetButtonStyle(index) | TBBS_CHECKBOX);
    }
    // The check group makes the alignments exclusive: pressing one releases the others beside it.
    for (UINT id : {static_cast<UINT>(ID_PARA_LEFT), static_cast<UINT>(ID_PARA_CENTER),
                    static_cast<UINT>(ID_PARA_RIGHT), static_cast<UINT>(ID_PARA_JUSTIFY)}) {
        int index = CommandToIndex(id);
        SetButtonStyle(index, GetButtonStyle(index) | TBBS_CHECKGROUP);
    }
    int nColor = CommandToIndex(ID_CHAR_COLOR);
    SetButtonStyle(nColor, GetButtonStyle(nColor) | TBSTYLE_DROPDOWN);

    // The place holders of the boxes, then a gap before Bold.
    struct Holder {
        int nWidth;
        UINT nID;
    };
    // The four separators take positions 0 to 3, so the gap of a box is always at its holder's
    // index plus one, which PlaceBoxes relies on. Gaps have id 0 and are not looked up. Button
    // styles are set before this point because the inserts shift the indexes found above.
    const Holder holders[] = {{kFontNameWidth, IDC_FONTNAME}, {8, 0}, {kFontSizeWidth, IDC_FONTSIZE}, {8, 0}};
    int at = 0;
    for (const Holder& h : holders) {
        TBBUTTON holder{};
        holder.iBitmap = h.nWidth; // a separator's image is its width
        holder.idCommand = static_cast<int>(h.nID);
        holder.fsState = TBSTATE_ENABLED;
        holder.fsStyle = TBSTYLE_SEP;
        if (!DefCtrlMessage(TB_INSERTBUTTON, static_cast<WPARAM>(at++), reinterpret_cast<LPARAM>(&holder)))
            return FALSE;
    }
    // The separators went straight to the control through DefCtrlMessage, so the bar has to be
    // told that its button layout is out of date.
    m_bDelayedButtonLayout = TRUE;
    if (!MakeBox(m_wndFontName, *this, IDC_FONTNAME, kFontNameWidth,
                 CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) ||
        !MakeBox(m_wndFontSize, *this, IDC_FONTSIZE, kFontSizeWidth, 0))
        return FALSE;
    m_wndFontName.FillFaces();
    // This box is made without CBS_SORT and keeps the order of kFontSizeList; sorted as text, 10
    // would come before 8.
    for (int size : kFontSizeList) m_wndFontSize.AddString(std::to_string(size).c_str());
    FitBox(m_wndFontName, kFontNameWidth);
    FitBox(m_wndFontSize, kFontSizeWidth);
    EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

void CFormatBar::PlaceBoxes() {
    if (!m_hWnd) return;
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    for (auto [nID, pBox] : {std::pair<UINT, CWnd*>{IDC_FONTNAME, &m_wndFontName},
                             std::pair<UINT, CWnd*>{IDC_FONTSIZE, &m_wndFontSize}}) {
        int nHolder = FindPlaceHolder(*this, nID);
        PlaceInHolder(pFrame, *this, nHolder, *pBox);
        // The gap after a box goes and comes back with it.
        if (nHolder < 0 || nHolder + 1 >= GetCount()) continue;
        UINT nGap = GetButtonStyle(nHolder + 1);
        // Copies only the hidden bit from the holder and keeps the gap's other style bits. The
        // style is written back only if it changed, since the frame calls this twice in each
        // layout.
        UINT nWanted = (nGap & ~TBBS_HIDDEN) | (GetButtonStyle(nHolder) & TBBS_HIDDEN);
        if (nWanted != nGap) SetButtonStyle(nHolder + 1, nWanted);
    }
}

void CFormatBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolBarQuor::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    for (CComboBoxQuor* pBox : {static_cast<CComboBoxQuor*>(&m_wndFontName), &m_wndFontSize}) {
        // A box hidden with its holder is skipped and catches up on the first pass after it shows
        // again.
        if (!pBox->m_hWnd || !pBox->IsWindowVisible()) continue;
        CBoxCmdUI state;
        state.m_pOther = pBox;
        state.m_nID = static_cast<UINT>(pBox->GetDlgCtrlID());
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// During CBN_SELENDOK the edit part still holds the old text: with 12 in the box and 14 picked,
// only the list item gives "14". Any other message, or no selected item, falls back to the window
// text.
CString CFormatBar::GetBoxText(CComboBoxQuor& box) const {
    CString text;
    const MSG* pMsg = CWnd::GetCurrentMessage();
    if (pMsg && pMsg->message == WM_COMMAND && HIWORD(pMsg->wParam) == CBN_SELENDOK) {
        int nSel = box.GetCurSel();
        if (nSel >= 0) {
            box.GetLBText(nSel, text);
            return text;
        }
    }
    box.GetWindowText(text);
    return text;
}
