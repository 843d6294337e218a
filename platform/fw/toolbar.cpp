// CToolBar: creating the control, loading the buttons and images from the resources, and the
// button accessors in the framework's terms.
#include "platform/fw/toolbar.h"

#include <vector>

#include "platform/fw/afx_state.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/tooltip_filter.h"
#include "platform/win/res/toolbar_resource.h"
#include "platform/win/resources.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The width the framework gives a separator; the control reads it from the image field.
constexpr int kSeparatorWidth = 8;

// The light grey of the classic button face, transparent in the toolbar bitmaps.
constexpr COLORREF kBitmapFace = RGB(192, 192, 192);

} // namespace

CToolBar::CToolBar() {
    // The borders come from CreateEx; a bar made with Create keeps a small one all round.
    m_cxLeftBorder = m_cxRightBorder = 2;
    m_cyTopBorder = m_cyBottomBorder = 2;
}

CToolBar::~CToolBar() {
    // The window goes first, so the control never paints with a destroyed image list.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle,
                    CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                        UINT nID) {
    m_cxLeftBorder = rcBorders.left;
    m_cyTopBorder = rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;

    DWORD dwWindowStyle = SplitBarStyle(dwStyle, m_dwStyle);
    // The control's own styles live in the low word, beside the bar's: they come from
    // dwCtrlStyle only. The frame places and sizes the bar; the control must not.
    dwWindowStyle |=
        (dwCtrlStyle & 0xFFFF) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    EnableToolTips((m_dwStyle & CBRS_TOOLTIPS) != 0);

    if (!CWnd::Create(TOOLBARCLASSNAME, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SetOwner(pParentWnd);
    DefCtrlMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Drop-down buttons get their arrow section at the right end, which the flat look paints.
    DefCtrlMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SetSizes(m_sizeButton, m_sizeImage);
    m_bDelayedButtonLayout = TRUE;
    return TRUE;
}

LRESULT CToolBar::DefCtrlMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!m_hWnd) return 0;
    return const_cast<CToolBar*>(this)->DefWindowProc(message, wParam, lParam);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (!m_hWnd) return;
    DefCtrlMessage(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    DefCtrlMessage(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
}

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName) {
    HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName);
    if (!hBitmap) return FALSE;
    BITMAP info{};
    ::GetObjectA(hBitmap, sizeof info, &info);
    int nImages = m_sizeImage.cx > 0 ? info.bmWidth / m_sizeImage.cx : 0;
    std::unique_ptr<_IMAGELIST, ImageListDeleter> images(
        ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, nImages, 0));
    BOOL bOk = images && ImageList_AddMasked(images.get(), hBitmap, kBitmapFace) >= 0;
    ::DeleteObject(hBitmap);
    if (!bOk) return FALSE;
    DefCtrlMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.get()));
    m_images = std::move(images); // the old list goes only after the control let go of it
    Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName) {
    if (!m_hWnd) return FALSE;
    std::optional<pl::res::ToolbarResource> res =
        pl::res::LoadToolbarResource(AfxGetResourceHandle(), lpszResourceName);
    if (!res || res->buttonWidth <= 0 || res->buttonHeight <= 0) return FALSE;
    std::vector<UINT> ids(res->commands.begin(), res->commands.end());
    if (!SetButtons(ids.data(), static_cast<int>(ids.size()))) return FALSE;
    CSize sizeImage(res->buttonWidth, res->buttonHeight);
    SetSizes(CSize(sizeImage.cx + 7, sizeImage.cy + 6), sizeImage);
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    if (!m_hWnd || nIDCount < 0) return FALSE;
    while (DefCtrlMessage(TB_BUTTONCOUNT) > 0)
        DefCtrlMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nIDCount));
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        b.fsState = TBSTATE_ENABLED;
        if (!lpIDArray) continue; // an empty button, set up later with SetButtonInfo
        b.idCommand = static_cast<int>(lpIDArray[i]);
        if (b.idCommand == 0) {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = kSeparatorWidth;
        } else {
            b.fsStyle = TBSTYLE_BUTTON;
            b.iBitmap = iImage++;
        }
    }
    if (nIDCount > 0 && !DefCtrlMessage(TB_ADDBUTTONS, static_cast<WPARAM>(nIDCount),
                                        reinterpret_cast<LPARAM>(buttons.data())))
        return FALSE;
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
    return TRUE;
}

