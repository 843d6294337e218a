#include "platform/rich/rtf/reader_impl.h"

#include "platform/rich/plain/plain_text.h"
#include "platform/rich/text/utf16.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pl::rich {

bool LooksLikeRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

ReadResult ReadRtf(std::string_view bytes, const RtfReadOptions& options) {
    return rtf::Reader(bytes, options).Read();
}

ReadResult ReadDocument(std::string_view bytes) {
    return LooksLikeRtf(bytes) ? ReadRtf(bytes) : ReadPlainText(bytes);
}

namespace rtf {

namespace {

constexpr size_t kWarningLimit = 50;
constexpr int32_t kMaxFontNumber = 1 << 20; // numbers clamp; real tables stay far below

bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\0' || c == '\r' || c == '\n'; });
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

} // namespace

Reader::Reader(std::string_view input, const RtfReadOptions& options)
    : tok_(input), options_(options) {
    paraStack_.emplace_back();
    docPage_ = &CodePage::Get(1252);
    cur_.runs.clear();
}

void Reader::Fail(size_t offset, std::string message) {
    if (failed_) return;
    failed_ = true;
    result_.errorOffset = offset;
    result_.error = "RTF error at byte " + std::to_string(offset) + ": " + message;
}

void Reader::Warn(size_t offset, const std::string& message) {
    if (result_.warnings.size() < kWarningLimit)
        result_.warnings.push_back("byte " + std::to_string(offset) + ": " + message);
}

bool Reader::Header() {
    Token t = tok_.Next();
    while (t.kind == TokenKind::Text && IsBlank(t.text)) t = tok_.Next();
    if (t.kind != TokenKind::GroupOpen) {
        Fail(t.offset, "not an RTF file: it does not start with {\\rtf");
        return false;
    }
    OpenGroup(t);
    Token w = tok_.Next();
    if (w.kind != TokenKind::Word || w.text != "rtf") {
        Fail(w.offset, "not an RTF file: the first group does not start with \\rtf");
        return false;
    }
    if (w.hasParam && w.param != 1) Warn(w.offset, "RTF version " + std::to_string(w.param));
    return true;
}

ReadResult Reader::Read() {
    if (!Header()) return std::move(result_);
    Token t;
    while (!done_ && !failed_) {
        tok_.Next(t);
        if (pendingHave_ && t.kind != TokenKind::HexByte && t.kind != TokenKind::Text) {
            // A character whose further bytes never came shows as a replacement character
            // rather than nothing: the group it stands in showed something.
            pendingHave_ = 0;
            EmitChar(0xFFFD);
        }
        if (ucSkip_ > 0) {
            // The fallback characters after \uN: each byte, \'hh or control word counts one;
            // a group boundary ends them.
            if (t.kind == TokenKind::Text) {
                if (t.text.size() <= static_cast<size_t>(ucSkip_)) {
                    ucSkip_ -= static_cast<int>(t.text.size());
                    continue;
                }
                t.text.remove_prefix(static_cast<size_t>(ucSkip_));
                ucSkip_ = 0;
            } else if (t.kind == TokenKind::HexByte || t.kind == TokenKind::Symbol ||
                       t.kind == TokenKind::Word) {
                --ucSkip_;
                if (t.kind == TokenKind::Word && t.text == "bin") {
                    std::string_view skipped;
                    if (t.hasParam && t.param > 0 &&
                        !tok_.ReadBinary(static_cast<size_t>(t.param), skipped))
                        OnBinary(t); // reports the error
                }
                continue;
            } else {
                ucSkip_ = 0;
            }
        }
        switch (t.kind) {
        case TokenKind::End:
            // After the document's group closed early, its own brace is the one that came.
            if (!(closedEarly_ && groups_.size() == 1))
                Warn(t.offset, std::to_string(groups_.size()) +
                                   " group(s) not closed at the end of the input");
            done_ = true;
            break;
        case TokenKind::GroupOpen: OpenGroup(t); break;
        case TokenKind::GroupClose: CloseGroup(t); break;
        case TokenKind::Word: OnWord(t); break;
        case TokenKind::Symbol: OnSymbol(t); break;
        case TokenKind::HexByte: OnHexByte(static_cast<unsigned char>(t.param)); break;
        case TokenKind::Text: OnText(t.text); break;
        }
    }
    Finish();
    return std::move(result_);
}

void Reader::Finish() {
    // After an error, groups end where it was found: what is kept must read back cleanly.
    size_t end = failed_ ? result_.errorOffset : tok_.Input().size();
    const size_t open = groups_.size();
    while (groups_.size() > 1) {
        missingBraces_ = open - groups_.size() + 1;
        Group g = std::move(groups_.back());
        groups_.pop_back();
        if (g.ownsPara) paraStack_.pop_back();
        FinishGroup(g, end);
    }
    missingBraces_ = 0;
    // The last \par of a file marks the document's final paragraph rather than starting an
    // empty one; after a table row the empty paragraph stays.
    bool dropLast = cur_.text.empty() && cur_.anchors.empty() && ended_ > 0 &&
                    lastEnd_ == ParaEnd::Paragraph;
    if (!dropLast) EndParagraph(ParaEnd::Paragraph);
    doc_.FinishBuild();
    doc_.ClearUndo();
    doc_.SetModified(false);
    result_.document = std::move(doc_);
}

void Reader::OpenGroup(const Token& t) {
    if (groups_.size() >= options_.maxDepth) {
        Fail(t.offset, "groups nested deeper than " + std::to_string(options_.maxDepth));
        return;
    }
    Group g;
    if (!groups_.empty()) {
        groups_.back().star = false; // \* stands right before its word or not at all
        g = groups_.back();
        switch (g.dest) {
        case Dest::Keep:
        case Dest::Skip:
        case Dest::Pict:
        case Dest::ColorTable: g.dest = Dest::Skip; break;
        case Dest::FontTable: g.dest = Dest::FontEntry; break;
        default: break;
        }
    } else {
        g.cp = docPage_;
    }
    g.ownsPara = false;
    g.owner = false;
    g.star = false;
    g.start = t.offset;
    g.keepFrom = 0;
    g.emittedAtOpen = emitted_;
    g.borderAtOpen = border_;
    groups_.push_back(g);
}

void Reader::CloseGroup(const Token& t) {
    if (groups_.size() == 1) {
        // A brace too many closes the document while more of it follows: other readers read
        // on as though the document went on, and so does this one.
        std::string_view rest = tok_.Input().substr(tok_.Offset());
        if (IsBlank(rest)) {
            done_ = true;
            return;
        }
        Warn(t.offset, "the document's group closes before its end; read on after it");
        closedEarly_ = true;
        return;
    }
    Group g = std::move(groups_.back());
    groups_.pop_back();
    if (g.ownsPara) paraStack_.pop_back();
    border_ = g.borderAtOpen; // a side word inside the group named no border after it
    FinishGroup(g, t.offset + 1);
    // The table names the default font's code page, which the groups around it read text in.
    if (g.dest == Dest::FontTable)
        for (Group& x : groups_) x.cp = CodePageOfFont(x.chr.font);
}

bool Reader::InBody() const { return groups_.back().dest == Dest::Body; }

// --- formats ---------------------------------------------------------------------------------

const FontInfo* Reader::Font(int32_t number) const {
    if (number < 0) number = doc_.info.defaultFont;
    auto it = fontIndex_.find(number);
    return it == fontIndex_.end() ? nullptr : &doc_.info.fonts[it->second];
}

const CodePage* Reader::CodePageOfFont(int32_t number) {
    // Every paragraph names its font again: remember the last answer while it cannot change.
    if (number == lastPageFont_ && docPage_ == lastPageDoc_ && doc_.info.fonts.size() == lastPageFonts_)
        return lastPage_;
    const CodePage* page = docPage_;
    const FontInfo* f = Font(number);
    if (f) {
        int cp = CodePageForFont(f->charset, f->codePage);
        if (cp) page = &CodePage::Get(cp);
    }
    lastPageFont_ = number;
    lastPageDoc_ = docPage_;
    lastPageFonts_ = doc_.info.fonts.size();
    lastPage_ = page;
    return page;
}

bool Reader::AsciiSame(const CodePage& cp) {
    if (&cp != asciiPage_) {
        asciiPage_ = &cp;
        asciiSame_ = true;
        for (unsigned b = 0x20; b < 0x80; ++b)
            if (cp.Byte(static_cast<unsigned char>(b)) != b) asciiSame_ = false;
    }
    return asciiSame_;
}

Color Reader::ColorAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= doc_.info.colors.size()) return kAutoColor;
    return doc_.info.colors[static_cast<size_t>(index)];
}

