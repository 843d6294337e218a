// EnumFontFamiliesEx over fontconfig: each installed scalable family once, its first (English)
// family name, marked as a symbol face when it cannot show the Latin letters.
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include <fontconfig/fontconfig.h>

#include "platform/win/gdi.h"

namespace {

// Reports the installed scalable fonts to a caller's callback, one call per family name. The
// enumeration asks fontconfig for patterns carrying only a family and a character set, drops
// repeated and overlong names, and derives the charset it reports from the character set. The
// callback steers the loop: a zero result ends it at once. The deleters release the fontconfig
// objects on every return path.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// The character set belongs to the pattern, so it is not destroyed here. A font without one counts
// as an ordinary face.
bool IsSymbolFace(FcPattern* font) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    return !FcCharSetHasChar(cs, 'a') || !FcCharSetHasChar(cs, 'Z');
}

} // namespace

int EnumFontFamiliesExA(HDC, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam, DWORD) {
    if (!lpProc) return 0;
    if (!FcInit()) return 1;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    if (!pattern) return 1;
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (lpLogfont && lpLogfont->lfFaceName[0]) {
        // The field may be full with no terminating zero, so the length is bounded by its size.
        std::string face(lpLogfont->lfFaceName, strnlen(lpLogfont->lfFaceName, LF_FACESIZE));
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    }
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_CHARSET, static_cast<char*>(nullptr)));
    if (!objects) return 1;
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return 1;
    std::set<std::string> seen;
    // Stays 1 when no family is reported, so an empty list is not mistaken for a stop by the
    // callback.
    int last = 1;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family)
            continue;
        std::string name(reinterpret_cast<const char*>(family));
        // A name the face-name field cannot hold whole would name another family.
        if (name.empty() || name.size() >= LF_FACESIZE || !seen.insert(name).second) continue;
        LOGFONTA lf{};
        std::memcpy(lf.lfFaceName, name.c_str(), name.size() + 1);
        lf.lfCharSet = IsSymbolFace(fonts->fonts[i]) ? SYMBOL_CHARSET : ANSI_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        TEXTMETRICA tm{};
        tm.tmCharSet = lf.lfCharSet;
        last = lpProc(&lf, &tm, TRUETYPE_FONTTYPE, lParam);
        if (last == 0) return 0;
    }
    return last;
}
