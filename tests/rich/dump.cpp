/*
 * Flattens a document model into text, so that two documents can be compared as strings and a
 * mismatch reads as a line difference. Dump walks the paragraphs in order and passes one string
 * stream to the helpers, which append to it; formats are looked up through the document by the ids
 * that paragraphs, cells and runs hold. Most character attributes appear only when they differ
 * from their default, so a plain run stays short.
 */
#include "dump.h"

#include "platform/rich/text/utf16.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace pl::rich::test {

namespace {

void DumpChar(std::ostringstream& o, const Document& doc, const CharFormat& f) {
    o << f.face << "/" << int(f.charset) << " " << f.sizeTwips;
    if (f.bold) o << " b";
    if (f.italic) o << " i";
    if (f.underline != Underline::None) o << " ul" << int(f.underline);
    if (f.strike) o << " strike";
    if (f.hidden) o << " v";
    if (f.script != Script::Normal) o << " script" << int(f.script);
    if (f.offsetTwips) o << " off" << f.offsetTwips;
    // The stream's base is sticky: without the return to decimal, later numbers such as twips and
    // offsets would print in hex.
    if (f.color != kAutoColor) o << " cf#" << std::hex << f.color << std::dec;
    if (f.backColor != kAutoColor) o << " bg#" << std::hex << f.backColor << std::dec;
    if (!f.extra.empty()) o << " extra[" << f.extra << "]";
    const AssociatedFonts& a = f.associated;
    if (a != AssociatedFonts{}) {
        o << " assoc[dir" << int(a.direction) << " range" << int(a.range);
        for (const AssociatedFace* face : {&a.complex, &a.low, &a.high, &a.doubleByte})
            o << " " << face->face << "/" << int(face->charset);
        o << " " << a.complexSizeTwips << " b" << int(a.complexBold) << " i" << int(a.complexItalic) << "]";
    }
    // Field ids count from 1 and 0 means no field, so id 1 reads fields[0]; a parent id follows
    // the same rule.
    if (f.field) {
        o << " field[" << doc.info.fields[f.field - 1] << "]";
        if (uint32_t parent = doc.info.FieldParent(f.field)) o << " in[" << doc.info.fields[parent - 1] << "]";
    }
    if (f.wrap != Wrap::None) o << " wrap" << int(f.wrap);
}

void DumpPara(std::ostringstream& o, const ParaFormat& f) {
    o << "align" << int(f.align) << " li" << f.leftIndent << " ri" << f.rightIndent << " fi"
      << f.firstIndent << " sb" << f.spaceBefore << " sa" << f.spaceAfter << " sl"
      << f.lineSpacing << (f.lineMultiple ? "m" : "");
    for (const TabStop& t : f.tabs) o << " tab" << t.pos << "/" << int(t.kind) << int(t.leader);
    if (f.inTable) o << " table" << int(f.tableLevel);
    if (!f.extra.empty()) o << " extra[" << f.extra << "]";
    if (!f.section.empty()) o << " section[" << f.section << "]";
}

} // namespace

std::string Dump(const Document& doc) {
    std::ostringstream o;
    for (size_t i = 0; i < doc.ParagraphCount(); ++i) {
        const Paragraph& p = doc.Para(i);
        o << "para " << i << " end" << int(p.end) << " ";
        DumpPara(o, doc.ParaFormatOf(p.format));
        if (p.row) o << " row[" << p.row->rtf << "]";
        o << "\n";
        for (uint32_t cell : p.cellFormats) {
            o << "  cell ";
            DumpPara(o, doc.ParaFormatOf(cell));
            o << "\n";
        }
        // Runs store only lengths, so the start is summed up in UTF-16 units: lengths 2 and 3 take
        // units 0..2, then 2..5.
        uint32_t off = 0;
        for (const Run& r : p.runs) {
            o << "  run \"" << Utf16ToUtf8(std::u16string_view(p.text).substr(off, r.length))
              << "\" ";
            DumpChar(o, doc, doc.CharFormatOf(r.format));
            // Object bytes are shown as a hash, comparable only between dumps made in the same
            // process.
            if (r.object)
                o << " object kind" << int(r.object->kind) << " fmt" << int(r.object->format)
                  << " " << r.object->widthTwips << "x" << r.object->heightTwips << " data#"
                  << std::hash<std::string>{}(r.object->data) << " class[" << r.object->className
                  << "]";
            o << "\n";
            off += r.length;
        }
        for (const Anchor& a : p.anchors) o << "  anchor@" << a.offset << " " << *a.rtf << "\n";
    }
    return o.str();
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps "\r\n" pairs as they are on platforms that would translate them.
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace pl::rich::test
