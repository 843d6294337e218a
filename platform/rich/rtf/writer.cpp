#include "platform/rich/rtf/writer.h"

#include "platform/rich/plain/plain_text.h"
#include "platform/rich/rtf/tokenizer.h"
#include "platform/rich/text/codepage.h"
#include "platform/rich/text/utf16.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pl::rich {

namespace {

// Whether `c` goes into the file as it is: printable ASCII but the RTF specials, the ';' that
// ends a font name, and characters the code page `oddAscii` (when not null) reads otherwise.
inline bool IsPlain(char16_t c, bool fontName, const CodePage* oddAscii) {
    return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}' && !(fontName && c == u';') &&
           !(oddAscii && oddAscii->Byte(static_cast<unsigned char>(c)) != c);
}

// The end of the stretch of plain characters starting at `i`; eight at a time where SSE2 is
// there, since most of a document's text is such a stretch.
size_t PlainEnd(std::u16string_view s, size_t i, bool fontName, const CodePage* oddAscii) {
    const size_t n = s.size();
#if defined(__SSE2__)
    if (!fontName && !oddAscii) {
        const __m128i below = _mm_set1_epi16(0x20), above = _mm_set1_epi16(0x7E);
        const __m128i backslash = _mm_set1_epi16(u'\\'), open = _mm_set1_epi16(u'{'),
                      close = _mm_set1_epi16(u'}');
        while (i + 8 <= n) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
            // Signed compares: characters from 0x8000 up count as below 0x20.
            __m128i bad = _mm_or_si128(_mm_cmplt_epi16(v, below), _mm_cmpgt_epi16(v, above));
            bad = _mm_or_si128(bad, _mm_or_si128(_mm_cmpeq_epi16(v, backslash),
                                                 _mm_or_si128(_mm_cmpeq_epi16(v, open),
                                                              _mm_cmpeq_epi16(v, close))));
            if (int m = _mm_movemask_epi8(bad)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(m))) / 2;
            i += 8;
        }
    }
#endif
    while (i < n && IsPlain(s[i], fontName, oddAscii)) ++i;
    return i;
}

// Appends characters below 0x80 as their bytes.
void AppendNarrowed(std::string& out, std::u16string_view s) {
    const size_t at = out.size();
    out.resize(at + s.size());
    char* o = out.data() + at;
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= s.size(); i += 16, o += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < s.size(); ++i) *o++ = static_cast<char>(s[i]);
}

class RtfWriter {
public:
    RtfWriter(const Document& doc, bool finalPar) : doc_(doc), finalPar_(finalPar) {}
    std::string Write();

private:
    struct FormatWords {
        std::string words; // "\plain\f0\fs24\b " etc.
        bool ansi = true;  // the face's code page is Windows-1252: \'hh serves
        // The face's code page when some printable ASCII byte reads as another character in
        // it (864's percent sign, for one); null when they all read as themselves.
        const CodePage* oddAscii = nullptr;
        uint32_t field = 0;
        Wrap wrap = Wrap::None;
        // Raised or lowered text goes in a group of its own: some readers hold back what
        // follows a \super outside one (to see whether a note's mark comes) and drop it.
        bool ownGroup = false;
    };

