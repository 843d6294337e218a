/*
 * Drives a rich edit window through its messages and then reads the screen's pixels back to check
 * what was painted. A test makes the window, fills it with text or RTF, sets the selection and
 * runs the message loop until idle, so that pending painting is done before pixels are counted.
 * Areas to inspect come from the control's own character positions, so the tests don't depend on
 * exact glyph widths. Two tests load documents from the corpus and also save a picture of the
 * parent window.
 */
#include "richedit_fixture.h"

#include "platform/backend/headless/png_writer.h"
#include "tests/support/corpus.h"

namespace {

// Character positions come back in client coordinates while pixels are read in screen coordinates,
// so the helpers add the client origin from screen() to each point before reading.
class RichEditPaintTest : public RichEditTest {
protected:
    // Counts pixels of `color` in the client rectangle part `r` of the edit window.
    int count(RECT r, COLORREF color) {
        // The right and bottom edges are left out, so a 100 by 50 rectangle counts at most 5000
        // pixels. The mask drops the top byte, which a COLORREF made by RGB() leaves at zero.
        POINT o = screen(POINT{0, 0});
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((pixel(o.x + x, o.y + y) & 0xFFFFFF) == color) ++n;
        return n;
    }
    // A box nine rows high from the left of character a to the left of character b. Both must
    // stand on one line, or the width means nothing.
    RECT charBox(LONG a, LONG b) {
        POINTL p{}, q{};
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), a);
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&q), b);
        return RECT{p.x, p.y + 1, q.x, p.y + 10};
    }
    // Searches the whole text, as the range 0 to -1 runs to its end, and gives the first match's
    // position or -1.
    LONG find(const char* what) {
        FINDTEXTEXA ft{{0, -1}, what, {0, 0}};
        return static_cast<LONG>(
            SendMessageA(edit, EM_FINDTEXTEX, FR_DOWN, reinterpret_cast<LPARAM>(&ft)));
    }
    // The lowest row (client coordinates) with ink in the column of character p.
    int inkBottom(LONG p) {
        POINTL a{}, b{};
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&a), p);
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&b), p + 1);
        POINT o = screen(POINT{0, 0});
        COLORREF back = GetSysColor(COLOR_WINDOW);
        int bottom = -1;
        // Rows go downward, so the last hit is the lowest; -1 means no ink. Anything within 60
        // rows of the line's top counts, so the character should be on the last line.
        for (int y = a.y; y < a.y + 60; ++y)
            for (int x = a.x; x < b.x; ++x)
                if ((pixel(o.x + x, o.y + y) & 0xFFFFFF) != back) bottom = y;
        return bottom;
    }
    void shot(const std::string& name) {
        RECT w;
        GetWindowRect(parent, &w);
        pl::Surface part;
        part.resize(w.right - w.left, w.bottom - w.top, 0);
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                part.row(y)[x] = pixel(w.left + x, w.top + y);
        std::string error;
        EXPECT_TRUE(pl::WritePng(part, OutputPath(name), &error)) << error;
    }
};

TEST_F(RichEditPaintTest, SelectionIsDrawnInTheHighlightColours) {
    make(kMultiline, RECT{10, 10, 410, 210}, "select these words please");
    // Characters 7 to 18 are "these words"; 19 to 25 are "please", which must stay plain.
    setSel(7, 18);
    idle();
    RECT inside = charBox(7, 18);
    RECT outside = charBox(19, 25);
    int area = (inside.right - inside.left) * (inside.bottom - inside.top);
    // Glyphs cover part of the highlight, so only more than half of the box is asked for.
    EXPECT_GT(count(inside, GetSysColor(COLOR_HIGHLIGHT)), area / 2);
    EXPECT_GT(count(inside, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
    EXPECT_EQ(count(outside, GetSysColor(COLOR_HIGHLIGHT)), 0);
    // Hidden selection: no highlight, and none when the window loses the focus.
    SendMessageA(edit, EM_HIDESELECTION, TRUE, 0);
    idle();
    EXPECT_EQ(count(inside, GetSysColor(COLOR_HIGHLIGHT)), 0);
    SendMessageA(edit, EM_HIDESELECTION, FALSE, 0);
    SetFocus(parent);
    idle();
    EXPECT_EQ(count(inside, GetSysColor(COLOR_HIGHLIGHT)), 0);
    SetFocus(edit);
    idle();
    EXPECT_GT(count(inside, GetSysColor(COLOR_HIGHLIGHT)), area / 2);
}

TEST_F(RichEditPaintTest, BackgroundAndTextColours) {
    make(kMultiline, RECT{10, 10, 410, 210});
    SendMessageA(edit, WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(
                     "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                     "{\\fs40\\cf1 RED}{\\fs40\\highlight2\\cf0 BACK}}"));
    setSel(0, 0);
    idle();
    // This patch lies clear of the short text at the top left, so each of its pixels must be
    // background.
    EXPECT_EQ(count(RECT{200, 100, 300, 150}, GetSysColor(COLOR_WINDOW)), 100 * 50);
    EXPECT_GT(count(charBox(0, 3), RGB(255, 0, 0)), 5);
    EXPECT_GT(count(charBox(3, 7), RGB(0, 0, 255)), 20);
    COLORREF old =
        static_cast<COLORREF>(SendMessageA(edit, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 200)));
    EXPECT_EQ(old, GetSysColor(COLOR_WINDOW));
    idle();
    EXPECT_EQ(count(RECT{200, 100, 300, 150}, RGB(255, 255, 200)), 100 * 50);
    // A nonzero wParam asks for the system window colour again, and the colour in lParam is
    // ignored.
    SendMessageA(edit, EM_SETBKGNDCOLOR, 1, 0);
    idle();
    EXPECT_EQ(count(RECT{200, 100, 300, 150}, GetSysColor(COLOR_WINDOW)), 100 * 50);
}

TEST_F(RichEditPaintTest, CaretFollowsTheSelection) {
    make(kMultiline, RECT{10, 10, 410, 210}, "caret");
    setSel(3, 3);
    // Read without idling first: the caret must have moved by the time EM_SETSEL returns.
    POINT caret{};
    GetCaretPos(&caret);
    POINTL p{};
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), 3);
    EXPECT_EQ(caret.x, p.x);
    EXPECT_EQ(caret.y, p.y);
}

