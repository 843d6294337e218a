#include "platform/fw/cmdtarget.h"

#include "platform/fw/cmdui.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// CCmdTarget's map is the root of every chain: its base-map function is null.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                            UINT nID) {
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID &&
            nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

namespace {

// The exact types the command macros convert handlers from; dispatch converts back to them.
using PmfCmdB = BOOL (CCmdTarget::*)();
using PmfCmdRange = void (CCmdTarget::*)(UINT);
using PmfCmdEx = BOOL (CCmdTarget::*)(UINT);
using PmfCmdUI = void (CCmdTarget::*)(CCmdUI*);
using PmfNotifyV = void (CCmdTarget::*)(NMHDR*, LRESULT*);
using PmfNotifyB = BOOL (CCmdTarget::*)(NMHDR*, LRESULT*);
using PmfNotifyRange = void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*);
using PmfNotifyEx = BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*);

template <class Pmf> Pmf As(AFX_PMSG pfn) { return AfxPmsgTo<Pmf>(pfn); }

} // namespace

BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int /*nCode*/, AFX_PMSG pfn, void* pExtra,
                       AfxSig nSig, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    switch (nSig) {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (pTarget->*As<PmfCmdB>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*As<PmfCmdRange>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*As<PmfCmdEx>(pfn))(nID);
    case AfxSigCmdUI: {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (!pCmdUI) return FALSE;
        (pTarget->*As<PmfCmdUI>(pfn))(pCmdUI);
        // A handler that asked to continue routing did not take the update.
        BOOL bResult = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bResult;
    }
    case AfxSigNotify_v:
    case AfxSigNotify_b:
    case AfxSigNotify_RANGE:
    case AfxSigNotify_EX: {
        auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        if (!pNotify) return FALSE;
        switch (nSig) {
        case AfxSigNotify_v:
            (pTarget->*As<PmfNotifyV>(pfn))(pNotify->pNMHDR, pNotify->pResult);
            return TRUE;
        case AfxSigNotify_b:
            return (pTarget->*As<PmfNotifyB>(pfn))(pNotify->pNMHDR, pNotify->pResult);
        case AfxSigNotify_RANGE:
            (pTarget->*As<PmfNotifyRange>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
            return TRUE;
        default:
            return (pTarget->*As<PmfNotifyEx>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
        }
    }
    default:
        // A window-message signature in a command entry: the map is malformed.
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The message number travels in the high word of nCode, except for command-update requests,
    // whose code fills all 32 bits.
    UINT nMsg = 0;
    UINT nLookupCode = static_cast<UINT>(nCode);
    if (nLookupCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nLookupCode);
        nLookupCode = LOWORD(nLookupCode);
    }
    if (nMsg == 0) nMsg = WM_COMMAND;

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry =
            AfxFindMessageEntry(pMap->lpEntries, nMsg, nLookupCode, nID);
        if (lpEntry)
            return AfxDispatchCmdMsg(this, nID, nCode, lpEntry->pfn, pExtra, lpEntry->nSig,
                                     pHandlerInfo);
    }
    return FALSE;
}