void Reader::SetFont(int32_t number) {
    MutableChar().font = number;
    Top().cp = CodePageOfFont(number);
}

CharState& Reader::MutableChar() {
    Top().chrId = kNoFormat;
    return Top().chr;
}

ParaFormat& Reader::MutablePara() {
    Group& g = Top();
    if (!g.ownsPara) {
        ParaFormat copy = paraStack_[g.para];
        paraStack_.push_back(std::move(copy));
        g.para = static_cast<uint32_t>(paraStack_.size() - 1);
        g.ownsPara = true;
    }
    return paraStack_[g.para];
}

std::shared_ptr<RowDef>& Reader::CurrentRow() {
    const size_t level = std::max<size_t>(paraStack_[Top().para].tableLevel, 1);
    if (rows_.size() < level) rows_.resize(level);
    return rows_[level - 1];
}

RowDef& Reader::MutableRow() {
    ++rowWords_;
    std::shared_ptr<RowDef>& row = CurrentRow();
    if (!row) {
        row = std::make_shared<RowDef>();
    } else if (row.use_count() > 1) {
        row = std::make_shared<RowDef>(*row); // the old one belongs to a row already read
    }
    return *row;
}

uint32_t Reader::CharId() {
    Group& g = Top();
    if (g.chrId != kNoFormat) return g.chrId;
    // The cache's slot by a few fields only: cheap, and states differing in the rest are rare.
    const CharState& c = g.chr;
    const uint32_t key = uint32_t(c.font) * 0x9E3779B1u + uint32_t(c.halfPoints) * 0x85EBCA77u +
                         uint32_t(c.fg) * 0xC2B2AE3Du + c.extra * 0x27D4EB2Fu +
                         (uint32_t(c.bold) | uint32_t(c.italic) << 1 | uint32_t(c.underline) << 2 |
                          uint32_t(c.strike) << 5 | uint32_t(c.script) << 6) * 0x165667B1u;
    CharIdSlot& slot = charIdCache_[((key ^ (key >> 15)) * 0x2C1B3C6Du >> 24) & (kCharIdSlots - 1)];
    if (slot.id != kNoFormat && slot.state == g.chr) return g.chrId = slot.id;
    auto [it, inserted] = charIds_.try_emplace(g.chr, 0);
    if (inserted) {
        const CharState& s = g.chr;
        CharFormat f;
        if (const FontInfo* font = Font(s.font)) {
            f.face = font->name;
            f.charset = static_cast<uint8_t>(std::max(font->charset, 0));
        }
        f.sizeTwips = s.halfPoints * 10;
        f.bold = s.bold;
        f.italic = s.italic;
        f.underline = s.underline;
        f.strike = s.strike;
        f.hidden = s.hidden;
        f.script = s.script;
        f.offsetTwips = s.offset * 10;
        f.color = ColorAt(s.fg);
        f.backColor = ColorAt(s.bg);
        f.extra = extras_[s.extra];
        AssociatedFonts& a = f.associated;
        a.direction = s.direction;
        a.range = s.range;
        a.complex = AssociatedFaceOf(s.complexFont);
        a.low = AssociatedFaceOf(s.lowFont);
        a.high = AssociatedFaceOf(s.highFont);
        a.doubleByte = AssociatedFaceOf(s.doubleByteFont);
        a.complexSizeTwips = s.complexHalfPoints * 10;
        a.complexBold = s.complexBold;
        a.complexItalic = s.complexItalic;
        f.field = s.field;
        f.wrap = s.wrap;
        it->second = doc_.InternCharFormat(f);
    }
    g.chrId = it->second;
    slot.state = g.chr;
    slot.id = g.chrId;
    return g.chrId;
}

