// Two rich-edit windows on one text (EM_SHARETEXT): what one does shows in the other, which keeps
// its own selection, scroll position and wrapping width; undo and the modified flag belong to
// the text; the other window repaints only what changed on its screen.
#include "richedit_fixture.h"

#include <string>

namespace {

class SharedTextTest : public RichEditTest {
protected:
    // Window a (the first made) and window b, narrower, showing a's text.
    void makePair(const char* text, RECT ra = RECT{10, 10, 410, 210},
                  RECT rb = RECT{10, 220, 210, 420}) {
        a = make(kMultiline, ra, text);
        b = make(kMultiline, rb, "b's own text");
        ASSERT_EQ(SendMessageA(b, EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(a)), TRUE);
        SetFocus(a);
        idle();
    }
    static std::string textOf(HWND h) {
        auto n = static_cast<size_t>(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0));
        std::string s(n + 1, '\0');
        s.resize(static_cast<size_t>(
            SendMessageA(h, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(s.data()))));
        return s;
    }
    static CHARRANGE selOf(HWND h) {
        CHARRANGE cr{-2, -2};
        SendMessageA(h, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
        return cr;
    }
    static void select(HWND h, LONG from, LONG to) {
        SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(from), to);
    }
    static void replace(HWND h, const char* s, bool undo = true) {
        SendMessageA(h, EM_REPLACESEL, undo, reinterpret_cast<LPARAM>(s));
    }
    static std::string range(HWND h, CHARRANGE cr) {
        std::string s(static_cast<size_t>(cr.cpMax - cr.cpMin) * 4 + 1, '\0');
        TEXTRANGEA tr{cr, s.data()};
        s.resize(static_cast<size_t>(
            SendMessageA(h, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr))));
        return s;
    }
    static POINT scrollPos(HWND h) {
        POINT p{-1, -1};
        SendMessageA(h, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&p));
        return p;
    }
    // The character at the top-left of the text area.
    static LONG topChar(HWND h) {
        POINTL pt{3, 2};
        return static_cast<LONG>(SendMessageA(h, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&pt)));
    }

    HWND a = nullptr, b = nullptr;
};

std::string Paragraphs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "line " + std::to_string(i) + (i + 1 < n ? "\r" : "");
    return s;
}

