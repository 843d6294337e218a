// The flat push button read back pixel by pixel: every state's outline, fill and caption colour,
// the inset of the focused and the default button with the buffer's black margin, the focus
// rectangle, the mnemonic underline, and the real mouse lighting it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "controls/button_quor.h"
#include "controls_fixture.h"
#include "draw/color_model.h"
#include "platform/fw/dc.h"
#include "platform/win/gdi/surface_dc.h"
#include "test_palette.h"

namespace {

constexpr int kId = 101;
constexpr RECT kItem{0, 0, 100, 30};
// Fills a new surface, so a pixel still in this colour was not written by the code under test.
constexpr COLORREF kPaper = RGB(1, 2, 3);

// Exposes DrawItem to paint straight into a surface.
class TestButton : public CButtonQuor {
public:
    using CButtonQuor::DrawItem;
};

// Counts what the button asks of its dialog.
class CountingDialog : public CWnd {
public:
    int m_nDefIdQueries = 0;
    // The count comes first and the message still goes on to CWnd, so the dialog answers with its
    // real default id.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == DM_GETDEFID) ++m_nDefIdQueries;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Expected colours are worked out from the test palette instead of being written as literals, so
// they follow a change of the palette.
COLORREF IdleFill() {
    return AdjustLumSat(DistinctPalette::kFace, -10, 0);
}
COLORREF HotFill() {
    return AdjustLumSat(DistinctPalette::kHighlight, 80, -66);
}
COLORREF PressedFill() {
    return AdjustLumSat(DistinctPalette::kHighlight, 50, -50);
}

// A surface the size of the item rectangle plus a strip, and a DC on it.
struct Surface {
    // Must be declared before dc, whose initialiser takes its address. The 100 x 30 item leaves a
    // strip of 20 columns on the right and 10 rows below. The destructor body deletes the DC
    // before the pixels go.
    pl::Surface pixels{120, 40, kPaper};
    HDC dc = pl::gdi::CreateSurfaceDC(&pixels, POINT{0, 0}, pl::Region(RECT{0, 0, 120, 40}));
    ~Surface() { DeleteDC(dc); }
    COLORREF At(int x, int y) const { return pixels.row(y)[x]; }
    // Pixels inside r that differ from c.
    int CountNot(const RECT& r, COLORREF c) const {
        // Right and bottom are exclusive: RECT{1, 1, 99, 5} covers x 1 to 98 and y 1 to 4, which
        // is 392 pixels.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) != c;
        return n;
    }
    bool Has(const RECT& r, COLORREF c) const {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) == c) return true;
        return false;
    }
};

class ButtonQuorTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The base class is set up first. The dialog must be subclassed before any button is
        // painted on the screen, and idle() then lets the dialog's own pending messages run, so
        // that a test starts from a settled screen.
        hDlg = MakeDialog(nullptr, RECT{20, 20, 320, 220});
        ASSERT_TRUE(hDlg);
        ASSERT_TRUE(dialog.SubclassWindow(hDlg)); // the framework reflects WM_DRAWITEM
        idle();
    }
    void TearDown() override {
        // The handle is still null when SetUp could not make the dialog, and IsWindow covers that
        // case too. Destroying the dialog takes its child buttons along before the base class
        // cleans up.
        if (IsWindow(hDlg)) DestroyWindow(hDlg);
        ControlsTest::TearDown();
    }
    // A flat button in the dialog at (20, 20) of its client area, 100 x 30.
    void makeButton(TestButton& b, const char* caption, DWORD style = BS_PUSHBUTTON, int id = kId) {
        // MakeControl turns the rectangle into a width of 100 and a height of 30. Buttons made
        // here land on the same spot, so a test that shows several on the screen has to move them.
        // A failed ASSERT leaves just this helper, not the test that called it.
        HWND h = MakeControl(hDlg, "BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                             RECT{20, 20, 120, 50}, id);
        ASSERT_TRUE(h);
        ASSERT_TRUE(b.SubclassWindow(h));
    }
    // DrawItem straight into a fresh surface with this item state.
    std::unique_ptr<Surface> paint(TestButton& b, UINT state, RECT item = kItem) {
        // Returned by pointer because the surface owns its DC: a copy would delete that DC twice.
        // No message is sent here. The look depends on the state passed in, on the hover flag of
        // the button's tracker and on what the dialog answers, so a test can set these without a
        // mouse or a repaint.
        auto s = std::make_unique<Surface>();
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = UINT(b.GetDlgCtrlID());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = b.m_hWnd;
        dis.hDC = s->dc;
        dis.rcItem = item;
        b.DrawItem(&dis);
        return s;
    }
    // A pixel of the button on the screen.
    COLORREF at(const CWnd& b, int x, int y) const { return windowPixel(b.m_hWnd, x, y); }

    DistinctPalette palette;
    HWND hDlg = nullptr;
    CountingDialog dialog;
};

} // namespace