AssociatedFace Reader::AssociatedFaceOf(int32_t number) const {
    AssociatedFace a;
    if (number < 0) return a;
    // An entry without a name names no face the writer could name again.
    if (const FontInfo* font = Font(number); font && !font->name.empty()) {
        a.face = font->name;
        a.charset = static_cast<uint8_t>(std::max(font->charset, 0));
    }
    return a;
}

void Reader::AssociatedWord(Cw id, const Token& t) {
    const int32_t p = t.param;
    Group& g = Top();
    switch (id) {
    case Cw::Rtlch: case Cw::Ltrch:
        MutableChar().direction = id == Cw::Rtlch ? CharDirection::Rtl : CharDirection::Ltr;
        g.afTarget = FontRange::None;
        break;
    case Cw::Loch: case Cw::Hich: case Cw::Dbch:
        g.afTarget = id == Cw::Loch ? FontRange::Low : id == Cw::Hich ? FontRange::High : FontRange::DoubleByte;
        MutableChar().range = g.afTarget;
        break;
    case Cw::Af: {
        // A number the font table lacks names no face: there is nothing to hold.
        const int32_t n = std::clamp(p, 0, kMaxFontNumber);
        if (!t.hasParam || !Font(n)) break;
        CharState& s = MutableChar();
        (g.afTarget == FontRange::Low          ? s.lowFont
         : g.afTarget == FontRange::High       ? s.highFont
         : g.afTarget == FontRange::DoubleByte ? s.doubleByteFont
                                               : s.complexFont) = n;
        break;
    }
    case Cw::Afs: MutableChar().complexHalfPoints = t.hasParam ? std::clamp(p, 1, 3276) : 24; break;
    case Cw::Ab: MutableChar().complexBold = !t.hasParam || p != 0; break;
    case Cw::Ai: MutableChar().complexItalic = !t.hasParam || p != 0; break;
    default: break; // \fcs: the direction word the writer puts before the associated words says it
    }
}

uint32_t Reader::MarkId() {
    Group& g = Top();
    if (g.chr.field == 0 && g.chr.wrap == Wrap::None) return CharId();
    Group saved = g;
    g.chr.field = 0;
    g.chr.wrap = Wrap::None;
    g.chrId = kNoFormat;
    uint32_t id = CharId();
    g = saved;
    return id;
}

std::string Reader::WordText(const Token& t) {
    std::string s = "\\";
    s += t.text;
    if (t.hasParam) s += std::to_string(t.param);
    return s;
}

void Reader::AddExtraWord(std::string& extra, const Token& t, bool replace) {
    if (replace) {
        // Drop an earlier setting of the same word: the later one is in force.
        std::string key(1, '\\');
        key += t.text;
        size_t at = 0;
        while ((at = extra.find(key, at)) != std::string::npos) {
            size_t after = at + key.size();
            if (after < extra.size() && IsWordLetter(extra[after])) {
                at = after;
                continue;
            }
            size_t next = extra.find('\\', after);
            extra.erase(at, next == std::string::npos ? std::string::npos : next - at);
        }
    }
    extra += WordText(t);
}

void Reader::KeepWord(const Token& t) {
    KeptClass c = ClassifyKeptWord(t.text);
    if (c == KeptClass::Border)
        c = border_ == BorderTarget::Row    ? KeptClass::Row
            : border_ == BorderTarget::Char ? KeptClass::Char
                                            : KeptClass::Para;
    switch (c) {
    case KeptClass::Row:
        if (StartsWith(t.text, "clbrdr") || StartsWith(t.text, "trbrdr")) border_ = BorderTarget::Row;
        MutableRow().rtf += WordText(t);
        Sunk();
        return;
    case KeptClass::Para:
        if (StartsWith(t.text, "brdr") || t.text == "box") border_ = BorderTarget::Para;
        AddExtraWord(MutablePara().extra, t, !StartsWith(t.text, "brdr") && t.text != "brsp");
        return;
    case KeptClass::Section: MutablePara().section += WordText(t); return;
    default: break;
    }
    if (t.text == "chbrdr") border_ = BorderTarget::Char;
    if (!bodyStarted_ && groups_.size() == 1) {
        doc_.info.prolog += WordText(t);
        return;
    }
    std::string extra = extras_[Top().chr.extra];
    AddExtraWord(extra, t, !StartsWith(t.text, "brdr"));
    auto [it, inserted] = extraIds_.try_emplace(extra, static_cast<uint32_t>(extras_.size()));
    if (inserted) extras_.push_back(extra);
    MutableChar().extra = it->second;
}

