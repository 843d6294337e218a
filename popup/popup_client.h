// IPopupClient: what a control shown in a drop-down panel (CPopup) tells the panel: whether it may
// be shown, and whether a key or click keeps the panel open, closes it with a choice or cancels it.
#pragma once

#include "platform/fw/cpoint.h"
#include "platform/win/types.h"

// Answers of OnKeyDown, OnLButtonDown and OnLButtonUp. Any other value counts as PCR_DEFAULT.
#define PCR_DEFAULT 0 // not handled: the message goes on as usual
#define PCR_HANDLED 1 // eaten
#define PCR_CLOSE 2   // eaten; the panel closes and the choice stands
#define PCR_CANCEL 3  // eaten; the panel closes as cancelled

class IPopupClient {
public:
    // Before the panel's window is made; false cancels the showing.
    virtual bool OnInit() = 0;
    // Once the panel and the control are on screen.
    virtual void OnShow() = 0;
    // First step of closing; bAbort when the panel was cancelled.
    virtual void OnHide(bool bAbort) = 0;
    virtual int OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    // point is in the client coordinates of the window the message is aimed at.
    virtual int OnLButtonDown(UINT nFlags, CPoint point) = 0;
    virtual int OnLButtonUp(UINT nFlags, CPoint point) = 0;
    // The client for a message aimed at a window of the panel other than the control, or null.
    virtual IPopupClient* GetChildClient(HWND hWnd) = 0;

protected:
    ~IPopupClient() = default; // never deleted through the interface: the control owns it
};
