// Message maps: per-class tables that bind messages, commands and notifications to members.
// Each class's table chains to its base class's; CCmdTarget and CWnd walk the chain to dispatch.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CMenu;
class CPoint;
class CScrollBar;

// Handlers are described twice in a map entry. pfn is the handler converted to one common
// member-pointer type, which is what AFX_CMDHANDLERINFO reports. Calls go through pfnThunk
// instead: a small function made for the entry's own class, which converts the target to that
// class and calls the handler through a member pointer of that class, so that a class whose
// CCmdTarget base does not start the object is called correctly. Both are converted to their
// stored types and back to exactly the same types before use, a round trip the language defines.
typedef void (CCmdTarget::*AFX_PMSG)();
typedef void (*AFX_PTHUNK)();

// Window-message handler signatures, dispatched by CWnd::OnWndMsg. Each row is a name and the
// member-pointer type handlers of that row have; the rows expand into the AfxSig_ tags below and
// into AfxPmf_ aliases in wnd_msgmap.h. How each row cracks wParam/lParam lives in
// wnd_dispatch.cpp.
#define PL_AFX_WINDOW_SIGNATURES(X)                                                                \
    X(vv, void (CWnd::*)())                                /* OnPaint, OnDestroy, OnClose ... */   \
    X(lwl, LRESULT (CWnd::*)(WPARAM, LPARAM))              /* ON_MESSAGE */                        \
    X(is, int (CWnd::*)(LPCREATESTRUCT))                   /* OnCreate */                          \
    X(bs, BOOL (CWnd::*)(LPCREATESTRUCT))                  /* OnNcCreate */                        \
    X(bD, BOOL (CWnd::*)(CDC*))                            /* OnEraseBkgnd */                      \
    X(vwp, void (CWnd::*)(UINT, CPoint))                   /* mouse, non-client mouse */           \
    X(vW, void (CWnd::*)(CWnd*))                           /* focus: the other window in wParam */ \
    X(vWl, void (CWnd::*)(CWnd*))                          /* OnCaptureChanged: lParam */          \
    X(wv, UINT (CWnd::*)())                                /* OnGetDlgCode */                      \
    X(hv, HCURSOR (CWnd::*)())                             /* OnQueryDragIcon */                   \
    X(vPOS, void (CWnd::*)(WINDOWPOS*))                    /* OnWindowPosChanging/Changed */       \
    X(vMINMAX, void (CWnd::*)(MINMAXINFO*))                /* OnGetMinMaxInfo */                   \
    X(vwWb, void (CWnd::*)(UINT, CWnd*, BOOL))             /* OnActivate */                        \
    X(vbd, void (CWnd::*)(BOOL, DWORD))                    /* OnActivateApp */                     \
    X(vwii, void (CWnd::*)(UINT, int, int))                /* OnSize */                            \
    X(vii, void (CWnd::*)(int, int))                       /* OnMove */                            \
    X(vt, void (CWnd::*)(UINT_PTR))                        /* OnTimer */                           \
    X(vwww, void (CWnd::*)(UINT, UINT, UINT))              /* keys */                              \
    X(vWp, void (CWnd::*)(CWnd*, CPoint))                  /* OnContextMenu */                     \
    X(bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT))             /* OnSetCursor */                       \
    X(iWww, int (CWnd::*)(CWnd*, UINT, UINT))              /* OnMouseActivate */                   \
    X(lp, LRESULT (CWnd::*)(CPoint))                       /* OnNcHitTest */                       \
    X(vbCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*))    /* OnNcCalcSize */                      \
    X(bb, BOOL (CWnd::*)(BOOL))                            /* OnNcActivate */                      \
    X(vb, void (CWnd::*)(BOOL))                            /* OnEnable, menu loops */              \
    X(vbw, void (CWnd::*)(BOOL, UINT))                     /* OnShowWindow */                      \
    X(vwl, void (CWnd::*)(UINT, LPARAM))                   /* OnSysCommand, OnParentNotify */      \
    X(vws, void (CWnd::*)(UINT, LPCSTR))                   /* OnSettingChange */                   \
    X(vwW, void (CWnd::*)(UINT, CWnd*))                    /* OnEnterIdle */                       \
    X(vwRECT, void (CWnd::*)(UINT, LPRECT))                /* OnSizing, OnMoving */                \
    X(viSTYLE, void (CWnd::*)(int, LPSTYLESTRUCT))         /* OnStyleChanging/Changed */           \
    X(bHELP, BOOL (CWnd::*)(HELPINFO*))                    /* OnHelpInfo */                        \
    X(vM, void (CWnd::*)(CMenu*))                          /* OnInitMenu */                        \
    X(vMwb, void (CWnd::*)(CMenu*, UINT, BOOL))            /* OnInitMenuPopup */                   \
    X(vwwh, void (CWnd::*)(UINT, UINT, HMENU))             /* OnMenuSelect */                      \
    X(lwwM, LRESULT (CWnd::*)(UINT, UINT, CMenu*))         /* OnMenuChar */                        \
    X(viDRAW, void (CWnd::*)(int, LPDRAWITEMSTRUCT))       /* OnDrawItem */                        \
    X(viMEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT)) /* OnMeasureItem */                     \
    X(viDELETE, void (CWnd::*)(int, LPDELETEITEMSTRUCT))   /* OnDeleteItem */                      \
    X(iiCOMPARE, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT))  /* OnCompareItem */                     \
    X(vwwSB, void (CWnd::*)(UINT, UINT, CScrollBar*))      /* OnHScroll, OnVScroll */              \
    X(bwsp, BOOL (CWnd::*)(UINT, short, CPoint))           /* OnMouseWheel */                      \
    X(vbWW, void (CWnd::*)(BOOL, CWnd*, CWnd*))            /* OnMDIActivate */                     \
    X(hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT))           /* OnCtlColor */                        \
    X(rDRAW, void (CWnd::*)(LPDRAWITEMSTRUCT))             /* reflected: DrawItem */               \
    X(rMEASURE, void (CWnd::*)(LPMEASUREITEMSTRUCT))       /* reflected: MeasureItem */            \
    X(rDELETE, void (CWnd::*)(LPDELETEITEMSTRUCT))         /* reflected: DeleteItem */             \
    X(rCOMPARE, int (CWnd::*)(LPCOMPAREITEMSTRUCT))        /* reflected: CompareItem */            \
    X(rCTLCOLOR, HBRUSH (CWnd::*)(CDC*, UINT))             /* reflected: CtlColor */               \
    X(rSCROLL, void (CWnd::*)(UINT, UINT))                 /* reflected: HScroll, VScroll */

