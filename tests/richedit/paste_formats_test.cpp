// Pasting in one chosen format (EM_CANPASTE with a format, EM_PASTESPECIAL): the rich copy this
// program made, the same as text without formats, or the picture it is; what the clipboard holds
// decides what is offered.
#include "richedit_fixture.h"

#include <functional>

#include "platform/win/clipboard.h"

namespace {

class PasteSpecialTest : public RichEditTest {
protected:
    bool canPaste(UINT format) const { return SendMessageA(edit, EM_CANPASTE, format, 0) != 0; }
    void pasteSpecial(UINT format) const { SendMessageA(edit, EM_PASTESPECIAL, format, 0); }
    bool boldAt(LONG p) const {
        CHARRANGE keep = sel();
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(p), p + 1);
        CHARFORMAT2A cf{};
        cf.cbSize = sizeof cf;
        SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(keep.cpMin), keep.cpMax);
        return (cf.dwEffects & CFE_BOLD) != 0;
    }
    // Copies the given range of the window's text.
    void copy(LONG from, LONG to) {
        setSel(from, to);
        SendMessageA(edit, WM_COPY, 0, 0);
    }

    const UINT rtf = RegisterClipboardFormatA(CF_RTF);
};

TEST_F(PasteSpecialTest, WhatTheClipboardHoldsIsWhatIsOffered) {
    make();
    streamIn("{\\rtf1 plain {\\b bold}}", SF_RTF);
    struct Case {
        const char* name;
        std::function<void()> fill;
        bool any, text, rich, picture;
    } cases[] = {
        {"empty", [&] { backend.setClipboardText(""); }, false, false, false, false},
        {"text from another program", [&] { backend.setClipboardText("outside"); }, true, true,
         false, false},
        {"a copy made here", [&] { copy(0, 10); }, true, true, true, false},
        {"a copy here, then other text on the clipboard",
         [&] {
             copy(0, 10);
             backend.setClipboardText("replaced outside");
         },
         true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        EXPECT_EQ(canPaste(0), c.any);
        EXPECT_EQ(canPaste(CF_TEXT), c.text);
        EXPECT_EQ(canPaste(CF_UNICODETEXT), c.text);
        EXPECT_EQ(canPaste(rtf), c.rich);
        EXPECT_EQ(canPaste(CF_DIB), c.picture);
        EXPECT_FALSE(canPaste(0xC7FF)); // a format nobody registered
    }
}

TEST_F(PasteSpecialTest, UnformattedTextTakesTheFormatWhereItGoes) {
    make();
    streamIn("{\\rtf1 plain {\\b bold}}", SF_RTF); // "plain bold"
    copy(6, 10);                                   // "bold", in bold
    setSel(0, 0);
    pasteSpecial(CF_TEXT);
    EXPECT_EQ(text(), "boldplain bold");
    EXPECT_FALSE(boldAt(0));
    EXPECT_EQ(sel().cpMin, 4); // the caret after what was pasted
    // The rich copy keeps its bold.
    pasteSpecial(rtf);
    EXPECT_EQ(text(), "boldboldplain bold");
    EXPECT_TRUE(boldAt(4));
    // And both are one undo step each.
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(text(), "boldplain bold");
}

TEST_F(PasteSpecialTest, AFormatTheClipboardDoesNotHoldPastesNothing) {
    make();
    replaceSel("abc");
    backend.setClipboardText("outside");
    pasteSpecial(rtf); // no rich copy
    pasteSpecial(CF_DIB);
    EXPECT_EQ(text(), "abc");
    pasteSpecial(CF_TEXT);
    EXPECT_EQ(text(), "abcoutside");
    // A window that may not be changed takes nothing.
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    pasteSpecial(CF_TEXT);
    EXPECT_EQ(text(), "abcoutside");
}

TEST_F(PasteSpecialTest, ACopiedPictureIsOfferedAsAPictureAndNotAsText) {
    make();
    // A picture between two letters; its data need not decode for it to be a picture.
    streamIn("{\\rtf1 a{\\pict\\pngblip\\picw20\\pich20 89504e470d0a1a0a}b}", SF_RTF);
    ASSERT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 5); // a, the object's mark, b
    copy(1, 2);
    EXPECT_TRUE(canPaste(CF_DIB));
    EXPECT_TRUE(canPaste(rtf));
    EXPECT_FALSE(canPaste(CF_TEXT)); // no text in it: the mark is not text
    setSel(3, 3);
    pasteSpecial(CF_DIB);
    EXPECT_EQ(text(), "a\xEF\xBF\xBC"
                      "b\xEF\xBF\xBC");
    // Text with the picture: offered as rich text and as text without the picture, not as one.
    copy(0, 3);
    EXPECT_FALSE(canPaste(CF_DIB));
    EXPECT_TRUE(canPaste(rtf));
    setSel(4, 4);
    pasteSpecial(CF_TEXT);
    EXPECT_EQ(text(), "a\xEF\xBF\xBC"
                      "b\xEF\xBF\xBC"
                      "ab");
}

} // namespace
