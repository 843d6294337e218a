// The RTF reader's working state: the group stack with the character and paragraph formats in
// force, and what pictures, objects and fields being read have collected so far.
#pragma once

#include "platform/rich/model/document.h"
#include "platform/rich/text/codepage.h"

#include <cstdint>
#include <string>

namespace pl::rich::rtf {

// What the text and words of a group go to.
enum class Dest : uint8_t {
    Body,       // the document's text
    Skip,       // ignored (inside a kept group, a picture, an object)
    Keep,       // ignored, and the whole group is kept as it was read
    FontTable,
    FontEntry,
    ColorTable,
    Pict,
    ShpPict,    // \*\shppict: holds the \pict to show
    Object,
    ObjClass,
    ObjData,
    ObjResult,  // an object's \result: its picture is what the object shows
    Field,      // the \field group itself: its words are kept with the field
    UprAnsi,    // \upr's ANSI text, shown instead by its \*\ud part
};

// The character properties a group has in force, as the file named them (font number, colour
// indices), so that comparing and hashing them is cheap.
struct CharState {
    int32_t font = -1; // \fN; -1 for the document's default font
    int32_t halfPoints = 24;
    int32_t fg = -1; // colour-table indices; -1: automatic
    int32_t bg = -1;
    int32_t offset = 0; // half points up (+) or down (-)
    uint32_t extra = 0; // index of the kept words, 0 for none
    uint32_t field = 0;
    // The associated fonts by font number (-1: none named), \afs in half points (0: none),
    // \ab and \ai (-1: not named), and the direction and range last named.
    int32_t complexFont = -1, lowFont = -1, highFont = -1, doubleByteFont = -1;
    int32_t complexHalfPoints = 0;
    int8_t complexBold = -1, complexItalic = -1;
    CharDirection direction = CharDirection::None;
    FontRange range = FontRange::None;
    bool bold = false, italic = false, strike = false, hidden = false;
    Underline underline = Underline::None;
    Script script = Script::Normal;
    Wrap wrap = Wrap::None;
    bool operator==(const CharState&) const = default;
};

struct CharStateHash {
    size_t operator()(const CharState& s) const {
        uint64_t h = uint64_t(uint32_t(s.font)) * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t(uint32_t(s.halfPoints)) << 32) ^ uint32_t(s.fg) * 0xC2B2AE3Dull;
        h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
        h ^= (uint64_t(uint32_t(s.bg)) << 20) ^ uint64_t(uint32_t(s.offset)) ^ (uint64_t(s.extra) << 40);
        h ^= (uint64_t(s.field) << 8) ^ (s.bold ? 1 : 0) ^ (s.italic ? 2 : 0) ^ (s.strike ? 4 : 0) ^
             (s.hidden ? 8 : 0) ^ (uint64_t(s.underline) << 4) ^ (uint64_t(s.script) << 12) ^
             (uint64_t(s.wrap) << 16);
        return static_cast<size_t>(h ^ (h >> 31));
    }
};

constexpr uint32_t kNoFormat = 0xFFFFFFFFu;

// What border words (\brdrs, \brdrwN, ...) describe: the side word before them says.
enum class BorderTarget : uint8_t { Para, Row, Char };

struct Group {
    Dest dest = Dest::Body;
    CharState chr;
    uint32_t chrId = kNoFormat; // chr interned, or kNoFormat until text needs it
    uint32_t para = 0;          // index of the paragraph format in force
    bool ownsPara = false;      // para was pushed by this group
    FontRange afTarget = FontRange::None; // what \af names: a range's face, or (None) the complex one
    bool star = false;          // \* seen
    bool owner = false;         // started the picture, object or field being read
    BorderTarget borderAtOpen = BorderTarget::Para; // back in force when the group ends
    int16_t uc = 1;
    const CodePage* cp = nullptr;
    size_t start = 0; // offset of the '{'
    size_t keepFrom = 0; // where a kept group's bytes resume after its '{' (0: right after it)
    uint64_t emittedAtOpen = 0;
    size_t starAt = 0; // offset of the \* before the destination word
};

struct PictBuilder {
    PictureFormat format = PictureFormat::None;
    int32_t picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    int mapMode = 0;
    PictureCrop crop;
    int32_t bitsPixel = 0, widthBytes = 0;
    std::string data;
    int nibble = -1; // a pending high hex digit
};

struct ObjectBuilder {
    EmbeddedObject object;
    int32_t objw = 0, objh = 0, scalex = 100, scaley = 100;
    int nibble = -1;
};

struct FieldBuilder {
    uint32_t id = 0;
    uint64_t emittedAtStart = 0;
    uint64_t sunkAtStart = 0;
    // The paragraph's kept groups when the field started: a field kept whole holds those kept
    // inside it already.
    size_t anchorsAtStart = 0;
    // Words added to row definitions when the field started: a field whose result gave a row
    // words is not kept whole, or they would come back in whatever row stands where it is
    // written.
    uint64_t rowWordsAtStart = 0;
};

} // namespace pl::rich::rtf
