// One paragraph of a document: its UTF-16 text, the character-format runs that cover it, its
// paragraph format, how it ends (paragraph, table row, section) and the kept RTF groups anchored
// in it.
#pragma once

#include "platform/rich/model/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pl::rich {

// Characters with a meaning of their own in the text.
constexpr char16_t kObjectChar = 0xFFFC;   // an embedded object or picture
constexpr char16_t kCellMark = 0x0007;     // end of a table cell (\cell)
constexpr char16_t kLineBreak = 0x000B;    // \line
constexpr char16_t kPageBreak = 0x000C;    // \page
constexpr char16_t kParagraphBreak = u'\r'; // how a paragraph break reads in plain text

enum class ParaEnd : uint8_t { Paragraph, Row, Section };

struct Run {
    uint32_t length = 0;
    uint32_t format = 0; // index into the document's character formats
    ObjectPtr object;    // set for the one U+FFFC character of an object
};

// An RTF group the model does not understand, kept where it stood (before `offset`).
struct Anchor {
    uint32_t offset = 0;
    std::shared_ptr<const std::string> rtf;
};

// A table row's definition: the \trowd ... \cellxN words as read, and the cells' right edges.
struct RowDef {
    std::string rtf;
    std::vector<int32_t> cellRight; // twips
};

struct Paragraph {
    std::u16string text;
    // Cover `text` exactly, in order; an empty paragraph has one run of length 0 whose format
    // is the paragraph mark's.
    std::vector<Run> runs{Run{}};
    uint32_t format = 0; // index into the document's paragraph formats
    ParaEnd end = ParaEnd::Paragraph;
    std::shared_ptr<const RowDef> row; // the row this paragraph ends, for ParaEnd::Row
    std::vector<Anchor> anchors;       // ascending offsets
    // In a table row, the paragraph format of the text each cell mark ends, one for each cell
    // mark in order (the text after the last one has `format`); empty when they are all
    // `format`, and dropped when an edit changes the number of cell marks.
    std::vector<uint32_t> cellFormats;

    uint32_t Length() const { return static_cast<uint32_t>(text.size()); }
};

} // namespace pl::rich
