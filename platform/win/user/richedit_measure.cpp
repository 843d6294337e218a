// Measuring the document's text with the platform's fonts: one font per face, size and style,
// made on first use; super- and subscripts are two thirds of their size and raised or lowered.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/rich/text/utf16.h"
#include "platform/win/gdi/bitmap_picture.h"
#include "platform/win/gdi/image_decode.h"
#include "platform/win/gdi/metafile.h"
#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

// The floor of 1 matters because an lfHeight of 0 would make GDI pick a default height instead of
// a tiny one.
int FullSizePx(const rich::CharFormat& f, int dpi) {
    return std::max(1, rich::TwipsToPixels(f.sizeTwips, dpi));
}

// The size the glyphs are really drawn at. The division drops the remainder, so 16 px becomes 10
// for a superscript, and a full size of 1 would become 0 without the second floor.
int DrawnSizePx(const rich::CharFormat& f, int dpi) {
    int s = FullSizePx(f, dpi);
    return f.script == rich::Script::Normal ? s : std::max(1, s * 2 / 3);
}

} // namespace

GdiMeasurer::GdiMeasurer() = default;

// The measurer owns the handles it hands out from Font and Picture, so they must not be used after
// it is gone. Each measurement selects the old font back into dc_, so no cached font is still
// selected when it is deleted.
GdiMeasurer::~GdiMeasurer() {
    for (auto& [key, font] : fonts_)
        DeleteObject(font);
    for (auto& [key, pic] : pictures_)
        if (pic.bitmap) DeleteObject(pic.bitmap);
    if (dc_) DeleteDC(dc_);
}

// Pixels above the baseline, negative below. The shift is taken from the full size, not the
// reduced one: at 15 px with no offset of its own, a superscript rises by 5 and a subscript drops
// by 3.
int GdiMeasurer::Raise(const rich::CharFormat& f, int dpi) {
    int raise = rich::TwipsToPixels(f.offsetTwips, dpi);
    int s = FullSizePx(f, dpi);
    if (f.script == rich::Script::Superscript) raise += s / 3;
    if (f.script == rich::Script::Subscript) raise -= s / 5;
    return raise;
}

// The key holds what changes the font GDI makes, so all underline styles share one underlined
// font. Its order matters: the size is read back as element 1 and the underline as element 4.
HFONT GdiMeasurer::Font(const rich::CharFormat& f, int dpi) {
    Key key{f.face,
            DrawnSizePx(f, dpi),
            f.bold,
            f.italic,
            f.underline != rich::Underline::None,
            f.strike,
            f.charset};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    LOGFONTA lf{};
    // A negative height asks for the character height; a positive one would include the internal
    // leading and give smaller letters.
    lf.lfHeight = -std::get<1>(key);
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = f.italic ? 1 : 0;
    lf.lfUnderline = std::get<4>(key) ? 1 : 0;
    lf.lfStrikeOut = f.strike ? 1 : 0;
    lf.lfCharSet = f.charset;
    std::strncpy(lf.lfFaceName, f.face.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectA(&lf);
    // The fallback is stored under the key too, so a font that can't be made is not tried again on
    // each call.
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_.emplace(key, font);
    return font;
}

// Decodes an object once and keeps the outcome, even when nothing could be decoded. The entry also
// stores the object pointer, so the address used as the key can't pass to another object.
const GdiMeasurer::Decoded& GdiMeasurer::Decode(const rich::ObjectPtr& object) {
    auto it = pictures_.find(object.get());
    if (it != pictures_.end()) return it->second;
    const rich::EmbeddedObject& shown = object->Shown();
    Decoded d{object, nullptr, nullptr};
    if (shown.CanDrawImage() && !shown.data.empty())
        d.bitmap = gdi::DecodeImage(reinterpret_cast<const uint8_t*>(shown.data.data()),
                                    shown.data.size());
    if (shown.format == rich::PictureFormat::Dib) d.bitmap = gdi::DecodeDibPicture(shown.data);
    if (shown.format == rich::PictureFormat::Bitmap)
        d.bitmap = gdi::DecodeDeviceBitmap(shown.data, shown.picw, shown.pich, shown.bitsPixel,
                                           shown.widthBytes);
    if (shown.IsMetafile()) {
        // Writers label pictures wrongly (a placeable WMF as \emfblip): the bytes, where they
        // say, decide which metafile it is.
        rich::PictureFormat format = rich::SniffPictureFormat(shown.data);
        // When the bytes settle nothing the label decides, and a label other than Wmf loads as
        // Emf.
        if (format != rich::PictureFormat::Wmf && format != rich::PictureFormat::Emf)
            format = shown.format;
        const gdi::MetafileHints hints{shown.mapMode, shown.picw, shown.pich};
        d.metafile = gdi::Metafile::Load(format == rich::PictureFormat::Wmf
                                             ? gdi::MetafileType::Wmf
                                             : gdi::MetafileType::Emf,
                                         shown.data, hints);
    }
    return pictures_.emplace(object.get(), std::move(d)).first->second;
}

HBITMAP GdiMeasurer::Picture(const rich::ObjectPtr& object) {
    return object ? Decode(object).bitmap : nullptr;
}

std::shared_ptr<const gdi::Metafile> GdiMeasurer::Metafile(const rich::ObjectPtr& object) {
    return object ? Decode(object).metafile : nullptr;
}

// Underline and strike are left out of this key because they don't alter ascent or descent. The
// cached values are those before raising, since the raise is not in the key either.
rich::FontMetrics GdiMeasurer::Metrics(const rich::CharFormat& f, int dpi) {
    Key key{f.face, DrawnSizePx(f, dpi), f.bold, f.italic, false, false, f.charset};
    auto it = metrics_.find(key);
    rich::FontMetrics m;
    if (it != metrics_.end()) {
        m = it->second;
    } else {
        if (!dc_) dc_ = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc_, Font(f, dpi));
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_, &tm);
        SelectObject(dc_, old);
        m = rich::FontMetrics{tm.tmAscent, tm.tmDescent};
        metrics_.emplace(key, m);
    }
    // Only the side the text moves towards grows: a raise of -3 turns a descent of 4 into 7 and
    // leaves the ascent alone.
    int raise = Raise(f, dpi);
    if (raise > 0) m.ascent += raise;
    if (raise < 0) m.descent -= raise;
    return m;
}