TEST_F(SharedTextTest, BothWindowsShowOneTextAndItsChanges) {
    makePair("hello world");
    EXPECT_EQ(textOf(b), "hello world"); // b's own text is dropped
    EXPECT_EQ(SendMessageA(a, EM_GETSHARECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(b, EM_GETSHARECOUNT, 0, 0), 2);
    select(a, 5, 5);
    type(",");
    EXPECT_EQ(textOf(b), "hello, world");
    select(b, 0, 0);
    replace(b, ">> ");
    EXPECT_EQ(textOf(a), ">> hello, world");
    EXPECT_EQ(SendMessageA(a, WM_GETTEXTLENGTH, 0, 0), SendMessageA(b, WM_GETTEXTLENGTH, 0, 0));
}

TEST_F(SharedTextTest, TheOtherWindowsSelectionMovesWithTheText) {
    struct Case {
        const char* name;
        CHARRANGE bSel; // b's selection in "hello big world"
        CHARRANGE edit; // replaced in a
        const char* with;
        CHARRANGE want;       // b's selection afterwards
        const char* wantText; // what it covers
    } cases[] = {
        {"edit after it", {0, 5}, {10, 15}, "moon", {0, 5}, "hello"},
        {"insert before it", {10, 15}, {0, 0}, "oh, ", {14, 19}, "world"},
        {"delete before it", {10, 15}, {5, 9}, "", {6, 11}, "world"},
        {"insert at its start stays after", {10, 15}, {10, 10}, "new ", {14, 19}, "world"},
        {"delete across its start", {6, 15}, {4, 8}, "", {4, 11}, "g world"},
        {"delete all of it", {6, 9}, {5, 10}, "", {5, 5}, ""},
        {"same-length replace inside keeps it", {6, 9}, {6, 9}, "BIG", {6, 9}, "BIG"},
        {"paragraph break before it", {10, 15}, {5, 6}, "\r", {10, 15}, "world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePair("hello big world");
        select(b, c.bSel.cpMin, c.bSel.cpMax);
        select(a, c.edit.cpMin, c.edit.cpMax);
        replace(a, c.with);
        CHARRANGE got = selOf(b);
        EXPECT_EQ(got.cpMin, c.want.cpMin);
        EXPECT_EQ(got.cpMax, c.want.cpMax);
        EXPECT_EQ(range(b, got), c.wantText);
        DestroyWindow(a);
        DestroyWindow(b);
    }
}

TEST_F(SharedTextTest, UndoAndTheModifiedFlagBelongToTheText) {
    makePair("abc");
    SendMessageA(a, EM_SETMODIFY, FALSE, 0);
    SendMessageA(a, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessageA(b, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessageA(b, EM_CANUNDO, 0, 0));
    select(a, 3, 3);
    type("d");
    EXPECT_TRUE(SendMessageA(b, EM_GETMODIFY, 0, 0));
    ASSERT_TRUE(SendMessageA(b, EM_CANUNDO, 0, 0));
    // Undone through b: the text in both goes back, and b selects what changed.
    EXPECT_TRUE(SendMessageA(b, EM_UNDO, 0, 0));
    EXPECT_EQ(textOf(a), "abc");
    EXPECT_EQ(selOf(b).cpMin, 3);
    EXPECT_TRUE(SendMessageA(a, EM_CANREDO, 0, 0));
    EXPECT_TRUE(SendMessageA(a, EM_REDO, 0, 0));
    EXPECT_EQ(textOf(b), "abcd");
    SendMessageA(b, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessageA(a, EM_GETMODIFY, 0, 0));
}

TEST_F(SharedTextTest, EachWindowWrapsToItsOwnWidth) {
    std::string longLine;
    for (int i = 0; i < 30; ++i)
        longLine += "word" + std::to_string(i) + " ";
    makePair(longLine.c_str(), RECT{10, 10, 560, 200}, RECT{10, 220, 160, 420});
    LRESULT wide = SendMessageA(a, EM_GETLINECOUNT, 0, 0);
    LRESULT narrow = SendMessageA(b, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(narrow, wide);
    EXPECT_GT(wide, 1);
    // An edit in one window leaves the other at its own width.
    select(a, 0, 0);
    replace(a, "start ");
    EXPECT_GT(SendMessageA(b, EM_GETLINECOUNT, 0, 0), SendMessageA(a, EM_GETLINECOUNT, 0, 0));
    // And each window's caret point is its own layout's.
    select(a, 200, 200);
    select(b, 200, 200);
    POINTL pa{}, pb{};
    SendMessageA(a, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pa), 200);
    SendMessageA(b, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pb), 200);
    EXPECT_NE(pa.y, pb.y);
}

TEST_F(SharedTextTest, AChangeAboveWhatTheOtherWindowShowsKeepsItsTextInPlace) {
    makePair(Paragraphs(80).c_str());
    POINT far{0, 600};
    SendMessageA(b, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&far));
    idle();
    LONG top = topChar(b);
    std::string topText = range(b, CHARRANGE{top, top + 6});
    POINT before = scrollPos(b);
    ASSERT_GT(before.y, 0);
    // Two paragraphs added at the start in a: b still shows the same lines, moved down by two.
    select(a, 0, 0);
    replace(a, "new one\rnew two\r");
    EXPECT_EQ(range(b, CHARRANGE{topChar(b), topChar(b) + 6}), topText);
    EXPECT_GT(scrollPos(b).y, before.y);
    // a, at the top, shows the new lines.
    EXPECT_EQ(topChar(a), 0);
    EXPECT_EQ(scrollPos(a).y, 0);
    // b had nothing to repaint: what it shows did not change.
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(b, &dirty, FALSE));
}

TEST_F(SharedTextTest, TheOtherWindowRepaintsOnlyTheChangedParagraph) {
    makePair(Paragraphs(6).c_str());
    RECT client{};
    GetClientRect(b, &client);
    // "line 2" is the third paragraph; a same-height change to it leaves the rest of b alone.
    select(a, 14, 14);
    replace(a, "x");
    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(b, &dirty, FALSE));
    POINTL p2{}, p3{};
    SendMessageA(b, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p2), 14);
    SendMessageA(b, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p3), 22);
    EXPECT_LE(dirty.top, p2.y);
    EXPECT_GE(dirty.bottom, p3.y);
    EXPECT_LE(dirty.bottom, p3.y + 2); // not down to the bottom of the window
    EXPECT_LT(dirty.bottom, client.bottom);
    idle();
    // A new paragraph moves everything below it: from there down is repainted.
    select(a, 14, 14);
    replace(a, "\r");
    ASSERT_TRUE(GetUpdateRect(b, &dirty, FALSE));
    EXPECT_LE(dirty.top, p2.y);
    EXPECT_EQ(dirty.bottom, client.bottom);
    idle();
    // And b's pixels show the text: its window was painted after the change.
    EXPECT_FALSE(GetUpdateRect(b, &dirty, FALSE));
}

TEST_F(SharedTextTest, ClosingOneWindowLeavesTheTextToTheOther) {
    makePair("shared");
    select(a, 6, 6);
    type("!");
    DestroyWindow(a); // the window that made the text goes first
    idle();
    EXPECT_EQ(textOf(b), "shared!");
    EXPECT_EQ(SendMessageA(b, EM_GETSHARECOUNT, 0, 0), 1);
    EXPECT_TRUE(SendMessageA(b, EM_CANUNDO, 0, 0));
    select(b, 0, 0);
    replace(b, "still ");
    EXPECT_EQ(textOf(b), "still shared!");
}

