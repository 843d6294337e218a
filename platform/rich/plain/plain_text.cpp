/*
 * Turns plain-text bytes into a Document and back. Reading settles the encoding first, decodes
 * everything to UTF-16, then cuts it into paragraphs at line ends and leaves its choices in
 * doc.info. Writing joins the paragraphs again and takes the line end and encoding from those
 * fields.
 */
#include "platform/rich/plain/plain_text.h"

#include "platform/rich/text/codepage.h"
#include "platform/rich/text/utf16.h"

namespace pl::rich {

ReadResult ReadPlainText(std::string_view bytes) {
    ReadResult result;
    Document doc;
    doc.info.plainText = true;
    bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (bom) bytes.remove_prefix(3);
    doc.info.byteOrderMark = bom;
    // After a mark the bytes count as UTF-8 unchecked; unmarked bytes must pass the check or are
    // read as Windows-1252.
    doc.info.utf8 = bom || IsValidUtf8(bytes);
    std::u16string text;
    if (doc.info.utf8)
        AppendUtf8AsUtf16(text, bytes);
    else
        CodePage::Get(1252).Decode(text, bytes);
    // The first line end found is the file's.
    size_t nl = text.find_first_of(u"\r\n");
    if (nl != std::u16string::npos)
        doc.info.lineEnd = text[nl] == u'\n'                                  ? "\n"
                           : (nl + 1 < text.size() && text[nl + 1] == u'\n') ? "\r\n"
                                                                             : "\r";
    Paragraph p;
    auto flush = [&] {
        p.runs.assign(1, Run{p.Length(), 0, nullptr});
        doc.BuildAppend(std::move(p));
        p = Paragraph{};
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            flush();
        } else {
            p.text.push_back(c);
        }
    }
    // Runs even when nothing follows the last line end: "a\n" gives "a" and an empty paragraph, so
    // the writer, which puts line ends only between paragraphs, restores the final one.
    flush();
    doc.FinishBuild();
    doc.SetModified(false);
    result.document = std::move(doc);
    return result;
}

std::string WritePlainText(const Document& doc) {
    std::u16string text;
    // The conditional makes a temporary string, which the const reference keeps alive until the
    // function returns.
    const std::string& le = doc.info.lineEnd.empty() ? std::string("\r\n") : doc.info.lineEnd;
    for (size_t i = 0; i < doc.ParagraphCount(); ++i) {
        if (i) text.append(le.begin(), le.end());
        const std::u16string& t = doc.Para(i).text;
        for (char16_t c : t) text.push_back(c == kCellMark ? u'\t' : c);
    }
    std::string out;
    bool ansi = doc.info.plainText && !doc.info.utf8;
    if (ansi) {
        out.reserve(text.size());
        for (char16_t c : text) {
            int b = EncodeWindows1252(c);
            if (b < 0) {
                ansi = false;
                break;
            }
            out.push_back(static_cast<char>(b));
        }
    }
    if (!ansi) {
        // One character without a Windows-1252 code sends the whole text to UTF-8, so the bytes
        // encoded so far are dropped.
        out.clear();
        if (doc.info.byteOrderMark) out = "\xEF\xBB\xBF";
        AppendUtf16AsUtf8(out, text);
    }
    return out;
}

} // namespace pl::rich
