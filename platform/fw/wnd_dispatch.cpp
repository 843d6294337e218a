// CWnd::OnWndMsg: finds a window message's entry in the map chain and calls its handler with the
// parameters cracked the way the entry's signature says.
#include "platform/fw/cpoint.h"
#include "platform/fw/cmenu.h"
#include "platform/fw/scrollbar.h"
#include "platform/fw/wnd.h"
#include "platform/fw/wnd_dc.h"

namespace {

// Registered messages get their number at run time, so the entry holds 0xC000 as a marker and a
// pointer to the variable with the real number. That variable is read at each lookup: if it holds
// 0xC123, the entry matches message 0xC123. The table must end with an AfxSig_end entry, the only
// thing that stops the loop.
const AFX_MSGMAP_ENTRY* FindRegisteredEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg) {
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry)
        if (lpEntry->nMessage == 0xC000 && lpEntry->pnRegisteredMsg &&
            *lpEntry->pnRegisteredMsg == nMsg)
            return lpEntry;
    return nullptr;
}

// Searches a class's own table before moving to its base's, so the first match wins and a derived
// entry hides a base entry for the same message. A map without pfnGetBaseMap ends the chain.
const AFX_MSGMAP_ENTRY* FindWindowEntry(const AFX_MSGMAP* pMap, UINT nMsg) {
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry = nMsg >= 0xC000
                                              ? FindRegisteredEntry(pMap->lpEntries, nMsg)
                                              : AfxFindMessageEntry(pMap->lpEntries, nMsg, 0, 0);
        if (lpEntry) return lpEntry;
    }
    return nullptr;
}

// The coordinates are signed, as they can be negative on a monitor left of or above the primary
// one: 0x0014FFFB gives (-5, 20), where LOWORD would give 65531.
CPoint PointOf(LPARAM lParam) {
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

CWnd* WndOf(UINT_PTR value) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(value));
}

// The entry's thunk as the signature's thunk type.
template <class Pmf> typename AfxSigTraits<Pmf>::Thunk As(AFX_PTHUNK pfnThunk) {
    // Thunks of all signatures are stored as one pointer type, so the compiler can't check this
    // conversion. The Pmf named in a case of Dispatch must fit the nSig of that case, or the
    // handler is called with the wrong arguments.
    return AfxThunkTo<typename AfxSigTraits<Pmf>::Thunk>(pfnThunk);
}

template <class T> T* PtrOf(LPARAM lParam) {
    return reinterpret_cast<T*>(lParam);
}

// Hit-test codes travel as signed 16-bit values in a word.
UINT HitTestOf(WORD w) {
    // Sign extension makes the code comparable with the HTxxx constants: 0xFFFE becomes -2,
    // HTERROR, and then 0xFFFFFFFE as a UINT, while HTCLIENT, 1, is unchanged.
    return static_cast<UINT>(static_cast<int>(static_cast<short>(w)));
}