#define PL_AFX_SIG_ENUM_ROW(name, type) AfxSig_##name,

// The signature tag of a map entry.
enum AfxSig : UINT {
    AfxSig_end = 0, // marks the end of a table

    // Commands, control notifications and WM_NOTIFY, dispatched by CCmdTarget::OnCmdMsg.
    AfxSigCmd_v,        // void ()                           ON_COMMAND, ON_CONTROL
    AfxSigCmd_b,        // BOOL ()                           ON_CONTROL_REFLECT_EX
    AfxSigCmd_RANGE,    // void (UINT nID)                   ON_COMMAND_RANGE, ON_CONTROL_RANGE
    AfxSigCmd_EX,       // BOOL (UINT nID)                   ON_COMMAND_EX(_RANGE)
    AfxSigCmdUI,        // void (CCmdUI*)                    ON_UPDATE_COMMAND_UI(_RANGE)
    AfxSigNotify_v,     // void (NMHDR*, LRESULT*)           ON_NOTIFY, ON_NOTIFY_REFLECT
    AfxSigNotify_b,     // BOOL (NMHDR*, LRESULT*)           ON_NOTIFY_REFLECT_EX
    AfxSigNotify_RANGE, // void (UINT, NMHDR*, LRESULT*)     ON_NOTIFY_RANGE
    AfxSigNotify_EX,    // BOOL (UINT, NMHDR*, LRESULT*)     ON_NOTIFY_EX(_RANGE)

