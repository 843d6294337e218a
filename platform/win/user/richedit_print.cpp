// EM_FORMATRANGE: lays the document out for a device (a printer, a preview) and draws the lines
// of a range that fit a rectangle given in twips; a line is never cut between two pages.
#include <algorithm>

#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

int TwipsToDevice(LONG twips, int dpi) {
    return static_cast<int>(static_cast<int64_t>(twips) * dpi / 1440);
}

rich::Layout& PrintLayout(RichEdit& e, int dpi, int width) {
    if (!e.printLayout || e.printDpi != dpi || e.printWidth != width ||
        e.printRevision != e.doc().Revision()) {
        e.printLayout =
            std::make_unique<rich::Layout>(e.doc(), e.measurer, rich::LayoutOptions{width, dpi});
        e.printDpi = dpi;
        e.printWidth = width;
        e.printRevision = e.doc().Revision();
    }
    return *e.printLayout;
}

} // namespace

LRESULT FormatRange(RichEdit& e, BOOL render, FORMATRANGE* fr) {
    if (!fr) {
        e.printLayout.reset(); // the caller is done with this device
        return 0;
    }
    HDC target = fr->hdcTarget ? fr->hdcTarget : fr->hdc;
    int dpi = target ? GetDeviceCaps(target, LOGPIXELSY) : 0;
    if (dpi <= 0) dpi = 96;
    int left = TwipsToDevice(fr->rc.left, dpi), top = TwipsToDevice(fr->rc.top, dpi);
    int width = std::max(1, TwipsToDevice(fr->rc.right - fr->rc.left, dpi));
    int height = std::max(1, TwipsToDevice(fr->rc.bottom - fr->rc.top, dpi));
    Pos len = e.doc().Length();
    Pos start = std::clamp<LONG>(fr->chrg.cpMin, 0, len);
    Pos end = fr->chrg.cpMax < 0 ? len : std::clamp<LONG>(fr->chrg.cpMax, start, len);
    if (start >= end && len > 0) return end;

    // From the line that holds `start`, line after line: each step lays out one paragraph at
    // most, so a whole job (or a preview counting its pages) lays the document out once.
    rich::Layout& layout = PrintLayout(e, dpi, width);
    rich::Line line = layout.LineAt(start);
    const int64_t y0 = line.top;
    PaintColors colors;
    colors.text = 0x000000;
    bool placed = false;
    for (;;) {
        if (line.start >= end && placed) return line.start;
        // The line must fit whole; a line taller than the page goes on a page of its own.
        if (placed && line.top - y0 + line.height > height) return line.start;
        if (render && fr->hdc)
            DrawLine(fr->hdc, e.doc(), line, left, Saturate(top + line.top - y0), e.measurer, dpi,
                     rich::Range{-1, -1}, colors);
        placed = true;
        if (line.start + line.length >= len || !layout.NextLine(line)) return len;
    }
}

} // namespace pl::richedit
