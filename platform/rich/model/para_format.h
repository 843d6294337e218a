// Paragraph formats: alignment, indents, spacing, tab stops and table membership, with masks
// as a rich-edit PARAFORMAT's dwMask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pl::rich {

enum class Align : uint8_t { Left, Center, Right, Justify };

enum class TabKind : uint8_t { Left, Center, Right, Decimal, Bar };
enum class TabLeader : uint8_t { None, Dots, Hyphens, Underline, Thick, Equals };

struct TabStop {
    int32_t pos = 0; // twips from the left indent's origin
    TabKind kind = TabKind::Left;
    TabLeader leader = TabLeader::None;
    bool operator==(const TabStop&) const = default;
};

namespace pf {
constexpr uint32_t kAlign = 1u << 0;
constexpr uint32_t kLeftIndent = 1u << 1;
constexpr uint32_t kRightIndent = 1u << 2;
constexpr uint32_t kFirstIndent = 1u << 3;
constexpr uint32_t kSpaceBefore = 1u << 4;
constexpr uint32_t kSpaceAfter = 1u << 5;
constexpr uint32_t kLineSpacing = 1u << 6;
constexpr uint32_t kTabs = 1u << 7;
constexpr uint32_t kTable = 1u << 8;
constexpr uint32_t kExtra = 1u << 9;
constexpr uint32_t kAll = (1u << 10) - 1;
} // namespace pf

struct ParaFormat {
    Align align = Align::Left;
    int32_t leftIndent = 0;  // twips
    int32_t rightIndent = 0; // twips
    int32_t firstIndent = 0; // twips, relative to the left indent (negative: hanging)
    int32_t spaceBefore = 0; // twips
    int32_t spaceAfter = 0;  // twips
    // RTF's \sl: 0 single; > 0 at least this many twips; < 0 exactly -lineSpacing twips. With
    // lineMultiple, lineSpacing/240 lines (\slmult1).
    int32_t lineSpacing = 0;
    bool lineMultiple = false;
    std::vector<TabStop> tabs; // ascending positions
    bool inTable = false;
    uint8_t tableLevel = 0; // nesting (\itap), 1 for a plain table
    // Paragraph and section control words kept only to write back (e.g. "\keepn\s2").
    std::string extra;
    std::string section;

    bool operator==(const ParaFormat&) const = default;
    void Apply(const ParaFormat& from, uint32_t mask);
    static uint32_t SameMask(const ParaFormat& a, const ParaFormat& b);
};

struct ParaFormatHash {
    size_t operator()(const ParaFormat& f) const;
};

} // namespace pl::rich