TEST_F(RichEditPaintTest, ScreenshotOfACorpusDocumentWithFontsSizesAndColours) {
    // The parent ends at 780 by 580, inside the 800 by 600 screen, so shot() reads only pixels
    // that exist.
    MoveWindow(parent, 20, 20, 760, 560, TRUE);
    make(kMultiline, RECT{5, 5, 735, 515});
    const std::string file = CorpusFile("rtfpipe/RtfPipe.Tests/Files/phprtflite/paragraphs_fonts.rtf");
    SKIP_WITHOUT_CORPUS_FILE(file);
    std::string rtf = ReadFile(file);
    ASSERT_FALSE(rtf.empty());
    streamIn(rtf, SF_RTF);
    setSel(0, 0);
    idle();
    // The red, blue and green lines are there in their colours, the yellow background too.
    int red = 0, blue = 0, green = 0;
    POINT o = screen(POINT{0, 0});
    for (int y = 0; y < 510; ++y)
        for (int x = 0; x < 730; ++x) {
            COLORREF c = pixel(o.x + x, o.y + y);
            int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            // Each test adds 0 or 1. White fails all three, having no channel under 90, and pure
            // yellow fails too: its green is too high for red, its red too high for green.
            red += r > 200 && g < 90 && b < 90;
            blue += b > 200 && r < 90 && g < 90;
            green += g > 150 && r < 90 && b < 90;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(blue, 40);
    EXPECT_GT(green, 20);
    EXPECT_GT(count(RECT{0, 0, 730, 510}, RGB(255, 255, 0)), 1000);
    shot("richedit_paragraphs_fonts.png");
}

TEST_F(RichEditPaintTest, ScreenshotOfAPictureAndScripts) {
    MoveWindow(parent, 20, 20, 760, 560, TRUE);
    make(kMultiline, RECT{5, 5, 735, 515});
    const std::string file = CorpusFile("osxcart/testcases/RtfInterpreterTest_4.rtf");
    SKIP_WITHOUT_CORPUS_FILE(file);
    std::string rtf = ReadFile(file);
    ASSERT_FALSE(rtf.empty());
    streamIn(rtf, SF_RTF);
    LONG end = static_cast<LONG>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
    setSel(end, end);
    replaceSel("\rE = mc", false);
    CHARFORMAT2A sup{};
    sup.cbSize = sizeof sup;
    // This mask covers the superscript and subscript bits together, so the same structure can set
    // either one or, with no effects, clear both.
    sup.dwMask = CFM_SUPERSCRIPT;
    sup.dwEffects = CFE_SUPERSCRIPT;
    // The selection is empty, so the format applies to what is inserted next and must be set
    // before the "2" is typed.
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&sup));
    type("2");
    sup.dwEffects = 0; // back on the baseline
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&sup));
    replaceSel(" and H", false);
    sup.dwEffects = CFE_SUBSCRIPT;
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&sup));
    type("2");
    sup.dwEffects = 0;
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&sup));
    replaceSel("O", false);
    idle();
    shot("richedit_picture_scripts.png");
    // The superscript two sits above the baseline of the "c" before it; the subscript two
    // reaches below that of the "H".
    LONG sup2 = find("mc2") + 2, sub2 = find("H2O") + 1;
    // The line was appended after everything else, so no later text falls within the rows
    // inkBottom() scans.
    EXPECT_LT(inkBottom(sup2), inkBottom(sup2 - 1));
    EXPECT_GT(inkBottom(sub2), inkBottom(sub2 - 1));
    // The picture is drawn: something other than the background where it stands.
    FINDTEXTEXA obj{{0, -1}, "\xEF\xBF\xBC", {0, 0}};
    LONG at = static_cast<LONG>(
        SendMessageA(edit, EM_FINDTEXTEX, FR_DOWN, reinterpret_cast<LPARAM>(&obj)));
    ASSERT_GE(at, 0);
    POINTL a{}, b{};
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&a), at);
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&b), at + 1);
    EXPECT_EQ(b.x - a.x, 48); // 720 twips at 96 dpi
    POINTL below{};
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&below), at + 1);
    int other = 0;
    POINT o = screen(POINT{0, 0});
    // Scans the picture's column over the window's height, so its top need not be known; 48 * 30
    // asks for 1440 differing pixels.
    for (int y = 0; y < 500; ++y)
        for (int x = a.x; x < b.x; ++x)
            if ((pixel(o.x + x, o.y + y) & 0xFFFFFF) != GetSysColor(COLOR_WINDOW)) ++other;
    EXPECT_GT(other, 48 * 30); // most of the picture differs from the background
}

} // namespace