// --- text ------------------------------------------------------------------------------------

void Reader::AppendRun(uint32_t n) {
    uint32_t id = Top().chrId != kNoFormat ? Top().chrId : CharId();
    if (!cur_.runs.empty() && cur_.runs.back().format == id && !cur_.runs.back().object)
        cur_.runs.back().length += n;
    else
        cur_.runs.push_back(Run{n, id, nullptr});
    emitted_ += n;
    bodyStarted_ = true;
}

void Reader::EmitChar(char16_t c) {
    if (!InBody()) return;
    AppendRun(1);
    cur_.text.push_back(c);
    if (c == kCellMark) curHasCell_ = true;
}

void Reader::EmitCodePoint(char32_t c) {
    char16_t units[2];
    EmitChars(std::u16string_view(units, PutUtf16(units, c)));
}

void Reader::EmitChars(std::u16string_view s) {
    if (!InBody() || s.empty()) return;
    AppendRun(static_cast<uint32_t>(s.size()));
    cur_.text.append(s);
    if (s.find(kCellMark) != std::u16string_view::npos) curHasCell_ = true;
}

void Reader::EmitObject(ObjectPtr object) {
    if (!InBody()) return;
    cur_.text.push_back(kObjectChar);
    cur_.runs.push_back(Run{1, CharId(), std::move(object)});
    ++emitted_;
    bodyStarted_ = true;
}

void Reader::OnText(std::string_view bytes) {
    Group& g = Top();
    g.star = false; // \* stands right before its word or not at all
    switch (g.dest) {
    case Dest::Body: break;
    case Dest::FontEntry:
    case Dest::FontTable: FontText(bytes); return;
    case Dest::ColorTable: ColorText(bytes); return;
    case Dest::Pict: AppendHex(picts_.back().data, picts_.back().nibble, bytes); return;
    case Dest::ObjData:
        AppendHex(objects_.back().object.data, objects_.back().nibble, bytes);
        return;
    case Dest::ObjClass: objects_.back().object.className.append(bytes); return;
    default: return;
    }
    if (!bodyStarted_ && groups_.size() == 1 && IsBlank(bytes)) return;
    const CodePage& cp = *g.cp;
    size_t i = 0;
    size_t before = cur_.text.size();
    // A character begun before these bytes may end with two units for one byte.
    cur_.text.resize(before + bytes.size() + 2 + kTextSlack);
    char16_t* out = cur_.text.data() + before;
    const size_t n = bytes.size();
    while (pendingHave_ && i < n) {
        char32_t c;
        const int fed = FeedPending(cp, static_cast<unsigned char>(bytes[i]), c);
        if (fed >= 0) ++i;
        if (fed != 0) {
            if (c == kCellMark) curHasCell_ = true;
            out += PutUtf16(out, c);
        }
    }
    const bool ascii = AsciiSame(cp);
    // How far past the run's start 16-byte loads may reach: to the input's end when the run
    // lies in the input, not at all otherwise.
    const auto from = reinterpret_cast<uintptr_t>(bytes.data());
    const auto inputBegin = reinterpret_cast<uintptr_t>(tok_.Input().data());
    const size_t room = from >= inputBegin && from - inputBegin <= tok_.Input().size()
                            ? tok_.Input().size() - (from - inputBegin)
                            : 0;
    for (; i < n; ++i) {
#if defined(__SSE2__)
        // Printable ASCII, most of any text, widens 16 bytes at a time. A run's last piece is
        // loaded whole as well (the bytes after it are still the input's) and only its own
        // bytes count: out has kTextSlack characters to spare.
        if (ascii) {
            const __m128i space = _mm_set1_epi8(0x1F), zero = _mm_setzero_si128();
            while (i < n && i + 16 <= room) {
                const size_t take = std::min<size_t>(16, n - i);
                const unsigned want = take == 16 ? 0xFFFFu : (1u << take) - 1;
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
                // Signed compare: bytes of 0x80 and up fail as well as the control bytes.
                if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(v, space))) & want) != want) break;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
                out += take;
                i += take;
            }
            if (i >= n) break;
        }
#else
        (void)ascii;
#endif
        auto b = static_cast<unsigned char>(bytes[i]);
        char16_t u = cp.Byte(b);
        if (u >= 0x20 || u == u'\t') {
            *out++ = u;
        } else if (u == 0 && b >= 0x80) { // the first byte of a character of several
            const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
            char32_t c;
            const size_t took = cp.Next(at, n - i, c);
            if (took == 0) { // the rest may come in the next bytes
                StartPending(cp, at, n - i);
                break;
            }
            if (c == kCellMark) curHasCell_ = true;
            out += PutUtf16(out, c);
            i += took - 1;
        }
        // other control bytes carry nothing
    }
    auto count = static_cast<uint32_t>(out - (cur_.text.data() + before));
    cur_.text.resize(before + count);
    if (count) AppendRun(count);
}

