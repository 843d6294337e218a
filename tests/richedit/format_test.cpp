/*
 * Sets character and paragraph formats on a rich edit control by message and reads them back over
 * chosen selections. Each record carries its size in cbSize, which must be filled in before
 * sending, and a mask naming the fields that count. On reading, a mask bit that comes back set
 * means the attribute is the same over the whole selection. Sizes and indents are in twips, 20 to
 * a point.
 */
#include "richedit_fixture.h"

#include <cstring>

namespace {

// The scope picks what is asked about: the selection or the default format. The zeroed record
// carries only its size; the control fills in the rest.
CHARFORMAT2A Get(HWND edit, WPARAM scope) {
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    SendMessageA(edit, EM_GETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&cf));
    return cf;
}

TEST_F(RichEditTest, SetCharFormatOnTheSelectionAllAndTyping) {
    make(kMultiline, RECT{10, 10, 410, 210}, "some plain words");
    setSel(5, 10);
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    // Only what the mask names is changed. A mask bit whose effect bit is left clear would turn
    // that effect off.
    cf.dwMask = CFM_BOLD | CFM_COLOR | CFM_SIZE | CFM_FACE | CFM_BACKCOLOR | CFM_SUPERSCRIPT;
    cf.dwEffects = CFE_BOLD | CFE_SUPERSCRIPT;
    cf.crTextColor = RGB(200, 0, 0);
    cf.crBackColor = RGB(255, 255, 0);
    cf.yHeight = 400;
    std::strcpy(cf.szFaceName, "Arial");
    EXPECT_TRUE(SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
    CHARFORMAT2A got = Get(edit, SCF_SELECTION);
    EXPECT_TRUE(got.dwEffects & CFE_BOLD);
    EXPECT_TRUE(got.dwEffects & CFE_SUPERSCRIPT);
    EXPECT_EQ(got.crTextColor, RGB(200, 0, 0));
    EXPECT_EQ(got.crBackColor, RGB(255, 255, 0));
    EXPECT_EQ(got.yHeight, 400);
    EXPECT_STREQ(got.szFaceName, "Arial");
    // "some" lies outside the formatted range and must not have turned bold.
    setSel(0, 4);
    EXPECT_FALSE(Get(edit, SCF_SELECTION).dwEffects & CFE_BOLD);
    // Undo takes the format change back.
    ASSERT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
    // Selects the word again so that the check looks at the text that was bold; "some" never was,
    // and would prove nothing.
    setSel(5, 10);
    EXPECT_FALSE(Get(edit, SCF_SELECTION).dwEffects & CFE_BOLD);
    // An empty selection: the format applies to what is typed next.
    setSel(16, 16);
    // The shorter, older record is accepted as well; cbSize tells the control which one it gets.
    CHARFORMATA italic{};
    italic.cbSize = sizeof italic;
    italic.dwMask = CFM_ITALIC;
    italic.dwEffects = CFE_ITALIC;
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&italic));
    type("!");
    setSel(16, 17);
    EXPECT_TRUE(Get(edit, SCF_SELECTION).dwEffects & CFE_ITALIC);
    // Text that was there before must not take the italic meant for the next typed character.
    setSel(10, 15);
    EXPECT_FALSE(Get(edit, SCF_SELECTION).dwEffects & CFE_ITALIC);
    // SCF_ALL changes everything.
    CHARFORMATA under{};
    under.cbSize = sizeof under;
    under.dwMask = CFM_UNDERLINE;
    under.dwEffects = CFE_UNDERLINE;
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&under));
    setSel(0, -1);
    CHARFORMAT2A all = Get(edit, SCF_SELECTION);
    // Both bits are needed: the mask shows that the underline is uniform over the text, the effect
    // that it is on.
    EXPECT_TRUE(all.dwMask & CFM_UNDERLINE);
    EXPECT_TRUE(all.dwEffects & CFE_UNDERLINE);
    // A record of the wrong size is refused.
    CHARFORMATA bad = under;
    bad.cbSize = 3;
    EXPECT_FALSE(SendMessageA(edit, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&bad)));
    // Reading with a wrong size fails too, which shows as an empty mask.
    EXPECT_EQ(SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&bad)),
              0);
}

TEST_F(RichEditTest, DefaultFormatAndSetFont) {
    make();
    CHARFORMATA cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_FACE | CFM_SIZE;
    cf.yHeight = 200;
    std::strcpy(cf.szFaceName, "Courier New");
    // The default is set while the control is empty, so the text typed afterwards takes it.
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    EXPECT_STREQ(Get(edit, SCF_DEFAULT).szFaceName, "Courier New");
    type("typed");
    setSel(0, 5);
    CHARFORMAT2A got = Get(edit, SCF_SELECTION);
    EXPECT_STREQ(got.szFaceName, "Courier New");
    EXPECT_EQ(got.yHeight, 200);
    // WM_SETFONT makes the font the default and gives it to all the text.
    HFONT font = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), font);
    // The selection is still 0 to 5, so this reads the text typed before the font was set.
    got = Get(edit, SCF_SELECTION);
    EXPECT_STREQ(got.szFaceName, "Arial");
    // 20 pixels * 1440 twips per inch / 96 pixels per inch = 300.
    EXPECT_EQ(got.yHeight, 300); // 20 pixels at 96 dpi
    EXPECT_TRUE(got.dwEffects & CFE_BOLD);
    // The control does not own a font given by WM_SETFONT, so the window goes first and the font
    // is deleted once nothing uses it.
    DestroyWindow(edit);
    DeleteObject(font);
}

TEST_F(RichEditTest, ParagraphFormats) {
    make(kMultiline, RECT{10, 10, 410, 210}, "one\rtwo\rthree");
    // The paragraphs start at 0, 4 and 8. A partly selected paragraph takes the format as a whole.
    setSel(5, 9); // touches the second and third paragraphs
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    pf.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_SPACEBEFORE;
    pf.wAlignment = PFA_RIGHT;
    pf.dxStartIndent = 720;
    pf.dxOffset = -360; // a first line 360 twips left of the rest
    pf.dxRightIndent = 144;
    pf.dySpaceBefore = 120;
    EXPECT_TRUE(SendMessageA(edit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
    PARAFORMAT2 got{};
    got.cbSize = sizeof got;
    // An empty selection reports the paragraph the caret is in, here the third.
    setSel(9, 9);
    DWORD mask =
        static_cast<DWORD>(SendMessageA(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_TRUE(mask & PFM_ALIGNMENT);
    EXPECT_EQ(got.wAlignment, PFA_RIGHT);
    EXPECT_EQ(got.dxStartIndent, 720);
    EXPECT_EQ(got.dxOffset, -360);
    EXPECT_EQ(got.dxRightIndent, 144);
    EXPECT_EQ(got.dySpaceBefore, 120);
    // The first paragraph is untouched, so over all three the alignment is not the same.
    setSel(0, -1);
    mask =
        static_cast<DWORD>(SendMessageA(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_FALSE(mask & PFM_ALIGNMENT);
    // Right-aligned text stands at the right: its caret x is past the middle of the window.
    POINTL p{};
    // Position 4 is the start of "two". The window is 400 pixels wide, so left-aligned text would
    // begin well short of 200.
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), 4);
    EXPECT_GT(p.x, 200);
    // 77 is no alignment value, so the message must fail rather than store it.
    pf.wAlignment = 77;
    pf.dwMask = PFM_ALIGNMENT;
    EXPECT_FALSE(SendMessageA(edit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

} // namespace
