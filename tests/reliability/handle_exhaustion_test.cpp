// Running out of handles: creating windows, menus, pens, brushes, fonts and bitmaps until the
// tables are full fails cleanly (NULL, nothing half made), freeing some lets creation work again,
// and the flat painters (toolbar, status bar, button, combo box) keep running while GDI
// creation fails, leaking nothing and painting as before once objects can be made again.
// The limits are lowered through the tables' test hooks, so exhaustion takes a few objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/resource.h"
#include "controls/button_quor.h"
#include "controls/combo_box_quor.h"
#include "controls/statusbar_quor.h"
#include "controls/toolbar_quor.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/afxres.h"
#include "platform/fw/bitmap.h"
#include "platform/fw/brush.h"
#include "platform/fw/dc.h"
#include "platform/fw/font.h"
#include "platform/fw/pen.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/gdi.h"
#include "platform/win/handle_limits.h"
#include "platform/win/menu.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

namespace {

// Restores the three limits however a test ends.
struct LimitGuard {
    size_t windows = pl::SetWindowLimit(pl::kDefaultWindowLimit);
    size_t gdi = pl::SetGdiObjectLimit(pl::kDefaultGdiObjectLimit);
    size_t menus = pl::SetMenuLimit(pl::kDefaultMenuLimit);
    ~LimitGuard() {
        pl::SetWindowLimit(windows);
        pl::SetGdiObjectLimit(gdi);
        pl::SetMenuLimit(menus);
    }
};

class HandleExhaustionTest : public ::testing::Test {
protected:
    void SetUp() override {
        pl::InitPlatform(&backend);
        GetStockObject(WHITE_BRUSH); // the stock objects are made at their first use
    }
    void TearDown() override { pl::ShutdownPlatform(); }

    LPCSTR windowClass() {
        return AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    }

    pl::HeadlessBackend backend{SIZE{640, 480}};
    CWinApp app{"HandleExhaustion"};
    LimitGuard limits;
};

struct GdiMaker {
    const char* what;
    std::function<HGDIOBJ(HDC screen)> make;
};

const std::vector<GdiMaker>& GdiMakers() {
    static const std::vector<GdiMaker> makers = {
        {"pen", [](HDC) { return HGDIOBJ(CreatePen(PS_SOLID, 1, RGB(1, 2, 3))); }},
        {"dashed pen", [](HDC) { return HGDIOBJ(CreatePen(PS_DOT, 1, RGB(1, 2, 3))); }},
        {"solid brush", [](HDC) { return HGDIOBJ(CreateSolidBrush(RGB(4, 5, 6))); }},
        {"hatch brush", [](HDC) { return HGDIOBJ(CreateHatchBrush(HS_CROSS, RGB(4, 5, 6))); }},
        {"font",
         [](HDC) {
             LOGFONTA lf{};
             lf.lfHeight = -12;
             std::snprintf(lf.lfFaceName, LF_FACESIZE, "Arial");
             return HGDIOBJ(CreateFontIndirectA(&lf));
         }},
        {"bitmap", [](HDC) { return HGDIOBJ(CreateBitmap(8, 8, 1, 32, nullptr)); }},
        {"screen-compatible bitmap",
         [](HDC screen) { return HGDIOBJ(CreateCompatibleBitmap(screen, 16, 16)); }},
        {"memory DC", [](HDC screen) { return HGDIOBJ(CreateCompatibleDC(screen)); }},
        {"region", [](HDC) { return HGDIOBJ(CreateRectRgn(0, 0, 10, 10)); }},
    };
    return makers;
}

BOOL Free(HGDIOBJ h) {
    return GetObjectType(h) == OBJ_MEMDC ? DeleteDC(static_cast<HDC>(h)) : DeleteObject(h);
}

TEST_F(HandleExhaustionTest, GdiCreationFailsAtTheLimitAndWorksAgainOnceObjectsGo) {
    HDC screen = GetDC(nullptr); // itself an object: taken before the count
    for (const GdiMaker& maker : GdiMakers()) {
        SCOPED_TRACE(maker.what);
        const size_t base = pl::LiveGdiObjectCount();
        pl::SetGdiObjectLimit(base + 6);
        std::vector<HGDIOBJ> made;
        for (int i = 0; i < 20; ++i) {
            HGDIOBJ h = maker.make(screen);
            if (!h) break;
            made.push_back(h);
        }
        EXPECT_EQ(made.size(), 6u) << "exactly the room the limit leaves";
        EXPECT_EQ(maker.make(screen), nullptr) << "a full table stays full";
        EXPECT_EQ(pl::LiveGdiObjectCount(), base + 6);
        // Deleting two makes room for two, and no more.
        ASSERT_TRUE(Free(made.back()));
        made.pop_back();
        ASSERT_TRUE(Free(made.back()));
        made.pop_back();
        for (int i = 0; i < 2; ++i) {
            HGDIOBJ h = maker.make(screen);
            EXPECT_NE(h, nullptr);
            if (h) made.push_back(h);
        }
        EXPECT_EQ(maker.make(screen), nullptr);
        // The objects made before the table filled are still whole.
        for (HGDIOBJ h : made)
            EXPECT_NE(GetObjectType(h), 0u);
        for (HGDIOBJ h : made)
            EXPECT_TRUE(Free(h));
        EXPECT_EQ(pl::LiveGdiObjectCount(), base);
        pl::SetGdiObjectLimit(pl::kDefaultGdiObjectLimit);
    }
    ReleaseDC(nullptr, screen);
}

// The framework's wrappers say so when the table is full, and hold no handle.
TEST_F(HandleExhaustionTest, FrameworkObjectsReportAFullTable) {
    pl::SetGdiObjectLimit(pl::LiveGdiObjectCount());
    CPen pen;
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    EXPECT_EQ(pen.m_hObject, nullptr);
    CBrush brush;
    EXPECT_FALSE(brush.CreateSolidBrush(RGB(1, 2, 3)));
    EXPECT_EQ(brush.m_hObject, nullptr);
    CFont font;
    EXPECT_FALSE(font.CreatePointFont(90, "Arial"));
    EXPECT_EQ(font.m_hObject, nullptr);
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
    EXPECT_EQ(bitmap.m_hObject, nullptr);
    CDC dc;
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dc.m_hDC, nullptr);
    pl::SetGdiObjectLimit(pl::kDefaultGdiObjectLimit);
    EXPECT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
}

