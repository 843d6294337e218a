/*
 * A child window that edits an embedded picture in place, laid over the view that shows it. The
 * constructor decodes the object's data into a 32-bit bitmap; Create then puts the window round
 * the picture's box with a hatched border and eight handles. Mouse input either draws into the
 * bitmap or sizes the window, and both mark the document as modified; EncodePicture gives the
 * result as PNG. On idle the window follows its object through the text. Ending goes through a
 * posted message to the item's Deactivate, which destroys the window; the window then deletes
 * itself.
 */
#include "platform/fw/ole_inplace.h"

#include <algorithm>
#include <cstring>

#include "platform/fw/afxole.h"
#include "platform/fw/afxpriv.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/dc_windows.h"
#include "platform/fw/mdiframe.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/image_decode.h"
#include "platform/win/gdi/image_encode.h"
#include "platform/win/mdi.h"
#include "platform/win/menu.h"
#include "platform/win/richedit_objects.h"
#include "platform/win/window.h"

namespace {

// Posted to the window when the object it shows left the text: it ends its activation.
constexpr UINT kEndInPlace = WM_APP + 0x351;
// The least width and height, in screen pixels, that a sizing drag leaves for the picture inside
// the border.
constexpr int kMinShown = 8;

} // namespace

BEGIN_MESSAGE_MAP(COleInPlacePicture, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_WM_DESTROY()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &COleInPlacePicture::OnIdleUpdateCmdUI)
ON_MESSAGE(kEndInPlace, &COleInPlacePicture::OnEndInPlace)
ON_COMMAND(ID_PICTURE_UNDO, &COleInPlacePicture::OnUndo)
ON_UPDATE_COMMAND_UI(ID_PICTURE_UNDO, &COleInPlacePicture::OnUpdateUndo)
ON_COMMAND(ID_PICTURE_CLEAR, &COleInPlacePicture::OnClear)
ON_COMMAND(ID_PICTURE_INVERT, &COleInPlacePicture::OnInvert)
ON_COMMAND_RANGE(ID_PICTURE_PEN_BLACK, ID_PICTURE_PEN_BLUE, &COleInPlacePicture::OnPen)
ON_UPDATE_COMMAND_UI_RANGE(ID_PICTURE_PEN_BLACK, ID_PICTURE_PEN_BLUE,
                           &COleInPlacePicture::OnUpdatePen)
END_MESSAGE_MAP()

COleInPlacePicture::COleInPlacePicture(COleClientItem* pItem,
                                       const pl::rich::EmbeddedObject& object)
    : m_pItem(pItem) {
    const pl::rich::EmbeddedObject& shown = object.Shown();
    HBITMAP decoded = pl::gdi::DecodeImage(reinterpret_cast<const uint8_t*>(object.data.data()),
                                           object.data.size());
    // Leaves m_hBitmap null, which makes Create refuse and EncodePicture return an empty string.
    if (!decoded) return;
    BITMAP info{};
    ::GetObjectA(decoded, sizeof info, &info);
    m_cx = info.bmWidth;
    m_cy = info.bmHeight;
    // The picture is edited in a bitmap whose bits are at hand (undo copies them).
    const BITMAPINFO bi = pl::gdi::TopDownBitmapInfo(m_cx, m_cy);
    m_hMemDC = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    // m_pBits points into memory owned by this bitmap, so it is valid only as long as m_hBitmap
    // is.
    m_hBitmap = ::CreateDIBSection(m_hMemDC, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<uint32_t*>(bits);
    if (m_hBitmap) {
        // The previous bitmap is kept because the destructor has to select it back.
        m_hOldBitmap = ::SelectObject(m_hMemDC, m_hBitmap);
        HDC src = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(src, decoded);
        ::BitBlt(m_hMemDC, 0, 0, m_cx, m_cy, src, 0, 0, SRCCOPY);
        ::SelectObject(src, old);
        ::DeleteDC(src);
    }
    ::DeleteObject(decoded);
    (void)shown;
}

// The order matters: GDI does not delete a bitmap still selected into a device context, so the old
// one goes back and the context is deleted first.
COleInPlacePicture::~COleInPlacePicture() {
    if (m_hMemDC) {
        if (m_hOldBitmap) ::SelectObject(m_hMemDC, m_hOldBitmap);
        ::DeleteDC(m_hMemDC);
    }
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

// Takes the picture's box in the parent's client coordinates. The window is larger by kBorder on
// each side, so the picture itself lands exactly on the box: with a border of 4, a 200 by 100 box
// gives a 208 by 108 window.
BOOL COleInPlacePicture::Create(CWnd* pParent, const CRect& box) {
    if (!m_hBitmap || !m_pBits || !pParent) return FALSE;
    m_shown = CSize(box.Width(), box.Height());
    CRect r = box;
    r.InflateRect(kBorder, kBorder);
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_CROSS));
    return CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r, pParent, 0xE2F0);
}

