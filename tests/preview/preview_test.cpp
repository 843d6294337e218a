// Print preview of a rich-edit document in a real MDI frame: it takes the frame's client area
// with a bar of its own, hides the other bars, counts the pages the printer makes, pages and
// zooms from its bar, greys the document's commands, says the page in the status bar, draws the
// sheets with their outline and shadow and the text inside the margins, and Esc gives the frame
// back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/preview_bar.h"
#include "platform/fw/winapp.h"
#include "platform/win/gdi.h"
#include "platform/win/runtime.h"
#include "tests/preview/preview_fixture.h"

namespace {

HWND ChildWithId(HWND parent, int id) {
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::GetDlgCtrlID(h) == id) return h;
    return nullptr;
}

std::string Text(HWND h) {
    char buffer[128] = {};
    ::GetWindowTextA(h, buffer, sizeof buffer);
    return buffer;
}

} // namespace

TEST_F(PreviewTest, TakesTheClientAreaWithItsBarAndEscGivesTheFrameBack) {
    CPreviewTestView* pView = openDocument(140);
    ASSERT_NE(pView, nullptr);
    HWND mdiClient = frame->m_hWndMDIClient;
    ASSERT_TRUE(toolBar->IsWindowVisible());
    CPreviewView* pPreview = preview();
    ASSERT_NE(pPreview, nullptr);

    // The preview is the pane now; the document windows wait under another id, hidden.
    EXPECT_EQ(ChildWithId(frame->m_hWnd, AFX_IDW_PANE_FIRST), pPreview->m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(mdiClient), AFX_IDW_PANE_SAVE);
    EXPECT_FALSE(::IsWindowVisible(mdiClient));
    EXPECT_FALSE(toolBar->IsWindowVisible());
    EXPECT_TRUE(statusBar->IsWindowVisible());
    CPreviewBar* pBar = pPreview->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), pPreview->m_hWnd);
    // The bar along the top, the preview under it down to the status bar.
    CRect bar, view, status, client;
    pBar->GetWindowRect(&bar);
    pPreview->GetWindowRect(&view);
    statusBar->GetWindowRect(&status);
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    EXPECT_EQ(bar.top, client.top);
    EXPECT_EQ(bar.Width(), client.Width());
    EXPECT_EQ(view.top, bar.bottom);
    EXPECT_EQ(view.bottom, status.top);
    // The buttons in their order, with their texts.
    std::vector<std::string> texts;
    for (UINT id : CPreviewBar::ButtonIDs())
        texts.push_back(Text(pBar->GetButton(id)));
    EXPECT_EQ(texts, (std::vector<std::string>{"Print...", "Next Page", "Prev Page", "Two Page",
                                               "Zoom In", "Zoom Out", "Close"}));

    // As many pages as printing makes on the same paper, and the first one says so.
    unsigned pages = pPreview->GetLayout().PageCount();
    EXPECT_EQ(pages, 3u);
    EXPECT_EQ(statusText(), "Page 1");

    // Esc, as the message loop hands the key on: the frame as it was.
    MSG msg{pPreview->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(AfxGetApp()->PreTranslateMessage(&msg));
    EXPECT_EQ(frame->m_pPreviewView, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(mdiClient), AFX_IDW_PANE_FIRST);
    EXPECT_TRUE(::IsWindowVisible(mdiClient));
    EXPECT_TRUE(toolBar->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), pView->m_hWnd);
    HWND hPreview = pPreview->m_hWnd, hBar = pBar->m_hWnd;
    pl::RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hPreview));
    EXPECT_FALSE(::IsWindow(hBar));
    EXPECT_EQ(statusText(), "Ready");
    // The print view's pages are forgotten, so printing starts afresh.
    EXPECT_TRUE(pView->m_aPageStart.empty());
    EXPECT_EQ(printedPages(pView), pages);
}

