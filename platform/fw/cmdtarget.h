// CCmdTarget: the base of every class that receives commands through a message map.
// OnCmdMsg looks a command, a command-update request or a notification up in the class's map
// chain; routing across several targets (view, document, frames, application) is done by the
// classes that override OnCmdMsg and pass what they do not handle on.
#pragma once

#include "platform/fw/msgmap.h"
#include "platform/fw/object.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI*), a control notification
    // code, or MAKELONG(code, WM_NOTIFY) with pExtra an AFX_NOTIFY*. With pHandlerInfo non-null
    // the handler is only looked up and described, not called. Returns TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor while a long operation runs; nests.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Calls the handler of a command, command-update or notification entry, with the parameters its
// signature tag names (or only describes it, with pHandlerInfo).
BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, const AFX_MSGMAP_ENTRY* lpEntry, void* pExtra,
                       AFX_CMDHANDLERINFO* pHandlerInfo);
