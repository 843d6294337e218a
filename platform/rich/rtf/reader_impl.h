// The RTF reader's class, shared by the files that implement it: reader.cpp (the token loop,
// text and formats) and reader_objects.cpp (pictures, objects, fields and kept groups).
#pragma once

#include "platform/rich/rtf/control_words.h"
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/reader_state.h"
#include "platform/rich/rtf/tokenizer.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace pl::rich::rtf {

class Reader {
public:
    Reader(std::string_view input, const RtfReadOptions& options);
    ReadResult Read();

private:
    // --- the token loop (reader.cpp) ---
    bool Header();
    void OpenGroup(const Token& t);
    void CloseGroup(const Token& t);
    void OnWord(const Token& t);
    void OnSymbol(const Token& t);
    void OnText(std::string_view bytes);
    void OnHexByte(unsigned char b);
    void OnUnicode(int32_t n);
    bool OnBinary(const Token& t);
    void Fail(size_t offset, std::string message);
    void Warn(size_t offset, const std::string& message);
    void Finish();
    void FinishFont();
    void AppendRun(uint32_t n);

    // --- text and formats (reader.cpp) ---
    Group& Top() { return groups_.back(); }
    bool InBody() const;
    static bool IsTable(Dest d) { return d == Dest::FontTable || d == Dest::ColorTable; }
    void EmitChar(char16_t c);
    void EmitCodePoint(char32_t c);
    // Keeps the first `have` bytes of a character of several, cut off by the end of what came.
    void StartPending(const CodePage& cp, const unsigned char* s, size_t have);
    // Gives a pending character its next byte: 1 when that completes it (its character in c),
    // 0 when it wants more, -1 when b cannot go on it (then c is U+FFFD and b is not taken).
    int FeedPending(const CodePage& cp, unsigned char b, char32_t& c);
    void EmitChars(std::u16string_view s);
    void EmitAscii(std::string_view bytes);
    void EmitObject(ObjectPtr object);
    void EndParagraph(ParaEnd end);
    uint32_t ParaId(bool inTable); // the paragraph format in force, interned
    uint32_t CharId();
    uint32_t MarkId(); // the format of an empty paragraph's mark: no field, no list text
    void AssociatedWord(Cw id, const Token& t);
    AssociatedFace AssociatedFaceOf(int32_t number) const;
    CharState& MutableChar();
    ParaFormat& MutablePara();
    RowDef& MutableRow();
    void KeepWord(const Token& t);
    static std::string WordText(const Token& t);
    static void AddExtraWord(std::string& extra, const Token& t, bool replace);
    void SetFont(int32_t number);
    const CodePage* CodePageOfFont(int32_t number);
    bool AsciiSame(const CodePage& cp);
    const FontInfo* Font(int32_t number) const;
    Color ColorAt(int32_t index) const;

    // --- pictures, objects, fields, kept groups (reader_objects.cpp) ---
    void StartDestination(Cw id, const Token& t);
    void FieldWord(const Token& t); // a word of the field's own group, kept with the field
    static Dest KeptOrSkipped(Dest d);
    void PictWord(Cw id, const Token& t);
    void ObjectWord(Cw id, const Token& t);
    void AppendHex(std::string& data, int& nibble, std::string_view text);
    void FinishGroup(const Group& g, size_t end);
    void DeliverPicture(std::shared_ptr<EmbeddedObject> pict, size_t parent);
    void DeliverKept(std::string rtf, size_t parent);
    std::shared_ptr<EmbeddedObject> FinishPict(PictBuilder& b, std::string_view rtf);
    void FontText(std::string_view bytes);
    void ColorText(std::string_view bytes);

    Tokenizer tok_;
    RtfReadOptions options_;
    ReadResult result_;
    Document doc_;
    std::vector<Group> groups_;
    std::vector<ParaFormat> paraStack_;
    std::vector<std::string> extras_{std::string()};
    std::unordered_map<std::string, uint32_t> extraIds_;
    std::unordered_map<CharState, uint32_t, CharStateHash> charIds_;
    // Before charIds_: the formats met last, by their hash (a document switches among a few).
    struct CharIdSlot {
        CharState state;
        uint32_t id = kNoFormat;
    };
    static constexpr size_t kCharIdSlots = 256; // a power of two
    CharIdSlot charIdCache_[kCharIdSlots];
    // The paragraph format interned last: most paragraphs repeat the one before.
    ParaFormat lastPara_;
    uint32_t lastParaId_ = kNoFormat;
    // The code page of the font asked for last, while the font table and document page stay.
    int32_t lastPageFont_ = -2;
    const CodePage* lastPage_ = nullptr;
    const CodePage* lastPageDoc_ = nullptr;
    size_t lastPageFonts_ = 0;
    // Whether the page a text run is read in maps the bytes 0x20..0x7F to themselves.
    const CodePage* asciiPage_ = nullptr;
    bool asciiSame_ = false;
    static constexpr size_t kTextSlack = 16; // room OnText may write past a run's characters
    bool curHasCell_ = false; // cur_.text holds a cell mark
    std::unordered_map<int32_t, size_t> fontIndex_;
    std::vector<const CodePage*> fontPages_;
    const CodePage* docPage_ = nullptr;

    Paragraph cur_;
    uint64_t emitted_ = 0; // characters, objects and paragraph ends so far, and sunk_
    // Words and groups added so far to what outlives their group (kept groups, a font entry's or
    // field's words, the row's words): a group that turns out to be kept after adding some is
    // kept from that point on, else they would come back twice.
    uint64_t sunk_ = 0;
    void Sunk() {
        ++sunk_;
        ++emitted_;
    }
    size_t ended_ = 0;     // paragraphs ended so far
    uint64_t rowWords_ = 0; // words added to row definitions so far
    bool bodyStarted_ = false;
    ParaEnd lastEnd_ = ParaEnd::Paragraph;
    bool failed_ = false;
    bool done_ = false;
    bool closedEarly_ = false; // the document's group closed while more followed
    int ucSkip_ = 0;
    size_t missingBraces_ = 0; // while unwinding groups the input left open
    // The first bytes of a character of several (a double-byte lead, the start of a UTF-8
    // character) waiting for the rest.
    unsigned char pending_[4] = {};
    uint8_t pendingHave_ = 0, pendingNeed_ = 0;
    // The row words in force at each table level (a nested row's are its own).
    std::vector<std::shared_ptr<RowDef>> rows_;
    std::shared_ptr<RowDef>& CurrentRow();
    BorderTarget border_ = BorderTarget::Para;
    TabKind tabKind_ = TabKind::Left;
    TabLeader tabLeader_ = TabLeader::None;

    // Font and colour tables being read.
    FontInfo font_;
    std::u16string fontName_;
    std::string fontBytes_; // name bytes not decoded yet (a double-byte pair may span tokens)
    bool inFont_ = false;
    int32_t red_ = -1, green_ = -1, blue_ = -1;

    std::vector<PictBuilder> picts_;
    std::vector<ObjectBuilder> objects_;
    std::vector<FieldBuilder> fields_;
    std::vector<std::shared_ptr<EmbeddedObject>> shppicts_;
};

} // namespace pl::rich::rtf
