// The thread's tooltip control and the fly-by prompts, driven by the mouse messages that pass the
// thread's pre-translation: the tool under the cursor is registered with the control (one at a
// time, with its text already resolved) and the message is relayed, so the control's own delays
// show and hide the tip.
#include "platform/fw/tooltip_filter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/fw/afxres.h"
#include "platform/fw/controlbar.h"
#include "platform/fw/cpoint.h"
#include "platform/fw/cstring.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/wnd.h"
#include "platform/win/comctl.h"
#include "platform/win/resources.h"

namespace {

class CToolTipWnd;

struct ToolTipState {
    CToolTipWnd* pTip = nullptr;
    // The tool registered with the control: the window that answered and its hit.
    HWND hWndHit = nullptr;
    INT_PTR nHit = -1;
    TOOLINFOA tool{};
    bool bToolAdded = false;
    // The bar whose prompt the status bar shows, and the frame that shows it.
    HWND hWndFlyBy = nullptr;
    INT_PTR nFlyBy = -1;
    HWND hWndFlyByFrame = nullptr;
};

ToolTipState& State() {
    static ToolTipState state;
    return state;
}

// The tooltip window's object: when the window goes (its owner closed, the platform stopped),
// everything registered with it is forgotten.
class CToolTipWnd : public CWnd {
public:
    void PostNcDestroy() override {
        ToolTipState& s = State();
        if (s.pTip == this) {
            s.pTip = nullptr;
            s.hWndHit = nullptr;
            s.nHit = -1;
            s.bToolAdded = false;
        }
        delete this;
    }
};

HWND TipHwnd() {
    ToolTipState& s = State();
    return s.pTip && ::IsWindow(s.pTip->m_hWnd) ? s.pTip->m_hWnd : nullptr;
}

HWND TopLevelOf(HWND hWnd) {
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

HWND EnsureTip(HWND hWndFor) {
    if (HWND hTip = TipHwnd()) return hTip;
    ToolTipState& s = State();
    auto* pTip = new CToolTipWnd; // deletes itself with its window
    s.pTip = pTip;
    if (!pTip->CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                        0, 0, TopLevelOf(hWndFor), nullptr)) {
        // A window that was made and failed has deleted its object already.
        if (s.pTip == pTip) delete pTip;
        s.pTip = nullptr;
        return nullptr;
    }
    return pTip->m_hWnd;
}

void RemoveTool() {
    ToolTipState& s = State();
    if (s.bToolAdded) {
        if (HWND hTip = TipHwnd())
            ::SendMessageA(hTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&s.tool));
    }
    s.bToolAdded = false;
    s.hWndHit = nullptr;
    s.nHit = -1;
}