TEST_F(HandleExhaustionTest, DrawingWithObjectsMadeBeforeTheTableFilledStillWorks) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 20, 20);
    ReleaseDC(nullptr, screen);
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    ASSERT_TRUE(dc && target && brush);
    HGDIOBJ old = SelectObject(dc, target);
    pl::SetGdiObjectLimit(pl::LiveGdiObjectCount());
    EXPECT_EQ(CreateSolidBrush(RGB(1, 1, 1)), nullptr);
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
    RECT r{0, 0, 20, 20};
    EXPECT_TRUE(FillRect(dc, &r, brush));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(10, 200, 30));
    // Selecting a stock object needs no new slot.
    EXPECT_NE(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_TRUE(Rectangle(dc, 2, 2, 8, 8));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(target);
    DeleteDC(dc);
}

TEST_F(HandleExhaustionTest, WindowCreationFailsAtTheLimitAndWorksAgainOnceWindowsGo) {
    LPCSTR cls = windowClass();
    HWND parent = CreateWindowExA(0, cls, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    const size_t base = pl::LiveWindowCount();
    pl::SetWindowLimit(base + 5);
    std::vector<HWND> children;
    for (int i = 0; i < 20; ++i) {
        HWND h = CreateWindowExA(0, cls, "child", WS_CHILD | WS_VISIBLE, 10 * i, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100 + i)), nullptr,
                                 nullptr);
        if (!h) break;
        children.push_back(h);
    }
    EXPECT_EQ(children.size(), 5u);
    // A failed creation leaves no trace: no child with the id it would have had.
    EXPECT_EQ(GetDlgItem(parent, 105), nullptr);
    EXPECT_EQ(pl::LiveWindowCount(), base + 5);
    EXPECT_EQ(CreateWindowExA(0, cls, "top", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    ASSERT_TRUE(DestroyWindow(children.back()));
    children.pop_back();
    HWND again = CreateWindowExA(0, cls, "again", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr,
                                 nullptr);
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(IsWindow(again));
    // A framework window says so too, and is left without a handle.
    CWnd full;
    EXPECT_FALSE(full.Create(cls, "full", WS_CHILD, CRect(0, 0, 10, 10), CWnd::FromHandle(parent),
                             200));
    EXPECT_EQ(full.m_hWnd, nullptr);
    // Destroying the parent takes every child with it and gives all their slots back.
    EXPECT_TRUE(DestroyWindow(parent));
    pl::RunUntilIdle();
    EXPECT_EQ(pl::LiveWindowCount(), base - 1);
    for (HWND h : children)
        EXPECT_FALSE(IsWindow(h));
}

// Controls made of several windows, created with room for only some of their parts: each either
// comes whole or not at all, and the parent can still be painted.
TEST_F(HandleExhaustionTest, ACompoundControlWithoutRoomForItsPartsIsNotMadeHalfway) {
    LPCSTR cls = windowClass();
    HWND parent = CreateWindowExA(0, cls, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    struct Row {
        const char* cls;
        DWORD style;
    };
    const Row rows[] = {
        {"COMBOBOX", CBS_DROPDOWN | WS_VSCROLL},
        {"COMBOBOX", CBS_DROPDOWNLIST},
        {"COMBOBOX", CBS_SIMPLE},
        {"LISTBOX", WS_VSCROLL | LBS_NOTIFY},
        {"EDIT", ES_MULTILINE | WS_VSCROLL},
    };
    auto make = [&](const Row& row) {
        return CreateWindowExA(0, row.cls, "", WS_CHILD | WS_VISIBLE | row.style, 10, 10, 150, 120,
                               parent, reinterpret_cast<HMENU>(UINT_PTR(7)), nullptr, nullptr);
    };
    for (const Row& row : rows) {
        // How many windows the control is made of when there is room.
        const size_t base = pl::LiveWindowCount();
        HWND whole = make(row);
        ASSERT_NE(whole, nullptr);
        const size_t parts = pl::LiveWindowCount() - base;
        DestroyWindow(whole);
        pl::RunUntilIdle();
        ASSERT_EQ(pl::LiveWindowCount(), base);
        for (size_t room = 0; room <= parts; ++room) {
            SCOPED_TRACE(std::string(row.cls) + " of " + std::to_string(parts) +
                         " windows with room for " + std::to_string(room));
            pl::SetWindowLimit(base + room);
            HWND h = make(row);
            pl::SetWindowLimit(pl::kDefaultWindowLimit);
            if (room < parts) {
                EXPECT_EQ(h, nullptr) << "made without all its parts";
                EXPECT_EQ(pl::LiveWindowCount(), base) << "parts of a refused control are left";
                EXPECT_EQ(GetDlgItem(parent, 7), nullptr);
                continue;
            }
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(pl::LiveWindowCount(), base + parts);
            // Made: it works like any other.
            const bool combo = row.cls[0] == 'C';
            SendMessageA(h, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>("item"));
            if (row.cls[0] != 'E') {
                EXPECT_EQ(SendMessageA(h, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0), 1);
            }
            InvalidateRect(parent, nullptr, TRUE);
            pl::RunUntilIdle();
            EXPECT_TRUE(DestroyWindow(h));
            pl::RunUntilIdle();
            EXPECT_EQ(pl::LiveWindowCount(), base);
        }
    }
    DestroyWindow(parent);
}

TEST_F(HandleExhaustionTest, MenusFailAtTheLimitAndALoadWithoutRoomLeavesNoMenu) {
    const size_t base = pl::LiveMenuCount();
    HMENU whole = LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(whole, nullptr);
    const size_t needed = pl::LiveMenuCount() - base;
    ASSERT_GT(needed, 1u) << "the bar and its pop-ups";
    DestroyMenu(whole);
    EXPECT_EQ(pl::LiveMenuCount(), base);
    for (size_t room = 0; room < needed; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(needed));
        pl::SetMenuLimit(base + room);
        EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME)), nullptr);
        EXPECT_EQ(pl::LiveMenuCount(), base) << "a partial menu is left behind";
    }
    pl::SetMenuLimit(base + needed);
    HMENU exact = LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    EXPECT_NE(exact, nullptr);
    EXPECT_EQ(CreatePopupMenu(), nullptr);
    EXPECT_TRUE(DestroyMenu(exact));
    HMENU popup = CreatePopupMenu();
    EXPECT_NE(popup, nullptr);
    DestroyMenu(popup);
}

