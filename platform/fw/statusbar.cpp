/*
 * Keeps a list of panes and mirrors it into the system status bar control. m_panes is the master
 * copy: setters change it first, then send edges, texts or both to the control, mostly through
 * UpdateAllPanes. Command updates reach the panes through a small CCmdUI subclass that turns
 * enable and check states into pane styles. The window-text messages are redirected to the first
 * ID_SEPARATOR pane, so setting the bar's text sets the message pane. Panes can be filled in
 * before the window exists, but only an existing window is sent anything.
 */
#include "platform/fw/statusbar.h"

#include <algorithm>
#include <cstring>

#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/framewnd.h"
#include "platform/win/comctl.h"
#include "platform/win/gdi.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength)
ON_MESSAGE(SB_SETMINHEIGHT, &CStatusBar::OnSetMinHeight)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The command-update object of one pane.
class CStatusCmdUI : public CCmdUI {
public:
    // A disabled pane keeps its text in m_panes while the control is sent an empty string, so
    // enabling it again brings the text back. The style is set only when it differs, which spares
    // a redraw on each idle pass.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT style = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        UINT want = bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        if (want != style) pBar->SetPaneStyle(static_cast<int>(m_nIndex), want);
    }
    void SetCheck(int nCheck) override {
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT style = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        // Any nonzero check state draws the pane raised; there is no separate look for an
        // indeterminate one.
        UINT want = nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
        if (want != style) pBar->SetPaneStyle(static_cast<int>(m_nIndex), want);
    }
    void SetText(LPCSTR lpszText) override {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

// The pane's look bits as the control takes them with its text.
WPARAM TextType(UINT nStyle) {
    // Only these three bits go to the control. SBPS_DISABLED and SBPS_STRETCH are the bar's own
    // and must not be mixed into the value, whose low byte carries the pane index.
    return (nStyle & SBPS_NOBORDERS ? SBT_NOBORDERS : 0) | (nStyle & SBPS_POPOUT ? SBT_POPOUT : 0) |
           (nStyle & SBPS_OWNERDRAW ? SBT_OWNERDRAW : 0);
}

} // namespace

CStatusBar::CStatusBar() {
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    DWORD windowStyle = SplitBarStyle(dwStyle, m_dwStyle);
    // The frame places the bar itself; the control must not move or size itself.
    windowStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // The grip is asked for only when the parent has a sizing border for it to drag.
    if (pParentWnd && (pParentWnd->GetStyle() & WS_THICKFRAME)) windowStyle |= SBARS_SIZEGRIP;
    CRect rect(0, 0, 0, 0);
    return CWnd::Create(STATUSCLASSNAME, nullptr, windowStyle, rect, pParentWnd, nID);
}