TEST_F(ButtonQuorTest, AttachingMakesThePushButtonOwnerDrawnAndStartsTheTracker) {
    for (DWORD style : {DWORD(BS_PUSHBUTTON), DWORD(BS_DEFPUSHBUTTON)}) {
        TestButton b;
        // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so the ids are 101 and 102.
        makeButton(b, "OK", style, kId + int(style));
        // Owner-draw is itself one of the values in the type bits, so it replaces the push button
        // type. The style can then no longer tell a default button from a plain one, which is why
        // the paint tests below count questions to the dialog.
        EXPECT_EQ(b.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW)) << style;
        EXPECT_EQ(b.m_tracker.m_hControl, b.m_hWnd);
        EXPECT_EQ(b.m_tracker.m_wFlags, TRACK_INVALIDATE);
        EXPECT_FALSE(b.m_tracker.IsHover());
        b.DestroyWindow();
    }
}

TEST_F(ButtonQuorTest, StateColoursFromTheFirstMatchingRow) {
    struct Case {
        const char* name;
        UINT state;
        bool hot;
        COLORREF outline, fill, text;
    };
    const COLORREF shadow = DistinctPalette::kShadow, hl = DistinctPalette::kHighlight;
    // The rows fix the precedence: disabled beats pressed, and pressed beats hot. With
    // ODS_DISABLED and ODS_SELECTED set and the mouse over it, the button still has the shadow
    // outline, the idle fill and grey text.
    const Case cases[] = {
        {"idle", 0, false, shadow, IdleFill(), DistinctPalette::kBtnText},
        {"hot", 0, true, hl, HotFill(), RGB(0, 0, 0)},
        {"pressed", ODS_SELECTED, false, hl, PressedFill(), RGB(240, 240, 240)},
        {"pressed and hot", ODS_SELECTED, true, hl, PressedFill(), RGB(240, 240, 240)},
        {"disabled", ODS_DISABLED, false, shadow, IdleFill(), DistinctPalette::kGrayText},
        {"disabled and hot", ODS_DISABLED, true, shadow, IdleFill(), DistinctPalette::kGrayText},
        {"disabled and pressed", ODS_DISABLED | ODS_SELECTED, true, shadow, IdleFill(),
         DistinctPalette::kGrayText},
    };
    TestButton b;
    makeButton(b, "Millimetre");
    for (const Case& c : cases) {
        // The flag is written straight into the tracker, so hot can be combined with item states
        // that are awkward to reach with a real mouse.
        b.m_tracker.m_bHover = c.hot;
        auto s = paint(b, c.state);
        // Not inset: the face covers the whole item rectangle.
        EXPECT_EQ(s->At(0, 0), c.outline) << c.name;
        // The item rectangle is exclusive at right and bottom, so (99, 29) is its last pixel and
        // (98, 28) the last one inside the outline.
        EXPECT_EQ(s->At(99, 29), c.outline) << c.name;
        EXPECT_EQ(s->At(50, 0), c.outline) << c.name;
        EXPECT_EQ(s->At(1, 1), c.fill) << c.name;
        EXPECT_EQ(s->At(98, 28), c.fill) << c.name;
        EXPECT_EQ(s->At(4, 4), c.fill) << c.name << ": no focus rectangle";
        // The caption, in the middle, in its colour (stems of the glyphs are fully covered).
        EXPECT_TRUE(s->Has(RECT{10, 5, 90, 25}, c.text)) << c.name;
        // Finding one pixel in the text colour could be chance; more than 20 pixels off the fill
        // show that a caption was really drawn.
        EXPECT_GT(s->CountNot(RECT{10, 5, 90, 25}, c.fill), 20) << c.name;
        EXPECT_EQ(s->CountNot(RECT{1, 1, 99, 5}, c.fill), 0) << c.name << ": text stays centred";
    }
    b.m_tracker.m_bHover = false;
}

