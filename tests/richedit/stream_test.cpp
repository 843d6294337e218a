/*
 * Moves text into and out of a rich-edit window as RTF, plain text and clipboard data, then
 * compares the text and the formats it reads back. One sample document, kRtf, is paired with
 * kRuns, which gives the format expected over its character ranges; CheckRuns walks that table
 * through FormatAt. Reading a format moves the selection, so a test has to select again before a
 * step that works on the selection. Positions count a paragraph break as one character, though
 * plain text leaves the control with two.
 */
#include "richedit_fixture.h"

#include <cstring>

namespace {

// Several fonts, sizes and colours, bold, italic, underline, and a second paragraph.
const char kRtf[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}"
    "{\\f2\\fmodern Courier New;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;"
    "\\red0\\green0\\blue255;}\\pard\\f0\\fs24 Plain {\\f1\\fs36\\cf1\\b Big red bold} and "
    "{\\f2\\fs16\\cf3\\i small blue italic}\\par\\pard\\qc{\\cf2\\ul green underlined}\\par}";

// Reads the format over characters a up to but not including b, and leaves them selected. cbSize
// has to be filled in before the message, since it tells the control which version of the
// structure it was given. In the answer, dwMask marks the attributes that are uniform over the
// range.
CHARFORMAT2A FormatAt(HWND edit, LONG a, LONG b) {
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(a), b);
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf;
}

// The range is half-open, from a to b. Twips are twentieths of a point while RTF's \fs counts
// half-points, so \fs24 is 12 points and 240 twips. A COLORREF keeps red in its low byte, which
// makes pure red 0x0000FF and pure blue 0xFF0000.
struct Expect {
    const char* what;
    LONG a, b;
    const char* face;
    LONG twips;
    COLORREF color; // 0xFFFFFFFF: the automatic colour
    DWORD effects;  // of CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE
};

// Offsets into the text of kRtf: "Plain " fills 0 to 6, the bold run ends at 18, " and " takes it
// to 23, the italic run ends at 40, the paragraph break is character 40, and the second paragraph
// runs from 41 to 57. Changing the wording of kRtf shifts these numbers.
const Expect kRuns[] = {
    {"Plain", 0, 5, "Times New Roman", 240, 0xFFFFFFFF, 0},
    {"Big red bold", 6, 18, "Arial", 360, 0x0000FF, CFE_BOLD},
    {"small blue italic", 23, 40, "Courier New", 160, 0xFF0000, CFE_ITALIC},
    {"green underlined", 41, 57, "Times New Roman", 240, 0x008000, CFE_UNDERLINE},
};

void CheckRuns(HWND edit) {
    for (const Expect& x : kRuns) {
        CHARFORMAT2A cf = FormatAt(edit, x.a, x.b);
        EXPECT_STREQ(cf.szFaceName, x.face) << x.what;
        EXPECT_EQ(cf.yHeight, x.twips) << x.what;
        EXPECT_TRUE(cf.dwMask & CFM_FACE) << x.what;
        // The automatic colour is reported as an effect bit, so crTextColor is compared only when
        // that bit is clear.
        if (x.color == 0xFFFFFFFF) {
            EXPECT_TRUE(cf.dwEffects & CFE_AUTOCOLOR) << x.what;
        } else {
            EXPECT_FALSE(cf.dwEffects & CFE_AUTOCOLOR) << x.what;
            EXPECT_EQ(cf.crTextColor, x.color) << x.what;
        }
        EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), x.effects) << x.what;
    }
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    // A caret at 45 is enough, as paragraph formats hold for the whole paragraph; 45 lies in the
    // second one, which \qc centres.
    SendMessageA(edit, EM_SETSEL, 45, 45);
    SendMessageA(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    EXPECT_EQ(pf.wAlignment, PFA_CENTER);
}

TEST_F(RichEditTest, StreamInRtfKeepsFontsSizesAndColours) {
    make();
    LONG n = streamIn(kRtf, SF_RTF);
    EXPECT_EQ(text(), "Plain Big red bold and small blue italic\rgreen underlined");
    // 40 characters, one break and 16 more make 57; the closing \par adds none.
    EXPECT_EQ(n, 57);
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    CheckRuns(edit);
    // A mixed selection reports only what is the same all over it.
    CHARFORMAT2A mixed = FormatAt(edit, 0, 18);
    // Characters 0 to 18 span Times New Roman and bold Arial, so face and weight drop out of the
    // mask. Italic stays in because it is off throughout: the mask bit says uniform, not italic.
    EXPECT_FALSE(mixed.dwMask & CFM_FACE);
    EXPECT_FALSE(mixed.dwMask & CFM_BOLD);
    EXPECT_TRUE(mixed.dwMask & CFM_ITALIC);
}

TEST_F(RichEditTest, StreamOutAndBackGivesTheSameTextAndFormats) {
    make();
    streamIn(kRtf, SF_RTF);
    std::string rtf = streamOut(SF_RTF);
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    // Emptied first, so that what is checked below can only come from the RTF just written.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(text(), "");
    streamIn(rtf, SF_RTF);
    EXPECT_EQ(text(), "Plain Big red bold and small blue italic\rgreen underlined");
    CheckRuns(edit);
}

