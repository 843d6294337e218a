// The application's main window: the frame that holds the document windows, the menu, the flat
// toolbar and the flat status bar.
#pragma once

#include "controls/statusbar_quor.h"
#include "platform/fw/framewnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)

public:
    CMainFrame() = default;
    ~CMainFrame() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CStatusBarQuor m_wndStatusBar;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
};
