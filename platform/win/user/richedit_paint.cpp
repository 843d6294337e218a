// Painting the rich-edit window: only the lines inside the clip box, each run in its font and
// colours on its background, the selection in the highlight colours, pictures at their size.
#include <algorithm>
#include <vector>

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
    } else {
        // Pictures we cannot draw and objects without one: a frame of their size.
        HBRUSH b = CreateSolidBrush(colors.text);
        FrameRect(dc, &box, b);
        DeleteObject(b);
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
                std::vector<INT> dx(adv.begin() + static_cast<long>(ia),
                                    adv.begin() + static_cast<long>(ib));
                ExtTextOutW(dc, px, baseY, 0, nullptr, reinterpret_cast<LPCWSTR>(text.data() + ia),
                            static_cast<UINT>(ib - ia), dx.data());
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

void Paint(RichEdit& e, HDC dc, const RECT& clip) {
    COLORREF back = e.sysBackground ? GetSysColor(COLOR_WINDOW) : e.background;
    Fill(dc, clip, back);
    RECT area = TextArea(e);
    RECT box;
    if (!IntersectRect(&box, &clip, &area)) return;
    PaintColors colors;
    colors.background = back;
    colors.text =
        IsWindowEnabled(e.hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    colors.selBack = GetSysColor(COLOR_HIGHLIGHT);
    colors.selText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    bool showSel =
        !e.hideSelection && (e.focus || (GetWindowLongA(e.hwnd, GWL_STYLE) & ES_NOHIDESEL));
    rich::Range sel = showSel ? Selection(e) : rich::Range{-1, -1};

    int top = box.top - area.top + e.scrollY, bottom = box.bottom - area.top + e.scrollY;
    e.layout->EnsureVisible(top, bottom);
    int save = SaveDC(dc);
    IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    Pos first = e.layout->PosFromPoint({0, top});
    int index = e.layout->LineFromChar(first);
    Pos previous = -1;
    for (;;) {
        const rich::Line& line = e.layout->GetLine(index);
        // GetLine clamps to the last line: seeing a line again means the walk is past the end,
        // even when that line stops short of the document's length.
        if (line.top >= bottom || line.start == previous) break;
        previous = line.start;
        if (line.top + line.height > top)
            DrawLine(dc, e.doc(), line, area.left - e.scrollX, area.top + line.top - e.scrollY,
                     e.measurer, e.dpi, sel, colors);
        if (line.start + line.length >= e.doc().Length()) break;
        ++index;
    }
    RestoreDC(dc, save);
}

} // namespace pl::richedit