TEST_F(ButtonQuorTest, FocusedAndDefaultButtonsAreInsetOverTheBlackBufferMargin) {
    struct Case {
        const char* name;
        UINT state;
        bool isDefault;
        bool focusRect;
        int defIdQueries;
    };
    // Focus alone is enough for the inset, so the dialog is asked for its default id just in the
    // row without focus. The last row shows that a disabled button keeps both the inset and the
    // focus rectangle.
    const Case cases[] = {
        {"default without focus", 0, true, false, 1},
        {"default with focus", ODS_FOCUS, true, true, 0},
        {"focused, not default", ODS_FOCUS, false, true, 0},
        {"disabled with focus", ODS_FOCUS | ODS_DISABLED, false, true, 0},
    };
    for (const Case& c : cases) {
        TestButton b;
        makeButton(b, "Go");
        // 999 is the id of no control here, so the button is then surely not the default one.
        SendMessageA(hDlg, DM_SETDEFID, c.isDefault ? kId : 999, 0);
        // Attaching and earlier messages may have asked as well; the reset leaves the questions of
        // this one paint.
        dialog.m_nDefIdQueries = 0;
        auto s = paint(b, c.state);
        EXPECT_EQ(dialog.m_nDefIdQueries, c.defIdQueries) << c.name;
        // The margin is not painted: a fresh buffer holds black.
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(s->At(x, 0), RGB(0, 0, 0)) << c.name << " x " << x;
            ASSERT_EQ(s->At(x, 29), RGB(0, 0, 0)) << c.name << " x " << x;
        }
        for (int y = 0; y < 30; ++y) {
            ASSERT_EQ(s->At(0, y), RGB(0, 0, 0)) << c.name << " y " << y;
            ASSERT_EQ(s->At(99, y), RGB(0, 0, 0)) << c.name << " y " << y;
        }
        // Inset by one pixel, the outline runs from (1, 1) to (98, 28) and the fill starts at (2,
        // 2).
        EXPECT_EQ(s->At(1, 1), DistinctPalette::kShadow) << c.name;
        EXPECT_EQ(s->At(98, 28), DistinctPalette::kShadow) << c.name;
        EXPECT_EQ(s->At(2, 2), IdleFill()) << c.name;
        EXPECT_EQ(s->At(3, 3), IdleFill()) << c.name;
        // The focus rectangle's dots, four pixels inside the item, starting at its corner.
        EXPECT_EQ(s->At(4, 4) != IdleFill(), c.focusRect) << c.name;
        // The rectangle is dotted, so one of two neighbouring rows is enough to prove its left
        // side. Where no rectangle is expected, both rows must be plain fill.
        EXPECT_EQ(s->At(4, 5) != IdleFill() || s->At(4, 6) != IdleFill(), c.focusRect) << c.name;
        EXPECT_EQ(s->At(5, 5), IdleFill()) << c.name << ": the rectangle is hollow";
        b.DestroyWindow();
    }
}

