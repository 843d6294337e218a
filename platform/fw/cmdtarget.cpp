/*
 * Finds the handler of a command, update request or notification in a class's message maps and
 * calls it with the right parameters. OnCmdMsg splits the code into message and notification code
 * and walks the maps from the object's own class to its bases. AfxFindMessageEntry searches one
 * map, and AfxDispatchCmdMsg calls the entry found through the thunk type that its nSig names. The
 * result tells the caller whether to route on to another target.
 */
#include "platform/fw/cmdtarget.h"

#include "platform/fw/cmdui.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// CCmdTarget's map is the root of every chain: its base-map function is null.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The AfxSig_end entry is what stops the search in AfxFindMessageEntry; a map without one
    // would be read past its end.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// The first match in map order wins, so where id ranges overlap the earlier entry hides the later
// one.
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

// The thunk types of the command signatures, as the command macros made them.
template <class Pmf> typename AfxSigTraits<Pmf>::Thunk Thunk(const AFX_MSGMAP_ENTRY* lpEntry) {
    // The stored thunk has lost its type, so Pmf must be the signature that nSig stands for;
    // another one would call the function with the wrong parameters.
    return AfxThunkTo<typename AfxSigTraits<Pmf>::Thunk>(lpEntry->pfnThunk);
}

} // namespace

BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, const AFX_MSGMAP_ENTRY* lpEntry, void* pExtra,
                       AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The lookup ends before pExtra is read or a handler runs. CCmdUI::DoUpdate uses this to learn
    // whether a command has a handler.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = lpEntry->pfn;
        return TRUE;
    }
    // Handlers without a result count as having handled the command; those returning BOOL decide
    // it themselves, and FALSE lets the caller try another target.
    switch (lpEntry->nSig) {
    case AfxSigCmd_v:
        Thunk<void (CCmdTarget::*)()>(lpEntry)(pTarget);
        return TRUE;
    case AfxSigCmd_b:
        return Thunk<BOOL (CCmdTarget::*)()>(lpEntry)(pTarget);
    case AfxSigCmd_RANGE:
        Thunk<void (CCmdTarget::*)(UINT)>(lpEntry)(pTarget, nID);
        return TRUE;
    case AfxSigCmd_EX:
        return Thunk<BOOL (CCmdTarget::*)(UINT)>(lpEntry)(pTarget, nID);
    case AfxSigCmdUI: {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (!pCmdUI) return FALSE;
        Thunk<void (CCmdTarget::*)(CCmdUI*)>(lpEntry)(pTarget, pCmdUI);
        // A handler that asked to continue routing did not take the update.
        BOOL bResult = !pCmdUI->m_bContinueRouting;
        // The same CCmdUI may go on to the next target, which must start with the flag clear.
        pCmdUI->m_bContinueRouting = FALSE;
        return bResult;
    }
    case AfxSigNotify_v:
    case AfxSigNotify_b:
    case AfxSigNotify_RANGE:
    case AfxSigNotify_EX: {
        auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        if (!pNotify) return FALSE;
        NMHDR* pNMHDR = pNotify->pNMHDR;
        LRESULT* pResult = pNotify->pResult;
        switch (lpEntry->nSig) {
        case AfxSigNotify_v:
            Thunk<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(lpEntry)(pTarget, pNMHDR, pResult);
            return TRUE;
        case AfxSigNotify_b:
            return Thunk<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(lpEntry)(pTarget, pNMHDR, pResult);
        case AfxSigNotify_RANGE:
            Thunk<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(lpEntry)(pTarget, nID, pNMHDR,
                                                                         pResult);
            return TRUE;
        default:
            return Thunk<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(lpEntry)(pTarget, nID,
                                                                                pNMHDR, pResult);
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
        // MAKELONG(5, WM_NOTIFY) gives nMsg WM_NOTIFY and code 5. The code is cut to 16 bits, so
        // -2 is looked up as 0xFFFE and an entry must hold it in that form.
        nMsg = HIWORD(nLookupCode);
        nLookupCode = LOWORD(nLookupCode);
    }
    // Update requests also come through here with nMsg 0, so their entries are filed under
    // WM_COMMAND.
    if (nMsg == 0) nMsg = WM_COMMAND;

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry =
            AfxFindMessageEntry(pMap->lpEntries, nMsg, nLookupCode, nID);
        // The search ends at the first match, even if its handler returns FALSE: an entry in a
        // derived class hides those of its bases.
        if (lpEntry) return AfxDispatchCmdMsg(this, nID, lpEntry, pExtra, pHandlerInfo);
    }
    return FALSE;
}
