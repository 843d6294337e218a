// CMyListCtrl: the list of weekdays and day numbers under the Date button. Shown in a drop-down
// panel, a press selects the item under the mouse and the release over an item closes the panel;
// the choice is appended to the active document.
#pragma once

#include "platform/fw/listctrl.h"
#include "popup/popup_client.h"

class CMyListCtrl : public CListCtrl {
public:
    CMyListCtrl() = default;

    // The first selected item, or -1.
    int GetSelectedItem();

    // What the panel talks to; every operation acts on the list that holds it.
    class XPopupClient : public IPopupClient {
    public:
        explicit XPopupClient(CMyListCtrl& list) : m_list(list) {}
        bool OnInit() override;
        void OnShow() override;
        void OnHide(bool bAbort) override;
        int OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
        int OnLButtonDown(UINT nFlags, CPoint point) override;
        int OnLButtonUp(UINT nFlags, CPoint point) override;
        IPopupClient* GetChildClient(HWND hWnd) override;

    private:
        CMyListCtrl& m_list;
    } m_popupClient{*this};
};
