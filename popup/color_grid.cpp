/*
 * Draws a fixed grid of colour choices and turns mouse and key input into one chosen index.
 * Painting, mouse moves and the dialog code query arrive through the message map, while keys,
 * button presses and the opening and closing of the panel come through the nested popup client.
 * Both routes move the highlight, m_nCurrent, through SetCurrent; it becomes m_nChosen when the
 * panel hides without an abort. Create must come first, since it records the window and command
 * for that notice.
 */
#include "popup/color_grid.h"

#include "draw/standard_colors.h"
#include "platform/fw/dc_windows.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/gdi.h"

BEGIN_MESSAGE_MAP(CColorGrid, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

constexpr int kMargin = 3;
constexpr int kCell = 18; // a colour's square with its frame
constexpr int kGap = 3;
constexpr int kColumns = 4;
constexpr int kAutoHeight = 20;
// Four columns give 6 + 72 + 9 = 87 pixels; the height below, with four rows under the top cell,
// is 6 + 20 + 3 + 72 + 9 = 110.
constexpr int kWidth = 2 * kMargin + kColumns * kCell + (kColumns - 1) * kGap;
constexpr int kHeight = 2 * kMargin + kAutoHeight + kGap + 4 * kCell + 3 * kGap;


} // namespace

BOOL CColorGrid::Create(CWnd* pParent, UINT nID, UINT nCommand) {
    m_nCommand = nCommand;
    // The panel borrows the grid as its own child while it shows: the choice goes to the window
    // the grid was made for.
    m_hWndNotify = pParent ? pParent->m_hWnd : nullptr;
    // A class brush given as a system colour is its index plus one, so that index 0 is not
    // mistaken for no brush.
    LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CWnd::Create(lpszClass, "", WS_CHILD, CRect(0, 0, kWidth, kHeight), pParent, nID);
}

// Index 1 reads table entry 0. Index 0 and numbers out of range give the window text colour.
COLORREF CColorGrid::ColorOf(int nIndex) {
    return nIndex >= 1 && nIndex < kCount ? kStandardColors[nIndex - 1].cr : ::GetSysColor(COLOR_WINDOWTEXT);
}

CRect CColorGrid::CellRect(int nIndex) const {
    if (nIndex == kAutomatic) return CRect(kMargin, kMargin, kWidth - kMargin, kMargin + kAutoHeight);
    // Index 6 becomes i = 5, so column 1 and row 1: x = 3 + 21 = 24 and y = 26 + 21 = 47.
    const int i = nIndex - 1, col = i % kColumns, row = i / kColumns;
    const int x = kMargin + col * (kCell + kGap);
    const int y = kMargin + kAutoHeight + kGap + row * (kCell + kGap);
    return CRect(x, y, x + kCell, y + kCell);
}

// Margins and the gaps between cells belong to no index and give -1.
int CColorGrid::HitTest(CPoint point) const {
    for (int i = 0; i < kCount; ++i)
        if (CellRect(i).PtInRect(point)) return i;
    return -1;
}

bool CColorGrid::MoveCurrent(UINT nChar) {
    int n = m_nCurrent;
    switch (nChar) {
    case VK_LEFT:
        n = n == kAutomatic ? kCount - 1 : n - 1;
        break;
    case VK_RIGHT:
        n = n == kCount - 1 ? kAutomatic : n + 1;
        break;
    case VK_UP:
        // From the top row up to "Automatic"; from it to the last row's first colour.
        n = n == kAutomatic ? kCount - kColumns : n <= kColumns ? kAutomatic : n - kColumns;
        break;
    case VK_DOWN:
        // Above 12 means the last row, so 13 to 16 wrap to "Automatic", while 12 goes to 16.
        n = n == kAutomatic ? 1 : n > kCount - 1 - kColumns ? kAutomatic : n + kColumns;
        break;
    default:
        return false;
    }
    SetCurrent(n);
    return true;
}

