// A rich-edit document's object active in place: the picture window over the object, the
// shared menu (the container's in-place menu with the object's pop-ups in its gaps) and the
// in-place accelerators in the view's frame, and what a click outside does.
#include <utility>

#include "platform/fw/afx_state.h"
#include "platform/fw/doctemplate.h"
#include "platform/fw/mdiframe.h"
#include "platform/fw/msgbox.h"
#include "platform/fw/ole_inplace.h"
#include "platform/fw/ole_objects.h"
#include "platform/fw/richedit_view.h"
#include "platform/fw/winapp.h"
#include "platform/win/menu.h"
#include "platform/win/richedit_objects.h"
#include "platform/win/window.h"

namespace {

// The container's in-place menu with the object's pop-ups put between its two top-level
// separators, which then go: File, the object's pop-ups, Window.
HMENU MergeMenus(UINT nIDContainer, const std::vector<std::pair<CString, HMENU>>& popups) {
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDContainer));
    if (!menu) {
        for (const auto& p : popups)
            ::DestroyMenu(p.second);
        return nullptr;
    }
    std::vector<int> separators;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        // A pop-up's state carries its item count in the high byte: ask for pop-ups first.
        if (!::GetSubMenu(menu, i) &&
            (::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR))
            separators.push_back(i);
    int at = separators.size() >= 2 ? separators[1] : count;
    for (const auto& p : popups)
        ::InsertMenuA(menu, static_cast<UINT>(at++), MF_BYPOSITION | MF_POPUP | MF_STRING,
                      reinterpret_cast<UINT_PTR>(p.second), p.first);
    if (separators.size() >= 2) {
        ::DeleteMenu(menu, static_cast<UINT>(separators[1] + static_cast<int>(popups.size())),
                     MF_BYPOSITION);
        ::DeleteMenu(menu, static_cast<UINT>(separators[0]), MF_BYPOSITION);
    }
    return menu;
}

} // namespace

BOOL CRichEditCntrItem::CanActivate() {
    return m_object && pl::ole::KindOf(*m_object) == pl::ole::Kind::Picture && !m_object->linked
               ? TRUE
               : FALSE;
}

