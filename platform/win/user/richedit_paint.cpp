// Painting the rich-edit window: only the lines inside the clip box, each run in its font and
// colours on its background, the selection in the highlight colours, pictures at their size.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win/gdi/metafile_draw.h"
#include "platform/win/rect_api.h"
#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

void Fill(HDC dc, const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// The whole picture's box when `shown` is the part of it its crop leaves (negative crops: a
// margin, the picture inside the box).
RECT CroppedPictureBox(const rich::EmbeddedObject& picture, const RECT& shown) {
    const rich::PictureCrop& c = picture.crop;
    if (c.None() || picture.widthTwips <= 0 || picture.heightTwips <= 0) return shown;
    const double kx = double(shown.right - shown.left) / picture.widthTwips;
    const double ky = double(shown.bottom - shown.top) / picture.heightTwips;
    return RECT{shown.left - int(std::lround(c.left * kx)), shown.top - int(std::lround(c.top * ky)),
                shown.right + int(std::lround(c.right * kx)),
                shown.bottom + int(std::lround(c.bottom * ky))};
}

// A picture that could not be drawn: a small box with a red cross in the frame's corner.
// Its size follows the device's resolution, so that it is as small on paper as on screen.
void DrawUndrawableSign(HDC dc, const RECT& box) {
    const int k = std::max(1, GetDeviceCaps(dc, LOGPIXELSX) / 96);
    const int side = std::min({12 * k, int(box.right - box.left) - 4 * k,
                               int(box.bottom - box.top) - 4 * k});
    if (side < 5 * k) return;
    RECT sign{box.left + 2 * k, box.top + 2 * k, box.left + 2 * k + side, box.top + 2 * k + side};
    Fill(dc, sign, RGB(255, 255, 255));
    HBRUSH frame = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(dc, &sign, frame);
    DeleteObject(frame);
    HPEN pen = CreatePen(PS_SOLID, 2 * k, RGB(200, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    const int in = 3 * k;
    MoveToEx(dc, sign.left + in, sign.top + in, nullptr);
    LineTo(dc, sign.right - in, sign.bottom - in);
    MoveToEx(dc, sign.right - in, sign.top + in, nullptr);
    LineTo(dc, sign.left + in, sign.bottom - in);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void DrawObject(HDC dc, const rich::PaintRun& run, int x, int top, int baseline, int lineHeight,
                GdiMeasurer& fonts, bool selected, const PaintColors& colors) {
    int h = run.height > 0 ? run.height : lineHeight;
    RECT box{x, top + baseline - h, x + run.width, top + baseline};
    if (HBITMAP bm = fonts.Picture(run.object)) {
        BITMAP info{};
        GetObjectA(bm, sizeof info, &info);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, bm);
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, mem, 0, 0,
                   info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    } else if (auto metafile = fonts.Metafile(run.object)) {
        gdi::DrawMetafile(dc, CroppedPictureBox(run.object->Shown(), box), box, metafile);
    } else {
        // Pictures we cannot draw and objects without one: a frame of their size, with a sign
        // where a picture's bytes are there but could not be drawn.
        HBRUSH b = CreateSolidBrush(colors.text);
        FrameRect(dc, &box, b);
        DeleteObject(b);
        const rich::EmbeddedObject& shown = run.object->Shown();
        if (shown.kind == rich::ObjectKind::Picture && !shown.data.empty())
            DrawUndrawableSign(dc, box);
    }
    if (selected) InvertRect(dc, &box);
}

} // namespace

void DrawLine(HDC dc, const rich::Document& doc, const rich::Line& line, int x, int y,
              GdiMeasurer& fonts, int dpi, rich::Range sel, const PaintColors& colors) {
    SetBkMode(dc, TRANSPARENT);
    UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    int lineEnd = 0;
    std::vector<int32_t> adv;
    for (const rich::PaintRun& run : line.runs) {
        lineEnd = std::max(lineEnd, run.x + run.width);
        int rx = x + run.x;
        if (run.object) {
            bool selected = run.start >= sel.start && run.start < sel.end;
            DrawObject(dc, run, rx, y, line.baseline, line.height, fonts, selected, colors);
            continue;
        }
        if (run.length <= 0) continue;
        const rich::CharFormat& f = doc.CharFormatOf(run.format);
        std::u16string text = doc.GetText16({run.start, run.start + run.length});
        // A run that reaches the end holds the last paragraph's mark, which has no text: it
        // takes room as a blank so the run's pieces below stay within the text.
        text.resize(static_cast<size_t>(run.length), u' ');
        adv.assign(text.size(), 0);
        fonts.Advances(f, dpi, text, adv.data());
        // Control characters (tabs, breaks) take their room but draw nothing.
        bool tabOnly = true;
        for (char16_t& c : text) {
            if (c < 0x20)
                c = u' ';
            else
                tabOnly = false;
        }
        if (text.size() == 1 && tabOnly) adv[0] = run.width;
        // The run in up to three pieces: before, inside and after the selection.
        Pos bounds[4] = {run.start, std::clamp(sel.start, run.start, run.start + run.length),
                         std::clamp(sel.end, run.start, run.start + run.length),
                         run.start + run.length};
        int px = rx;
        HGDIOBJ oldFont = SelectObject(dc, fonts.Font(f, dpi));
        int baseY = y + line.baseline - GdiMeasurer::Raise(f, dpi);
        for (int piece = 0; piece < 3; ++piece) {
            Pos a = bounds[piece], b = bounds[piece + 1];
            if (a >= b) continue;
            auto ia = static_cast<size_t>(a - run.start), ib = static_cast<size_t>(b - run.start);
            int w = 0;
            for (size_t i = ia; i < ib; ++i)
                w += adv[i];
            if (piece == 2 || b == run.start + run.length) w = std::max(w, rx + run.width - px);
            bool selected = piece == 1;
            COLORREF fg = f.color == rich::kAutoColor ? colors.text : f.color;
            if (selected) {
                Fill(dc, RECT{px, y, px + w, y + line.height}, colors.selBack);
                fg = colors.selText;
            } else if (f.backColor != rich::kAutoColor) {
                Fill(dc, RECT{px, y, px + w, y + line.height}, f.backColor);
            }
            if (!tabOnly) {
                SetTextColor(dc, fg);
                ExtTextOutW(dc, px, baseY, 0, nullptr, reinterpret_cast<LPCWSTR>(text.data() + ia),
                            static_cast<UINT>(ib - ia), adv.data() + ia);
            }
            px += w;
        }
        SelectObject(dc, oldFont);
    }
    // A selected paragraph break shows as a narrow block after the line's text.
    Pos end = line.start + line.length;
    if (end < doc.Length() && end >= sel.start && end < sel.end) {
        int w = std::max(3, line.height / 4);
        int left = line.runs.empty() ? x : x + lineEnd;
        Fill(dc, RECT{left, y, left + w, y + line.height}, colors.selBack);
    }
    SetTextAlign(dc, oldAlign);
}

namespace {

// The background under the text is filled a band at a time just ahead of the lines drawn on it,
// so the text is blended into pixels still in the cache. Before a line is drawn the band reaches
// past anything the line can draw below itself (see InkReach), so no band is ever filled over
// what a line above it drew.
class BandFill {
public:
    BandFill(HDC dc, const RECT& box, COLORREF color)
        : dc_(dc), box_(box), brush_(CreateSolidBrush(color)), filled_(box.top) {}
    ~BandFill() { DeleteObject(brush_); }
    BandFill(const BandFill&) = delete;
    BandFill& operator=(const BandFill&) = delete;

    void through(int bottom) {
        bottom = std::min<int>(bottom, box_.bottom);
        if (bottom <= filled_) return;
        RECT band{box_.left, filled_, box_.right, bottom};
        FillRect(dc_, &band, brush_);
        filled_ = bottom;
    }

private:
    HDC dc_;
    RECT box_;
    HBRUSH brush_;
    int filled_;
};

// How far below its top a line may draw: its glyphs stay within their fonts' cells around the
// baseline (raised or lowered as the run is), give or take what anti-aliasing and the faces
// that stand in for missing characters add, which a further cell's height covers many times.
// Lines with exact spacing may be much shorter than their text, so the line's height alone is
// not enough.
int InkReach(const rich::Document& doc, const rich::Line& line, GdiMeasurer& fonts, int dpi) {
    int below = line.height, cell = line.height;
    for (const rich::PaintRun& run : line.runs) {
        if (run.object) continue; // drawn above the baseline, inside the line
        rich::FontMetrics m = fonts.Metrics(doc.CharFormatOf(run.format), dpi);
        below = std::max(below, line.baseline + m.descent);
        cell = std::max(cell, m.ascent + m.descent);
    }
    return std::max(below, 0) + std::max(cell, 0);
}

} // namespace

void Paint(RichEdit& e, HDC dc, const RECT& clip) {
    COLORREF back = e.sysBackground ? GetSysColor(COLOR_WINDOW) : e.background;
    RECT area = TextArea(e);
    RECT box;
    if (!IntersectRect(&box, &clip, &area)) {
        Fill(dc, clip, back);
        return;
    }
    // What of the clip lies outside the text area only takes the background.
    Fill(dc, RECT{clip.left, clip.top, clip.right, box.top}, back);
    Fill(dc, RECT{clip.left, box.bottom, clip.right, clip.bottom}, back);
    Fill(dc, RECT{clip.left, box.top, box.left, box.bottom}, back);
    Fill(dc, RECT{box.right, box.top, clip.right, box.bottom}, back);
    PaintColors colors;
    colors.background = back;
    colors.text =
        IsWindowEnabled(e.hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    colors.selBack = GetSysColor(COLOR_HIGHLIGHT);
    colors.selText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    bool showSel =
        !e.hideSelection && (e.focus || (GetWindowLongA(e.hwnd, GWL_STYLE) & ES_NOHIDESEL));
    rich::Range sel = showSel ? Selection(e) : rich::Range{-1, -1};

    int64_t top = box.top - area.top + e.scrollY, bottom = box.bottom - area.top + e.scrollY;
    e.layout->EnsureVisible(top, bottom);
    int save = SaveDC(dc);
    IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    BandFill background(dc, box, back);
    rich::Line line = e.layout->LineAt(e.layout->PosFromPoint({0, top}));
    do {
        if (line.top >= bottom) break;
        if (line.top + line.height > top) {
            int y = Saturate(area.top + line.top - e.scrollY);
            background.through(y + InkReach(e.doc(), line, e.measurer, e.dpi));
            DrawLine(dc, e.doc(), line, area.left - e.scrollX, y, e.measurer, e.dpi, sel, colors);
        }
    } while (e.layout->NextLine(line));
    background.through(box.bottom);
    RestoreDC(dc, save);
}

} // namespace pl::richedit