TEST_F(RichEditTest, PlainTextStreamsAndTheSelection) {
    make();
    // The input mixes \r\n with a bare \n; both are held as a single \r, and both are written out
    // as \r\n.
    streamIn("line one\r\nline two\nline three", SF_TEXT);
    EXPECT_EQ(text(), "line one\rline two\rline three");
    EXPECT_EQ(streamOut(SF_TEXT), "line one\r\nline two\r\nline three");
    setSel(5, 8);
    EXPECT_EQ(streamOut(SF_TEXT | SFF_SELECTION), "one");
    // Streaming into the selection replaces just it, as one undoable step.
    streamIn("{\\rtf1\\ansi{\\b 1}}", SF_RTF | SFF_SELECTION);
    EXPECT_EQ(text(), "line 1\rline two\rline three");
    CHARFORMAT2A cf = FormatAt(edit, 5, 6);
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    // A single undo has to bring back both the replaced word and its format change.
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(text(), "line one\rline two\rline three");
    // The selection alone as RTF reads back to the selected text.
    setSel(9, 17);
    // "line one" and its break take 9 characters, so 9 to 17 is exactly "line two".
    std::string part = streamOut(SF_RTF | SFF_SELECTION);
    // 0 to -1 selects everything, so streaming into the selection replaces the whole text.
    setSel(0, -1);
    streamIn(part, SF_RTF | SFF_SELECTION);
    EXPECT_EQ(text(), "line two");
}

TEST_F(RichEditTest, StreamErrorsAreReportedTheApiWay) {
    make(kMultiline, RECT{10, 10, 410, 210}, "keep");
    // A callback that fails stops the stream and its answer lands in dwError.
    EDITSTREAM es{0, 0, [](DWORD_PTR, LPBYTE, LONG, LONG* pcb) -> DWORD {
                      *pcb = 0;
                      return 7;
                  }};
    SendMessageA(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
    EXPECT_EQ(es.dwError, 7u);
    EXPECT_EQ(text(), "keep");
    // A missing EDITSTREAM, and below it one without a callback, both count as zero characters
    // streamed.
    EXPECT_EQ(SendMessageA(edit, EM_STREAMIN, SF_RTF, 0), 0);
    EDITSTREAM none{0, 0, nullptr};
    EXPECT_EQ(SendMessageA(edit, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&none)), 0);
}

TEST_F(RichEditTest, SetTextTakesRtfOrPlainText) {
    make();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kRtf));
    EXPECT_EQ(text(), "Plain Big red bold and small blue italic\rgreen underlined");
    // Braces alone don't make RTF: without the {\rtf opening the string is taken literally.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("just {text}"));
    EXPECT_EQ(text(), "just {text}");
    // ST_SELECTION limits the change to the selected "{text}", characters 5 to 11, and ST_KEEPUNDO
    // is why undo is still available afterwards.
    SETTEXTEX st{ST_SELECTION | ST_KEEPUNDO, 0};
    setSel(5, 11);
    SendMessageA(edit, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&st),
                 reinterpret_cast<LPARAM>("words"));
    EXPECT_EQ(text(), "just words");
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
}

TEST_F(RichEditTest, ClipboardRoundTripThroughTheBackEnd) {
    make();
    streamIn(kRtf, SF_RTF);
    setSel(6, 18); // "Big red bold"
    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(backend.clipboardText(), "Big red bold");
    EXPECT_TRUE(SendMessageA(edit, EM_CANPASTE, 0, 0));
    // Pasting within the program keeps the formatting.
    setSel(0, 0);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text().substr(0, 18), "Big red boldPlain ");
    CHARFORMAT2A cf = FormatAt(edit, 0, 12);
    EXPECT_STREQ(cf.szFaceName, "Arial");
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    // Text another program put there arrives plain, in the format of the text it replaces.
    backend.setClipboardText("outside\r\ntext");
    setSel(0, 12);
    SendMessageA(edit, WM_PASTE, 0, 0);
    // The 13 bytes put on the clipboard become 12 characters, as \r\n shrinks to \r; with "Plain "
    // after them that makes 18.
    EXPECT_EQ(text().substr(0, 18), "outside\rtextPlain ");
    cf = FormatAt(edit, 0, 7);
    EXPECT_STREQ(cf.szFaceName, "Arial");
    EXPECT_TRUE(cf.dwMask & CFM_FACE);
    // Cut and clear.
    setSel(0, 8);
    SendMessageA(edit, WM_CUT, 0, 0);
    // Characters 0 to 8 are "outside" and its break, which goes back to \r\n on the clipboard.
    EXPECT_EQ(backend.clipboardText(), "outside\r\n");
    EXPECT_EQ(text().substr(0, 9), "textPlain");
    setSel(0, 4);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(text().substr(0, 5), "Plain");
    backend.setClipboardText("");
    EXPECT_FALSE(SendMessageA(edit, EM_CANPASTE, 0, 0));
}

// Each shortcut works on what the one before left: the paste at 7 appends to "copy me", select-all
// and cut empty the window, and undo restores the text from before the cut.
TEST_F(RichEditTest, ClipboardKeys) {
    make(kMultiline, RECT{10, 10, 410, 210}, "copy me");
    SendMessageA(edit, EM_SETSEL, 0, 4);
    pressWith(VK_CONTROL, 'C');
    EXPECT_EQ(backend.clipboardText(), "copy");
    setSel(7, 7);
    pressWith(VK_CONTROL, 'V');
    EXPECT_EQ(text(), "copy mecopy");
    pressWith(VK_CONTROL, 'A');
    pressWith(VK_CONTROL, 'X');
    EXPECT_EQ(text(), "");
    EXPECT_EQ(backend.clipboardText(), "copy mecopy");
    pressWith(VK_CONTROL, 'Z');
    EXPECT_EQ(text(), "copy mecopy");
}

} // namespace
