// Where print preview puts its pages: paging in one- and two-page mode, the zoom levels, the
// sheets' places and the scroll range of a zoomed sheet.
#include <gtest/gtest.h>

#include <string>

#include "platform/fw/preview_layout.h"

using pl::fw::PreviewLayout;

namespace {

// A4 at 300 dots an inch in a window of 1000 x 700.
PreviewLayout A4Layout(unsigned pages, int width = 1000, int height = 700) {
    PreviewLayout l;
    l.SetPaper(2480, 3508, 300);
    l.SetWindow(width, height);
    l.SetPageCount(pages);
    return l;
}

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

} // namespace

TEST(PreviewLayoutTest, NextPageWalksToTheLastPageShown) {
    struct Case {
        unsigned pages;
        bool two;
        const char* first;
        int steps; // Next presses that do something
        const char* last;
        bool canToggle;
    };
    const Case cases[] = {
        {0, false, "", 0, "", false},
        {1, false, "Page 1", 0, "Page 1", false},
        {2, false, "Page 1", 1, "Page 2", true},
        {3, false, "Page 1", 2, "Page 3", true},
        {2, true, "Pages 1-2", 0, "Pages 1-2", true},
        {3, true, "Pages 1-2", 1, "Pages 2-3", true},
        {7, true, "Pages 1-2", 5, "Pages 6-7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + (c.two ? " pages, two at a time" : " pages"));
        PreviewLayout l = A4Layout(c.pages);
        if (c.two) {
            ASSERT_TRUE(l.TogglePages());
        }
        EXPECT_EQ(l.CanToggle(), c.canToggle);
        EXPECT_EQ(l.StatusText(), std::string(c.first));
        EXPECT_FALSE(l.CanPrev());
        int steps = 0;
        while (l.CanNext() && steps < 100) {
            ASSERT_TRUE(l.NextPage());
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_FALSE(l.NextPage());
        EXPECT_EQ(l.StatusText(), std::string(c.last));
        EXPECT_EQ(l.CanPrev(), c.steps > 0);
        // And back to the first page.
        while (l.PrevPage()) {
        }
        EXPECT_EQ(l.CurrentPage(), 1u);
    }
}

TEST(PreviewLayoutTest, TwoPagesAtTheLastPageShowTheLastTwo) {
    PreviewLayout l = A4Layout(3);
    ASSERT_TRUE(l.SetCurrentPage(3));
    EXPECT_EQ(l.StatusText(), std::string("Page 3"));
    ASSERT_TRUE(l.TogglePages());
    EXPECT_EQ(l.PagesShown(), 2);
    EXPECT_EQ(l.StatusText(), std::string("Pages 2-3"));
    ASSERT_TRUE(l.TogglePages());
    EXPECT_EQ(l.StatusText(), std::string("Page 2"));
    // A page past the end, or a document that got shorter, keeps the current page on it.
    EXPECT_TRUE(l.SetCurrentPage(99));
    EXPECT_EQ(l.CurrentPage(), 3u);
    l.SetPageCount(2);
    EXPECT_EQ(l.CurrentPage(), 2u);
    EXPECT_TRUE(l.SetCurrentPage(0)); // before the first: the first
    EXPECT_EQ(l.CurrentPage(), 1u);
}

TEST(PreviewLayoutTest, WholeSheetsFitTheWindowCentredWithTheirGapsAndShadow) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two sheets" : "one sheet");
        PreviewLayout l = A4Layout(5);
        if (two) l.TogglePages();
        RECT a = l.SheetRect(0);
        // The paper's shape, within a pixel.
        EXPECT_NEAR(static_cast<double>(Width(a)) / Height(a), 2480.0 / 3508.0,
                    1.0 / Height(a) + 0.002);
        // The height is what limits A4 in a wide window: the gaps above and below.
        EXPECT_EQ(a.top, PreviewLayout::kGap);
        EXPECT_GE(700 - a.bottom, PreviewLayout::kGap + PreviewLayout::kShadow - 1);
        RECT last = two ? l.SheetRect(1) : a;
        // Centred: as much room on the left of the first as on the right of the last's shadow.
        int leftRoom = a.left, rightRoom = 1000 - (last.right + PreviewLayout::kShadow);
        EXPECT_NEAR(leftRoom, rightRoom, 1);
        EXPECT_GE(leftRoom, PreviewLayout::kGap);
        if (two) {
            EXPECT_EQ(Width(last), Width(a));
            EXPECT_EQ(Height(last), Height(a));
            EXPECT_EQ(last.left, a.right + PreviewLayout::kShadow + PreviewLayout::kGap);
            EXPECT_EQ(last.top, a.top);
        } else {
            EXPECT_EQ(Width(l.SheetRect(1)), 0); // no second sheet
        }
        EXPECT_EQ(l.Scroll().x, 0);
        EXPECT_FALSE(l.SetScroll(POINT{50, 50})); // nothing to scroll
    }
    // In a narrow window the width limits two sheets, and they shrink to fit it.
    PreviewLayout narrow = A4Layout(5, 600, 700);
    int one = Height(narrow.SheetRect(0));
    narrow.TogglePages();
    EXPECT_LT(Height(narrow.SheetRect(0)), one);
    EXPECT_LE(narrow.SheetRect(1).right + PreviewLayout::kShadow + PreviewLayout::kGap, 600);
}