TEST_F(PreviewTest, TheBarPagesAndZoomsAndItsButtonsFollow) {
    ASSERT_NE(openDocument(140), nullptr);
    CPreviewView* pPreview = preview();
    ASSERT_NE(pPreview, nullptr);
    CPreviewBar* pBar = pPreview->GetToolBar();
    struct Step {
        UINT command; // 0: none, the state at the start
        const char* status;
        const char* numPageText;
        bool next, prev, numPage, zoomIn, zoomOut;
    };
    const Step steps[] = {
        {0, "Page 1", "Two Page", true, false, true, true, false},
        {AFX_ID_PREVIEW_NEXT, "Page 2", "Two Page", true, true, true, true, false},
        {AFX_ID_PREVIEW_NUMPAGE, "Pages 2-3", "One Page", false, true, true, true, false},
        {AFX_ID_PREVIEW_PREV, "Pages 1-2", "One Page", true, false, true, true, false},
        {AFX_ID_PREVIEW_ZOOMIN, "Page 1", "One Page", true, false, false, true, true},
        {AFX_ID_PREVIEW_ZOOMIN, "Page 1", "One Page", true, false, false, false, true},
        {AFX_ID_PREVIEW_ZOOMOUT, "Page 1", "One Page", true, false, false, true, true},
        {AFX_ID_PREVIEW_ZOOMOUT, "Pages 1-2", "One Page", true, false, true, true, false},
        {AFX_ID_PREVIEW_NUMPAGE, "Page 1", "Two Page", true, false, true, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("after ") + std::to_string(s.command) + ": " + s.status);
        if (s.command) {
            // A button's click, as the bar passes it on to the frame.
            HWND button = pBar->GetButton(s.command);
            ASSERT_NE(button, nullptr);
            pBar->SendMessage(WM_COMMAND, MAKEWPARAM(s.command, BN_CLICKED),
                              reinterpret_cast<LPARAM>(button));
        }
        pBar->OnUpdateCmdUI(frame, TRUE);
        EXPECT_EQ(statusText(), s.status);
        EXPECT_EQ(Text(pBar->GetButton(AFX_ID_PREVIEW_NUMPAGE)), s.numPageText);
        EXPECT_EQ(::IsWindowEnabled(pBar->GetButton(AFX_ID_PREVIEW_NEXT)) != 0, s.next);
        EXPECT_EQ(::IsWindowEnabled(pBar->GetButton(AFX_ID_PREVIEW_PREV)) != 0, s.prev);
        EXPECT_EQ(::IsWindowEnabled(pBar->GetButton(AFX_ID_PREVIEW_NUMPAGE)) != 0, s.numPage);
        EXPECT_EQ(::IsWindowEnabled(pBar->GetButton(AFX_ID_PREVIEW_ZOOMIN)) != 0, s.zoomIn);
        EXPECT_EQ(::IsWindowEnabled(pBar->GetButton(AFX_ID_PREVIEW_ZOOMOUT)) != 0, s.zoomOut);
        EXPECT_TRUE(::IsWindowEnabled(pBar->GetButton(AFX_ID_PREVIEW_PRINT)));
        EXPECT_TRUE(::IsWindowEnabled(pBar->GetButton(AFX_ID_PREVIEW_CLOSE)));
        // A clicked button gives the keys back to the preview.
        EXPECT_EQ(::GetFocus(), pPreview->m_hWnd);
    }
    // Page Down and Page Up turn whole pages; End goes to the last.
    pPreview->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(statusText(), "Page 2");
    pPreview->SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(statusText(), "Page 3");
    pPreview->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(statusText(), "Page 2");
}