    void Num(int64_t v) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void Word(std::string_view w, int64_t v) {
        out_ += w;
        Num(v);
    }
    void Tables();
    // Gives every run its words once before writing, so that the font and colour tables are
    // complete and can come first; returns about how many bytes the body will take.
    size_t Prepare();
    int FontNumber(const std::string& face, uint8_t charset);
    void AssociatedWords(const CharFormat& f, bool complex);
    void LatinWords(const CharFormat& f);
    int FreeFontNumber(); // taken for a new entry
    static const CodePage* OddAscii(int codePage);
    int ColorIndex(Color c);
    const FormatWords& Format(uint32_t id);
    const std::string& ParaWords(uint32_t id);
    // Writes a paragraph format's words: in force from here, for the paragraph or its cell.
    void WriteParaWords(uint32_t id) {
        out_ += ParaWords(id);
        paraInForce_ = id;
        ++paraWordsWritten_;
    }
    void Text(std::u16string_view s, bool ansi, int level, const CodePage* oddAscii,
              bool fontName = false);
    void Object(const EmbeddedObject& o);
    void Hex(std::string_view data);
    void OpenGroups(const FormatWords& f);
    void RowDefinition(int level, const std::string& rtf);
    void CloseWrap();
    void CloseField() { CloseFields(0); }
    // Closes the open fields past the first `keep`, innermost first; true when one of them began
    // in an earlier paragraph (the paragraph's words written inside it ended with it).
    bool CloseFields(size_t keep);
    // The fields whose results hold `field`, outermost first, and the field itself.
    std::vector<uint32_t> FieldChain(uint32_t field) const;
    size_t CommonFields(const std::vector<uint32_t>& chain) const;

    const Document& doc_;
    bool finalPar_;
    std::string out_;
    std::vector<FontInfo> fonts_;
    std::set<int> fontNumbers_; // the numbers fonts_ uses
    int freeFont_ = 0;
    std::vector<Color> colors_;
    // By format index (indices are small and dense): every run asks for its format's words.
    std::vector<FormatWords> formats_;
    std::vector<uint8_t> haveFormat_;
    std::vector<std::string> paraWords_;
    std::vector<uint8_t> haveParaWords_;
    std::vector<uint32_t> openFields_; // outermost first
    // How many paragraph words had been written when each open field started: words written
    // after it, inside its group, end with the group.
    std::vector<uint64_t> fieldParas_;
    uint64_t paraWordsWritten_ = 0;
    uint32_t paraInForce_ = 0;
    size_t para_ = 0;      // the paragraph being written
    Wrap openWrap_ = Wrap::None; // the list-text group open
    uint32_t lastFormat_ = ~0u;
    // The row words written last for each table level: the reader keeps a level's words for
    // the rows after at that level, and takes them at the level of the paragraph in force.
    std::vector<std::string> rowInForce_;
};

int RtfWriter::FreeFontNumber() {
    // The lowest number no entry has: a reader clamps numbers past its bound, so the highest
    // plus one may not read back as itself. Numbers are only ever added, so the search goes on
    // from where it stopped.
    while (fontNumbers_.count(freeFont_)) ++freeFont_;
    fontNumbers_.insert(freeFont_);
    return freeFont_;
}

int RtfWriter::FontNumber(const std::string& face, uint8_t charset) {
    for (const FontInfo& font : fonts_)
        if (font.name == face && (font.charset == charset || (font.charset < 0 && charset == 0)))
            return font.number;
    // A face in another charset gets an entry of its own: the charset picks the code page its
    // text is read in.
    FontInfo font;
    font.number = FreeFontNumber();
    font.name = face;
    // A face the table lacked was read in the document's code page: its entry names none.
    font.charset = charset == 0 ? -1 : charset;
    fonts_.push_back(font);
    return font.number;
}

int RtfWriter::ColorIndex(Color c) {
    if (colors_.empty()) colors_.push_back(kAutoColor);
    for (size_t i = 1; i < colors_.size(); ++i)
        if (colors_[i] == c) return static_cast<int>(i);
    if (colors_[0] == c) return 0;
    colors_.push_back(c);
    return static_cast<int>(colors_.size() - 1);
}

