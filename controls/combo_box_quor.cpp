#include "controls/combo_box_quor.h"

#include "draw/frame_control.h"
#include "draw/pen_selector.h"
#include "platform/fw/controlbar.h"
#include "platform/fw/crect.h"
#include "platform/fw/dc_windows.h"
#include "platform/fw/framewnd.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"

BEGIN_MESSAGE_MAP(CComboBoxQuor, CComboBox)
ON_WM_CREATE()
ON_WM_GETDLGCODE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_WINDOWPOSCHANGED()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, &CComboBoxQuor::OnMouseLeave)
END_MESSAGE_MAP()

void CComboBoxQuor::PreSubclassWindow() {
    m_tracker.Init(m_hWnd, TRACK_INVALIDATE);
    AttachEditField();
    // Our own handlers are not attached yet: the whole 100 pixels go to the drop-down list.
    CRect rect;
    GetWindowRect(&rect);
    SetWindowPos(nullptr, 0, 0, rect.Width(), 100, SWP_NOMOVE | SWP_NOZORDER);
}

void CComboBoxQuor::AttachEditField() {
    if (m_edit.m_hWnd) return;
    if (HWND hEdit = ::GetWindow(m_hWnd, GW_CHILD)) m_edit.SubclassWindow(hEdit);
}

int CComboBoxQuor::OnCreate(LPCREATESTRUCT) {
    const int result = int(Default());
    if (result != -1) AttachEditField();
    return result;
}

CFrameWnd* CComboBoxQuor::WorkingFrame() const {
    // The parent frame of a floating bar is the small frame that holds it, which has no
    // document: the bar works for the frame it was docked in.
    auto* pBar = dynamic_cast<CControlBar*>(GetParent());
    CFrameWnd* pFrame = pBar ? pBar->GetDockingFrame() : nullptr;
    return pFrame ? pFrame : GetParentFrame();
}

BOOL CComboBoxQuor::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && IsInControlBar(this)) {
        if (pMsg->wParam == VK_RETURN) {
            // A command of the combo box's id; the bar passes it on to its owner frame.
            ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, WPARAM(GetDlgCtrlID()), 0);
        } else if (pMsg->wParam == VK_ESCAPE) {
            if (SendMessage(CB_GETDROPPEDSTATE) != 0) {
                SendMessage(CB_SHOWDROPDOWN, FALSE);
            } else if (CFrameWnd* pFrame = WorkingFrame()) {
                if (CFrameWnd* pActive = pFrame->GetActiveFrame()) pActive->SetFocus();
            }
        }
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

UINT CComboBoxQuor::OnGetDlgCode() {
    UINT code = UINT(Default());
    if (::GetKeyState(VK_RETURN) & 0x8000) code |= DLGC_WANTALLKEYS;
    return code;
}

void CComboBoxQuor::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    if (!(lpwndpos->flags & SWP_NOSIZE) && m_nPendingHeight == -1) {
        if (m_nSelFieldHeight == -1) m_nSelFieldHeight = GetItemHeight(-1);
        m_nPendingHeight = lpwndpos->cy;
        // The factor of the border is a constant of its own, not the number of items.
        lpwndpos->cy = m_nDropItems * GetItemHeight(0) + 7 * ::GetSystemMetrics(SM_CYBORDER) +
                       m_nSelFieldHeight;
    }
    Default(); // sees the changed WINDOWPOS: the message carries its address
}

namespace {

// The combo box whose selection field is being given its height right now. Setting it resizes
// the window to the same closed height again; a window system that reports such an unchanged
// size as a size change would bring us back here from inside CB_SETITEMHEIGHT. That nested
// change is not a size change of its own and is treated as one with SWP_NOSIZE.
const CComboBoxQuor* g_pSettingField = nullptr;

} // namespace

void CComboBoxQuor::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    Default();
    if (!(lpwndpos->flags & SWP_NOSIZE) && m_nPendingHeight != -1 && g_pSettingField != this) {
        // Still pending while the message runs: a size change it causes passes unchanged.
        const CComboBoxQuor* pOuter = g_pSettingField;
        g_pSettingField = this;
        SendMessage(CB_SETITEMHEIGHT, WPARAM(-1), LPARAM((m_nPendingHeight - 6) & 0xFFFF));
        g_pSettingField = pOuter;
        m_nPendingHeight = -1;
    }
    HWND hChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hChild && hChild != ::GetFocus()) ::SendMessage(hChild, EM_SETSEL, WPARAM(-1), 0);
}

void CComboBoxQuor::OnPaint() {
    CRect client;
    GetClientRect(&client);
    const int cxButton = ::GetSystemMetrics(SM_CXHTHUMB);
    CRect button(client.right - cxButton, client.top, client.right, client.bottom);

    // The window system paints the text field; the button is ours.
    ValidateRect(&button);
    Default();

    CClientDC dc(this);
    const bool enabled = IsWindowEnabled() != FALSE;
    const bool inBar = IsInControlBar(this) != FALSE;
    const bool dropped = CWnd::DefWindowProc(CB_GETDROPPEDSTATE, 0, 0) != 0;
    HWND hFocus = ::GetFocus();
    const bool focused = inBar && hFocus && (hFocus == m_hWnd || ::GetParent(hFocus) == m_hWnd);
    const bool hot = m_tracker.IsHover() != FALSE;

    DWORD style = FCS_FLAT | FC_ARROWDOWN;
    if (!enabled) style |= FCS_DISABLED;
    if (!inBar) style |= FCS_NOTINBAR;
    if (focused || hot) style |= FCS_HOT;
    if (dropped) style |= FCS_HOT | FCS_PUSHED;
    // Drawn before the frames, which go over its top, right and bottom edge.
    CFrameControl(style, button).Draw(&dc, 0);

    const int outer = (focused || dropped || hot) ? COLOR_HIGHLIGHT
                      : inBar                     ? COLOR_WINDOW
                                                  : COLOR_BTNSHADOW;
    CPenSelector pen(dc.GetSafeHdc(), ::GetSysColor(outer));
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&client);

    pen.SetColor(::GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    CRect inner(client.left + 1, client.top + 1, client.right - 1 - cxButton, client.bottom - 1);
    dc.Rectangle(&inner);
    // With the inner frame's right edge beside it, two columns part the field from the button.
    dc.MoveTo(client.right - 1 - cxButton, client.top + 1);
    dc.LineTo(client.right - 1 - cxButton, client.bottom - 1);
}

void CComboBoxQuor::RepaintForFocus() {
    if (IsInControlBar(this)) InvalidateRect(nullptr, TRUE);
}

void CComboBoxQuor::OnSetFocus(CWnd*) {
    Default();
    RepaintForFocus();
}

void CComboBoxQuor::OnKillFocus(CWnd*) {
    Default();
    RepaintForFocus();
}

void CComboBoxQuor::OnMouseMove(UINT, CPoint) {
    Default();
    m_tracker.OnMouseMove(nullptr);
}

LRESULT CComboBoxQuor::OnMouseLeave(WPARAM, LPARAM) {
    m_tracker.OnMouseLeave(nullptr);
    return 0;
}
