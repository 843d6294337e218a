// Character formats: what a run of text looks like, and masks that say which properties a
// format carries or which stay the same over a range (as a rich-edit CHARFORMAT's dwMask).
#pragma once

#include "platform/rich/model/associated_fonts.h"

#include <cstdint>
#include <string>

namespace pl::rich {

// A colour as 0x00BBGGRR (the platform's COLORREF), or kAutoColor for the default colour.
using Color = uint32_t;
constexpr Color kAutoColor = 0xFF000000u;

enum class Script : uint8_t { Normal, Superscript, Subscript };

// Underline styles RTF names; None means no underline.
enum class Underline : uint8_t { None, Single, Double, Words, Dotted, Dash, Wave, Thick };

// Text shown inside a list-number group of the file, written back as that group.
enum class Wrap : uint8_t { None, ListText, PnText };

namespace cf {
constexpr uint32_t kFace = 1u << 0;
constexpr uint32_t kSize = 1u << 1;
constexpr uint32_t kBold = 1u << 2;
constexpr uint32_t kItalic = 1u << 3;
constexpr uint32_t kUnderline = 1u << 4;
constexpr uint32_t kStrike = 1u << 5;
constexpr uint32_t kColor = 1u << 6;
constexpr uint32_t kBackColor = 1u << 7;
constexpr uint32_t kScript = 1u << 8;  // superscript/subscript
constexpr uint32_t kOffset = 1u << 9;  // baseline offset (\up, \dn)
constexpr uint32_t kCharset = 1u << 10;
constexpr uint32_t kHidden = 1u << 11;
constexpr uint32_t kExtra = 1u << 12;  // properties kept from the file but not modelled
constexpr uint32_t kAssociated = 1u << 13; // the associated fonts
constexpr uint32_t kAll = (1u << 14) - 1;
} // namespace cf

struct CharFormat {
    std::string face = "Times New Roman";
    int32_t sizeTwips = 240; // 12 pt
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;
    bool strike = false;
    bool hidden = false;
    Script script = Script::Normal;
    int32_t offsetTwips = 0; // raised (+) or lowered (-) baseline
    uint8_t charset = 0;     // \fcharset of the face: 0 ANSI, 128 Shift-JIS, ...
    Color color = kAutoColor;
    Color backColor = kAutoColor;
    AssociatedFonts associated;
    // Control words the file used that the model keeps only to write back (e.g. "\lang1033").
    std::string extra;
    // Non-zero: the run is part of the result of field number `field` of the document.
    uint32_t field = 0;
    Wrap wrap = Wrap::None;

    bool operator==(const CharFormat&) const = default;

    // Copies the properties selected by `mask` from `from`.
    void Apply(const CharFormat& from, uint32_t mask);
    // The mask of properties in which `a` and `b` agree.
    static uint32_t SameMask(const CharFormat& a, const CharFormat& b);
};

struct CharFormatHash {
    size_t operator()(const CharFormat& f) const;
};

} // namespace pl::rich