void CColorGrid::SetCurrent(int nIndex) {
    if (nIndex == m_nCurrent || nIndex < 0 || nIndex >= kCount) return;
    CRect old = CellRect(m_nCurrent), now = CellRect(nIndex);
    // The highlight is painted two pixels beyond the cell, so both the old and the new area must
    // include that border or traces would remain.
    old.InflateRect(2, 2);
    now.InflateRect(2, 2);
    m_nCurrent = nIndex;
    InvalidateRect(&old);
    InvalidateRect(&now);
}

void CColorGrid::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    const COLORREF frame = ::GetSysColor(COLOR_BTNSHADOW);
    for (int i = 0; i < kCount; ++i) {
        CRect rc = CellRect(i);
        // Painted from the outside in: the highlight two pixels out, window colour one pixel out,
        // then the cell itself. What stays visible is a one-pixel ring with a one-pixel space
        // inside it.
        if (i == m_nCurrent) {
            CRect hot = rc;
            hot.InflateRect(2, 2);
            dc.FillSolidRect(&hot, ::GetSysColor(COLOR_HIGHLIGHT));
            dc.FillSolidRect(rc.left - 1, rc.top - 1, rc.Width() + 2, rc.Height() + 2,
                             ::GetSysColor(COLOR_WINDOW));
        }
        // A one-pixel frame round each choice, the colour inside it.
        dc.FillSolidRect(&rc, frame);
        CRect inside = rc;
        inside.DeflateRect(1, 1);
        if (i == kAutomatic) {
            dc.FillSolidRect(&inside, ::GetSysColor(COLOR_WINDOW));
            // The inside is 18 high, so the swatch is a 12 by 12 square.
            CRect swatch(inside.left + 3, inside.top + 3, inside.left + inside.Height() - 3,
                         inside.bottom - 3);
            dc.FillSolidRect(&swatch, ColorOf(kAutomatic));
            CRect text = inside;
            text.left = swatch.right + 4;
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            dc.SelectStockObject(DEFAULT_GUI_FONT);
            dc.DrawText("Automatic", &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        } else {
            dc.FillSolidRect(&inside, ColorOf(i));
        }
    }
}

void CColorGrid::OnMouseMove(UINT, CPoint point) {
    int n = HitTest(point);
    // Over a gap the highlight stays where it was.
    if (n >= 0) SetCurrent(n);
}

// Without this a dialog would use the arrow keys to move between its controls.
UINT CColorGrid::OnGetDlgCode() {
    return DLGC_WANTARROWS;
}

bool CColorGrid::XPopupClient::OnInit() {
    // The panel opens on the colour chosen last.
    m_grid.m_nCurrent = m_grid.m_nChosen;
    return true;
}

void CColorGrid::XPopupClient::OnShow() {
    m_grid.SetFocus();
}

// An abort leaves m_nChosen as it was. Otherwise the choice is stored before the command is
// posted, so the receiver reads the new colour from GetColor.
void CColorGrid::XPopupClient::OnHide(bool bAbort) {
    if (bAbort) return;
    m_grid.m_nChosen = m_grid.m_nCurrent;
    if (::IsWindow(m_grid.m_hWndNotify))
        ::PostMessageA(m_grid.m_hWndNotify, WM_COMMAND, m_grid.m_nCommand, 0);
}

int CColorGrid::XPopupClient::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_RETURN) return PCR_CLOSE;
    return m_grid.MoveCurrent(nChar) ? PCR_HANDLED : PCR_DEFAULT;
}

int CColorGrid::XPopupClient::OnLButtonDown(UINT, CPoint point) {
    int n = m_grid.HitTest(point);
    if (n >= 0) m_grid.SetCurrent(n);
    return PCR_HANDLED;
}

// The release does not move the highlight: the choice is whatever the last press or mouse move
// selected. A release between cells keeps the panel open.
int CColorGrid::XPopupClient::OnLButtonUp(UINT, CPoint point) {
    return m_grid.HitTest(point) >= 0 ? PCR_CLOSE : PCR_HANDLED;
}

IPopupClient* CColorGrid::XPopupClient::GetChildClient(HWND) {
    return nullptr;
}