// Measures with the font the control draws with, or the default GUI font when it has none set. The
// old font goes back into the DC before the DC is released.
int CStatusBar::TextWidth(const CString& text) const {
    HDC dc = ::GetDC(m_hWnd);
    if (!dc) return 0;
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    // The new panes are built aside and moved in only once every string has loaded, so a failure
    // halfway leaves m_panes untouched.
    std::vector<Pane> panes(static_cast<size_t>(nIDCount));
    for (int i = 0; i < nIDCount; ++i) {
        Pane& p = panes[static_cast<size_t>(i)];
        p.nID = lpIDArray[i];
        if (p.nID == ID_SEPARATOR) continue;
        if (!p.strText.LoadString(p.nID)) return FALSE;
        p.cxText = TextWidth(p.strText);
    }
    // Only a leading separator stretches by itself; one further along stays as narrow as its empty
    // text unless its style is set later.
    if (!panes.empty() && panes[0].nID == ID_SEPARATOR) panes[0].nStyle |= SBPS_STRETCH;
    m_panes = std::move(panes);
    UpdateAllPanes(TRUE, TRUE);
    return TRUE;
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText) {
    if (!m_hWnd) return;
    if (bUpdateRects) {
        int borders[3] = {0, 2, 2};
        ::SendMessageA(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        CRect client;
        GetClientRect(&client);
        const int padding = 6; // room around the text inside the pane's frame
        int fixed = 0, stretchers = 0;
        for (const Pane& p : m_panes) {
            if (p.nStyle & SBPS_STRETCH)
                ++stretchers;
            else
                fixed += p.cxText + padding + borders[2];
        }
        // The control draws no size grip while its frame is maximised; then no room is kept.
        CWnd* pTop = GetTopLevelParent();
        bool gripShown = (GetStyle() & SBARS_SIZEGRIP) && !(pTop && (pTop->GetStyle() & WS_MAXIMIZE));
        int grip = gripShown ? client.Height() : 0;
        // Example: a client 400 wide and 20 high, borders {0, 2, 2}, a visible grip, one
        // stretching pane and two with text 30 wide. Fixed is 2 * (30 + 6 + 2) = 76 and spare is
        // 400 - 76 - 20 = 304. The edges come to 302, 340 and 378, and the gap after the last ends
        // at 380, where the grip begins.
        int spare = std::max(0, client.Width() - borders[0] * 2 - fixed - grip);
        std::vector<int> edges;
        int right = borders[0];
        for (const Pane& p : m_panes) {
            int width = (p.nStyle & SBPS_STRETCH) ? spare / std::max(1, stretchers) : p.cxText + padding;
            // The gap after a stretching pane is not part of fixed, so it comes out of the pane's
            // share. In a window too narrow for a share the pane falls back to its text width.
            if (p.nStyle & SBPS_STRETCH) width = std::max(width - borders[2], p.cxText);
            right += width;
            edges.push_back(right);
            right += borders[2];
        }
        ::SendMessageA(m_hWnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    }
    if (bUpdateText) {
        for (size_t i = 0; i < m_panes.size(); ++i) {
            const Pane& p = m_panes[i];
            LPCSTR text = (p.nStyle & SBPS_DISABLED) ? "" : static_cast<LPCSTR>(p.strText);
            ::SendMessageA(m_hWnd, SB_SETTEXTA, i | TextType(p.nStyle), reinterpret_cast<LPARAM>(text));
        }
    }
}

// With several panes of one id the first wins, which makes the first separator the message pane.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind) return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    // The 0 for a bad index equals ID_SEPARATOR, so the result alone cannot tell the two apart.
    if (nIndex < 0 || nIndex >= GetCount()) return 0;
    return m_panes[static_cast<size_t>(nIndex)].nID;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!lpRect) return;
    *lpRect = RECT{0, 0, 0, 0};
    ::SendMessageA(m_hWnd, SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    // A bad index leaves the three outputs as they were; callers should set them beforehand.
    if (nIndex < 0 || nIndex >= GetCount()) return;
    const Pane& p = m_panes[static_cast<size_t>(nIndex)];
    nID = p.nID;
    nStyle = p.nStyle;
    cxWidth = p.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    // Edges are recomputed only if the width or the stretch bit changed; the XOR leaves just the
    // bits that differ between old and new style.
    bool rects = p.cxText != cxWidth || ((p.nStyle ^ nStyle) & SBPS_STRETCH);
    p.nID = nID;
    p.nStyle = nStyle;
    p.cxText = cxWidth;
    UpdateAllPanes(rects, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return 0;
    return m_panes[static_cast<size_t>(nIndex)].nStyle;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    if (p.nStyle == nStyle) return;
    bool rects = (p.nStyle ^ nStyle) & SBPS_STRETCH;
    p.nStyle = nStyle;
    // The text is sent again even when the edges stand, because the look bits travel with it and a
    // disabled pane must show blank.
    UpdateAllPanes(rects, TRUE);
}

CString CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return CString();
    return m_panes[static_cast<size_t>(nIndex)].strText;
}

// Null counts as an empty text, and an unchanged text sends nothing. Without bUpdate the text is
// only stored, and shows once UpdateAllPanes next sends texts. The pane's width is not adjusted to
// the new text.
BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    CString text = lpszNewText ? lpszNewText : "";
    if (p.strText == text) return TRUE;
    p.strText = text;
    if (bUpdate && m_hWnd) {
        LPCSTR shown = (p.nStyle & SBPS_DISABLED) ? "" : static_cast<LPCSTR>(p.strText);
        ::SendMessageA(m_hWnd, SB_SETTEXTA, static_cast<WPARAM>(nIndex) | TextType(p.nStyle),
                       reinterpret_cast<LPARAM>(shown));
    }
    return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    int textHeight = 13;
    if (HDC dc = ::GetDC(m_hWnd)) {
        HFONT font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
        HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA tm{};
        if (::GetTextMetricsA(dc, &tm)) textHeight = tm.tmHeight;
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    int borders[3] = {0, 2, 2};
    if (m_hWnd) ::SendMessageA(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    // Text height plus the vertical border on both sides and 2 more: with the fallback values 13 +
    // 2 * 2 + 2 = 19. A larger minimum from SB_SETMINHEIGHT wins.
    size.cy = std::max(textHeight + 2 * borders[1] + 2, m_nMinHeight);
    return size;
}

// One update object serves all panes in turn, so its id and index must both be set before each
// DoUpdate; the overrides use m_nIndex to find their pane.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        state.m_nID = m_panes[static_cast<size_t>(i)].nID;
        state.m_nIndex = static_cast<UINT>(i);
        // Panes nobody updates keep their look; the message pane is the frame's own.
        if (state.m_nID != ID_SEPARATOR) state.DoUpdate(pTarget, FALSE);
    }
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    int index = CommandToIndex(ID_SEPARATOR);
    if (index < 0) return FALSE;
    return SetPaneText(index, reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    int index = CommandToIndex(ID_SEPARATOR);
    char* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || wParam == 0) return 0;
    CString text = index >= 0 ? GetPaneText(index) : CString();
    // One byte is held back for the terminator: with room for 5, "Ready" is copied as "Read" and 4
    // is returned.
    int n = std::min<int>(text.GetLength(), static_cast<int>(wParam) - 1);
    std::memcpy(buffer, static_cast<LPCSTR>(text), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    int index = CommandToIndex(ID_SEPARATOR);
    return index >= 0 ? GetPaneText(index).GetLength() : 0;
}

LRESULT CStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM) {
    // Kept for CalcFixedLayout, which sets the bar's height; Default still passes the message on
    // to the control.
    m_nMinHeight = static_cast<int>(wParam);
    return Default();
}

void CStatusBar::OnSize(UINT, int, int) {
    // The control handles its new size first; then the edges are worked out again from the new
    // client width, while the texts stay as they are.
    Default();
    UpdateAllPanes(TRUE, FALSE);
}
