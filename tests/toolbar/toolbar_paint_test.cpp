// The flat toolbar's painting, read back pixel by pixel: the background, the state rectangles and
// their shades, the open outline, the divider and arrow of drop-down buttons, separators, and the
// image and its silhouette at their offsets, over a table of button states.
#include <string>

#include "draw/color_model.h"
#include "platform/fw/afxres.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/runtime.h"
#include "toolbar_fixture.h"

namespace {

// The tests build a bar with makeBar, bring buttons into a state through mouse input or control
// messages, and compare screen pixels with shades worked out from the current system colours. The
// table kCases gives one row per button state, and the single FlatStateTest body checks each row
// for its edge, inside, arrow, image and silhouette. The fixed tests after it cover separators,
// hidden buttons, an empty bar, the extent of a hover repaint, texts and a changed highlight
// colour. makeBar has to come before buttonRect or client, because both measure the bar it
// creates.
constexpr int kCommand = 4000;

// A toolbar whose first button is the one under test, with images of known squares.
class FlatPaintTest : public ToolbarTest {
protected:
    // An ASSERT that fails in here ends only this helper, not the test that called it.
    void makeBar(const std::vector<TBBUTTON>& buttons) {
        ASSERT_TRUE(
            bar.CreateEx(frame, TBSTYLE_FLAT, kMainBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
        // The offsets in the table rest on these sizes. In a button 22 high, a 16-pixel image at
        // offset 3 has three rows free above and below it.
        bar.SetSizes(CSize(23, 22), CSize(16, 16));
        // The control receives only the handle, so the list stays in a member that lives as long
        // as the fixture; a local variable would destroy it when makeBar returns.
        images = MakeSquareImages(4);
        bar.DefCtrlMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.get()));
        // This call only sets the number of buttons; the loop then fills each one by its index.
        bar.SetButtons(nullptr, static_cast<int>(buttons.size()));
        for (size_t i = 0; i < buttons.size(); ++i) {
            const TBBUTTON& b = buttons[i];
            bar.SetButtonInfo(static_cast<int>(i), static_cast<UINT>(b.idCommand),
                              b.fsStyle | (static_cast<UINT>(b.fsState) << 8), b.iBitmap);
        }
        // The layout comes after the last SetButtonInfo because widths depend on the final styles:
        // a drop-down button is wider than a plain one, and a separator has a width of its own.
        bar.Layout();
        frame->RecalcLayout();
        pump();
    }
    // The remaining fields stay zero. For a separator the image argument is its width in pixels,
    // so button(0, 8, TBSTYLE_SEP, E) is a gap of 8.
    static TBBUTTON button(int command, int image, BYTE style, BYTE state) {
        TBBUTTON b{};
        b.idCommand = command;
        b.iBitmap = image;
        b.fsStyle = style;
        b.fsState = state;
        return b;
    }
    // Given in screen coordinates, since pixel() reads the screen and buttonRect uses the same
    // system.
    CRect client() {
        CRect r;
        bar.GetClientRect(&r);
        bar.ClientToScreen(&r);
        return r;
    }
    COLORREF background() const { return Shade(COLOR_BTNFACE, 20, 0); }
    // Every pixel of r in the screen is c.
    ::testing::AssertionResult allOf(const RECT& r, COLORREF c) {
        // The right and bottom edges are excluded, so CRect(m, t, m + 1, b) tests the single
        // column m. The scan ends at the first wrong pixel, and an empty rectangle succeeds
        // without a look at the screen.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (pixel(x, y) != c)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << std::hex << pixel(x, y)
                           << ", not " << c;
        return ::testing::AssertionSuccess();
    }
    ImageListPtr images;
};

// ---- the table ---------------------------------------------------------------------------------

enum class Mouse {
    Away,            // the cursor outside the bar
    Over,            // over the button: the control makes it hot
    Down,            // pressed on the button's middle
    DownOutside,     // pressed outside every button, the button made hot afterwards
    DownLeftOfArrow, // drop-down: pressed at R.right - 14, the main part's last column
    DownOnArrow,     // drop-down: pressed at R.right - 13, the arrow's first column
};

// Keeps the arguments of a shade instead of a finished colour. The table is built once, before the
// tests run, while get() works the colour out inside the running case from the system colours of
// that moment.
struct ShadeOf {
    int sys = -1; // -1: the background
    int lum = 0, sat = 0;
    COLORREF get() const { return sys < 0 ? Shade(COLOR_BTNFACE, 20, 0) : Shade(sys, lum, sat); }
};
const ShadeOf kBack{};
const ShadeOf kHot{COLOR_HIGHLIGHT, 70, -57};
// Serves two states: a button held down, and a checked button under the cursor.
const ShadeOf kPressed{COLOR_HIGHLIGHT, 50, -50};
const ShadeOf kChecked{COLOR_HIGHLIGHT, 80, -66};
const ShadeOf kArrowPressed{COLOR_HIGHLIGHT, 70, -66};
const ShadeOf kRaisedShadow{COLOR_HIGHLIGHT, 50, -66};
const ShadeOf kOpenShadow{COLOR_BTNFACE, -20, 0};
const ShadeOf kGreyShadow{COLOR_BTNFACE, -27, 0};

// Highlight is a closed rectangle in COLOR_HIGHLIGHT. Outline is drawn in COLOR_BTNSHADOW, leaves
// the background inside, and belongs to the indeterminate state, which a drop-down button has
// while it is open.
enum class Frame { None, Highlight, Outline };

// The two offsets go together. A raised look has the image at 2 over a silhouette at 4; an idle,
// pressed or plainly checked button has the image alone at 3; a disabled one has the silhouette
// alone, at 3, or at 4 when it is indeterminate.
struct PaintCase {
    const char* name;
    BYTE style;
    BYTE state;
    int image;
    Mouse mouse;
    Frame frame;    // the state rectangle's edge
    ShadeOf fill;   // inside the rectangle (of the main part for a drop-down)
    int silhouette; // offset of the image's one-colour shape, 0 for none
    ShadeOf shadow; // its colour
    int imageAt;    // offset of the image, 0 for none
    COLORREF arrow; // drop-down arrow colour (CLR_INVALID: no arrow)
};

// Failures name the case, not its bytes.
void PrintTo(const PaintCase& p, std::ostream* os) { *os << p.name; }

constexpr BYTE E = TBSTATE_ENABLED;
constexpr BYTE C = TBSTATE_CHECKED;
constexpr BYTE I = TBSTATE_INDETERMINATE;
constexpr BYTE DD = TBSTYLE_DROPDOWN;
constexpr COLORREF kNoArrow = CLR_INVALID;
constexpr COLORREF kBlack = RGB(0, 0, 0);
// System colours stand in by index until a case runs.
constexpr COLORREF kBtnText = 0x01000000 | COLOR_BTNTEXT;
constexpr COLORREF kGrayText = 0x01000000 | COLOR_GRAYTEXT;

// A top byte of 1 marks an index in the low byte: kGrayText is 0x01000000 | 17 and becomes
// GetSysColor(17). Plain colours have a top byte of 0 and CLR_INVALID has 0xFF, so both pass
// through unchanged.
COLORREF Resolve(COLORREF c) {
    return (c & 0xFF000000) == 0x01000000 ? GetSysColor(c & 0xFF) : c;
}

// Some rows pin which state wins. Disabled has the cursor over the button and still expects no
// highlight, IndeterminateHot expects the same outline as without the cursor, and
// DropDownPressedOnTheArrow looks just like DropDownHot, because only a press on the main part
// changes the fill.
const PaintCase kCases[] = {
    {"Idle", 0, E, 0, Mouse::Away, Frame::None, kBack, 0, kBack, 3, kNoArrow},
    {"Hot", 0, E, 0, Mouse::Over, Frame::Highlight, kHot, 4, kRaisedShadow, 2, kNoArrow},
    {"Pressed", 0, E, 0, Mouse::Down, Frame::Highlight, kPressed, 0, kBack, 3, kNoArrow},
    {"HotWhileTheButtonIsDownElsewhere", 0, E, 0, Mouse::DownOutside, Frame::Highlight, kHot, 4,
     kRaisedShadow, 2, kNoArrow},
    {"Checked", 0, E | C, 0, Mouse::Away, Frame::Highlight, kChecked, 0, kBack, 3, kNoArrow},
    {"HotAndChecked", 0, E | C, 0, Mouse::Over, Frame::Highlight, kPressed, 4, kRaisedShadow, 2,
     kNoArrow},
    {"Disabled", 0, 0, 0, Mouse::Over, Frame::None, kBack, 3, kGreyShadow, 0, kNoArrow},
    {"DisabledChecked", 0, C, 0, Mouse::Away, Frame::Highlight, kChecked, 3, kGreyShadow, 0,
     kNoArrow},
    {"IndeterminateEnabled", 0, E | I, 0, Mouse::Away, Frame::Outline, kBack, 4, kOpenShadow, 2,
     kNoArrow},
    {"IndeterminateDisabled", 0, I, 0, Mouse::Away, Frame::Outline, kBack, 4, kOpenShadow, 0,
     kNoArrow},
    {"IndeterminateHot", 0, E | I, 0, Mouse::Over, Frame::Outline, kBack, 4, kOpenShadow, 2,
     kNoArrow},
    {"WithoutImageHot", 0, E, -1, Mouse::Over, Frame::Highlight, kHot, 0, kBack, 0, kNoArrow},
    {"WithoutImageDisabled", 0, 0, -1, Mouse::Away, Frame::None, kBack, 0, kBack, 0, kNoArrow},
    {"DropDownIdle", DD, E, 0, Mouse::Away, Frame::None, kBack, 0, kBack, 3, kBtnText},
    {"DropDownHot", DD, E, 0, Mouse::Over, Frame::Highlight, kHot, 4, kRaisedShadow, 2, kBlack},
    {"DropDownPressedLeftOfTheArrow", DD, E, 0, Mouse::DownLeftOfArrow, Frame::Highlight, kPressed,
     0, kBack, 3, kBlack},
    {"DropDownPressedOnTheArrow", DD, E, 0, Mouse::DownOnArrow, Frame::Highlight, kHot, 4,
     kRaisedShadow, 2, kBlack},
    {"DropDownDisabled", DD, 0, 0, Mouse::Away, Frame::None, kBack, 3, kGreyShadow, 0, kGrayText},
    {"DropDownOpen", DD, E | I, 0, Mouse::Over, Frame::Outline, kBack, 4, kOpenShadow, 2, kBtnText},
    {"DropDownOpenDisabled", DD, I, 0, Mouse::Away, Frame::Outline, kBack, 4, kOpenShadow, 0,
     kGrayText},
    {"DropDownWithoutImageHot", DD, E, -1, Mouse::Over, Frame::Highlight, kHot, 0, kBack, 0,
     kBlack},
};

class FlatStateTest : public FlatPaintTest, public ::testing::WithParamInterface<PaintCase> {};

// The mouse step comes first and the repaint after it, so the pixels show the state the input left
// behind. The expected values come from the row alone; only the split of a pressed drop-down is
// derived from the mouse position.
TEST_P(FlatStateTest, PaintsTheStateRectangleArrowImageAndSilhouette) {
    const PaintCase& p = GetParam();
    // Frames without a drop-down handler: a press on the arrow is a press of the button.
    frame->m_bTakeDropDowns = FALSE;
    makeBar({button(kCommand, p.image, p.style, p.state), button(kCommand + 1, 1, 0, E)});
    CRect R = buttonRect(0);
    // A drop-down button is 14 wider than a plain one. Counted from R.left as 0, R.right is 37,
    // the divider is column 23 and the arrow section runs from 24 to 36.
    ASSERT_EQ(R.Width(), (p.style & DD) ? 37 : 23);
    // In a drop-down button the middle is column 18, left of the divider at 23, so hovering there
    // is hovering over the main part.
    POINT mid{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
    switch (p.mouse) {
    case Mouse::Away:
        break;
    case Mouse::Over:
        moveTo(mid);
        break;
    case Mouse::Down:
        press(mid);
        break;
    case Mouse::DownOutside:
        // This point lies in the empty rest of the bar, so no button takes the press. The row then
        // expects the hot shade and not the pressed one: a mouse button held down elsewhere must
        // not make a hot button look pressed.
        press(POINT{client().right - 5, mid.y});
        bar.SendMessage(TB_SETHOTITEM, 0);
        break;
    case Mouse::DownLeftOfArrow:
        // This column and the one in the next case are neighbours, so the two rows fix the border
        // between main part and arrow to the pixel.
        press(POINT{R.right - 14, mid.y});
        break;
    case Mouse::DownOnArrow:
        press(POINT{R.right - 13, mid.y});
        break;
    }
    repaint(bar);

    const COLORREF fill = p.fill.get();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // The edge is on row 0 and an image starts on row 2 at the earliest, so row 1 shows nothing
    // but the fill and the divider.
    const int probeY = R.top + 1;

    // The state rectangle's edge and inside.
    switch (p.frame) {
    case Frame::None:
        EXPECT_EQ(pixel(R.left, R.top), background());
        EXPECT_EQ(pixel(R.right - 1, R.bottom - 1), background());
        break;
    case Frame::Highlight:
        EXPECT_EQ(pixel(R.left, R.top), highlight);
        EXPECT_EQ(pixel(R.left, R.bottom - 1), highlight);
        EXPECT_EQ(pixel(R.right - 1, R.top), highlight);
        EXPECT_EQ(pixel(R.right - 1, R.bottom - 1), highlight);
        EXPECT_EQ(pixel(R.left, R.bottom), background()) << "nothing below the rectangle";
        break;
    case Frame::Outline:
        // Drawn from the bottom-left corner round to it: the first point lies a row below.
        for (int y = R.top; y <= R.bottom; ++y)
            EXPECT_EQ(pixel(R.left, y), shadow) << "left edge, y = " << y;
        EXPECT_EQ(pixel(R.right - 1, R.top), shadow);
        EXPECT_EQ(pixel(R.right - 1, R.bottom - 1), shadow);
        EXPECT_EQ(pixel(R.left + 1, R.bottom - 1), shadow);
        // Only the column R.left reaches down to row R.bottom. Its neighbours there must still be
        // background, which keeps the bottom side on row R.bottom - 1.
        EXPECT_EQ(pixel(R.left + 1, R.bottom), background());
        EXPECT_EQ(pixel(R.right - 1, R.bottom), background());
        break;
    }
    EXPECT_EQ(pixel(R.left + 1, probeY), fill) << "inside the main part";

    // The drop-down's divider and arrow section.
    if (p.style & DD) {
        // A press left of the arrow is the one state painted as two rectangles with different
        // fills, sharing the divider column. Otherwise a highlighted drop-down has one fill on
        // both sides of the divider.
        const bool split = p.mouse == Mouse::DownLeftOfArrow;
        if (split) {
            EXPECT_EQ(pixel(R.right - 15, probeY), fill);
            EXPECT_EQ(pixel(R.right - 14, probeY), highlight) << "the two rectangles meet here";
            EXPECT_EQ(pixel(R.right - 13, probeY), Shade(COLOR_HIGHLIGHT, 70, -66));
            EXPECT_EQ(pixel(R.right - 2, probeY), Shade(COLOR_HIGHLIGHT, 70, -66));
            EXPECT_EQ(pixel(R.right - 1, probeY), highlight);
        } else if (p.frame == Frame::Highlight) {
            EXPECT_EQ(pixel(R.right - 15, probeY), fill);
            EXPECT_EQ(pixel(R.right - 14, probeY), highlight) << "the divider";
            EXPECT_EQ(pixel(R.right - 14, R.bottom - 2), highlight) << "the divider";
            EXPECT_EQ(pixel(R.right - 13, probeY), fill);
        } else {
            // Idle, disabled and open drop-downs have no divider, so this column looks like the
            // rest of the inside.
            EXPECT_EQ(pixel(R.right - 14, probeY), p.frame == Frame::Outline ? background() : fill);
        }
        COLORREF arrow = Resolve(p.arrow);
        COLORREF under = split ? Shade(COLOR_HIGHLIGHT, 70, -66) : fill;
        // The arrow is three rows of 5, 3 and 1 pixels centred on R.right - 7. With R.top at 0 and
        // R.bottom at 22, c is 11 and the rows are 10, 11 and 12. The loops go one column further
        // on each side, so an arrow that is too wide fails as well.
        int c = (R.top + R.bottom) / 2;
        for (int x = R.right - 10; x <= R.right - 4; ++x) {
            bool in = x >= R.right - 9 && x <= R.right - 5;
            EXPECT_EQ(pixel(x, c - 1), in ? arrow : under)
                << "arrow's top row, x = R.right - " << R.right - x;
        }
        for (int x = R.right - 9; x <= R.right - 5; ++x) {
            bool in = x >= R.right - 8 && x <= R.right - 6;
            EXPECT_EQ(pixel(x, c), in ? arrow : under)
                << "arrow's middle row, x = R.right - " << R.right - x;
        }
        EXPECT_EQ(pixel(R.right - 7, c + 1), arrow);
        EXPECT_EQ(pixel(R.right - 8, c + 1), under);
        EXPECT_EQ(pixel(R.right - 6, c + 1), under);
        EXPECT_EQ(pixel(R.right - 7, c + 2), under);
    }

    // The image's square (4 to 12 inside the image) and its silhouette, placed from the left.
    if (p.imageAt) {
        // The square begins 4 pixels inside the image, so an image at 2 shows its corner at column
        // 6 and its last pixel at 6 + 7 = 13. The neighbours to the left and above must differ, or
        // an image shifted up or left would pass.
        int x = R.left + p.imageAt + 4, y = R.top + p.imageAt + 4;
        EXPECT_EQ(pixel(x, y), kSquareColour) << "image at " << p.imageAt;
        EXPECT_NE(pixel(x - 1, y), kSquareColour) << "image at " << p.imageAt;
        EXPECT_NE(pixel(x, y - 1), kSquareColour) << "image at " << p.imageAt;
        EXPECT_EQ(pixel(x + 7, y + 7), kSquareColour);
    } else {
        for (int y = R.top; y < R.bottom; ++y)
            for (int x = R.left; x < R.right; ++x)
                ASSERT_NE(pixel(x, y), kSquareColour) << "no image, yet (" << x << ", " << y << ")";
    }
    if (p.silhouette) {
        // The shape's last pixel is 11 inside the image. A silhouette at 4 ends at column 15,
        // while the image at 2 over it ends at 13, so this corner stays visible.
        int x = R.left + p.silhouette + 11, y = R.top + p.silhouette + 11;
        EXPECT_EQ(pixel(x, y), p.shadow.get()) << "silhouette's last pixel at " << p.silhouette;
        EXPECT_EQ(pixel(x + 1, y), fill);
        EXPECT_EQ(pixel(x, y + 1), fill);
        // Without an image on top the first pixel can be seen too, at the offset plus 4. Under an
        // image at 2 that point is covered by the square.
        if (!p.imageAt) {
            EXPECT_EQ(pixel(x - 7, y - 7), p.shadow.get()) << "silhouette's first pixel";
            EXPECT_EQ(pixel(x - 8, y - 7), fill);
        }
    } else {
        // Where a silhouette at 3 or 4 would show beyond the image.
        EXPECT_EQ(pixel(R.left + 15, R.top + 15), fill);
        // Column 14 is the last pixel of a square whose image is at 3, as 3 + 11 is 14. With no
        // image it must be fill.
        EXPECT_EQ(pixel(R.left + 14, R.top + 14), p.imageAt == 3 ? kSquareColour : fill);
    }
    release(mid);
}

INSTANTIATE_TEST_SUITE_P(States, FlatStateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PaintCase>& info) {
                             // GoogleTest builds the test's name from this, so the names in the
                             // table must be unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// ---- separators and what is not painted --------------------------------------------------------

TEST_F(FlatPaintTest, ASeparatorIsAThinLineLeftOfItsMiddle) {
    makeBar(
        {button(kCommand, 0, 0, E), button(0, 8, TBSTYLE_SEP, E), button(kCommand + 1, 1, 0, E)});
    CRect S = buttonRect(1);
    ASSERT_EQ(S.Width(), 8);
    COLORREF line = Shade(COLOR_BTNFACE, -15, 0);
    // For a separator from 23 to 31 the middle is 27 and the line is column 26.
    int m = (S.left + S.right) / 2 - 1;
    EXPECT_TRUE(allOf(CRect(m, S.top + 2, m + 1, S.bottom - 2), line));
    EXPECT_EQ(pixel(m, S.top + 1), background());
    EXPECT_EQ(pixel(m, S.bottom - 2), background()) << "the line's end point is not painted";
    EXPECT_TRUE(allOf(CRect(S.left, S.top, m, S.bottom), background()));
    EXPECT_TRUE(allOf(CRect(m + 1, S.top, S.right, S.bottom), background()));
}

TEST_F(FlatPaintTest, AWrappedSeparatorIsALineAcrossTheBarFourPixelsAboveItsBottom) {
    makeBar(
        {button(kCommand, 0, 0, E), button(0, 8, TBSTYLE_SEP, E), button(kCommand + 1, 1, 0, E)});
    // Wrapped by hand: the bar still lies along the top.
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    // TBIF_BYINDEX makes the 1 in the message a position. A command could not pick out the
    // separator, whose command is 0.
    info.dwMask = TBIF_BYINDEX | TBIF_STATE;
    // The new state replaces the old one as a whole, so E has to be given again beside the wrap
    // bit.
    info.fsState = E | TBSTATE_WRAP;
    bar.DefCtrlMessage(TB_SETBUTTONINFOA, 1, reinterpret_cast<LPARAM>(&info));
    frame->RecalcLayout(); // the bar grows by the new row
    repaint(bar);
    CRect S = buttonRect(1), all = client();
    ASSERT_GE(S.top, buttonRect(0).bottom) << "the wrapped separator starts a new row";
    COLORREF line = Shade(COLOR_BTNFACE, -15, 0);
    int y = S.bottom - 4;
    // The line takes its length from the bar and not from the separator's 8 pixels, with two
    // pixels left free at either end.
    EXPECT_TRUE(allOf(CRect(all.left + 2, y, all.right - 2, y + 1), line));
    EXPECT_EQ(pixel(all.left + 1, y), background());
    EXPECT_EQ(pixel(all.right - 2, y), background());
    EXPECT_EQ(pixel(all.left + 2, y - 1), background());
    EXPECT_EQ(pixel(all.left + 2, y + 1), background());
}

TEST_F(FlatPaintTest, ASeparatorWithAnIdDrawsNothing) {
    // The ID is the only difference in kind from the separators above, which have command 0 and
    // get a line.
    makeBar({button(kCommand, 0, 0, E), button(1234, 40, TBSTYLE_SEP, E),
             button(kCommand + 1, 1, 0, E)});
    repaint(bar);
    EXPECT_TRUE(allOf(buttonRect(1), background()));
}

TEST_F(FlatPaintTest, AHiddenButtonLeavesTheBackgroundEvenAsTheHotItem) {
    makeBar({button(kCommand, 0, 0, E | TBSTATE_HIDDEN), button(kCommand + 1, 1, 0, E)});
    // Item 0 is the hidden button. Its highlight must appear neither in the empty rest nor on the
    // visible button that has moved into its place.
    bar.SendMessage(TB_SETHOTITEM, 0);
    repaint(bar);
    CRect all = client(), shown = buttonRect(1);
    ASSERT_EQ(shown.left, all.left) << "the hidden button takes no room";
    EXPECT_TRUE(allOf(CRect(shown.right, all.top, all.right, all.bottom), background()));
    EXPECT_EQ(pixel(shown.left, shown.top), background()) << "the visible button is not hot";
}

TEST_F(FlatPaintTest, AnEmptyBarPaintsOnlyTheBackground) {
    makeBar({});
    repaint(bar);
    EXPECT_TRUE(allOf(client(), background()));
    // A literal colour, because the other background checks take their value from Shade and would
    // follow a change in it.
    EXPECT_EQ(background(), RGB(219, 216, 210)) << "the classic button face lightened by a fifth";
}

TEST_F(FlatPaintTest, AHoverChangeRepaintsOnlyTheTwoButtonsConcerned) {
    makeBar(
        {button(kCommand, 0, 0, E), button(kCommand + 1, 1, 0, E), button(kCommand + 2, 2, 0, E)});
    // The first hover is painted before the marks are written, so only the change from button 0 to
    // button 1 can touch them.
    moveTo(centre(0));
    // A mark the painter would cover if it painted the third button or the empty rest.
    CRect third = buttonRect(2), all = client();
    pl::ScreenSurface().row(third.top + 1)[third.left + 1] = RGB(1, 2, 3);
    pl::ScreenSurface().row(all.top + 1)[all.right - 3] = RGB(1, 2, 3);
    moveTo(centre(1));
    EXPECT_EQ(pixel(buttonRect(0).left, buttonRect(0).top), background()) << "the old hot button";
    EXPECT_EQ(pixel(buttonRect(1).left, buttonRect(1).top), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(pixel(third.left + 1, third.top + 1), RGB(1, 2, 3));
    EXPECT_EQ(pixel(all.right - 3, all.top + 1), RGB(1, 2, 3));
}

TEST_F(FlatPaintTest, ButtonTextsAreNeverPainted) {
    // With image -1 and no state to show, the text would be the only thing to paint, so a pixel
    // that is not background gives it away.
    makeBar({button(kCommand, -1, 0, E)});
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    char text[] = "WWWW";
    info.pszText = text;
    bar.DefCtrlMessage(TB_SETBUTTONINFOA, 0, reinterpret_cast<LPARAM>(&info));
    repaint(bar);
    EXPECT_TRUE(allOf(client(), background()));
}

TEST_F(FlatPaintTest, ShadesFollowTheHighlightColourOfTheMoment) {
    const int which[] = {COLOR_HIGHLIGHT};
    // Kept for the last line, which puts the colour back. The checks in between are EXPECTs, since
    // a failing ASSERT here would skip that line.
    const COLORREF old[] = {GetSysColor(COLOR_HIGHLIGHT)};
    const COLORREF blue[] = {RGB(49, 106, 197)};
    SetSysColors(1, which, blue);
    makeBar({button(kCommand, 0, 0, E)});
    moveTo(centre(0));
    CRect R = buttonRect(0);
    EXPECT_EQ(pixel(R.left + 1, R.top + 1), RGB(204, 212, 225));
    EXPECT_EQ(pixel(R.left, R.top), RGB(49, 106, 197));
    SetSysColors(1, which, old);
}

} // namespace
