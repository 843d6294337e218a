/*
 * Sets up a frame that records the commands reaching it, with a toolbar and, on request, a status
 * bar inside. Tests steer the frame's answers through its public members and read m_commands
 * afterwards. SetUp creates the frame, which makeMainBar() and makeStatusBar() need as parent;
 * both then recalculate the layout and pump, so positions are final before buttonRect() or
 * centre() turn them into screen points for the mouse.
 */
#include "toolbar_fixture.h"

#include "app/resource.h"
#include "draw/color_model.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/runtime.h"

// Commands without an entry here, such as ID_FILE_OPEN, find no handler in this frame, and the
// idle pass tests rely on that.
BEGIN_MESSAGE_MAP(CRecordingFrame, CFrameWnd)
ON_COMMAND_EX(ID_EDIT_UNDO_DROPDOWN, &CRecordingFrame::OnDropDownCommand)
ON_COMMAND_EX(ID_DATE_DROPDOWN, &CRecordingFrame::OnDropDownCommand)
ON_COMMAND_EX(ID_DATE, &CRecordingFrame::OnButtonCommand)
ON_COMMAND_EX(ID_EDIT_UNDO, &CRecordingFrame::OnButtonCommand)
ON_COMMAND_EX(ID_FILE_NEW, &CRecordingFrame::OnButtonCommand)
ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, &CRecordingFrame::OnParentDropDown)
ON_UPDATE_COMMAND_UI(ID_DATE, &CRecordingFrame::OnUpdateDate)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CRecordingFrame::OnUpdateUndo)
END_MESSAGE_MAP()

BOOL CRecordingFrame::OnDropDownCommand(UINT nID) {
    // FALSE lets the routing go on as if there were no handler, and the command is not recorded.
    if (!m_bTakeDropDowns) return FALSE;
    m_commands.push_back(nID);
    return TRUE;
}

BOOL CRecordingFrame::OnButtonCommand(UINT nID) {
    m_commands.push_back(nID);
    return TRUE;
}

void CRecordingFrame::OnParentDropDown(NMHDR*, LRESULT*) {
    // Counts only notifications that the bar did not keep for itself.
    ++m_nParentDropDowns;
}

void CRecordingFrame::OnUpdateDate(CCmdUI* pCmdUI) {
    // A negative value leaves the check state untouched; 0, 1 and 2 clear, check or make it
    // indeterminate.
    if (m_nDateCheck >= 0) pCmdUI->SetCheck(m_nDateCheck);
}

void CRecordingFrame::OnUpdateUndo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bUndoEnabled);
}

ImageListPtr MakeSquareImages(int count) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 16 * count, 16);
    HGDIOBJ old = SelectObject(mem, strip);
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    HBRUSH square = CreateSolidBrush(kSquareColour);
    RECT all{0, 0, 16 * count, 16};
    FillRect(mem, &all, face);
    for (int i = 0; i < count; ++i) {
        // An 8 by 8 square in the middle of each 16 by 16 image: for i = 1 it covers columns 20 to
        // 27.
        RECT r{16 * i + 4, 4, 16 * i + 12, 12};
        FillRect(mem, &r, square);
    }
    // The bitmap must leave the device context before the image list can read it.
    SelectObject(mem, old);
    DeleteObject(face);
    DeleteObject(square);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    ImageListPtr list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, count, 0));
    // The grey background becomes the transparent part, so only the squares are drawn.
    ImageList_AddMasked(list.get(), strip, RGB(192, 192, 192));
    // The list holds its own copy of the pixels, so the strip can go.
    DeleteObject(strip);
    return list;
}

COLORREF Shade(int sysColor, int lum, int sat) {
    return AdjustLumSat(GetSysColor(sysColor), lum, sat);
}

void ToolbarTest::SetUp() {
    pl::InitPlatform(&backend);
    frame = new CRecordingFrame;
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(
        frame->Create(cls, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    app.m_pMainWnd = frame;
    // The cursor starts far from every bar.
    moveTo(POINT{790, 590});
}

void ToolbarTest::TearDown() {
    app.m_pMainWnd = nullptr;
    // The window is destroyed while the platform still runs.
    if (frame && IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    pl::ShutdownPlatform();
}

void ToolbarTest::makeMainBar(BOOL bDropDowns) {
    ASSERT_TRUE(
        bar.CreateEx(frame, TBSTYLE_FLAT, kMainBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME));
    if (bDropDowns) {
        for (UINT id : {static_cast<UINT>(ID_EDIT_UNDO), static_cast<UINT>(ID_DATE)}) {
            int index = bar.CommandToIndex(id);
            // Adding the bit to the current word keeps the enabled state, which writing the style
            // alone would clear.
            bar.SetButtonStyle(index, bar.GetButtonStyle(index) | TBSTYLE_DROPDOWN);
        }
    }
    frame->RecalcLayout();
    pump();
}

void ToolbarTest::makeStatusBar() {
    // A single pane, the one messageText() reads at index 0.
    static const UINT indicators[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    ASSERT_TRUE(status.SetIndicators(indicators, 1));
    frame->RecalcLayout();
    pump();
}

void ToolbarTest::idleUpdate() {
    // The idle pass runs the update handlers; the pump then paints what they changed.
    app.OnIdle(0);
    pump();
}

RECT ToolbarTest::buttonRect(int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    bar.ClientToScreen(&r);
    return r;
}

POINT ToolbarTest::centre(int index) {
    RECT r = buttonRect(index);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void ToolbarTest::repaint(CWnd& wnd) {
    wnd.Invalidate();
    pump();
}

CString ToolbarTest::messageText() {
    return status.GetPaneText(0);
}
