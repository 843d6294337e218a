// The built-in picture object active in place: a window over the object inside the view, with a
// hatched border and eight size handles. Inside, the mouse draws with the chosen pen; a handle
// dragged gives the object another size on the page. The object's own menu pop-ups (Edit and
// Picture) go into the container's in-place menu; its changes go back into the document when it
// is deactivated (Esc, a click outside, or its view closing).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fw/cpoint.h"
#include "platform/fw/crect.h"
#include "platform/fw/csize.h"
#include "platform/fw/wnd.h"
#include "platform/rich/model/object.h"

class CCmdUI;
class COleClientItem;

// The commands of the picture object's own pop-ups.
#define ID_PICTURE_UNDO 0xE240
#define ID_PICTURE_CLEAR 0xE241
#define ID_PICTURE_PEN_BLACK 0xE242
#define ID_PICTURE_PEN_RED 0xE243
#define ID_PICTURE_PEN_BLUE 0xE244
#define ID_PICTURE_INVERT 0xE245

class COleInPlacePicture : public CWnd {
public:
    static constexpr int kBorder = 7; // the hatched band around the object, pixels

    COleInPlacePicture(COleClientItem* pItem, const pl::rich::EmbeddedObject& object);
    ~COleInPlacePicture() override;

    // Creates the window over the object's box (client coordinates of pParent); FALSE when the
    // picture cannot be decoded or the window made.
    BOOL Create(CWnd* pParent, const CRect& objectBox);
    // Moves the window to follow the object's box (the text moved or scrolled).
    void Follow(const CRect& objectBox);
    // The object's pop-ups, new each time (the shared menu takes them).
    static std::vector<std::pair<CString, HMENU>> CreateObjectMenus();

    // What changed: the pixels (as PNG data) and the shown size in pixels of the view.
    BOOL IsPictureModified() const { return m_bModified; }
    std::string EncodePicture() const;
    CSize GetShownSize() const { return m_shown; }
    BOOL IsSizeChanged() const { return m_bResized; }
    // The changes went into the document: what follows is new.
    void ChangesTaken() {
        m_bModified = FALSE;
        m_bResized = FALSE;
    }
    // Forgets the item (it went first): the window only closes.
    void DetachItem() { m_pItem = nullptr; }
    // Called when the window goes without the item asking (its view was destroyed under it).
    std::function<void()> m_onGone;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnCancelInPlace();
    void OnUndo();
    void OnUpdateUndo(CCmdUI* pCmdUI);
    void OnClear();
    void OnInvert();
    void OnPen(UINT nID);
    void OnUpdatePen(CCmdUI* pCmdUI);
    LRESULT OnEndInPlace(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

private:
    CRect Inner() const;              // the picture's part of the client area
    int HandleAt(CPoint point) const; // 0..7 clockwise from the top-left, -1 for none
    CRect HandleRect(int i) const;
    POINT ToImage(CPoint point) const;
    void Remember(); // for Undo, before a change
    void DrawTo(CPoint point);
    void Changed(); // the picture or its size changed: the document has unsaved changes

    COleClientItem* m_pItem;
    HDC m_hMemDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    uint32_t* m_pBits = nullptr;
    int m_cx = 0, m_cy = 0; // the image's pixels
    std::vector<uint32_t> m_undo;
    CSize m_shown; // the object's box in the view
    COLORREF m_pen = RGB(0, 0, 0);
    UINT m_nPenID = ID_PICTURE_PEN_BLACK;
    enum class Drag { None, Draw, Size } m_drag = Drag::None;
    int m_nHandle = -1;
    CPoint m_last;
    CRect m_sizeStart; // the window rect (parent coordinates) when a size drag began
    CPoint m_dragStart;
    BOOL m_bModified = FALSE;
    BOOL m_bResized = FALSE;
};