void CRichEditCntrItem::Activate(LONG, CView* pView) {
    auto* pRich = dynamic_cast<CRichEditView*>(pView);
    if (!pRich || !pRich->m_hWnd || !CanActivate()) return;
    if (IsInPlaceActive()) {
        if (m_pActiveView == pView && m_pInPlaceWnd) {
            ::SetFocus(m_pInPlaceWnd->m_hWnd);
            return;
        }
        Deactivate();
    }
    // One object of a document is active in place at a time.
    if (m_pContainer)
        if (COleClientItem* pOther = m_pContainer->GetInPlaceActiveItem(nullptr);
            pOther && pOther != this)
            pOther->Deactivate();
    RECT box{};
    const LONG cp = GetPosition();
    if (cp < 0 || !::SendMessageA(pRich->m_hWnd, EM_GETOBJECTRECTPL, static_cast<WPARAM>(cp),
                                  reinterpret_cast<LPARAM>(&box)))
        return;
    auto* pWnd = new COleInPlacePicture(this, *m_object); // deletes itself with its window
    m_bClippedChildren = (pRich->GetStyle() & WS_CLIPCHILDREN) == 0;
    if (m_bClippedChildren) pRich->ModifyStyle(0, WS_CLIPCHILDREN);
    if (!pWnd->Create(pRich, CRect(box))) {
        delete pWnd; // no window was made, so it cannot delete itself
        if (m_bClippedChildren) pRich->ModifyStyle(WS_CLIPCHILDREN, 0);
        AfxMessageBox("The picture cannot be edited here: its image cannot be read.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The view went with the window still up: nothing is left to put back in it.
    pWnd->m_onGone = [this] {
        m_pInPlaceWnd = nullptr;
        EndInPlace(false);
    };
    m_pInPlaceWnd = pWnd;
    m_pActiveView = pView;
    m_hInPlaceView = pRich->m_hWnd;
    m_nItemState = activeUIState;

    CDocTemplate* pTemplate = m_pContainer ? m_pContainer->GetDocTemplate() : nullptr;
    auto* pFrame = pView->GetParentFrame<CMDIChildWnd>();
    if (pFrame && pTemplate && pTemplate->GetContainerInfo()) {
        m_hSharedMenu =
            MergeMenus(pTemplate->GetContainerInfo(), COleInPlacePicture::CreateObjectMenus());
        if (m_hSharedMenu) {
            m_pInPlaceFrame = pFrame;
            m_hInPlaceFrame = pFrame->m_hWnd;
            m_hSavedMenu = std::exchange(pFrame->m_hMenuShared, m_hSharedMenu);
            m_hSavedAccel = std::exchange(pFrame->m_hAccelShared, pTemplate->m_hAccelInPlace);
            if (CMDIFrameWnd* pMDI = pFrame->GetMDIFrame();
                pMDI && pMDI->MDIGetActive() == pFrame) {
                pMDI->OnUpdateFrameMenu(nullptr);
                pMDI->DrawMenuBar();
            }
        }
    }
    ::SetFocus(pWnd->m_hWnd);
}

void CRichEditCntrItem::Deactivate() {
    EndInPlace(true);
}

bool CRichEditCntrItem::TakeChanges(COleInPlacePicture& wnd, pl::rich::EmbeddedObject& next) const {
    if (!m_object) return false;
    bool bChanged = false;
    next = *m_object;
    if (wnd.IsPictureModified()) {
        std::string png = wnd.EncodePicture();
        if (!png.empty()) {
            next = pl::ole::WithContents(*m_object, std::move(png));
            bChanged = true;
        }
    }
    if (wnd.IsSizeChanged()) {
        // The view shows 96 pixels an inch: 15 twips a pixel.
        next = pl::ole::Resized(next, wnd.GetShownSize().cx * 15, wnd.GetShownSize().cy * 15);
        bChanged = true;
    }
    return bChanged;
}

void CRichEditCntrItem::CommitInPlace() {
    pl::rich::EmbeddedObject next;
    if (m_pInPlaceWnd && TakeChanges(*m_pInPlaceWnd, next) && OnObjectChanged(next))
        m_pInPlaceWnd->ChangesTaken();
}

void CRichEditCntrItem::EndInPlace(bool bCommit) {
    if (!IsInPlaceActive()) return;
    COleInPlacePicture* pWnd = std::exchange(m_pInPlaceWnd, nullptr);
    pl::rich::EmbeddedObject next;
    const bool bChanged = bCommit && pWnd && TakeChanges(*pWnd, next);
    if (pWnd) {
        pWnd->m_onGone = nullptr;
        pWnd->DetachItem();
        pWnd->DestroyWindow();
    }
    const bool bViewThere = m_hInPlaceView && ::IsWindow(m_hInPlaceView);
    if (bViewThere && m_bClippedChildren) CWnd::ModifyStyle(m_hInPlaceView, WS_CLIPCHILDREN, 0, 0);
    if (m_hSharedMenu) {
        if (m_hInPlaceFrame && ::IsWindow(m_hInPlaceFrame) &&
            m_pInPlaceFrame->m_hMenuShared == m_hSharedMenu) {
            m_pInPlaceFrame->m_hMenuShared = m_hSavedMenu;
            m_pInPlaceFrame->m_hAccelShared = m_hSavedAccel;
            if (CMDIFrameWnd* pMDI = m_pInPlaceFrame->GetMDIFrame()) {
                pMDI->OnUpdateFrameMenu(nullptr);
                pMDI->DrawMenuBar();
            }
        }
        // A menu still on the bar is left to the frame rather than destroyed under it.
        CWnd* pMain = AfxGetMainWnd();
        if (!pMain || ::GetMenu(pMain->m_hWnd) != m_hSharedMenu) ::DestroyMenu(m_hSharedMenu);
        m_hSharedMenu = nullptr;
    }
    m_pInPlaceFrame = nullptr;
    m_hInPlaceFrame = nullptr;
    m_nItemState = loadedState;
    m_pActiveView = nullptr;
    HWND hView = bViewThere ? m_hInPlaceView : nullptr;
    m_hInPlaceView = nullptr;
    if (bChanged) OnObjectChanged(next);
    if (hView && bCommit) ::SetFocus(hView);
}

BOOL CRichEditCntrItem::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                 AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pInPlaceWnd && m_pInPlaceWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return COleClientItem::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CRichEditView::OnLButtonDown(UINT nFlags, CPoint point) {
    // A click outside the object active in place here ends its activation.
    if (CRichEditDoc* pDoc = GetDocument())
        if (COleClientItem* pItem = pDoc->GetInPlaceActiveItem(this);
            pItem && pItem->GetActiveView() == this)
            pItem->Deactivate();
    CView::OnLButtonDown(nFlags, point);
}
