#include "richedit_fixture.h"

#include <vector>

namespace {

// A memory device of `w` x `h` pixels, white, that FORMATRANGE draws into.
struct Page {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm;
    HGDIOBJ old;
    Page(int w, int h) : bm(CreateCompatibleBitmap(dc, w, h)), old(SelectObject(dc, bm)) {
        RECT r{0, 0, w, h};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Page() {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    bool RowIsWhite(int y, int w) const {
        for (int x = 0; x < w; ++x)
            if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        return true;
    }
};

class RichEditPrintTest : public RichEditTest {
protected:
    LONG lineTop(LONG p) {
        POINTL pt{};
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), p);
        return pt.y;
    }
};

TEST_F(RichEditPrintTest, PagesBreakBetweenLinesNeverThroughOne) {
    // At the screen's 96 dpi a window as wide as the page lays out the same lines.
    const int widthPx = 300, pageTwips = 1500;        // 100 pixels of page height
    make(ES_MULTILINE, RECT{0, 0, widthPx + 4, 400}); // no scroll bar to narrow it
    std::string doc;
    for (int i = 0; i < 30; ++i) {
        doc += "Paragraph " + std::to_string(i) + " has a few words";
        if (i % 3 == 0) doc += " and a longer tail that wraps onto a second line here";
        doc += "\r";
    }
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(doc.c_str()));
    LONG len = static_cast<LONG>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
    Page page(widthPx, 200);
    FORMATRANGE fr{};
    fr.hdc = fr.hdcTarget = page.dc;
    fr.rc = RECT{0, 0, widthPx * 15, pageTwips};
    fr.rcPage = fr.rc;
    fr.chrg = CHARRANGE{0, -1};
    std::vector<LONG> starts{0};
    while (fr.chrg.cpMin < len && starts.size() < 100) {
        auto next = static_cast<LONG>(
            SendMessageA(edit, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&fr)));
        ASSERT_GT(next, fr.chrg.cpMin);
        starts.push_back(next);
        fr.chrg.cpMin = next;
    }
    SendMessageA(edit, EM_FORMATRANGE, FALSE, 0);
    ASSERT_GT(starts.size(), 3u);
    EXPECT_EQ(starts.back(), len);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    setSel(0, 0);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    for (size_t i = 0; i + 2 < starts.size(); ++i) {
        LONG a = starts[i], b = starts[i + 1];
        // Each page ends at the start of a line of the window's layout...
        LONG line = static_cast<LONG>(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, b));
        EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, line, 0), b) << "page " << i;
        // ...the lines before it fit the page, and that line would not have.
        LONG used = lineTop(b) - lineTop(a);
        LONG nextTop = lineTop(static_cast<LONG>(SendMessageA(edit, EM_LINEINDEX, line + 1, 0)));
        EXPECT_LE(used, 100) << "page " << i;
        EXPECT_GT(nextTop - lineTop(a), 100) << "page " << i;
    }
}

TEST_F(RichEditPrintTest, RenderingDrawsOnlyTheLinesThatFit) {
    make(ES_MULTILINE, RECT{0, 0, 304, 400});
    std::string doc;
    for (int i = 0; i < 20; ++i)
        doc += "Line number " + std::to_string(i) + "\r";
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(doc.c_str()));
    Page page(300, 200);
    FORMATRANGE fr{};
    fr.hdc = fr.hdcTarget = page.dc;
    fr.rc = RECT{0, 0, 300 * 15, 100 * 15};
    fr.rcPage = RECT{0, 0, 300 * 15, 200 * 15};
    fr.chrg = CHARRANGE{0, -1};
    auto next =
        static_cast<LONG>(SendMessageA(edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&fr)));
    ASSERT_GT(next, 0);
    LONG used = 0;
    {
        POINTL a{}, b{};
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&a), 0);
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&b), next);
        used = b.y - a.y;
    }
    ASSERT_GT(used, 0);
    ASSERT_LE(used, 100);
    bool inked = false;
    for (int y = 0; y < used; ++y)
        inked = inked || !page.RowIsWhite(y, 300);
    EXPECT_TRUE(inked);
    // Nothing below the last whole line: no half line at the page's foot.
    for (int y = used; y < 200; ++y)
        EXPECT_TRUE(page.RowIsWhite(y, 300)) << "row " << y;
    // A range ending early stops there.
    fr.chrg = CHARRANGE{0, 5};
    EXPECT_EQ(SendMessageA(edit, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&fr)), 14);
    SendMessageA(edit, EM_FORMATRANGE, FALSE, 0);
}

// Spacing as large as a file can ask for puts the text far past what 32 bits count; each
// paragraph still prints on a page of its own, and the window still scrolls to its end.
TEST_F(RichEditPrintTest, TheLargestSpacingsPrintAParagraphAPage) {
    make(kMultiline, RECT{0, 0, 304, 200});
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 6; ++i) rtf += "\\pard\\sb2147483647\\sa2147483647 p" + std::to_string(i) + "\\par ";
    rtf += "}";
    streamIn(rtf, SF_RTF);
    Page page(300, 200);
    FORMATRANGE fr{};
    fr.hdc = fr.hdcTarget = page.dc;
    fr.rc = fr.rcPage = RECT{0, 0, 300 * 15, 200 * 15};
    fr.chrg = CHARRANGE{0, -1};
    const auto len = static_cast<LONG>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
    ASSERT_EQ(len, 6 * 3 - 1); // "pN" and a break each, but the last
    std::vector<LONG> starts;
    for (int guard = 0; guard < 20 && fr.chrg.cpMin < len; ++guard) {
        fr.chrg.cpMin =
            static_cast<LONG>(SendMessageA(edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&fr)));
        starts.push_back(fr.chrg.cpMin);
    }
    SendMessageA(edit, EM_FORMATRANGE, FALSE, 0);
    EXPECT_EQ(starts, (std::vector<LONG>{3, 6, 9, 12, 15, len}));
    SetFocus(edit);
    pressWith(VK_CONTROL, VK_END);
    POINTL caret{};
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&caret), sel().cpMin);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_EQ(sel().cpMin, len);
    EXPECT_GE(caret.y, client.top);
    EXPECT_LT(caret.y, client.bottom);
}

TEST_F(RichEditPrintTest, TargetDeviceSetsTheLineWidth) {
    make(kMultiline, RECT{0, 0, 404, 300},
         "several words that fit on one line of four hundred pixels");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 1);
    SendMessageA(edit, EM_SETTARGETDEVICE, 0, 100 * 15); // 100 pixels
    EXPECT_GT(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3);
    SendMessageA(edit, EM_SETTARGETDEVICE, 0, 0); // the window's width again
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 1);
    // Resizing the window wraps to its new width.
    SetWindowPos(edit, nullptr, 0, 0, 120, 300, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_GT(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3);
}

} // namespace