const RtfWriter::FormatWords& RtfWriter::Format(uint32_t id) {
    if (id < haveFormat_.size() && haveFormat_[id]) return formats_[id];
    const CharFormat& f = doc_.CharFormatOf(id);
    FormatWords w;
    std::swap(w.words, out_); // build into out_ to share the number helpers
    // The order Word and LibreOffice write, and read back to the same looks: the complex-script
    // words after \rtlch, the Latin ones after \ltrch, the direction in force last of the two,
    // then the faces of the character ranges, the range in force last.
    out_ = "\\plain";
    const AssociatedFonts& a = f.associated;
    switch (a.direction) {
    case CharDirection::None:
        LatinWords(f);
        AssociatedWords(f, true);
        break;
    case CharDirection::Ltr:
        if (a.HasComplex()) {
            out_ += "\\rtlch\\fcs1";
            AssociatedWords(f, true);
        }
        out_ += "\\ltrch\\fcs0";
        LatinWords(f);
        break;
    case CharDirection::Rtl:
        out_ += "\\ltrch\\fcs0";
        LatinWords(f);
        out_ += "\\rtlch\\fcs1";
        AssociatedWords(f, true);
        break;
    }
    AssociatedWords(f, false);
    out_ += ' ';
    std::swap(w.words, out_);
    // \'hh bytes are read in the code page of the font entry as written.
    int number = FontNumber(f.face, f.charset), cp = 0;
    for (const FontInfo& font : fonts_)
        if (font.number == number) cp = CodePageForFont(font.charset, font.codePage);
    w.ansi = (cp == 0 ? doc_.info.codePage : cp) == 1252;
    w.oddAscii = OddAscii(cp == 0 ? doc_.info.codePage : cp);
    w.field = f.field <= doc_.info.fields.size() ? f.field : 0;
    w.wrap = f.wrap;
    w.ownGroup = f.script != Script::Normal;
    if (id >= formats_.size()) {
        formats_.resize(id + 1);
        haveFormat_.resize(id + 1);
    }
    haveFormat_[id] = 1;
    return formats_[id] = std::move(w);
}

void RtfWriter::AssociatedWords(const CharFormat& f, bool complex) {
    const AssociatedFonts& a = f.associated;
    if (complex) {
        if (!a.complex.face.empty()) Word("\\af", FontNumber(a.complex.face, a.complex.charset));
        if (a.complexSizeTwips) Word("\\afs", std::max(1, (a.complexSizeTwips + 5) / 10));
        if (a.complexBold >= 0) out_ += a.complexBold ? "\\ab" : "\\ab0";
        if (a.complexItalic >= 0) out_ += a.complexItalic ? "\\ai" : "\\ai0";
        return;
    }
    // Each range's word, then its face; the one in force comes last.
    auto range = [&](FontRange r, const char* word, const AssociatedFace& face) {
        if (a.range != r && face.face.empty()) return;
        out_ += word;
        if (!face.face.empty()) Word("\\af", FontNumber(face.face, face.charset));
    };
    const FontRange order[] = {FontRange::Low, FontRange::High, FontRange::DoubleByte};
    for (int last = 0; last < 2; ++last)
        for (FontRange r : order) {
            if ((a.range == r) != (last == 1)) continue;
            if (r == FontRange::Low) range(r, "\\loch", a.low);
            if (r == FontRange::High) range(r, "\\hich", a.high);
            if (r == FontRange::DoubleByte) range(r, "\\dbch", a.doubleByte);
        }
}

void RtfWriter::LatinWords(const CharFormat& f) {
    Word("\\f", FontNumber(f.face, f.charset));
    // Always named: a reader whose default size is not 12 pt (a style's, say) would differ.
    Word("\\fs", std::max(1, (f.sizeTwips + 5) / 10));
    if (f.bold) out_ += "\\b";
    if (f.italic) out_ += "\\i";
    switch (f.underline) {
    case Underline::None: break;
    case Underline::Single: out_ += "\\ul"; break;
    case Underline::Double: out_ += "\\uldb"; break;
    case Underline::Words: out_ += "\\ulw"; break;
    case Underline::Dotted: out_ += "\\uld"; break;
    case Underline::Dash: out_ += "\\uldash"; break;
    case Underline::Wave: out_ += "\\ulwave"; break;
    case Underline::Thick: out_ += "\\ulth"; break;
    }
    if (f.strike) out_ += "\\strike";
    if (f.hidden) out_ += "\\v";
    if (f.script == Script::Superscript) out_ += "\\super";
    if (f.script == Script::Subscript) out_ += "\\sub";
    if (f.offsetTwips > 0) Word("\\up", (f.offsetTwips + 5) / 10);
    if (f.offsetTwips < 0) Word("\\dn", (-f.offsetTwips + 5) / 10);
    if (f.color != kAutoColor) Word("\\cf", ColorIndex(f.color));
    if (f.backColor != kAutoColor) Word("\\highlight", ColorIndex(f.backColor));
    out_ += f.extra;
}

