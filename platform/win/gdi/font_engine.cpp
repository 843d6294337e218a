// Font resolution (fontconfig), sizing and metrics (FreeType) and the glyph cache.
#include "platform/win/gdi/font_engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <list>
#include <optional>
#include <string_view>
#include <type_traits>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "platform/win/gdi.h"
#include "platform/win/gdi/font_engine_fallback.h"

namespace pl::gdi {

namespace {

struct FaceDeleter {
    // unique_ptr calls this only for a face that was opened, so an empty pointer needs no test
    // here.
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

} // namespace

struct FontInstance::Impl {
    FacePtr face;
    // Copied into the public synthBold of the instance, so a device placing text itself thickens
    // the same faces that Render does.
    bool synthBold = false;
    bool synthItalic = false;
    int ppem = 12;

    // Fallback faces, loaded on the first character the instance's own face lacks.
    struct Fallback {
        FaceRef ref;
        FacePtr face;
    };
    FallbackStyle style;
    // Borrowed from FallbackList::For, which keeps each list it has built in a static map and
    // removes none; it stays null until the first missing character.
    const FallbackList* list = nullptr;
    std::vector<int> slotOf; // per list entry: 0 not loaded yet, -1 unusable, n: fallbacks[n-1]
    // Only ever appended to, so a number stored in slotOf or in Glyph::face keeps naming the same
    // face. Each entry is allocated on its own, so a FaceRef pointer handed out by fallbackFace
    // survives growth of the vector.
    std::vector<std::unique_ptr<Fallback>> fallbacks;

