/*
 * Copies, compares and hashes character and paragraph formats one attribute at a time. Apply and
 * SameMask use the same mask bits, so the bits SameMask sets name attributes that Apply would
 * leave unchanged between those two formats. The hash functors fold the fields into one number
 * through Mix. A hash may read only what the type's equality compares, or equal formats would get
 * different hashes.
 */
#include "platform/rich/model/char_format.h"
#include "platform/rich/model/para_format.h"

#include <functional>

namespace pl::rich {

namespace {
// Shifted copies of h go in with v, so the order of the calls affects the result, and two fields
// holding the same value do not cancel out as they would under a plain XOR.
inline void Mix(size_t& h, size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
} // namespace

// A mask of 0 changes nothing. The fields wrap and field, which the hash reads, are not touched
// here whatever the mask.
void CharFormat::Apply(const CharFormat& f, uint32_t m) {
    if (m & cf::kFace) face = f.face;
    if (m & cf::kCharset) charset = f.charset;
    if (m & cf::kSize) sizeTwips = f.sizeTwips;
    if (m & cf::kBold) bold = f.bold;
    if (m & cf::kItalic) italic = f.italic;
    if (m & cf::kUnderline) underline = f.underline;
    if (m & cf::kStrike) strike = f.strike;
    if (m & cf::kHidden) hidden = f.hidden;
    if (m & cf::kScript) script = f.script;
    if (m & cf::kOffset) offsetTwips = f.offsetTwips;
    if (m & cf::kColor) color = f.color;
    if (m & cf::kBackColor) backColor = f.backColor;
    if (m & cf::kExtra) extra = f.extra;
    if (m & cf::kAssociated) associated = f.associated;
}

// A set bit means equal, so the attributes that differ are the clear ones. As wrap and field are
// not compared, a full mask does not prove that two formats are equal.
uint32_t CharFormat::SameMask(const CharFormat& a, const CharFormat& b) {
    uint32_t m = 0;
    if (a.face == b.face) m |= cf::kFace;
    if (a.charset == b.charset) m |= cf::kCharset;
    if (a.sizeTwips == b.sizeTwips) m |= cf::kSize;
    if (a.bold == b.bold) m |= cf::kBold;
    if (a.italic == b.italic) m |= cf::kItalic;
    if (a.underline == b.underline) m |= cf::kUnderline;
    if (a.strike == b.strike) m |= cf::kStrike;
    if (a.hidden == b.hidden) m |= cf::kHidden;
    if (a.script == b.script) m |= cf::kScript;
    if (a.offsetTwips == b.offsetTwips) m |= cf::kOffset;
    if (a.color == b.color) m |= cf::kColor;
    if (a.backColor == b.backColor) m |= cf::kBackColor;
    if (a.extra == b.extra) m |= cf::kExtra;
    if (a.associated == b.associated) m |= cf::kAssociated;
    return m;
}

size_t CharFormatHash::operator()(const CharFormat& f) const {
    size_t h = std::hash<std::string>{}(f.face);
    Mix(h, static_cast<size_t>(f.sizeTwips));
    // Packs the small fields into one number to spend a single Mix on them: bold and strike with
    // an underline value of 1 give 1 | 4 | 16 = 21.
    Mix(h, (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.strike ? 4u : 0u) | (f.hidden ? 8u : 0u) |
               (unsigned(f.underline) << 4) | (unsigned(f.script) << 8) |
               (unsigned(f.wrap) << 10) | (unsigned(f.charset) << 12));
    Mix(h, static_cast<size_t>(f.offsetTwips));
    Mix(h, (size_t(f.color) << 32) ^ f.backColor);
    Mix(h, f.field);
    if (!f.extra.empty()) Mix(h, std::hash<std::string>{}(f.extra));
    const AssociatedFonts& a = f.associated;
    // Adding 1 turns a -1 into 0; unshifted, its sign bits would fill all the higher positions.
    // The size passes through uint32_t for the same reason.
    Mix(h, unsigned(a.direction) | unsigned(a.range) << 2 | unsigned(a.complexBold + 1) << 4 |
               unsigned(a.complexItalic + 1) << 6 | size_t(uint32_t(a.complexSizeTwips)) << 8);
    if (!a.complex.face.empty()) Mix(h, std::hash<std::string>{}(a.complex.face));
    return h;
}

void ParaFormat::Apply(const ParaFormat& f, uint32_t m) {
    if (m & pf::kAlign) align = f.align;
    if (m & pf::kLeftIndent) leftIndent = f.leftIndent;
    if (m & pf::kRightIndent) rightIndent = f.rightIndent;
    if (m & pf::kFirstIndent) firstIndent = f.firstIndent;
    if (m & pf::kSpaceBefore) spaceBefore = f.spaceBefore;
    if (m & pf::kSpaceAfter) spaceAfter = f.spaceAfter;
    // The two move together because lineMultiple sets the unit of lineSpacing: 360 means 1.5 lines
    // with it and at least 360 twips without it.
    if (m & pf::kLineSpacing) {
        lineSpacing = f.lineSpacing;
        lineMultiple = f.lineMultiple;
    }
    if (m & pf::kTabs) tabs = f.tabs;
    if (m & pf::kTable) {
        inTable = f.inTable;
        tableLevel = f.tableLevel;
    }
    if (m & pf::kExtra) {
        extra = f.extra;
        section = f.section;
    }
}

// Each field falls under some bit, so the result is pf::kAll exactly when a == b. Where fields
// share a bit, one mismatch is enough to leave it clear.
uint32_t ParaFormat::SameMask(const ParaFormat& a, const ParaFormat& b) {
    uint32_t m = 0;
    if (a.align == b.align) m |= pf::kAlign;
    if (a.leftIndent == b.leftIndent) m |= pf::kLeftIndent;
    if (a.rightIndent == b.rightIndent) m |= pf::kRightIndent;
    if (a.firstIndent == b.firstIndent) m |= pf::kFirstIndent;
    if (a.spaceBefore == b.spaceBefore) m |= pf::kSpaceBefore;
    if (a.spaceAfter == b.spaceAfter) m |= pf::kSpaceAfter;
    if (a.lineSpacing == b.lineSpacing && a.lineMultiple == b.lineMultiple) m |= pf::kLineSpacing;
    if (a.tabs == b.tabs) m |= pf::kTabs;
    if (a.inTable == b.inTable && a.tableLevel == b.tableLevel) m |= pf::kTable;
    if (a.extra == b.extra && a.section == b.section) m |= pf::kExtra;
    return m;
}

size_t ParaFormatHash::operator()(const ParaFormat& f) const {
    size_t h = static_cast<size_t>(f.align);
    for (int32_t v : {f.leftIndent, f.rightIndent, f.firstIndent, f.spaceBefore, f.spaceAfter,
                      f.lineSpacing})
        Mix(h, static_cast<size_t>(v));
    // A plain table paragraph, at level 1 and without lineMultiple, gives 2 | 4 = 6.
    Mix(h, (f.lineMultiple ? 1u : 0u) | (f.inTable ? 2u : 0u) | (unsigned(f.tableLevel) << 2));
    for (const TabStop& t : f.tabs)
        Mix(h, static_cast<size_t>(t.pos) | (size_t(t.kind) << 32) | (size_t(t.leader) << 40));
    if (!f.extra.empty()) Mix(h, std::hash<std::string>{}(f.extra));
    if (!f.section.empty()) Mix(h, std::hash<std::string>{}(f.section));
    return h;
}

} // namespace pl::rich
