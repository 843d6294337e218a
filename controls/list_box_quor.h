// CListBoxQuor: a dialog list box with the flat look: a plain one-pixel border instead of the
// sunken client edge, painted in the shadow colour, or in the highlight colour while the mouse
// is over the list. Only the frame is repainted when that changes; the items are left alone.
#pragma once

#include "controls/hover_tracker.h"
#include "platform/fw/cpoint.h"
#include "platform/fw/ctl_listbox.h"

class CListBoxQuor : public CListBox {
public:
    CListBoxQuor() = default;
    ~CListBoxQuor() override = default;

    // Swaps the client edge for a one-pixel border and starts following the mouse.
    void PreSubclassWindow() override;

    CHoverTracker m_tracker; // repaints the frame (TRACK_FRAMECHANGED)

protected:
    DECLARE_MESSAGE_MAP()
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnNcPaint();
};