    // Window messages.
    PL_AFX_WINDOW_SIGNATURES(PL_AFX_SIG_ENUM_ROW)

        AfxSig_count
};

#undef PL_AFX_SIG_ENUM_ROW

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;               // window message; 0xC000 for a registered message
    UINT nCode;                  // control code or WM_NOTIFY code (16 bits), CN_UPDATE_COMMAND_UI
    UINT nID;                    // first control or command id, 0 for window messages
    UINT nLastID;                // last id of a range; equal to nID otherwise
    AfxSig nSig;                 // how pfn is to be called
    AFX_PMSG pfn;                // the handler
    AFX_PTHUNK pfnThunk;         // calls the handler; see AFX_PMSG
    const UINT* pnRegisteredMsg; // for ON_REGISTERED_MESSAGE: the variable holding the number
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // null for CCmdTarget's own map, the root of every chain
    const AFX_MSGMAP_ENTRY* lpEntries;    // ends with an AfxSig_end entry
};

// Command notification codes passed to OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))
#define CN_OLECOMMAND ((UINT)(-3))
#define CN_OLE_UNREGISTER ((UINT)(-4))

// Messages reflected back to the control that sent them carry this offset.
#define WM_REFLECT_BASE 0xBC00

// The 16-bit message that stands for every WM_CTLCOLORxxx in message maps.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#define CTLCOLOR_MAX 7

// What a WM_NOTIFY carries through OnCmdMsg as pExtra.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// What a WM_CTLCOLORxxx carries through the message map (as lParam of WM_CTLCOLOR).
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

// Filled by OnCmdMsg instead of calling the handler, when the caller only asks who would handle.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// Finds the entry for a message, code and id in one table (not its bases); null when none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                            UINT nID);

// ---- declaring and defining maps ---------------------------------------------------------------

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr }                                          \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// The conversions of handlers and thunks to their stored types and back. The warnings about
// incompatible types are meant for calls through the wrong type, which never happen here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <class Pmf> inline AFX_PMSG AfxPmsgFrom(Pmf pmf) {
    return reinterpret_cast<AFX_PMSG>(pmf);
}
template <class Thunk> inline Thunk AfxThunkTo(AFX_PTHUNK pfn) {
    return reinterpret_cast<Thunk>(pfn);
}
#pragma GCC diagnostic pop

// What a handler of signature Sig (R (C::*)(A...)) is called through: Thunk takes the target as
// a CCmdTarget*; Call<T, pmf> is the thunk for handler pmf of class T.
template <class Sig> struct AfxSigTraits;
template <class R, class C, class... A> struct AfxSigTraits<R (C::*)(A...)> {
    using Thunk = R (*)(CCmdTarget*, A...);
    template <class T, auto pmf> static R Call(CCmdTarget* pTarget, A... args) {
        return (static_cast<T*>(pTarget)->*pmf)(args...);
    }
    static AFX_PTHUNK Store(Thunk pfn) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
        return reinterpret_cast<AFX_PTHUNK>(pfn);
#pragma GCC diagnostic pop
    }
};

// The handler converted to the stored type through the member-pointer type of its signature:
// the static_cast rejects a handler with the wrong parameters or return type. Handlers are not
// overloaded.
#define PL_AFX_PMSG(pmfType, memberFxn) AfxPmsgFrom<pmfType>(static_cast<pmfType>(memberFxn))
// The entry's thunk, made for the class whose map this is.
#define PL_AFX_THUNK(pmfType, memberFxn)                                                           \
    AfxSigTraits<pmfType>::Store(&AfxSigTraits<pmfType>::Call<ThisClass, memberFxn>)

#define PL_AFX_CMD_ENTRY(msg, code, id, idLast, sig, pmfType, memberFxn)                           \
    {static_cast<UINT>(msg),                                                                       \
     static_cast<UINT>(code),                                                                      \
     static_cast<UINT>(id),                                                                        \
     static_cast<UINT>(idLast),                                                                    \
     sig,                                                                                          \
     PL_AFX_PMSG(pmfType, memberFxn),                                                              \
     PL_AFX_THUNK(pmfType, memberFxn),                                                             \
     nullptr},