void Reader::OnHexByte(unsigned char b) {
    Group& g = Top();
    g.star = false; // \* stands right before its word or not at all
    if (g.dest == Dest::FontEntry || g.dest == Dest::FontTable) {
        const char c = static_cast<char>(b);
        FontText(std::string_view(&c, 1));
        return;
    }
    if (g.dest == Dest::ObjClass) {
        objects_.back().object.className.push_back(static_cast<char>(b));
        return;
    }
    if (g.dest != Dest::Body) return;
    const CodePage& cp = *g.cp;
    if (pendingHave_) {
        char32_t c;
        const int fed = FeedPending(cp, b, c);
        if (fed != 0) EmitCodePoint(c);
        if (fed >= 0) return;
    }
    char16_t u = cp.Byte(b);
    if (u == 0 && b >= 0x80) {
        StartPending(cp, &b, 1);
    } else if (u >= 0x20 || u == u'\t') {
        EmitChar(u);
    }
}

void Reader::StartPending(const CodePage& cp, const unsigned char* s, size_t have) {
    pendingNeed_ = static_cast<uint8_t>(cp.SequenceLength(s[0]));
    pendingHave_ = static_cast<uint8_t>(std::min<size_t>(have, pendingNeed_ - 1));
    std::copy(s, s + pendingHave_, pending_);
}

int Reader::FeedPending(const CodePage& cp, unsigned char b, char32_t& c) {
    if (!cp.Continues(b)) {
        pendingHave_ = 0;
        c = 0xFFFD;
        return -1;
    }
    pending_[pendingHave_++] = b;
    if (pendingHave_ < pendingNeed_) return 0;
    c = cp.Sequence(pending_, pendingHave_);
    pendingHave_ = 0;
    return 1;
}

void Reader::OnUnicode(int32_t n) {
    if (n < 0) n += 65536;
    n = std::clamp(n, 0, 65535);
    auto c = static_cast<char16_t>(n);
    Group& g = Top();
    ucSkip_ = g.uc;
    if (g.dest == Dest::FontEntry) {
        FontText({});
        fontName_.push_back(c);
        ++emitted_; // as any part of a name: a group holding it is not kept whole
    } else if (g.dest == Dest::Body) {
        EmitChar(c); // \uN names any code unit, control characters too
    }
}

bool Reader::OnBinary(const Token& t) {
    if (!t.hasParam || t.param <= 0) return true;
    std::string_view data;
    auto n = static_cast<size_t>(t.param);
    if (!tok_.ReadBinary(n, data)) {
        Fail(t.offset, "\\bin" + std::to_string(n) + " needs " + std::to_string(n) +
                           " bytes but only " +
                           std::to_string(tok_.Input().size() - tok_.Offset()) + " remain");
        return false;
    }
    Dest d = Top().dest;
    if (d == Dest::Pict) picts_.back().data.append(data);
    if (d == Dest::ObjData) objects_.back().object.data.append(data);
    return true;
}

void Reader::OnSymbol(const Token& t) {
    Group& g = Top();
    char c = t.text.empty() ? 0 : t.text[0];
    if (c == '*') {
        g.star = true;
        g.starAt = t.offset;
        return;
    }
    g.star = false;
    if (g.dest == Dest::Field) {
        doc_.info.fields[fields_.back().id - 1] += std::string("\\") + std::string(t.text);
        Sunk();
        return;
    }
    if (c == '\\' || c == '{' || c == '}') {
        // A backslash cut off by the end escapes nothing (and is not kept in a kept group).
        if (t.offset + 1 >= tok_.Input().size()) return;
        OnText(t.text); // the escaped byte itself, in the input
        return;
    }
    switch (c) {
    case '~': EmitChar(0x00A0); break;
    case '-': EmitChar(0x00AD); break;
    case '_': EmitChar(0x2011); break;
    case '\n':
        if (InBody()) EndParagraph(ParaEnd::Paragraph);
        break;
    default: break; // \:, \|, a stray \' and the rest carry no text
    }
}

// --- paragraphs ------------------------------------------------------------------------------

uint32_t Reader::ParaId(bool inTable) {
    const ParaFormat& pf = paraStack_[Top().para];
    // Cells make a table row even where the file left out \intbl.
    if (!pf.inTable && inTable) {
        ParaFormat f = pf;
        f.inTable = true;
        f.tableLevel = std::max<uint8_t>(f.tableLevel, 1);
        return doc_.InternParaFormat(f);
    }
    if (lastParaId_ != kNoFormat && pf == lastPara_) return lastParaId_;
    lastPara_ = pf;
    return lastParaId_ = doc_.InternParaFormat(pf);
}

void Reader::EndParagraph(ParaEnd end) {
    ++emitted_; // a group that broke a paragraph showed something: it is not kept whole
    cur_.format = ParaId(end == ParaEnd::Row || curHasCell_);
    if (!cur_.cellFormats.empty()) {
        // The section and the table level belong to the row, not to one of its cells.
        const ParaFormat row = doc_.ParaFormatOf(cur_.format);
        for (uint32_t& cell : cur_.cellFormats) {
            ParaFormat f = doc_.ParaFormatOf(cell);
            if (f.section == row.section && f.tableLevel == row.tableLevel && f.inTable == row.inTable)
                continue;
            f.section = row.section;
            f.tableLevel = row.tableLevel;
            f.inTable = row.inTable;
            cell = doc_.InternParaFormat(f);
        }
    }
    if (std::all_of(cur_.cellFormats.begin(), cur_.cellFormats.end(),
                    [&](uint32_t f) { return f == cur_.format; }))
        cur_.cellFormats.clear();
    cur_.end = end;
    if (end == ParaEnd::Row) cur_.row = CurrentRow();
    if (cur_.runs.empty()) cur_.runs.push_back(Run{0, MarkId(), nullptr});
    // cur_ keeps its buffers for the next paragraph; the document gets copies of just the size.
    doc_.BuildAppend(Paragraph{.text = cur_.text,
                               .runs = cur_.runs,
                               .format = cur_.format,
                               .end = cur_.end,
                               .row = std::move(cur_.row),
                               .anchors = std::move(cur_.anchors),
                               .cellFormats = cur_.cellFormats});
    cur_.cellFormats.clear();
    cur_.text.clear();
    curHasCell_ = false;
    cur_.runs.clear();
    cur_.format = 0;
    cur_.end = ParaEnd::Paragraph;
    cur_.row.reset();
    cur_.anchors.clear();
    ++ended_;
    lastEnd_ = end;
    bodyStarted_ = true;
}