TEST(PreviewLayoutTest, ZoomGoesToActualSizeInTwoStepsAndScrollsWhatDoesNotFit) {
    PreviewLayout l = A4Layout(5);
    l.TogglePages();
    ASSERT_EQ(l.PagesShown(), 2);
    double fit = l.Scale();
    EXPECT_FALSE(l.CanZoomOut());
    EXPECT_FALSE(l.ZoomOut());
    ASSERT_TRUE(l.ZoomIn());
    // Zoomed, one sheet shows, and the count cannot change until zoomed out again.
    EXPECT_EQ(l.PagesShown(), 1);
    EXPECT_FALSE(l.CanToggle());
    EXPECT_EQ(l.StatusText(), std::string("Page 1"));
    double middle = l.Scale();
    EXPECT_GT(middle, fit);
    ASSERT_TRUE(l.ZoomIn());
    EXPECT_DOUBLE_EQ(l.Scale(), 96.0 / 300.0); // the paper's own size on a 96-dot screen
    EXPECT_GT(l.Scale(), middle);
    EXPECT_FALSE(l.CanZoomIn());
    EXPECT_FALSE(l.ZoomIn());
    // The sheet is 794 x 1123 at actual size: it scrolls down, not across (the window is wide).
    RECT sheet = l.SheetRect(0);
    EXPECT_EQ(Width(sheet), 794);
    EXPECT_EQ(Height(sheet), 1123);
    SIZE content = l.ContentSize();
    EXPECT_TRUE(l.SetScroll(POINT{500, 100000}));
    EXPECT_EQ(l.Scroll().x, 0);
    EXPECT_EQ(l.Scroll().y, content.cy - 700);
    EXPECT_EQ(l.SheetRect(0).top, PreviewLayout::kGap - (content.cy - 700));
    EXPECT_TRUE(l.SetScroll(POINT{-5, -5}));
    EXPECT_EQ(l.Scroll().y, 0);
    // Zooming out all the way gives back the two sheets the user asked for.
    ASSERT_TRUE(l.ZoomOut());
    ASSERT_TRUE(l.ZoomOut());
    EXPECT_EQ(l.PagesShown(), 2);
    EXPECT_DOUBLE_EQ(l.Scale(), fit);
    EXPECT_EQ(l.Scroll().y, 0);
}

