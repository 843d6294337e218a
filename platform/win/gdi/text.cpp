// Logical fonts and text output: TextOut, ExtTextOut, extents and metrics. Glyphs are grayscale
// coverage blended into the surface in the text colour.
#include "platform/win/gdi/text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win/gdi/glyph_blend.h"
#include "platform/win/gdi/raster.h"

namespace pl::gdi {

namespace {

// Falls back to the stock system font when the DC's font handle does not resolve. The reference
// points into the font object, so it must not be kept beyond that object's life.
const LOGFONTA& LogFontOf(const DC& dc) {
    Font* f = AsFont(dc.st.font);
    if (!f) f = AsFont(Stock(SYSTEM_FONT));
    return f->lf;
}

// Turns a device width into logical units, ignoring the axis direction because lengths carry no
// sign here. With a window extent of 200 and a viewport extent of 100, 30 pixels become 60. The
// product is taken in 64 bits so that large extents do not overflow, and a zero viewport extent
// returns the value unscaled instead of dividing by it.
int ToLogicalX(const DC& dc, int device) {
    if (!dc.scaled() || dc.st.vpExt.cx == 0) return device;
    return static_cast<int>(static_cast<long long>(device) * std::abs(dc.st.winExt.cx) /
                            std::abs(dc.st.vpExt.cx));
}

int ToLogicalY(const DC& dc, int device) {
    if (!dc.scaled() || dc.st.vpExt.cy == 0) return device;
    return static_cast<int>(static_cast<long long>(device) * std::abs(dc.st.winExt.cy) /
                            std::abs(dc.st.vpExt.cy));
}

// Device advances of each code point.
std::vector<int> Advances(const DC& dc, FontInstance& font, const std::u32string& text) {
    std::vector<int> adv;
    adv.reserve(text.size());
    // The extra spacing is scaled once and added after each code point, the last included, just as
    // RunWidth does, so painted and measured widths agree.
    int extra = dc.scaleX(dc.st.charExtra);
    for (char32_t c : text)
        adv.push_back(font.advance(c) + extra);
    return adv;
}

// Clips each glyph to limit and then to each clip rectangle in turn. Blending is not repeatable,
// so this relies on the clip rectangles being disjoint: a partly covered pixel blended twice would
// come out too strong.
void PaintGlyphs(Canvas& cv, FontInstance& font, int sx, int baseline, const std::u32string& text,
                 const std::vector<int>& adv, COLORREF color, const RECT& limit) {
    color = cv.fix(color);
    bool mono = cv.mono();
    const std::vector<RECT>& clip = cv.clip().rects();
    Surface& surface = cv.surface();
    int pen = sx;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = font.glyph(text[i]);
        int gx = pen + g.left, gy = baseline - g.top;
        // The pen moves before the checks below, so a glyph without pixels, such as a space, still
        // takes up its width.
        pen += adv[i];
        if (g.width <= 0 || g.height <= 0) continue;
        RECT box = RectIntersection(RECT{gx, gy, gx + g.width, gy + g.height}, limit);
        if (RectEmpty(box)) continue;
        for (const RECT& c : clip) {
            RECT in = RectIntersection(c, box);
            if (RectEmpty(in)) continue;
            cv.touch(in);
            // Coverage is one byte per pixel, in rows of g.width. For a glyph 8 wide at (10, 20)
            // whose visible part starts at (13, 22), the offset is 2 * 8 + 3 = 19.
            const uint8_t* alpha =
                g.alpha.data() + static_cast<size_t>(in.top - gy) * g.width + (in.left - gx);
            for (int y = in.top; y < in.bottom; ++y, alpha += g.width)
                BlendSpan(surface.row(y) + in.left, alpha, in.right - in.left, color, mono);
        }
    }
}

// Stands for no clipping. The bounds are about half the int range, so even the width of this
// rectangle, 0x7FFFFFFE, still fits in an int.
RECT Unlimited() {
    return RECT{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
}

// The one text painter: reference point already resolved to the cell's top-left in surface
// coordinates.
void PaintCell(DC& dc, int sx, int sy, const std::u32string& text, const std::vector<int>& adv,
               const RECT& limit, bool fillBackground) {
    FontInstance& font = DeviceFont(dc);
    int width = 0;
    for (int a : adv)
        width += a;
    Canvas cv(dc);
    if (!cv.ok()) return;
    int baseline = sy + font.ascent;
    // The background covers the whole run from cell top to cell bottom and must come before the
    // glyphs, which blend with what is already there.
    if (fillBackground)
        cv.fill(RectIntersection(RECT{sx, sy, sx + width, sy + font.height()}, limit), dc.st.bk);
    // A sink receives the code points with their pen positions instead of pixels. The background
    // above and the lines below are still painted into the surface.
    if (TextSink* sink = dc.surface()->textSink) {
        TextRun run;
        run.font = &font;
        run.text = text;
        for (int pen = sx; int a : adv) {
            run.x.push_back(pen);
            pen += a;
        }
        run.baseline = baseline;
        run.color = dc.st.text;
        // The run has room for one clip rectangle, so it gets the bounding box of the effective
        // region, cut to limit.
        run.clip = RectIntersection(limit, dc.effective.bounds());
        sink->text(run);
    } else {
        PaintGlyphs(cv, font, sx, baseline, text, adv, dc.st.text, limit);
    }
    // The lines span the summed advances, so they also run under spaces and added spacing. They
    // obey the same limit as the glyphs.
    if (font.underline) {
        int y = baseline + font.underlinePos;
        cv.fill(RectIntersection(RECT{sx, y, sx + width, y + font.underlineThickness}, limit),
                dc.st.text);
    }
    if (font.strikeOut) {
        int y = baseline - font.strikePos;
        cv.fill(RectIntersection(RECT{sx, y, sx + width, y + font.underlineThickness}, limit),
                dc.st.text);
    }
}

// Common end of the narrow and wide calls, with text already decoded and lpDx holding one entry
// per code point. It settles the advances first, since alignment needs the total width, then finds
// the cell's top-left corner, fills the rectangle, paints the text and finally moves the current
// position.
BOOL ExtTextOutCore(HDC hdc, int x, int y, UINT options, const RECT* lprect,
                    const std::u32string& text, const INT* lpDx) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    FontInstance& font = DeviceFont(*dc);
    std::vector<int> adv;
    if (!lpDx) adv = Advances(*dc, font, text);
    if (lpDx) {
        // Scaled as positions from the start, so rounding does not add up along the run.
        adv.resize(text.size());
        int logical = 0, device = 0;
        for (size_t i = 0; i < adv.size(); ++i) {
            logical += lpDx[i];
            int next = dc->scaleX(logical);
            // Each advance is the distance between two scaled ends: ends at 2, 3 and 5 give
            // advances of 2, 1 and 2, which add up to the last end.
            adv[i] = next - device;
            device = next;
        }
    }
    int width = 0;
    for (int a : adv)
        width += a;
    UINT align = dc->st.textAlign;
    bool updateCP = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the caller's x and y are ignored and the text starts at the current
    // position.
    if (updateCP) {
        x = dc->st.cur.x;
        y = dc->st.cur.y;
    }
    POINT p = dc->toSurface(x, y);
    int sx = p.x;
    // TA_CENTER contains the bit of TA_RIGHT, so the masked value has to be compared as a whole;
    // testing for TA_RIGHT alone would also catch centred text.
    switch (align & (TA_CENTER | TA_RIGHT | TA_LEFT)) {
    case TA_CENTER:
        sx -= width / 2;
        break;
    case TA_RIGHT:
        sx -= width;
        break;
    default:
        break;
    }
    int sy = p.y;
    // TA_BASELINE likewise includes the bit of TA_BOTTOM, so this one mask tells baseline, bottom
    // and top apart.
    switch (align & TA_BASELINE) {
    case TA_BASELINE:
        sy -= font.ascent;
        break;
    case TA_BOTTOM:
        sy -= font.height();
        break;
    default:
        break;
    }
    RECT limit = Unlimited();
    RECT box{0, 0, 0, 0};
    if (lprect) box = dc->rectToSurface(lprect->left, lprect->top, lprect->right, lprect->bottom);
    if (lprect && (options & ETO_CLIPPED)) limit = box;
    // This does not depend on the text, so an empty string with ETO_OPAQUE simply fills the
    // rectangle. It comes before PaintCell so that the fill cannot cover the glyphs.
    if (lprect && (options & ETO_OPAQUE)) {
        Canvas cv(*dc);
        if (cv.ok()) cv.fill(box, dc->st.bk);
    }
    if (!text.empty()) PaintCell(*dc, sx, sy, text, adv, limit, dc->st.bkMode == OPAQUE);
    // Left-aligned text moves the current position right by its width, right-aligned text moves it
    // left, and centred text leaves it where it is. The position is kept in logical units, hence
    // the conversion.
    if (updateCP) {
        int logicalWidth = ToLogicalX(*dc, width);
        if ((align & (TA_CENTER | TA_RIGHT | TA_LEFT)) == TA_RIGHT)
            dc->st.cur.x -= logicalWidth;
        else if ((align & (TA_CENTER | TA_RIGHT | TA_LEFT)) != TA_CENTER)
            dc->st.cur.x += logicalWidth;
    }
    return TRUE;
}

// Measures decoded text but reports per code unit of the caller's string; starts holds the first
// unit of each code point. For three units with starts {0, 1} and ends {7, 19}, dx becomes {7, 19,
// 19}. A maxExtent of 10 stops after the first code point, so fit is 1 and the later dx entries
// are not written.
BOOL ExtentCore(HDC hdc, const std::u32string& text, const std::vector<int>& starts, int units,
                int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    std::vector<int> ends;
    int w = RunWidth(*dc, text, &ends);
    // The size covers the whole string, even when maxExtent cuts the fit short.
    if (size) *size = SIZE{w, LineHeight(*dc)};
    // Per code unit: a code point's extent is given to every unit it spans.
    int fitted = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int first = starts[i];
        int last = i + 1 < starts.size() ? starts[i + 1] : units;
        if (maxExtent >= 0 && ends[i] > maxExtent) break;
        for (int u = first; u < last; ++u)
            if (dx) dx[u] = ends[i];
        fitted = last;
    }
    if (fit) *fit = maxExtent < 0 ? units : fitted;
    return TRUE;
}

} // namespace

