// CButtonQuor: a dialog push button with the flat look: a one-pixel outlined face filled with a
// shade of the button-face or highlight colour, lit while the mouse is over it or while it is
// pressed, its caption centred on one line. Owner-drawn through an off-screen buffer.
#pragma once

#include "controls/hover_tracker.h"
#include "platform/fw/cpoint.h"
#include "platform/fw/ctl_button.h"

class CButtonQuor : public CButton {
public:
    CButtonQuor() = default;
    ~CButtonQuor() override = default;

protected:
    // Makes the button owner-drawn and starts following the mouse.
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    DECLARE_MESSAGE_MAP()
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

public:
    CHoverTracker m_tracker;
};