const std::string& RtfWriter::ParaWords(uint32_t id) {
    if (id < haveParaWords_.size() && haveParaWords_[id]) return paraWords_[id];
    const ParaFormat& f = doc_.ParaFormatOf(id);
    std::string words;
    std::swap(words, out_);
    out_ = "\\pard";
    if (f.inTable) out_ += "\\intbl";
    if (f.tableLevel > 1) Word("\\itap", f.tableLevel);
    switch (f.align) {
    case Align::Left: break;
    case Align::Center: out_ += "\\qc"; break;
    case Align::Right: out_ += "\\qr"; break;
    case Align::Justify: out_ += "\\qj"; break;
    }
    if (f.leftIndent) Word("\\li", f.leftIndent);
    if (f.rightIndent) Word("\\ri", f.rightIndent);
    if (f.firstIndent) Word("\\fi", f.firstIndent);
    if (f.spaceBefore) Word("\\sb", f.spaceBefore);
    if (f.spaceAfter) Word("\\sa", f.spaceAfter);
    if (f.lineSpacing || f.lineMultiple) {
        Word("\\sl", f.lineSpacing);
        Word("\\slmult", f.lineMultiple ? 1 : 0);
    }
    for (const TabStop& t : f.tabs) {
        switch (t.kind) {
        case TabKind::Center: out_ += "\\tqc"; break;
        case TabKind::Right: out_ += "\\tqr"; break;
        case TabKind::Decimal: out_ += "\\tqdec"; break;
        default: break;
        }
        switch (t.leader) {
        case TabLeader::Dots: out_ += "\\tldot"; break;
        case TabLeader::Hyphens: out_ += "\\tlhyph"; break;
        case TabLeader::Underline: out_ += "\\tlul"; break;
        case TabLeader::Thick: out_ += "\\tlth"; break;
        case TabLeader::Equals: out_ += "\\tleq"; break;
        default: break;
        }
        Word(t.kind == TabKind::Bar ? "\\tb" : "\\tx", t.pos);
    }
    out_ += f.extra;
    std::swap(words, out_);
    if (id >= paraWords_.size()) {
        paraWords_.resize(id + 1);
        haveParaWords_.resize(id + 1);
    }
    haveParaWords_[id] = 1;
    return paraWords_[id] = std::move(words);
}

void RtfWriter::Tables() {
    out_ += "{\\rtf1\\";
    out_ += doc_.info.charsetWord.empty() ? "ansi" : doc_.info.charsetWord;
    Word("\\ansicpg", doc_.info.codePage);
    Word("\\deff", doc_.info.defaultFont);
    out_ += "\\uc1";
    out_ += "{\\fonttbl";
    for (const FontInfo& f : fonts_) {
        Word("{\\f", f.number);
        out_ += '\\';
        out_ += f.family.empty() ? "fnil" : f.family;
        if (f.charset >= 0) Word("\\fcharset", f.charset);
        if (f.pitch >= 0) Word("\\fprq", f.pitch);
        out_ += f.extra;
        out_ += ' ';
        int cp = CodePageForFont(f.charset, f.codePage);
        if (!cp) cp = doc_.info.codePage;
        Text(Utf8ToUtf16(f.name), cp == 1252, 0, OddAscii(cp), true);
        out_ += ";}";
    }
    out_ += "}\r\n";
    if (!colors_.empty()) {
        out_ += "{\\colortbl";
        for (Color c : colors_) {
            if (c != kAutoColor) {
                Word("\\red", c & 0xFF);
                Word("\\green", (c >> 8) & 0xFF);
                Word("\\blue", (c >> 16) & 0xFF);
            }
            out_ += ';';
        }
        out_ += "}\r\n";
    }
    out_ += doc_.info.prolog;
    out_ += "\r\n";
}