    // Returns the 1-based number of the face and writes index only on success. On 0 the caller's
    // index keeps its value, which glyph() relies on to draw glyph 0 of the main face.
    int fallbackFor(const FontInstance& owner, char32_t c, FT_UInt& index);
};

// Constructor and destructor live here because Impl is incomplete in the header, and unique_ptr
// needs the complete type to create and delete it.
FontInstance::FontInstance() : impl(std::make_unique<Impl>()) {}
FontInstance::~FontInstance() = default;

namespace {

// Made on first use and kept for the life of the process. It is never shut down, so faces that the
// static cache releases at exit still have their library. A failed start is remembered as null,
// and Build then turns to the box glyphs.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// A null pointer gives an empty string. The cast to unsigned char matters because tolower is
// undefined for negative values, which bytes above 0x7F would be where char is signed.
std::string Lower(const char* s) {
    std::string out;
    for (; s && *s; ++s)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
    return out;
}

// The classic face names map onto metric-compatible or look-alike faces.
std::vector<std::string> Families(const LOGFONTA& lf) {
    // Lower case serves the comparison only; an unlisted name is passed on in its own spelling.
    std::string name = Lower(lf.lfFaceName);
    static const char* sans[] = {
        "ms sans serif", "ms shell dlg", "ms shell dlg 2", "tahoma",  "segoe ui",
        "arial",         "helvetica",    "system",         "verdana", "microsoft sans serif",
        "sans",          "sans-serif"};
    static const char* serif[] = {"times new roman", "times", "ms serif", "serif", "georgia"};
    static const char* mono[] = {"courier new",    "courier",  "fixedsys", "terminal",
                                 "lucida console", "consolas", "monospace"};
    // The whole name has to match: "arial" is replaced by the sans list, while "arial narrow" is
    // not in it and is asked for under its own name.
    auto in = [&](const char* const* list, size_t n) {
        return std::any_of(list, list + n, [&](const char* x) { return name == x; });
    };
    if (in(sans, std::size(sans))) return {"Liberation Sans", "DejaVu Sans", "sans-serif"};
    if (in(serif, std::size(serif))) return {"Liberation Serif", "DejaVu Serif", "serif"};
    if (in(mono, std::size(mono))) return {"Liberation Mono", "DejaVu Sans Mono", "monospace"};
    if (!name.empty()) return {lf.lfFaceName, "Liberation Sans", "DejaVu Sans"};
    // Only an empty name gets this far. The low two bits hold the pitch and the high four the
    // family, and fixed pitch is tested first: 0x11, FIXED_PITCH with FF_ROMAN, gives the
    // monospaced list and not the serif one.
    int family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH || family == FF_MODERN)
        return {"Liberation Mono", "DejaVu Sans Mono", "monospace"};
    if (family == FF_ROMAN) return {"Liberation Serif", "DejaVu Serif", "serif"};
    return {"Liberation Sans", "DejaVu Sans", "sans-serif"};
}

// What fontconfig chose, which can differ from what was asked. Weight and slant are on
// fontconfig's scale, where regular is 80 and bold 200, so they must not be compared with
// lfWeight. The defaults stand when the matched pattern has no such value.
struct Match {
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    std::string family;
};

// Turns the logical font into a pattern, lets fontconfig choose the closest installed face and
// copies the answer to out. False means no usable match, and Build then makes an instance without
// a face.
bool Resolve(const LOGFONTA& lf, Match& out) {
    static bool ready = FcInit() == FcTrue;
    if (!ready) return false;
    FcPattern* pat = FcPatternCreate();
    for (const std::string& f : Families(lf))
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
    // Zero and negative weights mean no preference and become 400; larger ones stop at 1000, the
    // top of the OpenType scale. The next call converts, for example, 700 to 200.
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000);
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pat, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before the match, the configuration's rules first and then
    // the defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* m = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!m) return false;
    // This will point into m, so the text is copied to out before m is destroyed below.
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        out.file = reinterpret_cast<const char*>(file);
        // A collection file holds several faces, and the index says which of them to open.
        FcPatternGetInteger(m, FC_INDEX, 0, &out.index);
        FcPatternGetInteger(m, FC_WEIGHT, 0, &out.weight);
        FcPatternGetInteger(m, FC_SLANT, 0, &out.slant);
        FcChar8* fam = nullptr;
        if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
            out.family = reinterpret_cast<const char*>(fam);
    }
    FcPatternDestroy(m);
    return ok;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// Invents proportions from the em size alone. For 12 pixels the ascent is 11, the descent 4, the
// internal leading 15 - 12 = 3 and the average width 5. Ascent and descent have to be set first,
// since height() adds them.
void FallbackMetrics(FontInstance& f, int ppem) {
    f.ascent = Round(ppem * 0.9);
    f.descent = Round(ppem * 0.22) + 1;
    f.internalLeading = f.height() - ppem;
    f.aveCharWidth = std::max(1, Round(ppem * 0.45));
    f.maxCharWidth = ppem;
    f.underlinePos = std::max(1, f.descent / 2);
    f.strikePos = f.ascent / 3;
    f.family = "Fallback";
}

// Resolves and opens the face, works out its em size from the requested height, then scales the
// font's own measures to pixels. The result always exists: without a usable face it keeps an empty
// file name and an em of 0, and glyph() draws boxes.
std::unique_ptr<FontInstance> Build(const LOGFONTA& lf, int deviceHeight) {
    auto f = std::make_unique<FontInstance>();
    f->weight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    f->italic = lf.lfItalic != 0;
    f->underline = lf.lfUnderline != 0;
    f->strikeOut = lf.lfStrikeOut != 0;
    int h = deviceHeight == 0 ? -12 : deviceHeight;
    // Bounds the size of the glyph bitmaps that one request can lead to.
    h = std::clamp(h, -2000, 2000);
    if (h == 0) h = -1;
    Match m;
    FT_Face face = nullptr;
    if (Library() && Resolve(lf, m))
        if (FT_New_Face(Library(), m.file.c_str(), m.index, &face) != 0) face = nullptr;
    // A face holding only bitmaps cannot be set to an arbitrary size, so it is treated like one
    // that failed to open.
    if (face && !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    FacePtr owned(face);
    if (!face) {
        // A negative height is the em itself; a cell height is taken as five fourths of it, so a
        // cell of 20 gives an em of 16.
        FallbackMetrics(*f, h < 0 ? -h : std::max(1, h * 4 / 5));
        f->impl->ppem = h < 0 ? -h : std::max(1, h * 4 / 5);
        return f;
    }
    f->impl->face = std::move(owned);
    f->impl->style.families = Families(lf);
    f->impl->style.fcWeight =
        FcWeightFromOpenType(lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000));
    f->impl->style.fcSlant = lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
    f->family = m.family;
    f->fixedPitch = FT_IS_FIXED_WIDTH(face);
    // Bold is imitated only when it was asked for and the match is lighter than demibold. Asking
    // for 700 and getting a face of 80 thickens it; getting one of 200 leaves it alone, as it
    // would otherwise be bold twice.
    f->impl->synthBold = f->weight >= FW_SEMIBOLD && m.weight < FC_WEIGHT_DEMIBOLD;
    f->impl->synthItalic = f->italic && m.slant == FC_SLANT_ROMAN;
    f->file = m.file;
    f->faceIndex = m.index;
    f->synthBold = f->impl->synthBold;
    f->synthItalic = f->impl->synthItalic;

    double upem = face->units_per_EM ? face->units_per_EM : 2048;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    double asc = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
    // The OS/2 table stores the descent as a positive number and FreeType reports it as negative,
    // hence the sign change.
    double desc = os2 && os2->usWinDescent ? os2->usWinDescent : -face->descender;
    if (asc + desc <= 0) {
        asc = upem * 0.9;
        desc = upem * 0.2;
    }
    // Negative heights give the em (character) height, positive ones the whole cell.
    double ppem = h < 0 ? -h : h * upem / (asc + desc);
    // FreeType takes the size in 1/64 units, so 16.5 pixels is passed as 1056. At 72 dpi a point
    // is a pixel, and a width of 0 means the same as the height.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72);
    f->impl->ppem = std::max(1, Round(ppem));
    // Kept unrounded, because fallbackFor sets its faces to this size and a rounded one would make
    // them differ from the main face.
    f->emPixels = ppem;
    // Pixels per font unit. With an em of 2048 units, an ascent of 2048 and a descent of 512, a
    // cell height of 20 gives an em of 16 and a scale of 1/128, so the ascent is 16 and the
    // descent 4.
    double scale = ppem / upem;
    if (h > 0) {
        f->ascent = Round(asc * scale);
        // Taking the remainder makes the cell exactly h high. Rounding both parts could miss it:
        // 15.5 and 4.5 would become 16 and 5, which is 21 for a cell of 20.
        f->descent = h - f->ascent;
    } else {
        f->ascent = Round(asc * scale);
        f->descent = Round(desc * scale);
    }
    f->internalLeading = std::max(0, f->height() - Round(ppem));
    if (hhea) {
        // The line gap counts only as far as the cell has not already used it up. With a gap of
        // 288, a cell of 2560 units and an hhea height of 2400, 288 - 160 = 128 units remain, one
        // pixel at a scale of 1/128. A negative rest becomes 0.
        double gap = hhea->Line_Gap - ((asc + desc) - (hhea->Ascender - hhea->Descender));
        f->externalLeading = std::max(0, Round(gap * scale));
    }
    f->maxCharWidth = std::max(1, Round(face->max_advance_width * scale));
    f->aveCharWidth = os2 && os2->xAvgCharWidth > 0 ? Round(os2->xAvgCharWidth * scale) : 0;
    f->underlinePos = std::max(1, Round(-face->underline_position * scale));
    f->underlineThickness = std::max(1, Round(face->underline_thickness * scale));
    // Moves the line up when it would leave the cell: with a descent of 4, a position of 3 and a
    // thickness of 2, it goes to 2.
    if (f->underlinePos + f->underlineThickness > f->descent)
        f->underlinePos = std::max(1, f->descent - f->underlineThickness);
    f->strikePos =
        os2 && os2->yStrikeoutPosition > 0 ? Round(os2->yStrikeoutPosition * scale) : f->ascent / 3;
    if (f->impl->synthBold) {
        // Thickening widens the glyphs, so the widths taken from the font's tables get a pixel
        // more.
        f->maxCharWidth += 1;
        f->aveCharWidth += 1;
    }
    // Measured last because glyph() needs the face sized and emPixels set; the rendered x stays in
    // the glyph cache.
    if (f->aveCharWidth <= 0) f->aveCharWidth = std::max(1, f->glyph('x').advance);
    return f;
}

} // namespace

