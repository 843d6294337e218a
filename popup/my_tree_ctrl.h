// CMyTreeCtrl: the tree under the Undo button. Shown in a drop-down panel, the tree handles its
// own clicks; a release on an item's label closes the panel, while the expand buttons and the
// indentation keep it open. The caret item is appended to the active document.
#pragma once

#include "platform/fw/treectrl.h"
#include "popup/popup_client.h"

class CMyTreeCtrl : public CTreeCtrl {
public:
    CMyTreeCtrl() = default;

    // The last press inside the tree was not on an item's expand button or indentation.
    bool m_bSelectOnRelease = false;

    // What the panel talks to; every operation acts on the tree that holds it.
    class XPopupClient : public IPopupClient {
    public:
        explicit XPopupClient(CMyTreeCtrl& tree) : m_tree(tree) {}
        bool OnInit() override;
        void OnShow() override;
        void OnHide(bool bAbort) override;
        int OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
        int OnLButtonDown(UINT nFlags, CPoint point) override;
        int OnLButtonUp(UINT nFlags, CPoint point) override;
        IPopupClient* GetChildClient(HWND hWnd) override;

    private:
        CMyTreeCtrl& m_tree;
    } m_popupClient{*this};
};
