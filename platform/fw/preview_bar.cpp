/*
 * Provides the strip of push buttons above a print preview. OnCreate makes the buttons from one
 * table and Layout sets them in a row, each as wide as its text needs. Clicks go through the base
 * class's command handling, after which the focus returns to the frame, and the frame's command
 * updates reach each button through OnUpdateCmdUI. Mouse messages are watched before dispatch to
 * show a button's prompt in the frame's message line.
 */
#include "platform/fw/preview_bar.h"

#include <algorithm>

#include "platform/fw/cmdui.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/gdi.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

IMPLEMENT_DYNAMIC(CPreviewBar, CControlBar)

BEGIN_MESSAGE_MAP(CPreviewBar, CControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

struct ButtonText {
    UINT id;
    const char* text;
};
// The texts the buttons start with; One Page/Two Page changes with what shows.
const ButtonText kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "Print..."}, {AFX_ID_PREVIEW_NEXT, "Next Page"},
    {AFX_ID_PREVIEW_PREV, "Prev Page"}, {AFX_ID_PREVIEW_NUMPAGE, "Two Page"},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom In"}, {AFX_ID_PREVIEW_ZOOMOUT, "Zoom Out"},
    {AFX_ID_PREVIEW_CLOSE, "Close"},
};
constexpr int kGap = 4;

} // namespace

CPreviewBar::CPreviewBar() {
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
    m_cxLeftBorder = 4;
}

CPreviewBar::~CPreviewBar() = default;

// Built on the first call, in table order; the static vector keeps the returned reference valid.
const std::vector<UINT>& CPreviewBar::ButtonIDs() {
    static const std::vector<UINT> ids = [] {
        std::vector<UINT> v;
        for (const ButtonText& b : kButtons)
            v.push_back(b.id);
        return v;
    }();
    return ids;
}

// The window starts with an empty rectangle. With m_bAutoDelete set, the bar must be made with new
// and not be deleted again by its owner.
BOOL CPreviewBar::Create(CWnd* pParentWnd, UINT nID) {
    m_dwStyle = CBRS_TOP | CBRS_BORDER_BOTTOM;
    m_bAutoDelete = TRUE;
    if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG)) return FALSE;
    return CWnd::Create(_afxWndControlBar, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                        CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CPreviewBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CControlBar::OnCreate(lpCreateStruct) == -1) return -1;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    if (HDC dc = ::GetDC(m_hWnd)) {
        HGDIOBJ old = ::SelectObject(dc, font);
        ::GetTextMetricsA(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    // A font 13 pixels high gives the minimum of 22, one of 16 gives 25. Without a device context
    // tmHeight stays 0 and the minimum applies.
    m_cyButton = std::max<int>(22, tm.tmHeight + 9);
    for (const ButtonText& b : kButtons) {
        HWND h = ::CreateWindowExA(
            0, "BUTTON", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10, 10, m_hWnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), nullptr, nullptr);
        // Returning -1 makes the creation of the whole bar fail, so it never shows with a button
        // missing.
        if (!h) return -1;
        ::SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        m_buttons.push_back(h);
    }
    Layout();
    return 0;
}

HWND CPreviewBar::GetButton(UINT nID) const {
    for (HWND h : m_buttons)
        if (static_cast<UINT>(::GetDlgCtrlID(h)) == nID) return h;
    return nullptr;
}