namespace {

void Render(FT_Face face, FT_UInt index, bool bold, bool oblique, Glyph& g) {
    // On failure g stays as it came, without a bitmap or an advance. Embedded bitmaps are refused
    // because the slanting and thickening below are to work on outlines.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (oblique) FT_GlyphSlot_Oblique(slot);
    if (bold) FT_GlyphSlot_Embolden(slot);
    // Rounds 1/64 pixels to whole ones: 416, which is 6.5 pixels, gives 448 >> 6 = 7. It is read
    // after thickening, which can change it, and before rendering, so a glyph that cannot be drawn
    // still takes its room.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.alpha.resize(static_cast<size_t>(g.width) * g.height);
    // Copied row by row because FreeType's rows can be longer than the glyph is wide, while alpha
    // is packed without gaps.
    for (int y = 0; y < g.height; ++y)
        std::memcpy(g.alpha.data() + static_cast<size_t>(y) * g.width,
                    bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, static_cast<size_t>(g.width));
}

} // namespace

// The first ranked face that has `c`, loaded at the owner's em; 0 when none has it.
int FontInstance::Impl::fallbackFor(const FontInstance& owner, char32_t c, FT_UInt& index) {
    // Put off until a character is missing, so an instance whose own face has all it is asked for
    // never causes the costly sorted list to be built.
    if (!list) {
        list = &FallbackList::For(style);
        slotOf.assign(list->size(), 0);
    }
    for (size_t i = 0; i < list->size(); ++i) {
        // The character set is asked before the file is opened, so a face costs nothing until it
        // claims a character that is wanted.
        if (slotOf[i] < 0 || !list->covers(i, c)) continue;
        if (slotOf[i] == 0) {
            const FallbackFace& want = list->face(i);
            FT_Face raw = nullptr;
            // The owner's own face has just failed to supply the character, so opening it again
            // would gain nothing.
            bool same = want.file == owner.file && want.index == owner.faceIndex;
            if (same || FT_New_Face(Library(), want.file.c_str(), want.index, &raw) != 0) {
                // Remembered for the life of the instance, so an unusable file is not tried again
                // for each character.
                slotOf[i] = -1;
                continue;
            }
            // Takes ownership at once, so that leaving the loop step below closes the face.
            FacePtr loaded(raw);
            if (!FT_IS_SCALABLE(raw) ||
                FT_Set_Char_Size(raw, 0, static_cast<FT_F26Dot6>(std::lround(owner.emPixels * 64)),
                                 72, 72) != 0) {
                slotOf[i] = -1;
                continue;
            }
            auto fb = std::make_unique<Fallback>();
            fb->ref.file = want.file;
            fb->ref.faceIndex = want.index;
            fb->ref.synthBold = owner.weight >= FW_SEMIBOLD && want.fcWeight < FC_WEIGHT_DEMIBOLD;
            fb->ref.synthItalic = owner.italic && want.fcSlant == FC_SLANT_ROMAN;
            fb->face = std::move(loaded);
            fallbacks.push_back(std::move(fb));
            // The size after appending is the 1-based number: the first face loaded gets 1 and
            // sits at fallbacks[0], which keeps 0 free for "not loaded yet".
            slotOf[i] = static_cast<int>(fallbacks.size());
        }
        // The face's own character map has the last word. If it gives 0 although the character set
        // claimed the character, the face stays loaded and the search moves on.
        FT_UInt found = FT_Get_Char_Index(fallbacks[slotOf[i] - 1]->face.get(), c);
        if (found != 0) {
            index = found;
            return slotOf[i];
        }
    }
    return 0;
}