TEST_F(SharedTextTest, ANewDocumentStreamedIntoOneShowsInBothFromTheTop) {
    makePair(Paragraphs(80).c_str());
    select(b, 300, 305);
    POINT far{0, 500};
    SendMessageA(b, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&far));
    EDITSTREAM es{};
    struct Src {
        std::string s;
        size_t at = 0;
    } src{"{\\rtf1 {\\b fresh} text}"};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = [](DWORD_PTR cookie, LPBYTE buf, LONG cb, LONG* pcb) -> DWORD {
        auto* s = reinterpret_cast<Src*>(cookie);
        size_t n = std::min(static_cast<size_t>(cb), s->s.size() - s->at);
        std::copy_n(s->s.data() + s->at, n, buf);
        s->at += n;
        *pcb = static_cast<LONG>(n);
        return 0;
    };
    SendMessageA(a, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
    EXPECT_EQ(textOf(b), "fresh text");
    EXPECT_EQ(selOf(b).cpMin, 0);
    EXPECT_EQ(selOf(b).cpMax, 0);
    EXPECT_EQ(scrollPos(b).y, 0);
    EXPECT_EQ(SendMessageA(b, EM_GETLINECOUNT, 0, 0), 1);
    // Formats are the text's: b reads the bold a streamed in.
    select(b, 0, 5);
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    SendMessageA(b, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
}

TEST_F(SharedTextTest, SharingWithWhatIsNoRichEditWindowChangesNothing) {
    a = make(kMultiline, RECT{10, 10, 410, 210}, "mine");
    EXPECT_EQ(SendMessageA(a, EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(parent)), FALSE);
    EXPECT_EQ(SendMessageA(a, EM_SHARETEXT, 0, 0), FALSE);
    HWND gone = make(kMultiline, RECT{10, 220, 210, 420}, "gone");
    DestroyWindow(gone);
    EXPECT_EQ(SendMessageA(a, EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(gone)), FALSE);
    EXPECT_EQ(SendMessageA(a, EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(a)), TRUE); // itself
    EXPECT_EQ(textOf(a), "mine");
    EXPECT_EQ(SendMessageA(a, EM_GETSHARECOUNT, 0, 0), 1);
}

TEST_F(SharedTextTest, ThreeWindowsAndAWindowThatMovesToAnotherText) {
    makePair("one");
    HWND c = make(kMultiline, RECT{220, 220, 420, 420}, "other");
    HWND d = make(kMultiline, RECT{430, 220, 590, 420}, "");
    ASSERT_TRUE(SendMessageA(d, EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(c)));
    ASSERT_TRUE(SendMessageA(c, EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(b))); // c joins a's text
    EXPECT_EQ(SendMessageA(a, EM_GETSHARECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(d, EM_GETSHARECOUNT, 0, 0), 1); // "other" is d's alone now
    EXPECT_EQ(textOf(d), "other");
    select(c, 3, 3);
    replace(c, " two");
    EXPECT_EQ(textOf(a), "one two");
    EXPECT_EQ(textOf(b), "one two");
    EXPECT_EQ(textOf(d), "other");
}

// Each window, after an edit at the start of a document with several fonts and lines, paints
// exactly what a window given the finished text afresh paints: the lines below the edit are
// drawn with their own text, not shifted by what was typed above them.
TEST_F(SharedTextTest, WindowsPaintAfterAnEditAsAFreshWindowWould) {
    const std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New "
                            "Roman;}}{\\colortbl;\\red200\\green0\\blue0;}"
                            "\\f0\\fs24 First paragraph here\\par {\\f1\\cf1 second one, red}\\par "
                            "{\\b third one in bold}\\par fourth and last}";
    const RECT ra{10, 10, 290, 190}, rb{300, 10, 580, 190}, rc{10, 200, 290, 380};
    a = make(kMultiline, ra);
    streamIn(rtf, SF_RTF);
    b = make(kMultiline, rb);
    ASSERT_TRUE(SendMessageA(b, EM_SHARETEXT, 0, reinterpret_cast<LPARAM>(a)));
    SetFocus(a);
    select(a, 0, 0);
    type("Typed first: ");
    select(a, 45, 45);
    type("X");
    idle();
    edit = a;
    std::string finished = streamOut(SF_RTF);
    make(kMultiline, rc);
    streamIn(finished, SF_RTF);
    SetFocus(parent); // no caret anywhere
    idle();
    ASSERT_EQ(textOf(edit), textOf(a));
    auto differing = [&](HWND h) {
        RECT client;
        GetClientRect(h, &client);
        POINT at{0, 0}, fresh{0, 0};
        ClientToScreen(h, &at);
        ClientToScreen(edit, &fresh);
        int n = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                n += pixel(at.x + x, at.y + y) != pixel(fresh.x + x, fresh.y + y);
        return n;
    };
    EXPECT_EQ(differing(a), 0);
    EXPECT_EQ(differing(b), 0);
}

} // namespace