// The last call the window receives, so the object must have been made with new and must not be
// touched by its creator afterwards.
void COleInPlacePicture::PostNcDestroy() {
    delete this;
}

// Takes only the position from the box; the size comes from m_shown, which may already differ from
// the text's own after a resize.
void COleInPlacePicture::Follow(const CRect& box) {
    CRect want(box.left - kBorder, box.top - kBorder, box.left + m_shown.cx + kBorder,
               box.top + m_shown.cy + kBorder);
    CRect now;
    ::GetWindowRect(m_hWnd, &now);
    ::ScreenToClient(::GetParent(m_hWnd), reinterpret_cast<POINT*>(&now.left));
    ::ScreenToClient(::GetParent(m_hWnd), reinterpret_cast<POINT*>(&now.right));
    // Does nothing during a drag, when the idle pass would otherwise pull the window back from
    // under the mouse.
    if (m_drag == Drag::None && now != want)
        ::MoveWindow(m_hWnd, want.left, want.top, want.Width(), want.Height(), TRUE);
}

// The menus pass to the caller, as nothing here keeps or destroys them. Their commands come back
// through this window's message map.
std::vector<std::pair<CString, HMENU>> COleInPlacePicture::CreateObjectMenus() {
    HMENU edit = ::CreatePopupMenu();
    ::AppendMenuA(edit, MF_STRING, ID_PICTURE_UNDO, "&Undo\tCtrl+Z");
    ::AppendMenuA(edit, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(edit, MF_STRING, ID_PICTURE_CLEAR, "C&lear Picture");
    HMENU picture = ::CreatePopupMenu();
    ::AppendMenuA(picture, MF_STRING, ID_PICTURE_PEN_BLACK, "&Black Pen");
    ::AppendMenuA(picture, MF_STRING, ID_PICTURE_PEN_RED, "&Red Pen");
    ::AppendMenuA(picture, MF_STRING, ID_PICTURE_PEN_BLUE, "Bl&ue Pen");
    ::AppendMenuA(picture, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(picture, MF_STRING, ID_PICTURE_INVERT, "&Invert Colours");
    return {{"&Edit", edit}, {"&Picture", picture}};
}

// Encodes the bitmap at its own pixel size; sizing the window changes only m_shown, never the
// pixels.
std::string COleInPlacePicture::EncodePicture() const {
    std::string png;
    if (m_hBitmap) pl::gdi::EncodePng(m_hBitmap, png);
    return png;
}

// The picture's area in client coordinates, undoing the inflation made in Create.
CRect COleInPlacePicture::Inner() const {
    CRect r;
    ::GetClientRect(m_hWnd, &r);
    r.DeflateRect(kBorder, kBorder);
    return r;
}

CRect COleInPlacePicture::HandleRect(int i) const {
    CRect c;
    ::GetClientRect(m_hWnd, &c);
    const int xs[3] = {c.left, (c.left + c.right - kBorder) / 2, c.right - kBorder};
    const int ys[3] = {c.top, (c.top + c.bottom - kBorder) / 2, c.bottom - kBorder};
    // Handles run clockwise from the top left: 0 is top left, 2 top right, 4 bottom right, 6
    // bottom left, and odd numbers are the edge middles. Handle 3 has column 2 and row 1, the
    // middle of the right edge. OnMouseMove and OnSetCursor depend on this numbering.
    static const int col[8] = {0, 1, 2, 2, 2, 1, 0, 0};
    static const int row[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    return CRect(xs[col[i]], ys[row[i]], xs[col[i]] + kBorder, ys[row[i]] + kBorder);
}

int COleInPlacePicture::HandleAt(CPoint point) const {
    for (int i = 0; i < 8; ++i)
        if (HandleRect(i).PtInRect(point)) return i;
    return -1;
}

POINT COleInPlacePicture::ToImage(CPoint point) const {
    CRect in = Inner();
    // At least 1, because both are divisors below.
    const int w = std::max(1, in.Width()), h = std::max(1, in.Height());
    // Not held inside: a stroke leaving the picture is cut at its edge, not drawn along it.
    auto scale = [](int v, int n, int d) {
        // Rounds down on both sides of zero. With a 100 pixel picture shown 200 wide, v = 50 gives
        // 25 and v = -1 gives -((100 + 199) / 200) = -1; plain division would give 0 and put a
        // point outside the picture onto its first column.
        const long long p = static_cast<long long>(v) * n;
        return static_cast<int>(p >= 0 ? p / d : -((-p + d - 1) / d));
    };
    return POINT{scale(point.x - in.left, m_cx, w), scale(point.y - in.top, m_cy, h)};
}

// Takes the one undo step, a copy of the whole bitmap, so it must run before the pixels change.
// Rows of 32-bit pixels have no padding, so width times height covers them all.
void COleInPlacePicture::Remember() {
    m_undo.assign(m_pBits, m_pBits + static_cast<size_t>(m_cx) * m_cy);
}

void COleInPlacePicture::OnPaint() {
    CPaintDC dc(this);
    HDC hdc = dc.m_hDC;
    CRect c;
    ::GetClientRect(m_hWnd, &c);
    CRect in = Inner();
    // The band: dark grey hatching on white, the object's frame inside it.
    HBRUSH hatch = ::CreateHatchBrush(HS_BDIAGONAL, RGB(64, 64, 64));
    ::SetBkColor(hdc, RGB(255, 255, 255));
    ::SetBkMode(hdc, OPAQUE);
    // Top and bottom strips span the full width and the side strips fill only the height between
    // them, so the four do not overlap.
    RECT bands[4] = {{c.left, c.top, c.right, in.top},
                     {c.left, in.bottom, c.right, c.bottom},
                     {c.left, in.top, in.left, in.bottom},
                     {in.right, in.top, c.right, in.bottom}};
    for (RECT& b : bands)
        ::FillRect(hdc, &b, hatch);
    ::DeleteObject(hatch);
    ::SetStretchBltMode(hdc, COLORONCOLOR);
    ::StretchBlt(hdc, in.left, in.top, in.Width(), in.Height(), m_hMemDC, 0, 0, m_cx, m_cy,
                 SRCCOPY);
    HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
    for (int i = 0; i < 8; ++i) {
        CRect h = HandleRect(i);
        ::FillRect(hdc, &h, black);
    }
    ::DeleteObject(black);
}

void COleInPlacePicture::OnLButtonDown(UINT, CPoint point) {
    ::SetFocus(m_hWnd);
    // Decided once per press: OnMouseMove keeps using this handle even when the pointer leaves it.
    m_nHandle = HandleAt(point);
    if (m_nHandle >= 0) {
        m_drag = Drag::Size;
        ::GetWindowRect(m_hWnd, &m_sizeStart);
        ::ScreenToClient(::GetParent(m_hWnd), reinterpret_cast<POINT*>(&m_sizeStart.left));
        ::ScreenToClient(::GetParent(m_hWnd), reinterpret_cast<POINT*>(&m_sizeStart.right));
        // Kept in screen coordinates, since the window moves under the pointer while it is sized
        // and client coordinates would shift with it.
        m_dragStart = point;
        ::ClientToScreen(m_hWnd, &m_dragStart);
    } else if (Inner().PtInRect(point)) {
        m_drag = Drag::Draw;
        // Once per press, not per segment, so Undo takes back a whole stroke.
        Remember();
        m_last = point;
        DrawTo(point);
    } else {
        return; // the band between the handles does nothing
    }
    ::SetCapture(m_hWnd);
}

// Draws one segment from m_last to the point. Both are client coordinates, converted here, and the
// pen is one bitmap pixel wide, so lines look thicker when the picture is shown enlarged.
void COleInPlacePicture::DrawTo(CPoint point) {
    POINT a = ToImage(m_last), b = ToImage(point);
    HPEN pen = ::CreatePen(PS_SOLID, 1, m_pen);
    HGDIOBJ old = ::SelectObject(m_hMemDC, pen);
    ::MoveToEx(m_hMemDC, a.x, a.y, nullptr);
    ::LineTo(m_hMemDC, b.x, b.y);
    ::SetPixel(m_hMemDC, b.x, b.y, m_pen); // the line's end point, and a single click's dot
    ::SelectObject(m_hMemDC, old);
    ::DeleteObject(pen);
    m_last = point;
    m_bModified = TRUE;
    Changed();
    CRect in = Inner();
    ::InvalidateRect(m_hWnd, &in, FALSE);
}

void COleInPlacePicture::Changed() {
    // Closing the document now asks to save it: the changes go in when they are saved.
    if (m_pItem && m_pItem->GetDocument()) m_pItem->GetDocument()->SetModifiedFlag(TRUE);
}

void COleInPlacePicture::OnMouseMove(UINT, CPoint point) {
    if (m_drag == Drag::Draw) {
        DrawTo(point);
    } else if (m_drag == Drag::Size) {
        CPoint now = point;
        ::ClientToScreen(m_hWnd, &now);
        const int dx = now.x - m_dragStart.x, dy = now.y - m_dragStart.y;
        // Each move is worked out from the rectangle at the press, not the current one, so clamped
        // or skipped moves leave no error behind.
        CRect r = m_sizeStart;
        const int i = m_nHandle;
        // Only the edges belonging to the handle move, and the opposite edge stays fixed. With a
        // border of 4, left 100, right 200 and dx 120, the left edge stops at 200 - 8 - 8 = 184
        // instead of 220, so the rectangle cannot turn inside out.
        if (i == 0 || i == 6 || i == 7)
            r.left = std::min(r.left + dx, r.right - 2 * kBorder - kMinShown);
        if (i == 2 || i == 3 || i == 4)
            r.right = std::max(r.right + dx, r.left + 2 * kBorder + kMinShown);
        if (i == 0 || i == 1 || i == 2)
            r.top = std::min(r.top + dy, r.bottom - 2 * kBorder - kMinShown);
        if (i == 4 || i == 5 || i == 6)
            r.bottom = std::max(r.bottom + dy, r.top + 2 * kBorder + kMinShown);
        ::MoveWindow(m_hWnd, r.left, r.top, r.Width(), r.Height(), TRUE);
    }
}

void COleInPlacePicture::OnLButtonUp(UINT, CPoint) {
    if (m_drag == Drag::Size) {
        CRect in = Inner();
        CSize size(in.Width(), in.Height());
        if (size != m_shown) {
            // Follow sizes the window from m_shown; without this the next idle pass would restore
            // the old size.
            m_shown = size;
            m_bResized = TRUE;
            Changed();
        }
    }
    m_drag = Drag::None;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

BOOL COleInPlacePicture::OnSetCursor(CWnd*, UINT nHitTest, UINT) {
    if (nHitTest != HTCLIENT) return FALSE;
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    // Indexed by handle number; opposite handles, such as 0 and 4, share a shape.
    static const LPCSTR shapes[8] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                     IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
    const int h = HandleAt(CPoint(pt.x, pt.y));
    ::SetCursor(::LoadCursorA(nullptr, h >= 0 ? shapes[h] : IDC_CROSS));
    return TRUE;
}

BOOL COleInPlacePicture::PreTranslateMessage(MSG* pMsg) {
    // While the object is active the container's in-place accelerators replace the document's:
    // a key they do not take is the object's own and goes no further.
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return FALSE;
    // Esc ends the activation, as an object's own editor does (its accelerator's command has
    // no handler in the container).
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        ::PostMessageA(m_hWnd, kEndInPlace, 0, 0);
        // The end is posted, not carried out here, because it destroys this window while its
        // message is still being handled.
        return TRUE;
    }
    // From here the order gives precedence: first the window-switching keys, then the container's
    // shared accelerators, whose commands go to the main window, and last the object itself.
    CWnd* pMain = AfxGetMainWnd();
    auto* pChild = GetParentFrame<CMDIChildWnd>();
    // The document windows' own keys (Ctrl+F6, Ctrl+F4) still go between the windows.
    if (CMDIFrameWnd* pMDI = pChild ? pChild->GetMDIFrame() : nullptr;
        pMDI && ::TranslateMDISysAccel(pMDI->m_hWndMDIClient, pMsg))
        return TRUE;
    if (pMain && pChild && pChild->m_hAccelShared &&
        ::TranslateAcceleratorA(pMain->m_hWnd, pChild->m_hAccelShared, pMsg))
        return TRUE;
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam != VK_RETURN) return FALSE; // the menu bar
    ::TranslateMessage(pMsg);
    ::DispatchMessageA(pMsg);
    // The key has already been dispatched above, so TRUE keeps the caller from handling it a
    // second time.
    return TRUE;
}

void COleInPlacePicture::OnKeyDown(UINT nChar, UINT, UINT) {
    // The high bit of GetKeyState means that the key is held down.
    if (nChar == 'Z' && (::GetKeyState(VK_CONTROL) & 0x8000)) OnUndo();
}

// Runs while the object still exists, before PostNcDestroy deletes it. The callback is moved to a
// local first, so it can change m_onGone without disturbing the call in progress.
void COleInPlacePicture::OnDestroy() {
    CWnd::OnDestroy();
    if (m_onGone) {
        auto gone = std::move(m_onGone);
        gone();
    }
}

LRESULT COleInPlacePicture::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // The object moves with the text round it; an object taken out of the text ends the activation.
    HWND view = ::GetParent(m_hWnd);
    if (!m_pItem || !m_pItem->GetEmbeddedObject() || !view) return 0;
    // The view fills this vector through the pointer in the message, so it must live in the same
    // process.
    std::vector<pl::rich::ObjectAt> all;
    ::SendMessageA(view, EM_GETOBJECTSPL, 0, reinterpret_cast<LPARAM>(&all));
    for (const pl::rich::ObjectAt& at : all) {
        // Matched by object identity, not position, since editing the text shifts positions.
        if (at.object != m_pItem->GetEmbeddedObject()) continue;
        RECT box{};
        if (::SendMessageA(view, EM_GETOBJECTRECTPL, static_cast<WPARAM>(at.pos),
                           reinterpret_cast<LPARAM>(&box)))
            Follow(CRect(box));
        // The object is still in the text, so the activation goes on even when the view gave no
        // rectangle; the window then stays where it is.
        return 0;
    }
    ::PostMessageA(m_hWnd, kEndInPlace, 0, 0);
    return 0;
}

LRESULT COleInPlacePicture::OnEndInPlace(WPARAM, LPARAM) {
    if (m_pItem) m_pItem->Deactivate(); // destroys this window: nothing of it is used after
    return 0;
}

void COleInPlacePicture::OnUndo() {
    // Also covers the case where nothing has been remembered yet and the buffer is empty.
    if (m_undo.size() != static_cast<size_t>(m_cx) * m_cy) return;
    std::vector<uint32_t> now(m_pBits, m_pBits + m_undo.size());
    std::memcpy(m_pBits, m_undo.data(), m_undo.size() * sizeof(uint32_t));
    m_undo.swap(now); // Undo again redoes
    m_bModified = TRUE;
    Changed();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void COleInPlacePicture::OnUpdateUndo(CCmdUI* pCmdUI) {
    // Stays enabled after the first change, as OnUndo swaps the buffer and does not empty it.
    pCmdUI->Enable(!m_undo.empty());
}

void COleInPlacePicture::OnClear() {
    Remember();
    // FillRect leaves out the right and bottom edges, so these limits cover exactly the whole
    // bitmap.
    RECT all{0, 0, m_cx, m_cy};
    HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    ::FillRect(m_hMemDC, &all, white);
    ::DeleteObject(white);
    m_bModified = TRUE;
    Changed();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void COleInPlacePicture::OnInvert() {
    Remember();
    RECT all{0, 0, m_cx, m_cy};
    ::InvertRect(m_hMemDC, &all);
    m_bModified = TRUE;
    Changed();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Affects segments drawn from now on, since DrawTo makes its pen anew for each one. An ID other
// than red or blue gives black.
void COleInPlacePicture::OnPen(UINT nID) {
    m_nPenID = nID;
    m_pen = nID == ID_PICTURE_PEN_RED    ? RGB(255, 0, 0)
            : nID == ID_PICTURE_PEN_BLUE ? RGB(0, 0, 255)
                                         : RGB(0, 0, 0);
}

void COleInPlacePicture::OnUpdatePen(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    // Compares with the ID kept by OnPen, so the menu marks the pen last chosen.
    pCmdUI->SetRadio(pCmdUI->m_nID == m_nPenID);
}