void GdiMeasurer::Advances(const rich::CharFormat& f, int dpi, std::u16string_view text,
                           int32_t* widths) {
    if (text.empty()) return;
    HFONT font = Font(f, dpi);
    // The font handle can serve as the key because fonts_ keeps its fonts until the destructor, so
    // a handle is not reused meanwhile.
    std::unique_ptr<WidthTable>& known = widths_[font];
    if (!known) known = std::make_unique<WidthTable>();
    size_t n = 0;
    // One unit that is a surrogate or has no stored width (-1, or no page) sends the whole run to
    // GDI, which overwrites the widths filled in so far.
    for (; n < text.size(); ++n) {
        char16_t c = text[n];
        const WidthPage* page = (*known)[c >> 8].get();
        if (!page || rich::IsHighSurrogate(c) || rich::IsLowSurrogate(c) || (*page)[c & 0xFF] < 0)
            break;
        widths[n] = (*page)[c & 0xFF];
    }
    if (n == text.size()) return;
    if (!dc_) dc_ = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc_, font);
    std::vector<INT> ends(text.size(), 0);
    SIZE size{};
    INT fit = 0;
    GetTextExtentExPointW(dc_, reinterpret_cast<LPCWSTR>(text.data()),
                          static_cast<int>(text.size()), -1, &fit, ends.data(), &size);
    SelectObject(dc_, old);
    int prev = 0;
    // The extents are running totals: 6, 11, 18 give widths 6, 5, 7. Where they fall, as in 6, 5,
    // 12, prev stays at 6 and the widths are 6, 0, 6, never negative. A surrogate pair has its
    // whole width on the first unit and 0 on the second.
    for (size_t i = 0; i < text.size(); ++i) {
        bool low = i > 0 && rich::IsLowSurrogate(text[i]) && rich::IsHighSurrogate(text[i - 1]);
        int w = std::max(0, ends[i] - prev);
        if (low) {
            widths[i - 1] += w;
            w = 0;
        }
        widths[i] = w;
        prev = std::max(prev, static_cast<int>(ends[i]));
    }
    // A width is the character's own only where the extents grow along the run.
    for (size_t i = 0; i < text.size(); ++i)
        if (ends[i] < (i > 0 ? ends[i - 1] : 0)) return;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (rich::IsHighSurrogate(c) || rich::IsLowSurrogate(c)) continue;
        std::unique_ptr<WidthPage>& page = (*known)[c >> 8];
        if (!page) {
            page = std::make_unique<WidthPage>();
            page->fill(-1);
        }
        (*page)[c & 0xFF] = widths[i];
    }
}

} // namespace pl::richedit
