// The associated fonts of a run: what its characters take when they are of another script than
// the Latin one its main face serves (right-to-left and complex scripts, the high-ANSI and
// double-byte ranges), as RTF's \rtlch \ltrch \loch \hich \dbch \af \afs \ab \ai name them.
#pragma once

#include <cstdint>
#include <string>

namespace pl::rich {

// The run direction last named (\ltrch, \rtlch); None when the file named neither.
enum class CharDirection : uint8_t { None, Ltr, Rtl };

// The character range last named (\loch, \hich, \dbch); None when the file named none.
enum class FontRange : uint8_t { None, Low, High, DoubleByte };

struct AssociatedFace {
    std::string face; // empty: none named
    uint8_t charset = 0;
    bool operator==(const AssociatedFace&) const = default;
};

struct AssociatedFonts {
    CharDirection direction = CharDirection::None;
    FontRange range = FontRange::None;
    // \af after \rtlch or \ltrch (or with no range named): the complex-script face.
    AssociatedFace complex;
    // \af after \loch, \hich, \dbch: the face of each range.
    AssociatedFace low, high, doubleByte;
    int32_t complexSizeTwips = 0; // \afs; 0 when not named
    int8_t complexBold = -1;      // \ab: 1 on, 0 off, -1 not named
    int8_t complexItalic = -1;    // \ai

    bool operator==(const AssociatedFonts&) const = default;
    // True when the complex-script properties (not the direction or ranges) name anything.
    bool HasComplex() const {
        return !complex.face.empty() || complexSizeTwips || complexBold >= 0 || complexItalic >= 0;
    }
};

} // namespace pl::rich