const FaceRef* FontInstance::fallbackFace(int n) const {
    if (n <= 0 || static_cast<size_t>(n) > impl->fallbacks.size()) return nullptr;
    return &impl->fallbacks[static_cast<size_t>(n) - 1]->ref;
}

// Looks in the Latin table, then in the map, and renders only when both miss. Blank results and
// missing-glyph boxes are cached too, so each character is worked out once per instance. The
// returned reference stays good as long as the instance does.
const Glyph& FontInstance::glyph(char32_t c) {
    if (c < std::size(latin_) && latin_[c]) return *latin_[c];
    auto it = cache_.find(c);
    if (it != cache_.end()) return it->second;
    Glyph g;
    FT_Face face = impl->face.get();
    if (c < 0x20 || c == 0x7F) {
        // Control characters take no room.
    } else if (!face) {
        // At least 2, so the box below is at least one column wide and one empty column parts it
        // from the next.
        int w = std::max(2, aveCharWidth);
        g.advance = w;
        g.left = 0;
        // With the made-up metrics for 12 pixels, the ascent of 11 less the leading of 3 gives a
        // box 8 high and, for an average width of 5, 4 wide.
        g.top = ascent - internalLeading;
        g.width = w - 1;
        g.height = std::max(1, g.top);
        g.alpha.assign(static_cast<size_t>(g.width) * g.height, 0);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1)
                    g.alpha[static_cast<size_t>(y) * g.width + x] = 255;
    } else {
        FT_UInt index = FT_Get_Char_Index(face, c);
        int from = index == 0 ? impl->fallbackFor(*this, c, index) : 0;
        if (from > 0) {
            const Impl::Fallback& fb = *impl->fallbacks[static_cast<size_t>(from) - 1];
            Render(fb.face.get(), index, fb.ref.synthBold, fb.ref.synthItalic, g);
            g.face = from;
        } else {
            // No installed face has it: the face's own missing-glyph box.
            Render(face, index, impl->synthBold, impl->synthItalic, g);
        }
    }
    // Stored before latin_ is set, since that table must point at the map's copy and not at the
    // local one.
    const Glyph& kept = cache_.emplace(c, std::move(g)).first->second;
    if (c < std::size(latin_)) latin_[c] = &kept;
    return kept;
}

