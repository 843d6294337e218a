// The flat status bar: panes without sunken borders, outlined instead with a one-pixel frame in
// the shadow colour, and a bar at least 20 pixels high.
#pragma once

#include "platform/fw/statusbar.h"

class CStatusBarQuor : public CStatusBar {
    DECLARE_DYNAMIC(CStatusBarQuor)

public:
    ~CStatusBarQuor() override = default;
    // The framework's indicator set-up, then the flat look's height and pane styles.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();
};