// Scales the magnitude of the font height and puts the sign back, because a negative lfHeight asks
// for a character height and a positive one for a cell height.
FontInstance& DeviceFont(const DC& dc) {
    const LOGFONTA& lf = LogFontOf(dc);
    int h = lf.lfHeight;
    int device = h < 0 ? -dc.scaleY(-h) : dc.scaleY(h);
    // A height of 0 asks for the default size, so a small height that scales down to 0 is held at
    // one pixel.
    if (h != 0 && device == 0) device = h < 0 ? -1 : 1;
    return *InstanceFor(lf, device);
}

// Adds up device advances and converts each running total, not each advance, so rounding errors do
// not pile up. Totals are appended to ends, which the caller should pass in empty.
int RunWidth(const DC& dc, const std::u32string& text, std::vector<int>* ends) {
    FontInstance& font = DeviceFont(dc);
    int w = 0;
    int extra = dc.scaleX(dc.st.charExtra);
    for (char32_t c : text) {
        w += font.advance(c) + extra;
        if (ends) ends->push_back(ToLogicalX(dc, w));
    }
    return ToLogicalX(dc, w);
}

int LineHeight(const DC& dc) {
    return ToLogicalY(dc, DeviceFont(dc).height());
}

// Here x and y are the top-left corner of the cell; neither the DC's text alignment nor its
// current position is looked at. A null clip means no limit beyond the DC's own.
void PaintRun(DC& dc, int x, int y, const std::u32string& text, const RECT* clip) {
    FontInstance& font = DeviceFont(dc);
    std::vector<int> adv = Advances(dc, font, text);
    POINT p = dc.toSurface(x, y);
    RECT limit =
        clip ? dc.rectToSurface(clip->left, clip->top, clip->right, clip->bottom) : Unlimited();
    PaintCell(dc, p.x, p.y, text, adv, limit, dc.st.bkMode == OPAQUE);
}