// --- control words ---------------------------------------------------------------------------

void Reader::OnWord(const Token& t) {
    Cw id = LookupWord(t.text, t.hash);
    Group& g = Top();
    if (id == Cw::Bin) {
        OnBinary(t);
        return;
    }
    if (g.dest == Dest::Skip || g.dest == Dest::Keep) return;
    switch (id) {
    case Cw::FontTbl: case Cw::ColorTbl: case Cw::Pict: case Cw::Object: case Cw::Field:
    case Cw::FldInst: case Cw::FldRslt: case Cw::ShpPict: case Cw::ListText: case Cw::PnText:
    case Cw::Result: case Cw::ObjData: case Cw::ObjClass: case Cw::KeptDest: case Cw::Upr:
    case Cw::Ud: case Cw::NestTableProps: case Cw::NoNestTables:
        StartDestination(id, t);
        return;
    default: break;
    }
    // A style reference is a word every reader knows, not a destination: a \* before it (some
    // writers put \*\cs7 among a run's words) marks nothing, and the text after it shows.
    if (g.star && id == Cw::StyleRef && !g.owner && !IsTable(g.dest)) g.star = false;
    if (g.star && (g.owner || IsTable(g.dest))) {
        // Kept with the picture, object or field the group started; in a table's own group it
        // names nothing (kept, the group would read as the table again).
        if (g.dest == Dest::Field) FieldWord(t);
        g.star = false;
        return;
    }
    if (g.star) { // an ignorable destination the reader does not know: kept as it is
        g.star = false;
        g.dest = Dest::Keep;
        // Text the group showed before the word stays text; the rest is kept.
        if (emitted_ != g.emittedAtOpen) g.keepFrom = g.starAt;
        return;
    }
    const int32_t p = t.param;
    const bool on = !t.hasParam || p != 0;
    switch (g.dest) {
    case Dest::FontTable:
    case Dest::FontEntry:
        // A group inside an entry (one it keeps, as the writer puts it back inside the entry)
        // names no number, family, charset, code page or pitch of the entry.
        if ((id == Cw::F || id == Cw::FontFamily || id == Cw::Fcharset || id == Cw::Fprq ||
             id == Cw::Cpg) &&
            g.dest == Dest::FontEntry && groups_[groups_.size() - 2].dest == Dest::FontEntry)
            return;
        switch (id) {
        case Cw::F:
            if (inFont_ && !fontName_.empty()) FinishFont();
            font_ = FontInfo{};
            font_.number = std::clamp(p, 0, kMaxFontNumber);
            inFont_ = true;
            break;
        case Cw::FontFamily: font_.family = std::string(t.text); break;
        // A charset past 255 names none (some Mac writers put 256): the document's page holds.
        case Cw::Fcharset: font_.charset = p >= 0 && p <= 255 ? p : -1; break;
        case Cw::Cpg: // read by, and written back with, the entry's other words
            font_.codePage = p > 0 && p < 100000 ? p : 0;
            font_.extra += WordText(t);
            Sunk();
            break;
        case Cw::Fprq: font_.pitch = std::clamp(p, 0, 2); break;
        case Cw::U: OnUnicode(p); break;
        case Cw::Uc: g.uc = static_cast<int16_t>(std::clamp(p, 0, 255)); break;
        default:
            font_.extra += WordText(t);
            Sunk();
            break;
        }
        return;
    case Dest::ColorTable:
        if (id == Cw::Red) red_ = std::clamp(p, 0, 255);
        if (id == Cw::Green) green_ = std::clamp(p, 0, 255);
        if (id == Cw::Blue) blue_ = std::clamp(p, 0, 255);
        return;
    case Dest::Pict: PictWord(id, t); return;
    case Dest::Object: ObjectWord(id, t); return;
    case Dest::Field: FieldWord(t); return;
    case Dest::Body:
    case Dest::UprAnsi: break;
    // An object's result is kept with the object's bytes: its words (a row's, the document's)
    // would come back with them.
    case Dest::ObjResult: return;
    default: return;
    }

    // The document's own words come before the first paragraph's \pard, \plain or \sectd.
    if (id == Cw::Pard || id == Cw::Plain || id == Cw::Sectd) bodyStarted_ = true;
    switch (id) {
    case Cw::Ansi: case Cw::Mac: case Cw::Pc: case Cw::Pca: {
        // The document's code page is named before its text: later, text read before would be
        // written in a page it was not read in.
        if (bodyStarted_ || groups_.size() > 1) break;
        doc_.info.charsetWord = std::string(t.text);
        int cp = id == Cw::Mac ? 10000 : id == Cw::Pc ? 437 : id == Cw::Pca ? 850 : 1252;
        doc_.info.codePage = cp;
        docPage_ = &CodePage::Get(cp);
        g.cp = CodePageOfFont(g.chr.font);
        break;
    }
    case Cw::AnsiCpg:
        if (p > 0 && p < 100000 && !bodyStarted_ && groups_.size() == 1) {
            doc_.info.codePage = p;
            docPage_ = &CodePage::Get(p);
            g.cp = CodePageOfFont(g.chr.font);
        }
        break;
    case Cw::Deff: doc_.info.defaultFont = p; break;
    case Cw::Uc: g.uc = static_cast<int16_t>(std::clamp(p, 0, 255)); break;
    case Cw::U: OnUnicode(p); break;
    case Cw::Rtf: break;
    case Cw::Plain: {
        CharState& s = MutableChar();
        CharState fresh;
        fresh.field = s.field;
        fresh.wrap = s.wrap;
        s = fresh;
        g.afTarget = FontRange::None;
        g.cp = CodePageOfFont(-1);
        border_ = BorderTarget::Char; // border words after it describe the characters'
        break;
    }
    case Cw::F: SetFont(std::clamp(p, 0, kMaxFontNumber)); break;
    case Cw::Fs: MutableChar().halfPoints = t.hasParam ? std::clamp(p, 1, 3276) : 24; break;
    case Cw::B: MutableChar().bold = on; break;
    case Cw::I: MutableChar().italic = on; break;
    case Cw::Strike: case Cw::Striked: MutableChar().strike = on; break;
    case Cw::V: MutableChar().hidden = on; break;
    case Cw::Ul: MutableChar().underline = on ? Underline::Single : Underline::None; break;
    case Cw::Uld: MutableChar().underline = on ? Underline::Dotted : Underline::None; break;
    case Cw::Uldb: MutableChar().underline = on ? Underline::Double : Underline::None; break;
    case Cw::Ulw: MutableChar().underline = on ? Underline::Words : Underline::None; break;
    case Cw::Uldash: MutableChar().underline = on ? Underline::Dash : Underline::None; break;
    case Cw::Ulwave: MutableChar().underline = on ? Underline::Wave : Underline::None; break;
    case Cw::Ulth: MutableChar().underline = on ? Underline::Thick : Underline::None; break;
    case Cw::Ulnone: MutableChar().underline = Underline::None; break;
    case Cw::Cf: MutableChar().fg = t.hasParam ? p : -1; break;
    case Cw::Cb: case Cw::Highlight: case Cw::Chcbpat:
        MutableChar().bg = (t.hasParam && p > 0) ? p : -1;
        break;
    case Cw::Super: MutableChar().script = Script::Superscript; break;
    case Cw::Sub: MutableChar().script = Script::Subscript; break;
    case Cw::Nosupersub: MutableChar().script = Script::Normal; break;
    case Cw::Up: MutableChar().offset = t.hasParam ? std::clamp(p, -3276, 3276) : 6; break;
    case Cw::Dn: MutableChar().offset = t.hasParam ? -std::clamp(p, -3276, 3276) : -6; break;
    case Cw::Rtlch: case Cw::Ltrch: case Cw::Loch: case Cw::Hich: case Cw::Dbch: case Cw::Af:
    case Cw::Afs: case Cw::Ab: case Cw::Ai: case Cw::Fcs:
        if (!bodyStarted_ && groups_.size() == 1) { // a document word, before any text
            KeepWord(t);
            break;
        }
        AssociatedWord(id, t);
        break;

    case Cw::Pard: {
        ParaFormat& f = MutablePara();
        std::string section = std::move(f.section);
        f = ParaFormat{};
        f.section = std::move(section);
        tabKind_ = TabKind::Left;
        tabLeader_ = TabLeader::None;
        border_ = BorderTarget::Para; // and after it the paragraph's
        break;
    }
    case Cw::Ql: MutablePara().align = Align::Left; break;
    case Cw::Qc: MutablePara().align = Align::Center; break;
    case Cw::Qr: MutablePara().align = Align::Right; break;
    case Cw::Qj: case Cw::Qd: MutablePara().align = Align::Justify; break;
    case Cw::Li: case Cw::Lin: MutablePara().leftIndent = p; break;
    case Cw::Ri: case Cw::Rin: MutablePara().rightIndent = p; break;
    case Cw::Fi: MutablePara().firstIndent = p; break;
    case Cw::Sb: MutablePara().spaceBefore = p; break;
    case Cw::Sa: MutablePara().spaceAfter = p; break;
    case Cw::Sl: MutablePara().lineSpacing = p; break;
    case Cw::Slmult: MutablePara().lineMultiple = on; break;
    case Cw::Tqr: tabKind_ = TabKind::Right; break;
    case Cw::Tqc: tabKind_ = TabKind::Center; break;
    case Cw::Tqdec: tabKind_ = TabKind::Decimal; break;
    case Cw::Tldot: tabLeader_ = TabLeader::Dots; break;
    case Cw::Tlhyph: tabLeader_ = TabLeader::Hyphens; break;
    case Cw::Tlul: tabLeader_ = TabLeader::Underline; break;
    case Cw::Tlth: tabLeader_ = TabLeader::Thick; break;
    case Cw::Tleq: tabLeader_ = TabLeader::Equals; break;
    case Cw::Tx: case Cw::Tb: {
        TabStop stop{p, id == Cw::Tb ? TabKind::Bar : tabKind_, tabLeader_};
        auto& tabs = MutablePara().tabs;
        auto at = std::lower_bound(tabs.begin(), tabs.end(), stop.pos,
                                   [](const TabStop& a, int32_t pos) { return a.pos < pos; });
        if (at != tabs.end() && at->pos == stop.pos)
            *at = stop;
        else if (tabs.size() < 256)
            tabs.insert(at, stop);
        tabKind_ = TabKind::Left;
        tabLeader_ = TabLeader::None;
        break;
    }
    case Cw::Intbl: {
        ParaFormat& f = MutablePara();
        f.inTable = true;
        f.tableLevel = std::max<uint8_t>(f.tableLevel, 1);
        break;
    }
    case Cw::Itap: {
        ParaFormat& f = MutablePara();
        f.tableLevel = static_cast<uint8_t>(std::clamp(p, 0, 64));
        f.inTable = f.tableLevel > 0;
        border_ = BorderTarget::Para; // a row's border words belong to the row at their level
        break;
    }

    case Cw::Par: if (InBody()) EndParagraph(ParaEnd::Paragraph); break;
    case Cw::Sect: if (InBody()) EndParagraph(ParaEnd::Section); break;
    case Cw::Row: case Cw::NestRow:
        if (InBody()) EndParagraph(ParaEnd::Row);
        border_ = BorderTarget::Para; // the row's words are done; a side word starts the next
        break;
    case Cw::Sectd: MutablePara().section.clear(); break;
    case Cw::Line: EmitChar(kLineBreak); break;
    case Cw::Page: EmitChar(kPageBreak); break;
    case Cw::Tab: EmitChar(u'\t'); break;
    case Cw::Cell: case Cw::NestCell:
        // Each cell's paragraph has its own format: the one in force at its mark.
        if (InBody()) cur_.cellFormats.push_back(ParaId(true));
        EmitChar(kCellMark);
        break;
    case Cw::Trowd: {
        std::shared_ptr<RowDef>& row = CurrentRow();
        row = std::make_shared<RowDef>();
        ++rowWords_;
        row->rtf = WordText(t);
        border_ = BorderTarget::Row;
        break;
    }
    case Cw::Cellx: {
        RowDef& r = MutableRow();
        r.rtf += WordText(t);
        r.cellRight.push_back(p);
        Sunk();
        break;
    }
    case Cw::Emdash: EmitChar(0x2014); break;
    case Cw::Endash: EmitChar(0x2013); break;
    case Cw::Emspace: EmitChar(0x2003); break;
    case Cw::Enspace: EmitChar(0x2002); break;
    case Cw::Qmspace: EmitChar(0x2005); break;
    case Cw::Bullet: EmitChar(0x2022); break;
    case Cw::Lquote: EmitChar(0x2018); break;
    case Cw::Rquote: EmitChar(0x2019); break;
    case Cw::Ldblquote: EmitChar(0x201C); break;
    case Cw::Rdblquote: EmitChar(0x201D); break;
    case Cw::Zwj: EmitChar(0x200D); break;
    case Cw::Zwnj: EmitChar(0x200C); break;
    case Cw::Ltrmark: EmitChar(0x200E); break;
    case Cw::Rtlmark: EmitChar(0x200F); break;
    case Cw::KeptInline:
        if (InBody()) {
            cur_.anchors.push_back(Anchor{cur_.Length(), std::make_shared<const std::string>(
                                                             WordText(t) + " ")});
            Sunk();
        }
        break;
    case Cw::Red: case Cw::Green: case Cw::Blue: case Cw::Fcharset: case Cw::Fprq:
    case Cw::FontFamily: case Cw::Cpg: case Cw::Unknown:
    default:
        KeepWord(t);
        break;
    }
}