TEST_F(PreviewTest, CommandsThatMakeNoSenseOverAPreviewAreGreyed) {
    CPreviewTestView* pView = openDocument(10);
    ASSERT_NE(pView, nullptr);
    // Without preview these are there (the document has text to select and cut).
    pView->SetSel(0, 5);
    ASSERT_TRUE(enabled(ID_EDIT_SELECT_ALL));
    ASSERT_TRUE(enabled(ID_EDIT_CUT));
    ASSERT_TRUE(enabled(ID_FILE_SAVE));
    ASSERT_NE(preview(), nullptr);
    struct Case {
        UINT id;
        bool on;
    };
    const Case cases[] = {
        {ID_EDIT_CUT, false},        {ID_EDIT_COPY, false},         {ID_EDIT_PASTE, false},
        {ID_EDIT_SELECT_ALL, false}, {ID_EDIT_UNDO, false},         {ID_EDIT_FIND, false},
        {ID_EDIT_REPLACE, false},    {ID_VIEW_TOOLBAR, false},      {ID_NEXT_PANE, false},
        {ID_FILE_PRINT, true},       {ID_FILE_PRINT_PREVIEW, true}, {ID_FILE_NEW, true},
        {ID_FILE_OPEN, true},        {ID_FILE_SAVE, true},          {ID_FILE_CLOSE, true},
        {ID_APP_EXIT, true},         {AFX_ID_PREVIEW_CLOSE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(enabled(c.id), c.on);
    }
    // A greyed command that comes anyway (an accelerator) does nothing.
    command(ID_EDIT_SELECT_ALL);
    long start = -1, end = -1;
    pView->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    EXPECT_NE(frame->m_pPreviewView, nullptr);
    // Nor does one the frame itself would carry out: the toolbar stays hidden under preview.
    command(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(toolBar->IsWindowVisible());
    // Print Preview again leaves it.
    command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(frame->m_pPreviewView, nullptr);
    pl::RunUntilIdle();
    EXPECT_TRUE(enabled(ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(toolBar->IsWindowVisible());
}

TEST_F(PreviewTest, OpeningAnotherWindowLeavesPreviewFirst) {
    CPreviewTestView* pView = openDocument(10);
    ASSERT_NE(pView, nullptr);
    CDocument* pDoc = pView->GetDocument();
    ASSERT_NE(preview(), nullptr);
    ASSERT_EQ(pDoc->Views().size(), 1u);
    // Window, New Window: preview goes, then the window opens on the document shown.
    command(ID_WINDOW_NEW);
    pl::RunUntilIdle();
    EXPECT_EQ(frame->m_pPreviewView, nullptr);
    EXPECT_EQ(pDoc->Views().size(), 2u);
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWndMDIClient));
    EXPECT_TRUE(toolBar->IsWindowVisible());
}

TEST_F(PreviewTest, TheBarsPromptsShowInTheStatusBar) {
    ASSERT_NE(openDocument(10), nullptr);
    ASSERT_NE(preview(), nullptr);
    struct Case {
        UINT id;
        const char* prompt;
    };
    // Close's prompt is the application's string; the others are the framework's.
    const Case cases[] = {
        {AFX_ID_PREVIEW_CLOSE, "Close print preview mode"},
        {AFX_ID_PREVIEW_NEXT, "Show the next page"},
        {AFX_ID_PREVIEW_ZOOMIN, "Enlarge the page"},
    };
    for (const Case& c : cases) {
        frame->SetMessageText(c.id);
        EXPECT_EQ(statusText(), c.prompt);
    }
    // Back at rest, the page count shows in place of "Ready".
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(statusText(), "Page 1");
}

TEST_F(PreviewTest, SheetsHaveAnOutlineAndAShadowAndTheTextStaysInsideTheMargins) {
    ASSERT_NE(openDocument(140), nullptr);
    CPreviewView* pPreview = preview();
    ASSERT_NE(pPreview, nullptr);
    pl::RunUntilIdle();
    RECT s = pPreview->GetLayout().SheetRect(0);
    HDC dc = ::GetDC(pPreview->m_hWnd);
    const COLORREF desk = GetSysColor(COLOR_APPWORKSPACE), black = RGB(0, 0, 0),
                   white = RGB(255, 255, 255);
    int midY = (s.top + s.bottom) / 2, midX = (s.left + s.right) / 2;
    EXPECT_EQ(::GetPixel(dc, 2, 2), desk);
    EXPECT_EQ(::GetPixel(dc, s.left - 1, midY), black); // the outline
    EXPECT_EQ(::GetPixel(dc, s.right, midY), black);
    EXPECT_EQ(::GetPixel(dc, midX, s.top - 1), black);
    EXPECT_EQ(::GetPixel(dc, s.right + 2, midY), black); // the shadow, right and below
    EXPECT_EQ(::GetPixel(dc, midX, s.bottom + 2), black);
    EXPECT_EQ(::GetPixel(dc, s.right + 2, s.top + 1), desk); // which starts lower down
    EXPECT_EQ(::GetPixel(dc, s.left + 1, s.bottom + 2), desk);
    EXPECT_EQ(::GetPixel(dc, s.right + 1 + pl::fw::PreviewLayout::kShadow, midY), desk);
    // Ink only inside half an inch from each edge (of 8.27 x 11.69 inches), and some there.
    double w = s.right - s.left, h = s.bottom - s.top;
    int marginX = static_cast<int>(w * 0.5 / 8.27), marginY = static_cast<int>(h * 0.5 / 11.69);
    int ink = 0, stray = 0;
    for (int y = s.top; y < s.bottom; ++y) {
        for (int x = s.left; x < s.right; ++x) {
            COLORREF c = ::GetPixel(dc, x, y);
            if (c == white) continue;
            bool inside = x >= s.left + marginX - 1 && x < s.right - marginX + 1 &&
                          y >= s.top + marginY - 1 && y < s.bottom - marginY + 1;
            (inside ? ink : stray) += 1;
        }
    }
    ::ReleaseDC(pPreview->m_hWnd, dc);
    EXPECT_GT(ink, 500);
    EXPECT_EQ(stray, 0);
}

TEST_F(PreviewTest, AnEmptyDocumentPreviewsOneBlankPageAndAClickZooms) {
    CPreviewTestView* pView = openDocument(0);
    ASSERT_NE(pView, nullptr);
    pView->SetSel(0, -1);
    pView->ReplaceSel("");
    CPreviewView* pPreview = preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetLayout().PageCount(), 1u);
    EXPECT_EQ(statusText(), "Page 1");
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NEXT));
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NUMPAGE)); // no second page to show beside it
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_ZOOMIN));
    // A click on the sheet magnifies it; a click outside does nothing.
    RECT s = pPreview->GetLayout().SheetRect(0);
    pPreview->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(s.left - 5, s.top + 5));
    EXPECT_EQ(pPreview->GetLayout().Zoom(), 0);
    pPreview->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM((s.left + s.right) / 2, s.top + 20));
    EXPECT_EQ(pPreview->GetLayout().Zoom(), 1);
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_ZOOMOUT));
}