// Draws the line where PaintCell would put it for a cell whose top is at y, whether or not the
// font itself is underlined.
void PaintUnderline(DC& dc, int x0, int x1, int y, const RECT* clip) {
    FontInstance& font = DeviceFont(dc);
    POINT a = dc.toSurface(x0, y);
    POINT b = dc.toSurface(x1, y);
    int row = a.y + font.ascent + font.underlinePos;
    RECT limit =
        clip ? dc.rectToSurface(clip->left, clip->top, clip->right, clip->bottom) : Unlimited();
    Canvas cv(dc);
    if (cv.ok())
        cv.fill(RectIntersection(RECT{a.x, row, b.x, row + font.underlineThickness}, limit),
                dc.st.text);
}

} // namespace pl::gdi

using namespace pl::gdi;

HFONT CreateFontIndirectA(const LOGFONTA* lplf) {
    if (!lplf) return nullptr;
    auto f = std::make_unique<Font>();
    f->lf = *lplf;
    // The caller's name may fill the whole array without a terminator; GetTextFaceA later runs
    // strlen on it.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Register(std::move(f)));
}

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                  DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                  DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                  LPCSTR pszFaceName) {
    LOGFONTA lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = static_cast<BYTE>(bItalic ? 1 : 0);
    lf.lfUnderline = static_cast<BYTE>(bUnderline ? 1 : 0);
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut ? 1 : 0);
    lf.lfCharSet = static_cast<BYTE>(iCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    lf.lfQuality = static_cast<BYTE>(iQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a long
    // name is cut but still terminated. A null name leaves the field empty.
    if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                 const INT* lpDx) {
    // A null string is accepted with a count of 0, which lets a caller fill the rectangle without
    // any text.
    if (!lpString && c > 0) return FALSE;
    std::vector<int> starts;
    std::u32string text = DecodeNarrow(lpString ? lpString : "", static_cast<int>(c), &starts);
    if (lpDx) {
        // Widths come per byte; a character takes the sum of its bytes' entries.
        std::vector<INT> dx;
        // If the second character takes two bytes, starts is {0, 1} and c is 3, so widths of {5,
        // 4, 4} become {5, 8}.
        for (size_t i = 0; i < starts.size(); ++i) {
            int end = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(c);
            int sum = 0;
            for (int k = starts[i]; k < end; ++k)
                sum += lpDx[k];
            dx.push_back(sum);
        }
        return ExtTextOutCore(hdc, x, y, options, lprect, text, dx.data());
    }
    return ExtTextOutCore(hdc, x, y, options, lprect, text, nullptr);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                 const INT* lpDx) {
    if (!lpString && c > 0) return FALSE;
    // Without surrogates every code unit is a code point and takes its own width as it is.
    if (std::none_of(lpString, lpString + c,
                     [](char16_t u) { return u >= 0xD800 && u < 0xE000; })) {
        std::u32string text(lpString, lpString + c);
        return ExtTextOutCore(hdc, x, y, options, lprect, text, lpDx);
    }
    // With surrogates, text has fewer entries than the string has units, so the two widths of a
    // pair are added, as in ExtTextOutA.
    std::vector<int> starts;
    std::u32string text = DecodeWide(lpString ? lpString : u"", static_cast<int>(c), &starts);
    if (lpDx) {
        std::vector<INT> dx;
        for (size_t i = 0; i < starts.size(); ++i) {
            int end = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(c);
            int sum = 0;
            for (int k = starts[i]; k < end; ++k)
                sum += lpDx[k];
            dx.push_back(sum);
        }
        return ExtTextOutCore(hdc, x, y, options, lprect, text, dx.data());
    }
    return ExtTextOutCore(hdc, x, y, options, lprect, text, nullptr);
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    // Must be refused before the cast, which would turn -1 into a huge count.
    if (c < 0) return FALSE;
    return ExtTextOutA(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
    if (c < 0) return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                           LPINT lpnDx, LPSIZE lpSize) {
    if (cchString < 0 || (!lpszString && cchString > 0)) return FALSE;
    std::vector<int> starts;
    std::u32string text = DecodeNarrow(lpszString ? lpszString : "", cchString, &starts);
    return ExtentCore(hdc, text, starts, cchString, nMaxExtent, lpnFit, lpnDx, lpSize);
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                           LPINT lpnDx, LPSIZE lpSize) {
    if (cchString < 0 || (!lpszString && cchString > 0)) return FALSE;
    std::vector<int> starts;
    std::u32string text = DecodeWide(lpszString ? lpszString : u"", cchString, &starts);
    return ExtentCore(hdc, text, starts, cchString, nMaxExtent, lpnFit, lpnDx, lpSize);
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    if (!psizl) return FALSE;
    // The -1 lifts the extent limit, so the whole string is measured.
    return GetTextExtentExPointA(hdc, lpString, c, -1, nullptr, nullptr, psizl);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
    if (!psizl) return FALSE;
    return GetTextExtentExPointW(hdc, lpString, c, -1, nullptr, nullptr, psizl);
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
    DC* dc = AsDC(hdc);
    if (!dc || !lptm) return FALSE;
    FontInstance& f = DeviceFont(*dc);
    // Counts a viewport extent of 0 as 1, so the division stays defined.
    auto lx = [&](int v) {
        return dc->scaled() ? v * std::abs(dc->st.winExt.cx) /
                                  std::max(1, std::abs(static_cast<int>(dc->st.vpExt.cx)))
                            : v;
    };
    auto ly = [&](int v) {
        return dc->scaled() ? v * std::abs(dc->st.winExt.cy) /
                                  std::max(1, std::abs(static_cast<int>(dc->st.vpExt.cy)))
                            : v;
    };
    *lptm = TEXTMETRICA{};
    lptm->tmAscent = ly(f.ascent);
    lptm->tmDescent = ly(f.descent);
    // Summed from the converted parts so that height equals ascent plus descent exactly. At half
    // scale, 11 and 3 give 5 + 1 = 6, while converting 14 would give 7.
    lptm->tmHeight = lptm->tmAscent + lptm->tmDescent;
    lptm->tmInternalLeading = ly(f.internalLeading);
    lptm->tmExternalLeading = ly(f.externalLeading);
    lptm->tmAveCharWidth = lx(f.aveCharWidth);
    lptm->tmMaxCharWidth = lx(f.maxCharWidth);
    lptm->tmWeight = f.weight;
    lptm->tmDigitizedAspectX = 96;
    lptm->tmDigitizedAspectY = 96;
    lptm->tmFirstChar = 0x20;
    lptm->tmLastChar = 0xFF;
    lptm->tmDefaultChar = 0x1F;
    lptm->tmBreakChar = 0x20;
    lptm->tmItalic = f.italic ? 1 : 0;
    lptm->tmUnderlined = f.underline ? 1 : 0;
    lptm->tmStruckOut = f.strikeOut ? 1 : 0;
    // The pitch bit is set for variable-pitch fonts, as the platform (confusingly) does.
    lptm->tmPitchAndFamily =
        static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE | (f.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    // Reports the character set that was asked for in the logical font.
    lptm->tmCharSet = LogFontOf(*dc).lfCharSet;
    return TRUE;
}

int GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
    DC* dc = AsDC(hdc);
    if (!dc) return 0;
    const char* name = LogFontOf(*dc).lfFaceName;
    int len = static_cast<int>(std::strlen(name));
    // Without a buffer the result is the size needed, terminator included; with one it is the
    // number of characters copied, without it. For "Arial" that is 6, and a buffer of 4 receives
    // "Ari" and returns 3.
    if (!lpName) return len + 1;
    if (c <= 0) return 0;
    int n = std::min(len, c - 1);
    std::memcpy(lpName, name, static_cast<size_t>(n));
    lpName[n] = 0;
    return n;
}

BOOL GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
    DC* dc = AsDC(hdc);
    if (!dc || !lpBuffer || iLast < iFirst) return FALSE;
    // The range includes iLast, so lpBuffer needs iLast - iFirst + 1 entries. Going through
    // RunWidth means each width contains the DC's extra spacing.
    for (UINT c = iFirst; c <= iLast; ++c)
        lpBuffer[c - iFirst] = RunWidth(*dc, std::u32string(1, static_cast<char32_t>(c)));
    return TRUE;
}

namespace {

// Tab stops: the given positions (the last one repeating its distance), else every eight
// average character widths.
int NextTab(int x, int origin, int nTabs, const INT* tabs, int defaultTab) {
    int rel = x - origin;
    if (nTabs > 0 && tabs) {
        // A stop has to lie strictly beyond the current position, so text ending exactly on a stop
        // moves on to the next.
        for (int i = 0; i < nTabs; ++i)
            if (std::abs(tabs[i]) > rel) return origin + std::abs(tabs[i]);
        // Only a lone stop repeats: with a stop at 40 and rel = 85, the next is (85 / 40 + 1) * 40
        // = 120. With several stops, a position past the last is returned unchanged.
        if (nTabs == 1) {
            int step = std::max(1, std::abs(tabs[0]));
            return origin + (rel / step + 1) * step;
        }
        return x;
    }
    return origin + (rel / defaultTab + 1) * defaultTab;
}

// Walks the string piece by piece between tabs, for painting and measuring alike, so the reported
// width matches what is drawn for the same origin and stops.
LONG Tabbed(HDC hdc, int x, int y, LPCSTR s, int n, int nTabs, const INT* tabs, int origin,
            bool paint) {
    DC* dc = AsDC(hdc);
    if (!dc || (!s && n > 0) || n < 0) return 0;
    std::u32string text = DecodeNarrow(s ? s : "", n);
    // Kept at 1 or more because NextTab divides by it.
    int defaultTab = std::max(1, DeviceFont(*dc).aveCharWidth * 8);
    int pos = x;
    size_t start = 0;
    // The extra step at i == text.size() handles the piece after the last tab; no tab jump follows
    // it.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\t') continue;
        std::u32string piece = text.substr(start, i - start);
        if (paint && !piece.empty()) {
            UINT old = dc->st.textAlign;
            dc->st.textAlign = TA_LEFT | TA_TOP;
            PaintRun(*dc, pos, y, piece, nullptr);
            dc->st.textAlign = old;
        }
        pos += RunWidth(*dc, piece);
        if (i < text.size()) pos = NextTab(pos, origin, nTabs, tabs, defaultTab);
        start = i + 1;
    }
    // Width goes in the low 16 bits and line height in the high 16, so larger values are cut off.
    return MAKELONG(pos - x, LineHeight(*dc));
}

} // namespace

LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                    const INT* lpnTabStopPositions, int nTabOrigin) {
    return Tabbed(hdc, x, y, lpString, chCount, nTabPositions, lpnTabStopPositions, nTabOrigin,
                  true);
}

DWORD GetTabbedTextExtentA(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions,
                           const INT* lpnTabStopPositions) {
    return static_cast<DWORD>(
        Tabbed(hdc, 0, 0, lpString, chCount, nTabPositions, lpnTabStopPositions, 0, false));
}