// Notification codes take part in lookups as their low 16 bits, as WM_COMMAND carries them.
#define PL_AFX_CODE16(code) static_cast<WORD>(static_cast<int>(code))

// ---- commands
// ------------------------------------------------------------------------------------ Handlers are
// named as member pointers: ON_COMMAND(ID_FILE_NEW, &CMyApp::OnFileNew) or &ThisClass::OnFileNew.

// void OnCommand()
#define ON_COMMAND(id, memberFxn)                                                                  \
    PL_AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSigCmd_v, void (CCmdTarget::*)(), memberFxn)
// void OnCommandRange(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    PL_AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSigCmd_RANGE,                          \
                     void (CCmdTarget::*)(UINT), memberFxn)
// BOOL OnCommandEx(UINT nID): FALSE lets the command go on to the next target
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    PL_AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSigCmd_EX, BOOL (CCmdTarget::*)(UINT),     \
                     memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                 \
    PL_AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSigCmd_EX, BOOL (CCmdTarget::*)(UINT), \
                     memberFxn)
// void OnUpdate(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    PL_AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxSigCmdUI,                        \
                     void (CCmdTarget::*)(CCmdUI*), memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                          \
    PL_AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AfxSigCmdUI,                    \
                     void (CCmdTarget::*)(CCmdUI*), memberFxn)

// ---- control notifications (WM_COMMAND from a child control) -----------------------------------
// void OnNotification()
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    PL_AFX_CMD_ENTRY(WM_COMMAND, PL_AFX_CODE16(wNotifyCode), id, id, AfxSigCmd_v,                  \
                     void (CCmdTarget::*)(), memberFxn)
// void OnNotificationRange(UINT nID)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                       \
    PL_AFX_CMD_ENTRY(WM_COMMAND, PL_AFX_CODE16(wNotifyCode), id, idLast, AfxSigCmd_RANGE,          \
                     void (CCmdTarget::*)(UINT), memberFxn)
// void OnReflected(): the control handles its own notification; the parent does not see it
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    PL_AFX_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, PL_AFX_CODE16(wNotifyCode), 0, 0, AfxSigCmd_v,  \
                     void(CCmdTarget::*)(), memberFxn)
// BOOL OnReflected(): FALSE lets the parent handle the notification as well
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                              \
    PL_AFX_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, PL_AFX_CODE16(wNotifyCode), 0, 0, AfxSigCmd_b,  \
                     BOOL(CCmdTarget::*)(), memberFxn)

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)

// ---- WM_NOTIFY
// ------------------------------------------------------------------------------------- void
// OnNotify(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
    PL_AFX_CMD_ENTRY(WM_NOTIFY, PL_AFX_CODE16(wNotifyCode), id, id, AfxSigNotify_v,                \
                     void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
// void OnNotifyRange(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                        \
    PL_AFX_CMD_ENTRY(WM_NOTIFY, PL_AFX_CODE16(wNotifyCode), id, idLast, AfxSigNotify_RANGE,        \
                     void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
// BOOL OnNotifyEx(UINT nID, NMHDR* pNMHDR, LRESULT* pResult): FALSE lets routing go on
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                   \
    PL_AFX_CMD_ENTRY(WM_NOTIFY, PL_AFX_CODE16(wNotifyCode), id, id, AfxSigNotify_EX,               \
                     BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                     \
    PL_AFX_CMD_ENTRY(WM_NOTIFY, PL_AFX_CODE16(wNotifyCode), id, idLast, AfxSigNotify_EX,           \
                     BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
// void OnReflected(NMHDR* pNMHDR, LRESULT* pResult): the parent never sees the notification
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                  \
    PL_AFX_CMD_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, PL_AFX_CODE16(wNotifyCode), 0, 0,                \
                     AfxSigNotify_v, void(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
// BOOL OnReflected(NMHDR* pNMHDR, LRESULT* pResult): FALSE lets the parent see it too
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                               \
    PL_AFX_CMD_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, PL_AFX_CODE16(wNotifyCode), 0, 0,                \
                     AfxSigNotify_b, BOOL(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
