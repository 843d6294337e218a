// Painting fills the background a band at a time just ahead of the lines: the pixels must be
// those of filling the whole clip first and drawing every line over it, for tall lines over
// short ones, a partly scrolled first line, a clip smaller than the window and a selection.
#include "richedit_fixture.h"

#include <memory>

#include "platform/backend/headless/png_writer.h"
#include "platform/rich/rtf/reader.h"
#include "platform/win/gdi/surface_dc.h"
#include "platform/win/rect_api.h"
#include "platform/win/user/richedit_state.h"

namespace {

using pl::richedit::RichEdit;

// Tall and tiny lines after one another, italics leaning over their neighbours, underline and
// strike-through, a coloured background, super- and subscripts, a tab, a character from a
// fallback face, and lines set closer than their text is tall, whose glyphs reach over the lines
// below.
const char kRtf[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
    "{\\colortbl;\\red200\\green0\\blue0;\\red255\\green255\\blue0;}"
    "\\f0\\fs144 Tall gjpqy\\fs8 tiny\\par"
    "\\fs8 tiny under the tall line\\par"
    "\\fs10\\i fjfjfj leaning\\i0\\par"
    "\\fs96\\i Wgjy\\i0\\fs12 x\\par"
    "\\f1\\fs20\\ul underlined\\ul0  \\strike struck\\strike0  \\cf1\\cb2 coloured\\cf0\\cb0\\par"
    "\\fs24 E = mc{\\super 2} H{\\sub 2}O\\tab after a tab \\u25991?\\par"
    "\\sl-60\\fs48 Exactly three points apart: gjpqy gjpqy gjpqy gjpqy gjpqy gjpqy\\par"
    "\\sl120\\slmult1 Half spacing Wgjy Wgjy Wgjy Wgjy Wgjy Wgjy Wgjy\\par\\pard"
    "\\fs16 The last line of a few words that wrap on the narrow window, and then some more "
    "words to wrap again.\\par}";

class RichEditBandTest : public RichEditTest {
protected:
    void TearDown() override {
        state.reset();
        RichEditTest::TearDown();
    }
    void SetUp() override {
        RichEditTest::SetUp();
        make(kMultiline, RECT{10, 10, 330, 330});
        state = std::make_unique<RichEdit>();
        e().hwnd = edit;
        pl::rich::ReadResult read = pl::rich::ReadRtf(kRtf);
        ASSERT_TRUE(read.Ok()) << read.error;
        e().doc() = std::move(*read.document);
        e().layout = std::make_unique<pl::rich::Layout>(
            e().doc(), e().measurer,
            pl::rich::LayoutOptions{pl::richedit::LayoutWidth(e()), e().dpi});
        e().layout->LineCount();
    }

    // Paints onto a surface of its own, first filled with a colour nothing paints.
    struct Canvas {
        pl::Surface surface{320, 320, RGB(0x12, 0xE4, 0x7B)};
        HDC dc = nullptr;
        explicit Canvas(const RECT& clip) {
            dc = pl::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, pl::Region(clip));
        }
        ~Canvas() { DeleteDC(dc); }
        Canvas(const Canvas&) = delete;
        Canvas& operator=(const Canvas&) = delete;
    };

    // The whole clip filled first, then every line that shows drawn over it.
    void reference(HDC dc, const RECT& clip, pl::rich::Range sel) {
        COLORREF back = GetSysColor(COLOR_WINDOW);
        HBRUSH b = CreateSolidBrush(back);
        FillRect(dc, &clip, b);
        DeleteObject(b);
        RECT area = pl::richedit::TextArea(e()), box;
        if (!IntersectRect(&box, &clip, &area)) return;
        pl::richedit::PaintColors colors;
        colors.background = back;
        colors.text = GetSysColor(COLOR_WINDOWTEXT);
        colors.selBack = GetSysColor(COLOR_HIGHLIGHT);
        colors.selText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        int save = SaveDC(dc);
        IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
        for (int i = 0; i < e().layout->LineCount(); ++i) {
            pl::rich::Line line = e().layout->GetLine(i);
            pl::richedit::DrawLine(dc, e().doc(), line, area.left - e().scrollX,
                                   area.top + line.top - e().scrollY, e().measurer, e().dpi, sel,
                                   colors);
        }
        RestoreDC(dc, save);
    }

    RichEdit& e() { return *state; }
    // Made after the window and gone before the platform, as its fonts and DC are.
    std::unique_ptr<RichEdit> state;
};

TEST_F(RichEditBandTest, PaintsWhatFillingFirstPaints) {
    struct Case {
        const char* what;
        int scrollY;
        RECT clip;
        LONG selStart, selEnd;
    } cases[] = {
        {"whole window", 0, {0, 0, 320, 320}, -1, -1},
        {"first line scrolled half away", 40, {0, 0, 320, 320}, -1, -1},
        {"a clip inside the text", 10, {17, 33, 201, 150}, -1, -1},
        {"a clip across the left inset", 0, {0, 70, 90, 260}, -1, -1},
        {"a selection over tall and tiny lines", 0, {0, 0, 320, 320}, 3, 60},
        {"scrolled to the end", 100000, {0, 0, 320, 320}, 20, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e().scrollY = std::min<int64_t>(c.scrollY, std::max<int64_t>(0, e().layout->Height() - 100));
        e().anchor = c.selStart;
        e().caret = c.selEnd;
        e().focus = c.selStart >= 0;
        Canvas banded(c.clip), filledFirst(c.clip);
        pl::richedit::Paint(e(), banded.dc, c.clip);
        reference(filledFirst.dc, c.clip,
                  e().focus ? pl::rich::Range{c.selStart, c.selEnd} : pl::rich::Range{-1, -1});
        int inked = 0;
        COLORREF back = GetSysColor(COLOR_WINDOW);
        for (COLORREF p : filledFirst.surface.pixels)
            inked += p != back && p != RGB(0x12, 0xE4, 0x7B);
        EXPECT_GT(inked, 200) << "the scene should show text";
        EXPECT_TRUE(banded.surface.pixels == filledFirst.surface.pixels);
        if (&c == &cases[std::size(cases) - 1])
            pl::WritePng(banded.surface, OutputPath("paint_bands_end.png"));
    }
}

} // namespace