// Calls the handler; returns the message's result.
LRESULT Dispatch(CWnd* pWnd, const AFX_MSGMAP_ENTRY* lpEntry, WPARAM wParam, LPARAM lParam) {
    // The entry's signature alone decides how wParam and lParam are unpacked; the message number
    // isn't consulted. A new signature therefore needs its own case here. Handlers returning void
    // give the message result 0, except the owner-draw ones, which give TRUE.
    const AFX_PTHUNK pfnThunk = lpEntry->pfnThunk;
    switch (lpEntry->nSig) {
    case AfxSig_vv:
        As<AfxPmf_vv>(pfnThunk)(pWnd);
        return 0;
    case AfxSig_lwl:
        return As<AfxPmf_lwl>(pfnThunk)(pWnd, wParam, lParam);
    case AfxSig_is:
        return As<AfxPmf_is>(pfnThunk)(pWnd, PtrOf<CREATESTRUCT>(lParam));
    case AfxSig_bs:
        return As<AfxPmf_bs>(pfnThunk)(pWnd, PtrOf<CREATESTRUCT>(lParam));
    case AfxSig_bD:
        return As<AfxPmf_bD>(pfnThunk)(pWnd, AfxWndDCFromHandle(reinterpret_cast<HDC>(wParam)));
    case AfxSig_vwp:
        As<AfxPmf_vwp>(pfnThunk)(pWnd, static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case AfxSig_vW:
        As<AfxPmf_vW>(pfnThunk)(pWnd, WndOf(wParam));
        return 0;
    case AfxSig_vWl:
        As<AfxPmf_vWl>(pfnThunk)(pWnd, WndOf(static_cast<UINT_PTR>(lParam)));
        return 0;
    case AfxSig_wv:
        return static_cast<LRESULT>(As<AfxPmf_wv>(pfnThunk)(pWnd));
    case AfxSig_hv:
        return reinterpret_cast<LRESULT>(As<AfxPmf_hv>(pfnThunk)(pWnd));
    case AfxSig_vPOS:
        As<AfxPmf_vPOS>(pfnThunk)(pWnd, PtrOf<WINDOWPOS>(lParam));
        return 0;
    case AfxSig_vMINMAX:
        As<AfxPmf_vMINMAX>(pfnThunk)(pWnd, PtrOf<MINMAXINFO>(lParam));
        return 0;
    case AfxSig_vwWb:
        // The high word is passed as it is, so a true flag is any nonzero value, not necessarily
        // TRUE.
        As<AfxPmf_vwWb>(pfnThunk)(pWnd, LOWORD(wParam), WndOf(static_cast<UINT_PTR>(lParam)),
                                  HIWORD(wParam));
        return 0;
    case AfxSig_vbd:
        As<AfxPmf_vbd>(pfnThunk)(pWnd, static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        return 0;
    case AfxSig_vwii:
        // Both words are taken as unsigned, which suits a width and height; AfxSig_vii below takes
        // them as signed, which suits a position. The word 0xFFF6 is 65526 here and -10 there.
        As<AfxPmf_vwii>(pfnThunk)(pWnd, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vii:
        As<AfxPmf_vii>(pfnThunk)(pWnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case AfxSig_vt:
        As<AfxPmf_vt>(pfnThunk)(pWnd, static_cast<UINT_PTR>(wParam));
        return 0;
    case AfxSig_vwww:
        As<AfxPmf_vwww>(pfnThunk)(pWnd, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vWp:
        As<AfxPmf_vWp>(pfnThunk)(pWnd, WndOf(wParam), PointOf(lParam));
        return 0;
    case AfxSig_bWww:
        return As<AfxPmf_bWww>(pfnThunk)(pWnd, WndOf(wParam), HitTestOf(LOWORD(lParam)),
                                         HIWORD(lParam));
    case AfxSig_iWww:
        return As<AfxPmf_iWww>(pfnThunk)(pWnd, WndOf(wParam), HitTestOf(LOWORD(lParam)),
                                         HIWORD(lParam));
    case AfxSig_lp:
        return As<AfxPmf_lp>(pfnThunk)(pWnd, PointOf(lParam));
    case AfxSig_vbCALC:
        // The handler answers by changing the structure in place, since it has no return value to
        // pass back.
        As<AfxPmf_vbCALC>(pfnThunk)(pWnd, static_cast<BOOL>(wParam),
                                    PtrOf<NCCALCSIZE_PARAMS>(lParam));
        return 0;
    case AfxSig_bb:
        return As<AfxPmf_bb>(pfnThunk)(pWnd, static_cast<BOOL>(wParam));
    case AfxSig_vb:
        As<AfxPmf_vb>(pfnThunk)(pWnd, static_cast<BOOL>(wParam));
        return 0;
    case AfxSig_vbw:
        As<AfxPmf_vbw>(pfnThunk)(pWnd, static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    case AfxSig_vwl:
        As<AfxPmf_vwl>(pfnThunk)(pWnd, static_cast<UINT>(wParam), lParam);
        return 0;
    case AfxSig_vws:
        As<AfxPmf_vws>(pfnThunk)(pWnd, static_cast<UINT>(wParam), PtrOf<const char>(lParam));
        return 0;
    case AfxSig_vwW:
        As<AfxPmf_vwW>(pfnThunk)(pWnd, static_cast<UINT>(wParam),
                                 WndOf(static_cast<UINT_PTR>(lParam)));
        return 0;
    case AfxSig_vwRECT:
        As<AfxPmf_vwRECT>(pfnThunk)(pWnd, static_cast<UINT>(wParam), PtrOf<RECT>(lParam));
        return 0;
    case AfxSig_viSTYLE:
        As<AfxPmf_viSTYLE>(pfnThunk)(pWnd, static_cast<int>(wParam), PtrOf<STYLESTRUCT>(lParam));
        return 0;
    case AfxSig_bHELP:
        return As<AfxPmf_bHELP>(pfnThunk)(pWnd, PtrOf<HELPINFO>(lParam));
    case AfxSig_vM:
        As<AfxPmf_vM>(pfnThunk)(pWnd, CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        return 0;
    case AfxSig_vMwb:
        As<AfxPmf_vMwb>(pfnThunk)(pWnd, CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)),
                                  LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vwwh:
        As<AfxPmf_vwwh>(pfnThunk)(pWnd, LOWORD(wParam), HIWORD(wParam),
                                  reinterpret_cast<HMENU>(lParam));
        return 0;
    case AfxSig_lwwM:
        return As<AfxPmf_lwwM>(pfnThunk)(pWnd, LOWORD(wParam), HIWORD(wParam),
                                         CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
    case AfxSig_viDRAW:
        As<AfxPmf_viDRAW>(pfnThunk)(pWnd, static_cast<int>(wParam), PtrOf<DRAWITEMSTRUCT>(lParam));
        // TRUE tells the system that the owner-draw message was processed; the handler itself
        // returns nothing.
        return TRUE;
    case AfxSig_viMEASURE:
        As<AfxPmf_viMEASURE>(pfnThunk)(pWnd, static_cast<int>(wParam),
                                       PtrOf<MEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_viDELETE:
        As<AfxPmf_viDELETE>(pfnThunk)(pWnd, static_cast<int>(wParam),
                                      PtrOf<DELETEITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_iiCOMPARE:
        // The result is the sort order of the two items, so it is returned unchanged and not
        // replaced by TRUE.
        return As<AfxPmf_iiCOMPARE>(pfnThunk)(pWnd, static_cast<int>(wParam),
                                              PtrOf<COMPAREITEMSTRUCT>(lParam));
    case AfxSig_vwwSB:
        // The scroll bar is null for a window's own scroll bars.
        As<AfxPmf_vwwSB>(pfnThunk)(pWnd, LOWORD(wParam),
                                   static_cast<UINT>(static_cast<short>(HIWORD(wParam))),
                                   CScrollBar::FromHandleScrollBar(reinterpret_cast<HWND>(lParam)));
        return 0;
    // The wheel delta is signed: a high word of 0xFF88 is -120, one notch towards the user.
    case AfxSig_bwsp:
        return As<AfxPmf_bwsp>(pfnThunk)(pWnd, LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                                         PointOf(lParam));
    case AfxSig_vbWW:
        // Both windows of an MDI switch receive this message, with the one being activated in
        // lParam and the one being deactivated in wParam. Comparing lParam with the receiver's own
        // handle tells the handler which side it is on.
        As<AfxPmf_vbWW>(pfnThunk)(pWnd, pWnd->m_hWnd == reinterpret_cast<HWND>(lParam),
                                  WndOf(static_cast<UINT_PTR>(lParam)), WndOf(wParam));
        return 0;
    case AfxSig_hDWw: {
        // lParam must point to the AFX_CTLCOLOR that OnWndMsg builds, not hold the control's
        // handle as in the original message. The brush the handler returns becomes the message
        // result.
        auto* pCtl = PtrOf<AFX_CTLCOLOR>(lParam);
        return reinterpret_cast<LRESULT>(As<AfxPmf_hDWw>(pfnThunk)(
            pWnd, AfxWndDCFromHandle(pCtl->hDC), CWnd::FromHandle(pCtl->hWnd), pCtl->nCtlType));
    }
    case AfxSig_rDRAW:
        As<AfxPmf_rDRAW>(pfnThunk)(pWnd, PtrOf<DRAWITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_rMEASURE:
        As<AfxPmf_rMEASURE>(pfnThunk)(pWnd, PtrOf<MEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_rDELETE:
        As<AfxPmf_rDELETE>(pfnThunk)(pWnd, PtrOf<DELETEITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_rCOMPARE:
        return As<AfxPmf_rCOMPARE>(pfnThunk)(pWnd, PtrOf<COMPAREITEMSTRUCT>(lParam));
    case AfxSig_rCTLCOLOR: {
        // Uses the same structure as AfxSig_hDWw but leaves out the window, because the receiver
        // is itself the control being coloured.
        auto* pCtl = PtrOf<AFX_CTLCOLOR>(lParam);
        return reinterpret_cast<LRESULT>(
            As<AfxPmf_rCTLCOLOR>(pfnThunk)(pWnd, AfxWndDCFromHandle(pCtl->hDC), pCtl->nCtlType));
    }
    case AfxSig_rSCROLL:
        // The position is sign-extended before it becomes a UINT, so a handler that converts it to
        // int gets a negative position back: 0xFFF6 reads as -10.
        As<AfxPmf_rSCROLL>(pfnThunk)(pWnd, LOWORD(wParam),
                                     static_cast<UINT>(static_cast<short>(HIWORD(wParam))));
        return 0;
    default:
        return 0;
    }
}

} // namespace

// Returns TRUE when the message was handled. On every FALSE path pResult is left untouched, so a
// caller may read it only after TRUE.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT lResult = 0;

    // Commands and notifications bypass the window-message lookup and go through OnCommand and
    // OnNotify. A handled command gives the result 1.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // A notification without a header or a sending window is refused before OnNotify sees it.
        // OnNotify sets the result itself.
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult)) return FALSE;
    } else if (message == WM_CTLCOLOR) {
        // Only the map's stand-in for the WM_CTLCOLORxxx family, never a message of its own.
        return FALSE;
    } else {
        // Every WM_CTLCOLORxxx is looked up as WM_CTLCOLOR with its kind beside the handles.
        UINT nLookup = message;
        // Declared outside the if below because lDispatch may point to it until Dispatch returns.
        // A handler must not keep the pointer.
        AFX_CTLCOLOR ctl{};
        LPARAM lDispatch = lParam;
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // The kind is the distance from the first message of the family, which matches the
            // CTLCOLOR_xxx constants: WM_CTLCOLOREDIT, one above WM_CTLCOLORMSGBOX, gives 1.
            ctl = {reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                   message - WM_CTLCOLORMSGBOX};
            nLookup = WM_CTLCOLOR;
            lDispatch = reinterpret_cast<LPARAM>(&ctl);
        }
        const AFX_MSGMAP_ENTRY* lpEntry = FindWindowEntry(GetMessageMap(), nLookup);
        if (!lpEntry) return FALSE;
        lResult = Dispatch(this, lpEntry, wParam, lDispatch);
    }

    // A caller with no use for the result may pass null.
    if (pResult) *pResult = lResult;
    return TRUE;
}