int CToolBar::GetCount() const {
    return static_cast<int>(DefCtrlMessage(TB_BUTTONCOUNT));
}

BOOL CToolBar::GetButton(int nIndex, TBBUTTON* pButton) const {
    *pButton = TBBUTTON{};
    return nIndex >= 0 && DefCtrlMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex),
                                         reinterpret_cast<LPARAM>(pButton)) != 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    return static_cast<int>(DefCtrlMessage(TB_COMMANDTOINDEX, nIDFind));
}

UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON button;
    if (!GetButton(nIndex, &button)) return 0;
    return static_cast<UINT>(button.idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    // A layout that is still pending would give yesterday's rectangles.
    if (m_bDelayedButtonLayout) const_cast<CToolBar*>(this)->Layout();
    if (!DefCtrlMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                        reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
    TBBUTTON button;
    if (!GetButton(nIndex, &button)) return 0;
    return static_cast<UINT>(button.fsStyle) | (static_cast<UINT>(button.fsState) << 8);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    TBBUTTON button;
    if (!GetButton(nIndex, &button)) return;
    BYTE style = static_cast<BYTE>(nStyle & 0xFF);
    BYTE state = static_cast<BYTE>((nStyle >> 8) & 0xFF);
    if (button.fsStyle == style && button.fsState == state) return;
    CRect before;
    DefCtrlMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&before));
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_STYLE | TBIF_STATE;
    info.fsStyle = style;
    info.fsState = state;
    DefCtrlMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
    CRect after;
    DefCtrlMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&after));
    if (before.Width() != after.Width() || ((button.fsState ^ state) & TBSTATE_HIDDEN)) {
        // The bar changed its length: lay the buttons out again and give the bar its new size.
        m_bDelayedButtonLayout = TRUE;
        if (m_pDockSite) m_pDockSite->DelayRecalcLayout();
    }
    Invalidate();
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    TBBUTTON button;
    GetButton(nIndex, &button);
    nID = static_cast<UINT>(button.idCommand);
    nStyle = static_cast<UINT>(button.fsStyle) | (static_cast<UINT>(button.fsState) << 8);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
    TBBUTTON button;
    if (!GetButton(nIndex, &button)) return;
    BYTE style = static_cast<BYTE>(nStyle & 0xFF);
    BYTE state = static_cast<BYTE>((nStyle >> 8) & 0xFF);
    if (button.idCommand == static_cast<int>(nID) && button.fsStyle == style &&
        button.fsState == state && button.iBitmap == iImage)
        return;
    if ((style & TBSTYLE_SEP) && button.iBitmap != iImage) {
        // A separator's image is its width (a place holder for a control takes the control's):
        // the button goes in anew, so that the control measures it again.
        button.idCommand = static_cast<int>(nID);
        button.fsStyle = style;
        button.fsState = state;
        button.iBitmap = iImage;
        DefCtrlMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex));
        DefCtrlMessage(TB_INSERTBUTTON, static_cast<WPARAM>(nIndex),
                       reinterpret_cast<LPARAM>(&button));
    } else {
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_IMAGE;
        info.idCommand = static_cast<int>(nID);
        info.fsStyle = style;
        info.fsState = state;
        info.iImage = iImage;
        DefCtrlMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(nIndex),
                       reinterpret_cast<LPARAM>(&info));
    }
    m_bDelayedButtonLayout = TRUE;
    if (m_pDockSite) m_pDockSite->DelayRecalcLayout();
    Invalidate();
}

void CToolBar::SetBarStyle(DWORD dwStyle) {
    DWORD dwOld = m_dwStyle;
    CControlBar::SetBarStyle(dwStyle);
    EnableToolTips((m_dwStyle & CBRS_TOOLTIPS) != 0);
    if ((dwOld ^ m_dwStyle) & (CBRS_ALIGN_ANY | CBRS_FLOATING)) m_bDelayedButtonLayout = TRUE;
}

void CToolBar::OnDestroy() {
    AfxToolTipWindowGone(this);
    CControlBar::OnDestroy();
}
