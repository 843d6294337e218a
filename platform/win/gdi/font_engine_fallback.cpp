// The fontconfig side of glyph fallback: one sorted font set per style, asked per character.
#include "platform/win/gdi/font_engine_fallback.h"

#include <map>
#include <mutex>

#include <fontconfig/fontconfig.h>

namespace pl::gdi {

namespace {

struct PatternDeleter {
    // Patterns are freed by fontconfig's own call, which also covers the constructor's early
    // return paths.
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// Regular upright text gives a key such as "80|0|Liberation Sans|DejaVu Sans". The order of the
// families counts, as it affects the ranking.
std::string KeyOf(const FallbackStyle& style) {
    std::string key = std::to_string(style.fcWeight) + '|' + std::to_string(style.fcSlant);
    for (const std::string& f : style.families)
        key += '|' + f;
    return key;
}

} // namespace

// Keeps fontconfig's types out of the header. The pointers in charsets_ lead into this set, so it
// has to live as long as they do.
struct FallbackList::Set {
    FontSetPtr fonts;
};

// A failure on the way leaves the list empty, which callers see as size() 0 and so as no face for
// any character.
FallbackList::FallbackList(const FallbackStyle& style) : set_(std::make_unique<Set>()) {
    if (FcInit() != FcTrue) return;
    PatternPtr pat(FcPatternCreate());
    if (!pat) return;
    for (const std::string& f : style.families)
        FcPatternAddString(pat.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
    FcPatternAddInteger(pat.get(), FC_WEIGHT, style.fcWeight);
    FcPatternAddInteger(pat.get(), FC_SLANT, style.fcSlant);
    FcPatternAddBool(pat.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result;
    // Trimmed: a face that adds no character to those ranked above it is left out.
    set_->fonts.reset(FcFontSort(nullptr, pat.get(), FcTrue, nullptr, &result));
    if (!set_->fonts) return;
    for (int i = 0; i < set_->fonts->nfont; ++i) {
        FcPattern* font = set_->fonts->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) continue;
        // Only an explicit "not scalable" rules a face out; one that does not say is kept, and
        // fallbackFor checks it after opening.
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
            continue;
        FallbackFace face;
        face.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        // Set beforehand because a failed lookup leaves the value alone.
        face.fcWeight = FC_WEIGHT_REGULAR;
        face.fcSlant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &face.fcWeight);
        FcPatternGetInteger(font, FC_SLANT, 0, &face.fcSlant);
        // Both vectors grow together, after all the skips, so index i means the same face in each.
        faces_.push_back(std::move(face));
        charsets_.push_back(chars);
    }
}

// Defined here because Set has to be complete where its unique_ptr is destroyed.
FallbackList::~FallbackList() = default;

// The index has to be below size(). The cast undoes the untyped storage that spares the header
// fontconfig's types.
bool FallbackList::covers(size_t i, char32_t c) const {
    auto* chars = static_cast<const FcCharSet*>(charsets_[i]);
    return FcCharSetHasChar(chars, static_cast<FcChar32>(c)) == FcTrue;
}

const FallbackList& FallbackList::For(const FallbackStyle& style) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<FallbackList>> lists;
    // Held while a list is built, so two callers wanting the same style get one list. Entries are
    // never removed and sit behind their own pointer, so the reference handed out stays valid
    // while the map grows.
    std::lock_guard<std::mutex> hold(lock);
    std::unique_ptr<FallbackList>& slot = lists[KeyOf(style)];
    if (!slot) slot = std::make_unique<FallbackList>(style);
    return *slot;
}

} // namespace pl::gdi