// The framework reflects WM_DRAWITEM to the flat button, as a dialog of the program would.
class CPane : public CWnd {};

class PainterExhaustionTest : public HandleExhaustionTest {
protected:
    void SetUp() override {
        HandleExhaustionTest::SetUp();
        frame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(frame->Create(windowClass(), "Painters", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 600, 400)));
        app.m_pMainWnd = frame;
        ASSERT_TRUE(toolbar.CreateEx(frame, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0),
                                     AFX_IDW_TOOLBAR));
        ASSERT_TRUE(toolbar.LoadToolBar(IDR_MAINFRAME));
        static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
        ASSERT_TRUE(status.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        ASSERT_TRUE(status.SetIndicators(indicators, 2));
        status.SetPaneText(0, "Ready");
        ASSERT_TRUE(pane.Create(windowClass(), "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                                frame, AFX_IDW_PANE_FIRST));
        HWND b = CreateWindowExA(0, "BUTTON", "Flat", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20,
                                 20, 100, 30, pane.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(101)),
                                 nullptr, nullptr);
        ASSERT_TRUE(b && button.SubclassWindow(b));
        HWND c = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL,
                                 20, 70, 160, 120, pane.m_hWnd,
                                 reinterpret_cast<HMENU>(UINT_PTR(102)), nullptr, nullptr);
        ASSERT_TRUE(c);
        SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Monday"));
        ASSERT_TRUE(combo.SubclassWindow(c));
        frame->RecalcLayout();
        pl::RunUntilIdle();
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        pl::SetGdiObjectLimit(pl::kDefaultGdiObjectLimit);
        if (frame && IsWindow(frame->m_hWnd)) frame->DestroyWindow();
        HandleExhaustionTest::TearDown();
    }
    void repaintAll() {
        RedrawWindow(frame->m_hWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        pl::RunUntilIdle();
    }
    // The mouse over the first toolbar button, then a click on the flat button, then away.
    void interact() {
        RECT r;
        toolbar.GetItemRect(0, &r);
        POINT hot{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        toolbar.ClientToScreen(&hot);
        button.GetWindowRect(&r);
        const POINT press{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        using Kind = pl::InputEvent::Kind;
        for (auto [kind, at] : {std::pair{Kind::MouseMove, hot}, std::pair{Kind::MouseMove, press},
                                std::pair{Kind::MouseDown, press}, std::pair{Kind::MouseUp, press},
                                std::pair{Kind::MouseMove, POINT{590, 390}}}) {
            pl::InputEvent e;
            e.kind = kind;
            e.x = at.x;
            e.y = at.y;
            pl::InjectInput(e);
            pl::RunUntilIdle();
        }
    }
    // The frame's pixels (it lies at the screen's top left).
    std::vector<COLORREF> screen() const {
        const pl::Surface& s = pl::ScreenSurface();
        std::vector<COLORREF> out;
        for (int y = 0; y < kFrame.bottom; ++y)
            out.insert(out.end(), s.row(y), s.row(y) + kFrame.right);
        return out;
    }
    // A colour no painter uses over the frame, to see what a paint reached.
    void paintOver() {
        pl::Surface& s = pl::ScreenSurface();
        for (int y = 0; y < kFrame.bottom; ++y)
            std::fill(s.row(y), s.row(y) + kFrame.right, kOver);
    }
    static constexpr RECT kFrame{0, 0, 600, 400};
    static constexpr COLORREF kOver = RGB(255, 0, 254);

    CFrameWnd* frame = nullptr;
    CToolBarQuor toolbar;
    CStatusBarQuor status;
    CPane pane;
    CButtonQuor button;
    CComboBoxQuor combo;
};

TEST_F(PainterExhaustionTest, PaintingWhileGdiCreationFailsLeaksNothingAndRecovers) {
    interact(); // the focus on the flat button, as after each row below
    repaintAll();
    const std::vector<COLORREF> before = screen();
    const size_t base = pl::LiveGdiObjectCount();
    repaintAll();
    ASSERT_EQ(pl::LiveGdiObjectCount(), base) << "a normal paint leaks";
    // No room at all, then room for a few objects, so that creation fails at each point of the
    // painters' work in turn. (With no room even BeginPaint has no DC, and nothing paints.)
    int shortPaints = 0;
    for (size_t room : {0, 1, 2, 3, 4, 5, 6, 8, 11, 16}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " objects");
        pl::SetGdiObjectLimit(base + room);
        paintOver();
        repaintAll();
        const std::vector<COLORREF> now = screen();
        const bool painted = std::count(now.begin(), now.end(), kOver) == 0;
        // With room for the paint's own DC the frame is painted all over, if not as usual.
        if (room >= 2) {
            EXPECT_TRUE(painted);
        }
        if (painted && now != before) ++shortPaints;
        EXPECT_EQ(pl::LiveGdiObjectCount(), base) << "a paint without room leaks";
        // Hovering a toolbar button and pressing the flat button paint too.
        interact();
        EXPECT_EQ(pl::LiveGdiObjectCount(), base) << "hovering or pressing without room leaks";
    }
    EXPECT_GT(shortPaints, 0) << "no painter ever lacked an object: the rows test nothing";
    pl::SetGdiObjectLimit(pl::kDefaultGdiObjectLimit);
    repaintAll();
    EXPECT_EQ(pl::LiveGdiObjectCount(), base);
    EXPECT_TRUE(screen() == before) << "the painters do not paint as before once they can";
}

} // namespace