size_t RtfWriter::Prepare() {
    // Asked in the order the body asks, the formats fill the tables in the same order.
    size_t bytes = 0;
    auto objectBytes = [](const EmbeddedObject& o) {
        auto hex = [](const EmbeddedObject& x) { return x.data.size() * 2 + x.data.size() / 32 + 160; };
        if (!o.rtf.empty()) return o.rtf.size();
        return hex(o) + o.className.size() + (o.result ? hex(*o.result) : 0);
    };
    const size_t n = doc_.ParagraphCount();
    for (size_t i = 0; i < n; ++i) {
        const Paragraph& p = doc_.Para(i);
        bytes += ParaWords(p.format).size() + p.Length() + 16;
        for (const Run& r : p.runs) {
            bytes += Format(r.format).words.size();
            if (r.object) bytes += objectBytes(*r.object);
        }
        for (const Anchor& a : p.anchors) bytes += a.rtf->size();
    }
    // Characters beyond ASCII take several bytes each: a little room for them.
    return bytes + bytes / 16;
}

void RtfWriter::Hex(std::string_view data) {
    static const char* digits = "0123456789abcdef";
    size_t at = out_.size();
    out_.resize(at + data.size() * 2 + data.size() / 64 * 2);
    char* o = out_.data() + at;
    for (size_t i = 0; i < data.size(); ++i) {
        auto b = static_cast<unsigned char>(data[i]);
        *o++ = digits[b >> 4];
        *o++ = digits[b & 15];
        if (i % 64 == 63) {
            *o++ = '\r';
            *o++ = '\n';
        }
    }
    out_.resize(static_cast<size_t>(o - out_.data()));
}

void RtfWriter::Object(const EmbeddedObject& o) {
    if (!o.rtf.empty()) {
        out_ += o.rtf;
        return;
    }
    auto pict = [&](const EmbeddedObject& p) {
        out_ += "{\\pict";
        switch (p.format) {
        case PictureFormat::Png: out_ += "\\pngblip"; break;
        case PictureFormat::Jpeg: out_ += "\\jpegblip"; break;
        case PictureFormat::Emf: out_ += "\\emfblip"; break;
        case PictureFormat::Wmf: out_ += "\\wmetafile8"; break;
        case PictureFormat::Dib: out_ += "\\dibitmap0"; break;
        case PictureFormat::Bitmap: out_ += "\\wbitmap0"; break;
        case PictureFormat::MacPict: out_ += "\\macpict"; break;
        default: break;
        }
        if (p.pixelWidth > 0) {
            Word("\\picw", p.pixelWidth);
            Word("\\pich", p.pixelHeight);
        }
        Word("\\picwgoal", p.widthTwips);
        Word("\\pichgoal", p.heightTwips);
        out_ += "\r\n";
        Hex(p.data);
        out_ += '}';
    };
    if (o.kind == ObjectKind::Picture) {
        pict(o);
        return;
    }
    out_ += o.linked ? "{\\object\\objlink" : "{\\object\\objemb";
    if (!o.className.empty()) out_ += "{\\*\\objclass " + o.className + "}";
    Word("\\objw", o.widthTwips);
    Word("\\objh", o.heightTwips);
    out_ += "{\\*\\objdata\r\n";
    Hex(o.data);
    out_ += '}';
    if (o.result) {
        out_ += "{\\result ";
        pict(*o.result);
        out_ += '}';
    }
    out_ += '}';
}