namespace {

// What tells instances apart: the face name in lower case, the device height and the style.
struct InstanceKey {
    // Zero-filled, and only the characters before the terminator are copied, so leftovers behind
    // the name in a LOGFONTA cannot make equal fonts differ under memcmp.
    char face[LF_FACESIZE] = {};
    int height = 0;
    LONG weight = 0;
    bool italic = false, underline = false, strikeOut = false;
    // Part of the key because Families chooses by it when the name is empty.
    BYTE pitchAndFamily = 0;

    InstanceKey(const LOGFONTA& lf, int deviceHeight)
        : height(deviceHeight), weight(lf.lfWeight), italic(lf.lfItalic != 0),
          underline(lf.lfUnderline != 0), strikeOut(lf.lfStrikeOut != 0),
          pitchAndFamily(lf.lfPitchAndFamily) {
        // The program keeps the "C" locale, where only A to Z have a lower case.
        for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) {
            char c = lf.lfFaceName[i];
            face[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    bool operator==(const InstanceKey& o) const {
        return height == o.height && weight == o.weight && italic == o.italic &&
               underline == o.underline && strikeOut == o.strikeOut &&
               pitchAndFamily == o.pitchAndFamily && std::memcmp(face, o.face, sizeof face) == 0;
    }
};

// Mixes in the same fields that operator== compares. A field added to the key belongs in both
// places, or different fonts would share an instance.
struct InstanceKeyHash {
    size_t operator()(const InstanceKey& k) const {
        size_t h = std::hash<std::string_view>()(std::string_view(k.face, std::strlen(k.face)));
        auto mix = [&](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        mix(static_cast<size_t>(static_cast<unsigned>(k.height)));
        mix(static_cast<size_t>(static_cast<unsigned long>(k.weight)));
        // Packs the flags into bits 0 to 2 and the pitch byte above them: italic with 0x22 gives
        // 0x111.
        mix((k.italic ? 1u : 0u) | (k.underline ? 2u : 0u) | (k.strikeOut ? 4u : 0u) |
            (static_cast<unsigned>(k.pitchAndFamily) << 3));
        return h;
    }
};

} // namespace

namespace {

// The instances made, the most recently used first. A program draws in a few fonts, but a
// document in many faces and sizes, seen at many zoom levels, would make new ones without end:
// past kMaxInstances the least recently used goes. An instance is used only during the drawing
// or measuring call that asked for it, so one that goes is never in use.
constexpr size_t kMaxInstances = 64;

// The list holds the instances in order of use and the map finds them by key. List iterators stay
// valid when entries move or others go, so the map can keep them. Each entry repeats its key so
// that eviction can find its place in the map.
struct InstanceCache {
    struct Entry {
        InstanceKey key;
        std::unique_ptr<FontInstance> font;
    };
    std::list<Entry> order;
    std::unordered_map<InstanceKey, std::list<Entry>::iterator, InstanceKeyHash> index;
};

InstanceCache& Cache() {
    static InstanceCache cache;
    return cache;
}

} // namespace

FontInstance* InstanceFor(const LOGFONTA& lf, int deviceHeight) {
    InstanceCache& cache = Cache();
    // Text is mostly drawn in the font it was last drawn in: the very same logical font is
    // known without making a key.
    static LOGFONTA lastFont{};
    static int lastHeight = 0;
    static std::optional<InstanceKey> lastKey;
    static FontInstance* last = nullptr;
    // Compares raw bytes, leftovers behind the name included. A false difference costs only the
    // making of a key below, never a wrong font.
    if (last && deviceHeight == lastHeight && std::memcmp(&lf, &lastFont, sizeof lf) == 0)
        return last;
    InstanceKey key(lf, deviceHeight);
    // The last instance is already at the front of the list, so the order needs no change.
    if (last && *lastKey == key) {
        lastFont = lf;
        lastHeight = deviceHeight;
        return last;
    }
    auto it = cache.index.find(key);
    if (it != cache.index.end()) {
        // Moves the node itself, so the iterator held in the index still points at it.
        cache.order.splice(cache.order.begin(), cache.order, it->second);
    } else {
        LOGFONTA copy = lf;
        // Build reads the name as a C string, so the copy is given a terminator whatever the
        // caller passed.
        copy.lfFaceName[LF_FACESIZE - 1] = 0;
        cache.order.push_front({key, Build(copy, deviceHeight)});
        cache.index.emplace(key, cache.order.begin());
        if (cache.order.size() > kMaxInstances) {
            // The index entry goes first, because the key it is found by lives in the list entry
            // removed next.
            cache.index.erase(cache.order.back().key);
            cache.order.pop_back(); // never the one just made, which is first
        }
    }
    lastKey = key;
    lastFont = lf;
    lastHeight = deviceHeight;
    // Both branches leave the wanted entry at the front. That also protects the shortcuts above,
    // as eviction takes from the back.
    last = cache.order.front().font.get();
    return last;
}

size_t CachedFontInstances() { return Cache().order.size(); }

// Tries a UTF-8 sequence at each position and falls back to a single Latin-1 byte, so no input is
// refused. A null pointer or a count of 0 gives an empty string. Entries are appended to starts,
// one per code point, without clearing it.
std::u32string DecodeNarrow(const char* s, int count, std::vector<int>* starts) {
    std::u32string out;
    if (!s) return out;
    size_t n = count < 0 ? std::strlen(s) : static_cast<size_t>(count);
    auto u = reinterpret_cast<const unsigned char*>(s);
    size_t i = 0;
    while (i < n) {
        unsigned char b = u[i];
        // The leading bits give the length; 0 marks a byte that cannot start a sequence.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = 0;
        bool ok = len > 0 && i + static_cast<size_t>(len) <= n;
        if (ok) {
            // The mask drops the length bits: for 0xC3 0xA9 it leaves 3, and the loop makes (3 <<
            // 6) | 0x29 = 0xE9.
            cp = len == 1 ? b : (b & (0x7F >> len));
            for (int k = 1; k < len && ok; ++k) {
                unsigned char c = u[i + static_cast<size_t>(k)];
                if ((c & 0xC0) != 0x80)
                    ok = false;
                else
                    cp = (cp << 6) | (c & 0x3F);
            }
            // The smallest value each length may carry. 0xC0 0x80 decodes to 0, below 0x80, and so
            // becomes two Latin-1 characters.
            static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
                ok = false;
        }
        if (!ok) {
            cp = b; // Latin-1
            // Only this byte is used up, so what follows gets its own try: 0xE9 before "a" gives
            // U+00E9 and then "a".
            len = 1;
        }
        if (starts) starts->push_back(static_cast<int>(i));
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::u32string DecodeWide(const char16_t* s, int count, std::vector<int>* starts) {
    std::u32string out;
    if (!s) return out;
    size_t n = 0;
    if (count < 0)
        while (s[n])
            ++n;
    else
        n = static_cast<size_t>(count);
    for (size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (starts) starts->push_back(static_cast<int>(i));
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            // For 0xD83D 0xDE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without
            // its partner skips this and is passed on unchanged.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(c);
    }
    return out;
}

} // namespace pl::gdi