// --- font and colour tables -----------------------------------------------------------------

void Reader::FinishFont() {
    FontText({});
    size_t b = 0, e = fontName_.size();
    while (b < e && fontName_[b] == u' ') ++b;
    while (e > b && fontName_[e - 1] == u' ') --e;
    font_.name = Utf16ToUtf8(std::u16string_view(fontName_).substr(b, e - b));
    fontIndex_[font_.number] = doc_.info.fonts.size();
    doc_.info.fonts.push_back(std::move(font_));
    font_ = FontInfo{};
    fontName_.clear();
    inFont_ = false;
    Top().cp = CodePageOfFont(Top().chr.font);
}

void Reader::FontText(std::string_view bytes) {
    emitted_ += bytes.size(); // a group holding part of a name is not kept whole
    auto decode = [&] {
        int cpn = CodePageForFont(font_.charset, font_.codePage);
        (cpn ? CodePage::Get(cpn) : *docPage_).Decode(fontName_, fontBytes_);
        fontBytes_.clear();
    };
    if (bytes.empty()) decode();
    for (size_t i = 0; i < bytes.size(); ++i) {
        size_t semi = bytes.find(';', i);
        fontBytes_.append(bytes.substr(i, semi == std::string_view::npos ? semi : semi - i));
        if (semi == std::string_view::npos) break;
        decode();
        inFont_ = true;
        FinishFont();
        i = semi;
    }
}


void Reader::ColorText(std::string_view bytes) {
    emitted_ += bytes.size(); // a group holding part of the table is not kept whole
    for (char c : bytes) {
        if (c != ';') continue;
        if (red_ < 0 && green_ < 0 && blue_ < 0)
            doc_.info.colors.push_back(kAutoColor);
        else
            doc_.info.colors.push_back(static_cast<Color>(std::max(red_, 0)) |
                                       (static_cast<Color>(std::max(green_, 0)) << 8) |
                                       (static_cast<Color>(std::max(blue_, 0)) << 16));
        red_ = green_ = blue_ = -1;
    }
}

} // namespace rtf
} // namespace pl::rich
