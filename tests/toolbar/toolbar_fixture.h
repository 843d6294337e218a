// The toolbar tests' starting point: an application object whose pre-translation sees every
// message, a frame that records the commands it takes, the flat toolbar in it, and helpers for
// real mouse input, the virtual clock and pixels of the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/toolbar_quor.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/statusbar.h"
#include "platform/fw/winapp.h"
#include "tests/support/app_fixture.h"

// The style word the main window creates its toolbar with.
constexpr DWORD kMainBarStyle = 0x50402834;

// A frame that records the commands its handlers take. Its drop-down handlers answer only while
// m_bTakeDropDowns is set, as if nobody handled them otherwise.
class CRecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    BOOL m_bTakeDropDowns = TRUE;
    int m_nParentDropDowns = 0; // TBN_DROPDOWN that reached the frame's own map
    int m_nDateCheck = -1;      // what the Date button's update sets (-1: nothing)
    BOOL m_bUndoEnabled = TRUE; // what the Undo button's update enables

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnDropDownCommand(UINT nID);
    BOOL OnButtonCommand(UINT nID);
    void OnParentDropDown(NMHDR* pNotifyStruct, LRESULT* pResult);
    void OnUpdateDate(CCmdUI* pCmdUI);
    void OnUpdateUndo(CCmdUI* pCmdUI);
};

// Sixteen-pixel images, each a solid square of kSquareColour from (4, 4) to (12, 12) on the
// light grey face that the image list makes transparent.
constexpr COLORREF kSquareColour = RGB(250, 20, 180);
struct ImageListFree {
    void operator()(_IMAGELIST* list) const { ImageList_Destroy(list); }
};
using ImageListPtr = std::unique_ptr<_IMAGELIST, ImageListFree>;
ImageListPtr MakeSquareImages(int count);

// shade(C, l, s) of the flat look, from the system colour as it is now.
COLORREF Shade(int sysColor, int lum, int sat);

class ToolbarTest : public AppTest {
protected:
    ToolbarTest() : AppTest(SIZE{800, 600}, "ToolbarTests") {}
    void SetUp() override;
    void TearDown() override;

    // The flat toolbar in the frame with the application's resource 128 and its bar style.
    void makeMainBar(BOOL bDropDowns = TRUE);
    void makeStatusBar();

    void idleUpdate();
    // A button's rectangle in the screen's coordinates, and its centre.
    RECT buttonRect(int index);
    POINT centre(int index);
    void repaint(CWnd& wnd);
    CString messageText();

    CRecordingFrame* frame = nullptr; // deletes itself with its window
    CToolBarQuor bar;
    CStatusBar status;
};
