// CColorGrid: the panel under the format bar's Colour button: "Automatic" across the top, then
// the 16 standard colours in four rows of four. The mouse and the arrow keys move the highlight;
// a click or Enter chooses, Escape cancels (as in the other panels). A choice becomes the grid's
// colour and is sent to the owner as a command.
#pragma once

#include "platform/fw/wnd.h"
#include "popup/popup_client.h"

class CColorGrid : public CWnd {
public:
    CColorGrid() = default;

    // A hidden child of pParent; a choice sends nCommand to pParent.
    BOOL Create(CWnd* pParent, UINT nID, UINT nCommand);

    static constexpr int kAutomatic = 0; // the index of "Automatic"; the colours are 1 to 16
    static constexpr int kCount = 17;
    static COLORREF ColorOf(int nIndex); // the standard colour of an index from 1
    // The chosen colour: bAutomatic for the text colour of the window system.
    bool IsAutomatic() const { return m_nChosen == kAutomatic; }
    COLORREF GetColor() const { return ColorOf(m_nChosen); }
    int GetCurrent() const { return m_nCurrent; }

    // The cell of an index in client coordinates; the index at a point, or -1.
    CRect CellRect(int nIndex) const;
    int HitTest(CPoint point) const;
    // The highlight moved by an arrow key; false for other keys.
    bool MoveCurrent(UINT nChar);

    class XPopupClient : public IPopupClient {
    public:
        explicit XPopupClient(CColorGrid& grid) : m_grid(grid) {}
        bool OnInit() override;
        void OnShow() override;
        void OnHide(bool bAbort) override;
        int OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
        int OnLButtonDown(UINT nFlags, CPoint point) override;
        int OnLButtonUp(UINT nFlags, CPoint point) override;
        IPopupClient* GetChildClient(HWND hWnd) override;

    private:
        CColorGrid& m_grid;
    } m_popupClient{*this};

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    UINT OnGetDlgCode();

private:
    void SetCurrent(int nIndex);
    int m_nCurrent = 10; // red, as the button's picture shows
    int m_nChosen = 10;
    UINT m_nCommand = 0;
    HWND m_hWndNotify = nullptr;
};