HWND ToolWindow(const TOOLINFOA& ti) {
    return (ti.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(ti.uId) : ti.hwnd;
}

void Relay(const MSG& msg) {
    ToolTipState& s = State();
    HWND hTip = TipHwnd();
    if (!hTip || !s.bToolAdded) return;
    HWND hWndTool = ToolWindow(s.tool);
    if (!::IsWindow(hWndTool)) return;
    MSG relay = msg;
    relay.hwnd = hWndTool;
    POINT pt = msg.pt;
    ::ScreenToClient(hWndTool, &pt);
    relay.lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    ::SendMessageA(hTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}

// The window that answers for the tools under a message: the message's window or the nearest
// parent that shows tooltips or fly-by prompts.
CWnd* ToolOwnerFor(HWND hWnd) {
    for (; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd) {
            if (pWnd->m_nFlags & WF_TOOLTIPS) return pWnd;
            auto* pBar = dynamic_cast<CControlBar*>(pWnd);
            if (pBar && (pBar->m_dwStyle & CBRS_FLYBY)) return pWnd;
        }
        if (!(::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

CFrameWnd* PromptFrameOf(CControlBar* pBar) {
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    if (!pFrame) pFrame = pBar->GetParentFrame();
    if (!pFrame) return nullptr;
    CFrameWnd* pTop = pFrame->GetTopLevelFrame();
    return pTop ? pTop : pFrame;
}

// Puts the prompt of nHit (or the idle message for -1) into the status bar of pBar's frame.
void FlyBy(CControlBar* pBar, INT_PTR nHit) {
    ToolTipState& s = State();
    HWND hWndBar = pBar ? pBar->m_hWnd : nullptr;
    if (hWndBar == s.hWndFlyBy && nHit == s.nFlyBy) return;
    if (!hWndBar || nHit == -1) {
        // Leaving the buttons: the frame that showed a prompt shows the idle message again.
        if (s.hWndFlyBy && s.nFlyBy != -1) {
            auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(s.hWndFlyByFrame));
            if (pFrame) pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        }
        s.hWndFlyBy = hWndBar;
        s.nFlyBy = -1;
        return;
    }
    CFrameWnd* pFrame = PromptFrameOf(pBar);
    s.hWndFlyBy = hWndBar;
    s.nFlyBy = nHit;
    s.hWndFlyByFrame = pFrame ? pFrame->m_hWnd : nullptr;
    if (pFrame) pFrame->SetMessageText(static_cast<UINT>(nHit));
}

void OnMouseMove(MSG* pMsg) {
    ToolTipState& s = State();
    CWnd* pOwner = pMsg->message == WM_MOUSEMOVE ? ToolOwnerFor(pMsg->hwnd) : nullptr;
    INT_PTR nHit = -1;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    if (pOwner) {
        CPoint pt(pMsg->pt);
        ::ScreenToClient(pOwner->m_hWnd, &pt);
        nHit = pOwner->OnToolHitTest(pt, &ti);
    }

    auto* pBar = dynamic_cast<CControlBar*>(pOwner);
    FlyBy(pBar && (pBar->m_dwStyle & CBRS_FLYBY) ? pBar : nullptr, nHit);

    bool bTips = pOwner && (pOwner->m_nFlags & WF_TOOLTIPS) && nHit != -1;
    HWND hWndOwner = bTips ? pOwner->m_hWnd : nullptr;
    if (hWndOwner != s.hWndHit || (bTips && nHit != s.nHit)) {
        RemoveTool();
        if (bTips) {
            if (!ti.hwnd) ti.hwnd = hWndOwner;
            if (!ti.uId && !(ti.uFlags & TTF_IDISHWND)) ti.uId = static_cast<UINT_PTR>(nHit);
            if (!(ti.uFlags & TTF_IDISHWND) && ::IsRectEmpty(&ti.rect))
                ::GetClientRect(ti.hwnd, &ti.rect);
            HWND hTip = EnsureTip(hWndOwner);
            char text[256];
            if (hTip && AfxGetToolTipText(hTip, ti, text, sizeof text) > 0) {
                TOOLINFOA add = ti;
                add.lpszText = text;
                add.hinst = nullptr;
                if (::SendMessageA(hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&add))) {
                    s.tool = ti;
                    s.tool.lpszText = nullptr;
                    s.bToolAdded = true;
                }
            }
            // A tool without text is still the tool under the cursor: no tip until it is left.
            s.hWndHit = hWndOwner;
            s.nHit = nHit;
        }
    }
    if (s.bToolAdded) Relay(*pMsg);
}

} // namespace

int AfxGetToolTipText(HWND hWndToolTip, const TOOLINFOA& ti, char* buffer, int cchMax) {
    if (!buffer || cchMax <= 0) return 0;
    std::string text;
    if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK) {
        if (IS_INTRESOURCE(ti.lpszText)) {
            CString s;
            s.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(ti.lpszText)));
            text = static_cast<LPCSTR>(s);
        } else {
            text = ti.lpszText;
        }
    }
    if (text.empty() && ::IsWindow(ti.hwnd)) {
        NMTTDISPINFOA di{};
        di.hdr.hwndFrom = hWndToolTip;
        di.hdr.idFrom = ti.uId;
        di.hdr.code = TTN_NEEDTEXTA;
        di.lpszText = di.szText;
        di.uFlags = ti.uFlags;
        di.lParam = ti.lParam;
        ::SendMessageA(ti.hwnd, WM_NOTIFY, ti.uId, reinterpret_cast<LPARAM>(&di));
        di.szText[sizeof di.szText - 1] = '\0';
        if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACK) {
            if (IS_INTRESOURCE(di.lpszText)) {
                char loaded[256];
                int n = ::LoadStringA(di.hinst,
                                      static_cast<UINT>(reinterpret_cast<UINT_PTR>(di.lpszText)),
                                      loaded, sizeof loaded);
                if (n > 0) text.assign(loaded, static_cast<size_t>(n));
            } else {
                text = di.lpszText;
            }
        }
    }
    if (text.empty()) {
        // The command's string: its prompt, a line break, then the tip.
        UINT nID = (ti.uFlags & TTF_IDISHWND)
                       ? static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(ti.uId)))
                       : static_cast<UINT>(ti.uId);
        CString full, tip;
        if (nID != 0 && full.LoadString(nID) && AfxExtractSubString(tip, full, 1, '\n'))
            text = static_cast<LPCSTR>(tip);
    }
    size_t n = std::min(text.size(), static_cast<size_t>(cchMax - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

void AfxFilterToolTipMessage(MSG* pMsg) {
    if (!pMsg) return;
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        OnMouseMove(pMsg);
        return;
    case WM_MOUSELEAVE: {
        ToolTipState& s = State();
        if (pMsg->hwnd == s.hWndFlyBy) FlyBy(nullptr, -1);
        if (pMsg->hwnd == s.hWndHit || (s.bToolAdded && pMsg->hwnd == ToolWindow(s.tool))) {
            if (HWND hTip = TipHwnd()) ::SendMessageA(hTip, TTM_POP, 0, 0);
            RemoveTool();
        }
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        // A click puts the tip away until the cursor reaches another tool.
        Relay(*pMsg);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (HWND hTip = TipHwnd()) ::SendMessageA(hTip, TTM_POP, 0, 0);
        return;
    default:
        return;
    }
}

void AfxCancelToolTips() {
    if (HWND hTip = TipHwnd()) ::SendMessageA(hTip, TTM_POP, 0, 0);
    RemoveTool();
}

void AfxToolTipWindowGone(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd) return;
    ToolTipState& s = State();
    HWND hWnd = pWnd->m_hWnd;
    if (s.hWndHit == hWnd || (s.bToolAdded && (s.tool.hwnd == hWnd || ToolWindow(s.tool) == hWnd)))
        RemoveTool();
    // No prompt is put back here: the frame may be going away too.
    if (s.hWndFlyBy == hWnd || s.hWndFlyByFrame == hWnd) {
        s.hWndFlyBy = nullptr;
        s.nFlyBy = -1;
        s.hWndFlyByFrame = nullptr;
    }
}

HWND AfxGetToolTipWindow() {
    return TipHwnd();
}