void RtfWriter::Text(std::u16string_view s, bool ansi, int level, const CodePage* oddAscii,
                     bool fontName) {
    out_.reserve(out_.size() + s.size() + 16);
    for (size_t i = 0; i < s.size(); ++i) {
        // Characters written as they are, most of any text, go in a stretch at a time.
        size_t j = PlainEnd(s, i, fontName, oddAscii);
        if (j > i) {
            AppendNarrowed(out_, s.substr(i, j - i));
            i = j;
            if (i == s.size()) break;
        }
        char16_t c = s[i];
        // A ';' ends a font name even escaped; the character itself comes back as \uN.
        if (c >= 0x20 && c < 0x7F &&
            !(oddAscii && oddAscii->Byte(static_cast<unsigned char>(c)) != c) &&
            !(fontName && c == u';')) {
            if (c == u'\\' || c == u'{' || c == u'}') out_ += '\\';
            out_ += static_cast<char>(c);
            continue;
        }
        // A font name is read as plain bytes and characters: the symbol words below are not
        // part of it, so control characters go as bytes and the rest as any other character.
        if (fontName && c < 0x20 && !(oddAscii && oddAscii->Byte(static_cast<unsigned char>(c)) != c)) {
            static const char* digits = "0123456789abcdef";
            out_ += "\\'";
            out_ += digits[c >> 4];
            out_ += digits[c & 15];
            continue;
        }
        switch (fontName ? char16_t(0) : c) {
        case u'\t': out_ += "\\tab "; continue;
        case kLineBreak: out_ += "\\line "; continue;
        case kPageBreak: out_ += "\\page "; continue;
        case kCellMark: out_ += level > 1 ? "\\nestcell " : "\\cell "; continue;
        case 0x00A0: out_ += "\\~"; continue;
        case 0x00AD: out_ += "\\-"; continue;
        case 0x2011: out_ += "\\_"; continue;
        default: break;
        }
        int b = ansi && c >= 0x80 ? EncodeWindows1252(c) : -1;
        if (b >= 0) {
            static const char* digits = "0123456789abcdef";
            out_ += "\\'";
            out_ += digits[b >> 4];
            out_ += digits[b & 15];
        } else {
            Word("\\u", static_cast<int16_t>(c));
            out_ += '?';
        }
    }
}

void RtfWriter::RowDefinition(int level, const std::string& rtf) {
    const size_t slot = static_cast<size_t>(std::max(level, 1) - 1);
    if (rowInForce_.size() <= slot) rowInForce_.resize(slot + 1);
    std::string& inForce = rowInForce_[slot];
    // A row's words stay in force for the rows after it until a \trowd: a row that repeats
    // them needs none, and one that adds to them only what it adds.
    if (rtf == inForce) return;
    // \trowd starts afresh, so a row with its own is written whole (\trowdc is another word).
    if (!inForce.empty() && !rtf::StartsWithWord(rtf, "\\trowd") && rtf.starts_with(inForce) &&
        rtf[inForce.size()] == '\\')
        out_.append(rtf, inForce.size());
    else
        out_ += rtf;
    inForce = rtf;
}

void RtfWriter::CloseWrap() {
    if (openWrap_ == Wrap::None) return;
    out_ += '}';
    openWrap_ = Wrap::None;
    lastFormat_ = ~0u;
}

bool RtfWriter::CloseFields(size_t keep) {
    CloseWrap();
    bool before = false;
    while (openFields_.size() > keep) {
        out_ += "}}";
        before |= fieldParas_.back() < paraWordsWritten_;
        openFields_.pop_back();
        fieldParas_.pop_back();
        lastFormat_ = ~0u;
    }
    return before;
}

