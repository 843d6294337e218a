// Fonts for text output: logical fonts resolved through fontconfig to FreeType faces, sized in
// device pixels, with metrics in the platform's terms and a cache of rendered glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/types.h"

namespace pl::gdi {

struct Glyph {
    int advance = 0; // whole pixels
    int left = 0;    // from the pen position to the bitmap's first column
    int top = 0;     // from the baseline up to the bitmap's first row
    int width = 0, height = 0;
    std::vector<uint8_t> alpha; // width * height coverage, 0..255
    int face = 0;               // 0: the instance's own face; n > 0: FontInstance::fallbackFace(n)
};

// A face that glyphs come from, for devices that place text themselves.
struct FaceRef {
    std::string file;
    int faceIndex = 0;
    bool synthBold = false, synthItalic = false;
};

class FontInstance {
public:
    // Metrics in device pixels.
    int ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
    int aveCharWidth = 0, maxCharWidth = 0;
    int underlinePos = 1; // rows below the baseline
    int underlineThickness = 1;
    int strikePos = 3; // rows above the baseline
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false, fixedPitch = false;
    std::string family;
    // The face behind the instance, for devices that place text themselves (empty: no face).
    std::string file;
    int faceIndex = 0;
    double emPixels = 0; // the exact size the face is set to
    bool synthBold = false, synthItalic = false;

    int height() const { return ascent + descent; }
    const Glyph& glyph(char32_t c);
    int advance(char32_t c) { return glyph(c).advance; }
    // Characters the face lacks come from another installed face that has them, set to the same
    // em and drawn on the same baseline; this is that face for glyphs whose `face` is n (n > 0),
    // NULL for any other n. Set at emPixels like the instance's own face.
    const FaceRef* fallbackFace(int n) const;

    struct Impl;
    std::unique_ptr<Impl> impl;
    FontInstance();
    ~FontInstance();

private:
    std::unordered_map<char32_t, Glyph> cache_;
    // The cached glyphs of the first code points without a lookup (map nodes do not move).
    const Glyph* latin_[256] = {};
};

// The instance for a logical font whose height (lfHeight's meaning: < 0 character height, > 0
// cell height, 0 default) is already in device pixels. Never NULL: when no face at all can be
// loaded a box-drawing fallback with plausible metrics is used.
FontInstance* InstanceFor(const LOGFONTA& lf, int deviceHeight);
// How many instances are kept made (a bounded number; the least recently used go first).
size_t CachedFontInstances();

// Text as code points: UTF-8 (a stray byte stands for its Latin-1 letter) or UTF-16; count < 0
// means up to the terminating zero. `starts` receives each code point's first code unit.
std::u32string DecodeNarrow(const char* s, int count, std::vector<int>* starts = nullptr);
std::u32string DecodeWide(const char16_t* s, int count, std::vector<int>* starts = nullptr);

} // namespace pl::gdi