// Measures the texts of the table and not the button's present caption, so switching between One
// Page and Two Page does not shift the buttons after it.
int CPreviewBar::ButtonWidth(UINT nID) const {
    // Wide enough for its text; the page-count button for either of its texts.
    HDC dc = ::GetDC(m_hWnd);
    if (!dc) return 75;
    HGDIOBJ old = ::SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int widest = 0;
    for (const ButtonText& b : kButtons) {
        if (b.id != nID) continue;
        SIZE size{0, 0};
        ::GetTextExtentPoint32A(dc, b.text,
                                static_cast<int>(std::char_traits<char>::length(b.text)), &size);
        widest = std::max<int>(widest, size.cx);
        if (nID == AFX_ID_PREVIEW_NUMPAGE) {
            ::GetTextExtentPoint32A(dc, "One Page", 8, &size);
            widest = std::max<int>(widest, size.cx);
        }
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // Leaves 20 pixels around the text but never goes below 64: a text 40 wide gives 64, one 60
    // wide gives 80.
    return std::max(64, widest + 20);
}

// Places the buttons from left to right in the order they were created; before there are any it
// does nothing.
void CPreviewBar::Layout() {
    int x = m_cxLeftBorder;
    for (HWND h : m_buttons) {
        int w = ButtonWidth(static_cast<UINT>(::GetDlgCtrlID(h)));
        ::SetWindowPos(h, nullptr, x, m_cyTopBorder, w, m_cyButton, SWP_NOZORDER | SWP_NOACTIVATE);
        x += w + kGap;
    }
}

BOOL CPreviewBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Both handles are taken before the command runs, because a command such as Close may destroy
    // this bar. After the call the code uses the locals and no members, and checks that the
    // windows still exist.
    HWND hWnd = m_hWnd;
    CFrameWnd* pFrame = GetDockingFrame();
    HWND hWndFrame = pFrame ? pFrame->m_hWnd : nullptr;
    BOOL done = CControlBar::OnCommand(wParam, lParam);
    // A clicked button keeps no focus: the keys (Esc, Page Down) belong to the preview, which
    // the frame gives the focus to.
    if (::IsWindow(hWnd) && ::IsWindow(hWndFrame) && ::IsChild(hWnd, ::GetFocus()))
        ::SetFocus(hWndFrame);
    return done;
}

void CPreviewBar::OnSize(UINT, int, int) {
    Layout();
}

// With the smallest button height the row is 3 + 22 + 3 + 1 = 29 high.
CSize CPreviewBar::CalcFixedLayout(BOOL, BOOL) {
    // The whole width of the frame, one row of buttons high.
    return CSize(32767, m_cyTopBorder + m_cyButton + m_cyBottomBorder + 1);
}

// Each button gets its own CCmdUI, whose id picks the command handler and whose m_pOther is the
// window to be changed.
void CPreviewBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    for (HWND h : m_buttons) {
        CCmdUI state;
        state.m_pOther = CWnd::FromHandle(h);
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(h));
        state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

BOOL CPreviewBar::PreTranslateMessage(MSG* pMsg) {
    // The prompt of the button under the mouse, until the mouse leaves it.
    if (pMsg->message == WM_MOUSEMOVE) {
        HWND pointed = std::find(m_buttons.begin(), m_buttons.end(), pMsg->hwnd) != m_buttons.end()
                           ? pMsg->hwnd
                           : nullptr;
        // Acts only when the pointed button changes, so moving within one button does not set the
        // text again. A move over anything that is not a button counts as null and restores the
        // idle message.
        if (pointed != m_hWndPointed) {
            m_hWndPointed = pointed;
            if (pointed) {
                // A request for WM_MOUSELEAVE serves once, so it is made anew for each button
                // entered.
                TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, pointed, 0};
                ::TrackMouseEvent(&tme);
            }
            if (CFrameWnd* pFrame = GetDockingFrame())
                pFrame->SetMessageText(pointed ? static_cast<UINT>(::GetDlgCtrlID(pointed))
                                               : static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
        }
    } else if (pMsg->message == WM_MOUSELEAVE && pMsg->hwnd == m_hWndPointed) {
        // Reached only for the button still recorded: a late leave message from the previous
        // button does not wipe the prompt of the new one.
        m_hWndPointed = nullptr;
        if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
    // The message is only watched here; the base class still decides whether it is handled.
    return CControlBar::PreTranslateMessage(pMsg);
}