TEST(PreviewLayoutTest, ZoomInKeepsTheTopOfThePageInView) {
    // From whole pages, in a wide window (the height limits the sheet), a narrow one (the width
    // does, and the sheet stands lower than the gap) and with two sheets: the zoomed sheet's top
    // is a gap below the window's top, as before.
    struct Case {
        const char* name;
        int width, height;
        bool two;
    };
    const Case cases[] = {
        {"wide window", 1000, 700, false},
        {"narrow window", 400, 700, false},
        {"two sheets", 1000, 700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewLayout l = A4Layout(5, c.width, c.height);
        if (c.two) {
            ASSERT_TRUE(l.TogglePages());
        }
        for (int step = 1; step <= 2; ++step) {
            ASSERT_TRUE(l.ZoomIn());
            ASSERT_GT(l.ContentSize().cy, c.height); // it does scroll now
            EXPECT_EQ(l.Scroll().y, 0);
            EXPECT_EQ(l.SheetRect(0).top, PreviewLayout::kGap);
        }
        // Zoomed into the first sheet of two: its left edge shows, not the gap beside it.
        if (c.two) {
            EXPECT_GE(l.SheetRect(0).left, 0);
        }
    }
    // Scrolled down a zoomed sheet, the line at the window's top stays there.
    PreviewLayout l = A4Layout(5);
    ASSERT_TRUE(l.ZoomIn());
    ASSERT_TRUE(l.SetScroll(POINT{0, 200}));
    auto topShare = [&l] {
        RECT s = l.SheetRect(0);
        return -static_cast<double>(s.top) / Height(s);
    };
    double before = topShare();
    ASSERT_GT(before, 0.0);
    ASSERT_TRUE(l.ZoomIn());
    EXPECT_NEAR(topShare(), before, 0.002);
    ASSERT_TRUE(l.ZoomOut());
    EXPECT_NEAR(topShare(), before, 0.002);
}

TEST(PreviewLayoutTest, WindowsLargerThanThePaperOrTooSmallForIt) {
    // A window that shows the page at more than its own size offers no zoom.
    PreviewLayout big = A4Layout(2, 4000, 3000);
    EXPECT_FALSE(big.CanZoomIn());
    EXPECT_GT(big.Scale(), 96.0 / 300.0);
    // No window yet: every sheet still has a size, and nothing divides by zero.
    PreviewLayout none = A4Layout(2, 0, 0);
    RECT s = none.SheetRect(0);
    EXPECT_GT(Width(s), 0);
    EXPECT_GT(Height(s), 0);
    EXPECT_TRUE(none.CanZoomIn());
    EXPECT_TRUE(none.ZoomIn());
}

TEST(PreviewLayoutTest, AClickZoomsIntoTheSheetUnderItAndAtFullSizeBackOut) {
    PreviewLayout l = A4Layout(5);
    ASSERT_TRUE(l.SetCurrentPage(3));
    ASSERT_TRUE(l.TogglePages());
    ASSERT_EQ(l.StatusText(), std::string("Pages 3-4"));
    // A point a third across and a quarter down the second sheet.
    RECT second = l.SheetRect(1);
    POINT at{second.left + Width(second) / 3, second.top + Height(second) / 4};
    auto share = [](const RECT& s, POINT p) {
        return std::make_pair(static_cast<double>(p.x - s.left) / Width(s),
                              static_cast<double>(p.y - s.top) / Height(s));
    };
    auto before = share(second, at);
    ASSERT_TRUE(l.ZoomAt(at));
    EXPECT_EQ(l.Zoom(), 1);
    EXPECT_EQ(l.StatusText(), std::string("Page 4")); // the page clicked
    // The sheet is taller than the window now, not wider: it keeps the point's height and
    // stands in the middle across.
    auto after = share(l.SheetRect(0), at);
    EXPECT_NEAR(after.second, before.second, 0.01);
    ASSERT_LT(l.ContentSize().cx, 1000);
    EXPECT_NEAR(l.SheetRect(0).left, 1000 - (l.SheetRect(0).right + PreviewLayout::kShadow), 1);
    ASSERT_TRUE(l.ZoomAt(at));
    EXPECT_EQ(l.Zoom(), 2);
    after = share(l.SheetRect(0), at);
    EXPECT_NEAR(after.second, before.second, 0.01);
    // Fully zoomed: the next click shows whole pages again, two as asked.
    ASSERT_TRUE(l.ZoomAt(at));
    EXPECT_EQ(l.Zoom(), 0);
    EXPECT_EQ(l.PagesShown(), 2);
    EXPECT_EQ(l.StatusText(), std::string("Pages 4-5"));
    EXPECT_EQ(l.Scroll().y, 0);
}