TEST_F(ButtonQuorTest, PlainButtonNotDefaultIsNotInset) {
    TestButton b;
    makeButton(b, "Go");
    SendMessageA(hDlg, DM_SETDEFID, 555, 0);
    dialog.m_nDefIdQueries = 0;
    auto s = paint(b, 0);
    // Without focus the button has to ask, and the answer 555 is not its id, so the outline stays
    // on the item's edge.
    EXPECT_EQ(dialog.m_nDefIdQueries, 1);
    EXPECT_EQ(s->At(0, 0), DistinctPalette::kShadow);
    // Outside the item rectangle the buffer's own black shows: the clip box is buffered whole.
    EXPECT_EQ(s->At(110, 35), RGB(0, 0, 0));
}

TEST_F(ButtonQuorTest, MnemonicLetterIsUnderlinedAndTheAmpersandHidden) {
    TestButton plain, marked;
    makeButton(plain, "Save");
    makeButton(marked, "&Save", BS_PUSHBUTTON, kId + 1);
    auto a = paint(plain, 0);
    auto b = paint(marked, 0);
    // The same text, the same place: only the underline differs.
    int top = 100, bottom = -1, left = 1000, right = -1;
    // The extremes start outside the scanned range, so the first hit sets both ends. If nothing
    // differs, bottom stays -1 and the ASSERT below stops the test before the other values are
    // used.
    int textLeft = 1000, textRight = -1;
    for (int y = 1; y < 29; ++y)
        for (int x = 1; x < 99; ++x) {
            // The caption's extent is measured on the button without a mnemonic, so the underline
            // cannot widen it.
            if (a->At(x, y) != IdleFill()) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
            if (a->At(x, y) != b->At(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GE(bottom, 0) << "no underline";
    EXPECT_LE(bottom - top, 1) << "a line one or two rows high";
    EXPECT_GE(right - left, 3) << "as wide as a letter";
    EXPECT_EQ(left, textLeft) << "under the first letter";
    // If the text ran from 38 to 62, the underline would have to end before 50.
    EXPECT_LT(right, textLeft + (textRight - textLeft) / 2) << "under the first letter only";
    EXPECT_EQ(b->At(left + 1, top), DistinctPalette::kBtnText);
}

TEST_F(ButtonQuorTest, CaptionUsesTheGuiFontNotTheDialogs) {
    TestButton b;
    makeButton(b, "Millimetre");
    auto before = paint(b, 0);
    HFONT big = CreateFontA(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    // FALSE asks for no redraw; the next paint() would show the font if the button took it from
    // the window.
    b.SendMessage(WM_SETFONT, WPARAM(big), FALSE);
    auto after = paint(b, 0);
    EXPECT_EQ(after->CountNot(RECT{0, 0, 120, 40}, kPaper),
              before->CountNot(RECT{0, 0, 120, 40}, kPaper));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(before->At(x, y), after->At(x, y)) << x << ", " << y;
    // The window goes first, because it was given the font and a font must not be deleted while
    // something may still use it.
    b.DestroyWindow();
    DeleteObject(big);
}

// ---- on the screen, through the dialog
// -----------------------------------------------------------

TEST_F(ButtonQuorTest, MouseOverLightsTheButtonAndLeavingPutsItBack) {
    TestButton b;
    makeButton(b, "Hover");
    // The screen changes when WM_PAINT is handled, so the queue must be drained before pixels are
    // read. The mouse helpers do this themselves.
    idle();
    EXPECT_EQ(at(b, 0, 0), DistinctPalette::kShadow);
    EXPECT_EQ(at(b, 1, 1), IdleFill());
    moveToClient(b.m_hWnd, 50, 15);
    EXPECT_TRUE(b.m_tracker.IsHover());
    EXPECT_EQ(at(b, 0, 0), DistinctPalette::kHighlight);
    EXPECT_EQ(at(b, 1, 1), HotFill());
    // Dialog point (250, 150) lies well outside the button, which covers (20, 20) to (120, 50).
    moveToClient(hDlg, 250, 150);
    EXPECT_FALSE(b.m_tracker.IsHover());
    EXPECT_EQ(at(b, 0, 0), DistinctPalette::kShadow);
    EXPECT_EQ(at(b, 1, 1), IdleFill());
}

TEST_F(ButtonQuorTest, PressingShowsThePressedFace) {
    TestButton b;
    makeButton(b, "Press");
    TestButton other;
    makeButton(other, "Other", BS_PUSHBUTTON, kId + 1);
    other.MoveWindow(150, 20, 100, 30);
    // Another button holds the focus and the default id belongs to nobody, so an inset seen after
    // the press can come just from the focus that the click brought.
    other.SetFocus();
    SendMessageA(hDlg, DM_SETDEFID, 999, 0);
    idle();
    POINT p{50, 15};
    ClientToScreen(b.m_hWnd, &p);
    // The mouse arrives before the press, so the button is hot and pressed at once and the colours
    // show which wins.
    moveTo(p.x, p.y);
    mouseButton(true, p.x, p.y);
    // Pressed takes the focus: the face is inset, pressed colours win over hot.
    EXPECT_EQ(at(b, 1, 1), DistinctPalette::kHighlight);
    EXPECT_EQ(at(b, 3, 3), PressedFill());
    mouseButton(false, p.x, p.y);
    // The mouse is still over the button after the release, so it falls back to hot, not to idle.
    EXPECT_EQ(at(b, 3, 3), HotFill());
    // Held down by the keyboard's way (no mouse over it): still the pressed face.
    moveToClient(hDlg, 250, 150);
    b.SetState(TRUE);
    idle();
    EXPECT_EQ(at(b, 3, 3), PressedFill());
    b.SetState(FALSE);
    idle();
    // The button still has the focus and stays inset, but (3, 3) is fill with or without the
    // inset.
    EXPECT_EQ(at(b, 3, 3), IdleFill());
}

TEST_F(ButtonQuorTest, ScreenshotOfEveryState) {
    struct Row {
        const char* caption;
        int y;
    };
    TestButton idleB, hotB, pressedB, disabledB, defB, focusB;
    makeButton(idleB, "&Idle", BS_PUSHBUTTON, 201);
    makeButton(hotB, "&Hot", BS_PUSHBUTTON, 202);
    makeButton(pressedB, "&Pressed", BS_PUSHBUTTON, 203);
    makeButton(disabledB, "&Disabled", BS_PUSHBUTTON, 204);
    makeButton(defB, "D&efault", BS_DEFPUSHBUTTON, 205);
    makeButton(focusB, "&Focused", BS_PUSHBUTTON, 206);
    TestButton* all[] = {&idleB, &hotB, &pressedB, &disabledB, &defB, &focusB};
    // Two columns and three rows: i = 3 gives x = 20 + 1 * 140 = 160 and y = 20 + 1 * 50 = 70.
    for (int i = 0; i < 6; ++i)
        all[i]->MoveWindow(20 + (i % 2) * 140, 20 + (i / 2) * 50, 110, 30);
    SendMessageA(hDlg, DM_SETDEFID, 205, 0);
    disabledB.EnableWindow(FALSE);
    focusB.SetFocus();
    pressedB.SetState(TRUE);
    idle();
    // Done last, after the other states are painted, so the hover still holds when the picture is
    // taken.
    moveToClient(hotB.m_hWnd, 55, 15);
    EXPECT_TRUE(hotB.m_tracker.IsHover());
    RECT r;
    GetWindowRect(hDlg, &r);
    const std::string path = screenshot("flat_buttons", &r);
    EXPECT_FALSE(path.empty());
    // The hot and the pressed button are neither focused nor default, so their fill starts at (1,
    // 1). The default and the focused one are inset and show the black margin at (0, 0).
    EXPECT_EQ(at(hotB, 1, 1), HotFill());
    EXPECT_EQ(at(pressedB, 1, 1), PressedFill());
    EXPECT_EQ(at(defB, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(at(focusB, 0, 0), RGB(0, 0, 0));
}
