// CWnd::OnWndMsg: finds a window message's entry in the map chain and calls its handler with the
// parameters cracked the way the entry's signature says.
#include "platform/fw/cpoint.h"
#include "platform/fw/cmenu.h"
#include "platform/fw/scrollbar.h"
#include "platform/fw/wnd.h"
#include "platform/fw/wnd_dc.h"

namespace {

const AFX_MSGMAP_ENTRY* FindRegisteredEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg) {
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry)
        if (lpEntry->nMessage == 0xC000 && lpEntry->pnRegisteredMsg &&
            *lpEntry->pnRegisteredMsg == nMsg)
            return lpEntry;
    return nullptr;
}

const AFX_MSGMAP_ENTRY* FindWindowEntry(const AFX_MSGMAP* pMap, UINT nMsg) {
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry = nMsg >= 0xC000
                                              ? FindRegisteredEntry(pMap->lpEntries, nMsg)
                                              : AfxFindMessageEntry(pMap->lpEntries, nMsg, 0, 0);
        if (lpEntry) return lpEntry;
    }
    return nullptr;
}

CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

CWnd* WndOf(UINT_PTR value) { return CWnd::FromHandle(reinterpret_cast<HWND>(value)); }

template <class T> T* PtrOf(LPARAM lParam) { return reinterpret_cast<T*>(lParam); }

// Hit-test codes travel as signed 16-bit values in a word.
UINT HitTestOf(WORD w) { return static_cast<UINT>(static_cast<int>(static_cast<short>(w))); }