std::vector<uint32_t> RtfWriter::FieldChain(uint32_t field) const {
    std::vector<uint32_t> chain;
    for (uint32_t f = field; f; f = doc_.info.FieldParent(f)) chain.push_back(f);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

size_t RtfWriter::CommonFields(const std::vector<uint32_t>& chain) const {
    size_t common = 0;
    while (common < chain.size() && common < openFields_.size() && chain[common] == openFields_[common])
        ++common;
    return common;
}

void RtfWriter::OpenGroups(const FormatWords& f) {
    if (f.field != (openFields_.empty() ? 0 : openFields_.back())) {
        // The paragraph's words written inside a field that began in an earlier paragraph end
        // with the field's group: the rest of the paragraph needs them again.
        const std::vector<uint32_t> chain = FieldChain(f.field);
        if (CloseFields(CommonFields(chain))) WriteParaWords(paraInForce_);
        for (size_t k = openFields_.size(); k < chain.size(); ++k) {
            CloseWrap();
            out_ += "{\\field";
            out_ += doc_.info.fields[chain[k] - 1];
            out_ += "{\\fldrslt ";
            openFields_.push_back(chain[k]);
            fieldParas_.push_back(paraWordsWritten_);
            lastFormat_ = ~0u;
        }
    }
    if (f.wrap != openWrap_) {
        CloseWrap();
        if (f.wrap != Wrap::None) {
            out_ += f.wrap == Wrap::ListText ? "{\\listtext" : "{\\pntext";
            openWrap_ = f.wrap;
            lastFormat_ = ~0u;
        }
    }
}

const CodePage* RtfWriter::OddAscii(int codePage) {
    const CodePage& page = CodePage::Get(codePage);
    for (unsigned b = 0x01; b < 0x7F; ++b)
        if (page.Byte(static_cast<unsigned char>(b)) != b) return &page;
    return nullptr;
}

std::string RtfWriter::Write() {
    fonts_ = doc_.info.fonts;
    colors_ = doc_.info.colors;
    // A damaged table may give two fonts one number; each gets its own, so that a reader maps
    // every run to the font it had.
    for (const FontInfo& f : fonts_) fontNumbers_.insert(f.number);
    std::set<int> seen;
    for (FontInfo& f : fonts_)
        if (!seen.insert(f.number).second) seen.insert(f.number = FreeFontNumber());
    size_t body = Prepare();
    Tables();
    out_.reserve(out_.size() + body + 1);
    std::string lastSection;
    bool prevInRow = false;
    const size_t n = doc_.ParagraphCount();
    for (size_t i = 0; i < n; ++i) {
        const Paragraph& p = doc_.Para(i);
        const ParaFormat& pf = doc_.ParaFormatOf(p.format);
        para_ = i;
        if (pf.section != lastSection) {
            CloseField();
            out_ += "\\sectd";
            out_ += pf.section;
            lastSection = pf.section;
        }
        if (pf.inTable && !prevInRow) {
            // A row starts: its definition comes first, while the words in force are those of
            // a paragraph outside it (at most at level 1).
            for (size_t j = i; j < n; ++j) {
                const Paragraph& q = doc_.Para(j);
                const ParaFormat& qf = doc_.ParaFormatOf(q.format);
                if (q.end == ParaEnd::Row && qf.tableLevel <= 1) {
                    if (q.row) RowDefinition(1, q.row->rtf);
                    break;
                }
                if (!qf.inTable) break;
            }
        }
        // A nested row's end leaves the row around it going on.
        prevInRow = pf.inTable && !(p.end == ParaEnd::Row && pf.tableLevel <= 1);
        // In a row, each cell's paragraph has its own words, written where the cell starts.
        size_t cell = 0;
        auto cellFormat = [&](size_t k) { return k < p.cellFormats.size() ? p.cellFormats[k] : p.format; };
        WriteParaWords(cellFormat(0));
        lastFormat_ = ~0u;
        size_t anchor = 0;
        uint32_t off = 0;
        auto anchorsUpTo = [&](uint32_t pos) {
            while (anchor < p.anchors.size() && p.anchors[anchor].offset <= pos) {
                out_ += *p.anchors[anchor].rtf;
                ++anchor;
            }
        };
        for (const Run& r : p.runs) {
            const FormatWords& f = Format(r.format);
            uint32_t end = off + r.length;
            if (r.length == 0) {
                if (lastFormat_ != r.format) out_ += f.words;
                lastFormat_ = r.format;
            }
            while (off < end) {
                // Anchors inside a run split it.
                uint32_t stop = end;
                if (anchor < p.anchors.size() && p.anchors[anchor].offset < end)
                    stop = std::max(off, p.anchors[anchor].offset);
                if (!p.cellFormats.empty() && !r.object) {
                    size_t mark = p.text.find(kCellMark, off);
                    if (mark < stop) stop = static_cast<uint32_t>(mark + 1);
                }
                if (anchor < p.anchors.size() && p.anchors[anchor].offset <= off) {
                    // A kept group (a \pn bullet's definition, say) stands outside the list
                    // text, which readers skip.
                    CloseWrap();
                    anchorsUpTo(off);
                    continue;
                }
                OpenGroups(f);
                if (f.ownGroup) {
                    // The words in force after the group are those before it.
                    out_ += '{';
                    out_ += f.words;
                } else if (lastFormat_ != r.format) {
                    out_ += f.words;
                    lastFormat_ = r.format;
                }
                if (r.object)
                    Object(*r.object);
                else
                    Text(std::u16string_view(p.text).substr(off, stop - off), f.ansi,
                         pf.tableLevel, f.oddAscii);
                if (f.ownGroup) out_ += '}';
                off = stop;
                if (!p.cellFormats.empty() && !r.object && p.text[stop - 1] == kCellMark &&
                    cellFormat(++cell) != paraInForce_) {
                    CloseWrap();
                    WriteParaWords(cellFormat(cell));
                    lastFormat_ = ~0u; // the character words end the paragraph words
                }
            }
        }
        CloseWrap();
        anchorsUpTo(~0u);
        bool last = i + 1 == n;
        // Fields go on over the break as far as the next paragraph continues them in the same
        // section (a section's words are written outside any group), so that one that spans
        // paragraphs (a table of contents) stays one field.
        size_t keep = 0;
        if (!last && !openFields_.empty()) {
            const Paragraph& next = doc_.Para(i + 1);
            if (doc_.ParaFormatOf(next.format).section == pf.section)
                keep = CommonFields(FieldChain(Format(next.runs.front().format).field));
        }
        // Paragraph words inside a field's group ended with it; the paragraph mark needs them
        // again.
        if (keep < openFields_.size() && CloseFields(keep)) WriteParaWords(paraInForce_);
        switch (p.end) {
        case ParaEnd::Row:
            // The reader gives a row the words in force at its end: a nested row's own, written
            // here, and the outer row's again after it.
            if (pf.tableLevel > 1) {
                // A nested row as Word writes one: its definition and end in a group other
                // readers know, and the paragraph break readers without nested tables want in
                // one they skip.
                out_ += "{\\*\\nesttableprops";
                if (p.row) {
                    // The group starts the row's definition afresh: all of it goes in.
                    out_ += p.row->rtf;
                    const size_t slot = pf.tableLevel - 1u;
                    if (rowInForce_.size() <= slot) rowInForce_.resize(slot + 1);
                    rowInForce_[slot] = p.row->rtf;
                }
                out_ += "\\nestrow}{\\nonesttables\\par}\r\n";
                break;
            }
            if (p.row) RowDefinition(pf.tableLevel, p.row->rtf);
            if (!last || finalPar_) out_ += "\\row\r\n";
            break;
        case ParaEnd::Section:
            if (!last || finalPar_) out_ += "\\sect\r\n";
            break;
        default:
            if (!last || finalPar_) out_ += "\\par\r\n";
            break;
        }
    }
    CloseField();
    out_ += '}';
    return std::move(out_);
}

} // namespace

std::string WriteRtf(const Document& doc) { return RtfWriter(doc, true).Write(); }

std::string WriteRtf(const Document& doc, Range range) {
    Document part = doc.Copy(range);
    return RtfWriter(part, false).Write();
}

std::string WriteDocument(const Document& doc) {
    return doc.info.plainText ? WritePlainText(doc) : WriteRtf(doc);
}

} // namespace pl::rich