// Calls the handler; returns the message's result.
LRESULT Dispatch(CWnd* pWnd, const AFX_MSGMAP_ENTRY* lpEntry, WPARAM wParam, LPARAM lParam) {
    const AFX_PMSG pfn = lpEntry->pfn;
#define PL_CALL(sig) (pWnd->*AfxPmsgTo<AfxPmf_##sig>(pfn))
    switch (lpEntry->nSig) {
    case AfxSig_vv:
        PL_CALL(vv)();
        return 0;
    case AfxSig_lwl:
        return PL_CALL(lwl)(wParam, lParam);
    case AfxSig_is:
        return PL_CALL(is)(PtrOf<CREATESTRUCT>(lParam));
    case AfxSig_bs:
        return PL_CALL(bs)(PtrOf<CREATESTRUCT>(lParam));
    case AfxSig_bD:
        return PL_CALL(bD)(AfxWndDCFromHandle(reinterpret_cast<HDC>(wParam)));
    case AfxSig_vwp:
        PL_CALL(vwp)(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case AfxSig_vW:
        PL_CALL(vW)(WndOf(wParam));
        return 0;
    case AfxSig_vWl:
        PL_CALL(vWl)(WndOf(static_cast<UINT_PTR>(lParam)));
        return 0;
    case AfxSig_wv:
        return static_cast<LRESULT>(PL_CALL(wv)());
    case AfxSig_hv:
        return reinterpret_cast<LRESULT>(PL_CALL(hv)());
    case AfxSig_vPOS:
        PL_CALL(vPOS)(PtrOf<WINDOWPOS>(lParam));
        return 0;
    case AfxSig_vMINMAX:
        PL_CALL(vMINMAX)(PtrOf<MINMAXINFO>(lParam));
        return 0;
    case AfxSig_vwWb:
        PL_CALL(vwWb)(LOWORD(wParam), WndOf(static_cast<UINT_PTR>(lParam)), HIWORD(wParam));
        return 0;
    case AfxSig_vbd:
        PL_CALL(vbd)(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        return 0;
    case AfxSig_vwii:
        PL_CALL(vwii)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vii:
        PL_CALL(vii)(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case AfxSig_vt:
        PL_CALL(vt)(static_cast<UINT_PTR>(wParam));
        return 0;
    case AfxSig_vwww:
        PL_CALL(vwww)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vWp:
        PL_CALL(vWp)(WndOf(wParam), PointOf(lParam));
        return 0;
    case AfxSig_bWww:
        return PL_CALL(bWww)(WndOf(wParam), HitTestOf(LOWORD(lParam)), HIWORD(lParam));
    case AfxSig_iWww:
        return PL_CALL(iWww)(WndOf(wParam), HitTestOf(LOWORD(lParam)), HIWORD(lParam));
    case AfxSig_lp:
        return PL_CALL(lp)(PointOf(lParam));
    case AfxSig_vbCALC:
        PL_CALL(vbCALC)(static_cast<BOOL>(wParam), PtrOf<NCCALCSIZE_PARAMS>(lParam));
        return 0;
    case AfxSig_bb:
        return PL_CALL(bb)(static_cast<BOOL>(wParam));
    case AfxSig_vb:
        PL_CALL(vb)(static_cast<BOOL>(wParam));
        return 0;
    case AfxSig_vbw:
        PL_CALL(vbw)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    case AfxSig_vwl:
        PL_CALL(vwl)(static_cast<UINT>(wParam), lParam);
        return 0;
    case AfxSig_vws:
        PL_CALL(vws)(static_cast<UINT>(wParam), PtrOf<const char>(lParam));
        return 0;
    case AfxSig_vwW:
        PL_CALL(vwW)(static_cast<UINT>(wParam), WndOf(static_cast<UINT_PTR>(lParam)));
        return 0;
    case AfxSig_vwRECT:
        PL_CALL(vwRECT)(static_cast<UINT>(wParam), PtrOf<RECT>(lParam));
        return 0;
    case AfxSig_viSTYLE:
        PL_CALL(viSTYLE)(static_cast<int>(wParam), PtrOf<STYLESTRUCT>(lParam));
        return 0;
    case AfxSig_bHELP:
        return PL_CALL(bHELP)(PtrOf<HELPINFO>(lParam));
    case AfxSig_vM:
        PL_CALL(vM)(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        return 0;
    case AfxSig_vMwb:
        PL_CALL(vMwb)(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam),
                      HIWORD(lParam));
        return 0;
    case AfxSig_vwwh:
        PL_CALL(vwwh)(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case AfxSig_lwwM:
        return PL_CALL(lwwM)(LOWORD(wParam), HIWORD(wParam),
                             CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
    case AfxSig_viDRAW:
        PL_CALL(viDRAW)(static_cast<int>(wParam), PtrOf<DRAWITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_viMEASURE:
        PL_CALL(viMEASURE)(static_cast<int>(wParam), PtrOf<MEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_viDELETE:
        PL_CALL(viDELETE)(static_cast<int>(wParam), PtrOf<DELETEITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_iiCOMPARE:
        return PL_CALL(iiCOMPARE)(static_cast<int>(wParam), PtrOf<COMPAREITEMSTRUCT>(lParam));
    case AfxSig_vwwSB:
        // The scroll bar is null for a window's own scroll bars.
        PL_CALL(vwwSB)(LOWORD(wParam), static_cast<UINT>(static_cast<short>(HIWORD(wParam))),
                       CScrollBar::FromHandleScrollBar(reinterpret_cast<HWND>(lParam)));
        return 0;
    case AfxSig_bwsp:
        return PL_CALL(bwsp)(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
    case AfxSig_vbWW:
        PL_CALL(vbWW)(pWnd->m_hWnd == reinterpret_cast<HWND>(lParam),
                      WndOf(static_cast<UINT_PTR>(lParam)), WndOf(wParam));
        return 0;
    case AfxSig_hDWw: {
        auto* pCtl = PtrOf<AFX_CTLCOLOR>(lParam);
        return reinterpret_cast<LRESULT>(PL_CALL(hDWw)(
            AfxWndDCFromHandle(pCtl->hDC), CWnd::FromHandle(pCtl->hWnd), pCtl->nCtlType));
    }
    case AfxSig_rDRAW:
        PL_CALL(rDRAW)(PtrOf<DRAWITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_rMEASURE:
        PL_CALL(rMEASURE)(PtrOf<MEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_rDELETE:
        PL_CALL(rDELETE)(PtrOf<DELETEITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_rCOMPARE:
        return PL_CALL(rCOMPARE)(PtrOf<COMPAREITEMSTRUCT>(lParam));
    case AfxSig_rCTLCOLOR: {
        auto* pCtl = PtrOf<AFX_CTLCOLOR>(lParam);
        return reinterpret_cast<LRESULT>(
            PL_CALL(rCTLCOLOR)(AfxWndDCFromHandle(pCtl->hDC), pCtl->nCtlType));
    }
    case AfxSig_rSCROLL:
        PL_CALL(rSCROLL)(LOWORD(wParam), static_cast<UINT>(static_cast<short>(HIWORD(wParam))));
        return 0;
    default:
        return 0;
    }
#undef PL_CALL
}

} // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT lResult = 0;

    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult)) return FALSE;
    } else {
        // Every WM_CTLCOLORxxx is looked up as WM_CTLCOLOR with its kind beside the handles.
        UINT nLookup = message;
        AFX_CTLCOLOR ctl{};
        LPARAM lDispatch = lParam;
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            ctl = {reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                   message - WM_CTLCOLORMSGBOX};
            nLookup = WM_CTLCOLOR;
            lDispatch = reinterpret_cast<LPARAM>(&ctl);
        }
        const AFX_MSGMAP_ENTRY* lpEntry = FindWindowEntry(GetMessageMap(), nLookup);
        if (!lpEntry) return FALSE;
        lResult = Dispatch(this, lpEntry, wParam, lDispatch);
    }

    if (pResult) *pResult = lResult;
    return TRUE;
}
