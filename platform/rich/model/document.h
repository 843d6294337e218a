// The rich-text document: paragraphs with character-format runs, paragraph formats, embedded
// objects, editing with undo, find, and what an RTF file held that the model only keeps.
// Positions count UTF-16 code units; every paragraph break but the last paragraph's counts one.
#pragma once

#include "platform/rich/model/char_format.h"
#include "platform/rich/model/format_table.h"
#include "platform/rich/model/para_format.h"
#include "platform/rich/model/paragraph.h"
#include "platform/rich/model/prefix_sums.h"
#include "platform/rich/model/undo.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pl::rich {

using Pos = int32_t;

struct Range {
    Pos start = 0;
    Pos end = 0; // exclusive
    bool operator==(const Range&) const = default;
    Pos Length() const { return end - start; }
    bool Empty() const { return start == end; }
};

struct FontInfo {
    int number = 0;                // \fN
    std::string name;              // face name without the trailing ';'
    std::string family = "fnil";   // froman, fswiss, fmodern, ...
    int charset = -1;              // \fcharsetN, -1 when absent
    int pitch = -1;                // \fprqN, -1 when absent
    int codePage = 0;              // \cpgN, 0 when absent (it then follows the charset); the
                                   // word itself stays in `extra`
    std::string extra;             // other words and groups of the entry (\*\panose, \falt, ...)
};

// What the file held around the text: tables, kept header groups and document words.
struct DocInfo {
    int codePage = 1252; // \ansicpg
    std::string charsetWord = "ansi"; // ansi, mac, pc, pca
    int defaultFont = 0; // \deffN
    std::vector<FontInfo> fonts;
    std::vector<Color> colors; // colour table as read; kAutoColor for an empty entry
    // Header groups (\stylesheet, \info, \listtable, ...) and document words (\paperw, ...) in
    // the order read; written after the font and colour tables.
    std::string prolog;
    // Field number n (n >= 1) is fields[n - 1]: the field's words and its {\*\fldinst ...} group.
    // A field's result runs over paragraphs as long as its runs do.
    std::vector<std::string> fields;
    // fieldParents[n - 1]: the field whose result holds field n (a smaller number), 0 for none;
    // missing entries are 0.
    std::vector<uint32_t> fieldParents;
    uint32_t FieldParent(uint32_t n) const {
        return n >= 1 && n <= fieldParents.size() && fieldParents[n - 1] < n ? fieldParents[n - 1] : 0;
    }
    // Plain-text files: how to write them back.
    bool plainText = false;
    bool utf8 = true;
    bool byteOrderMark = false;
    std::string lineEnd = "\r\n";
};

struct TextOptions {
    bool newlines = false; // paragraph breaks as "\n" rather than "\r"
    bool cellsAsTabs = false; // cell marks as '\t' rather than U+0007
};

struct EditFlags {
    bool undo = true;    // false: the change leaves the undo history alone
    bool typing = false; // one typed character: merged with the typing before it into words
};

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool backward = false;
};

// Which paragraphs an edit replaced; the layout reads these to redo only what changed.
struct ParaChange {
    uint64_t revision = 0; // the document's revision after the change
    size_t first = 0;      // first paragraph replaced
    size_t removed = 0;    // paragraphs replaced
    size_t inserted = 0;   // paragraphs that took their place
};

// One replacement in character positions: `removed` characters at `at` gave way to `inserted`
// ones. Other windows showing the document move their selections along with these.
struct TextEdit {
    uint64_t revision = 0; // the document's revision after the change
    Pos at = 0;
    Pos removed = 0;
    Pos inserted = 0;
    // Where a position before the change stands after it: before `at` it stays, past the
    // replaced text it shifts, inside it keeps its offset as far as the new text reaches. Text
    // inserted right at p goes after it, or before it with `after` (a selection's start).
    Pos Map(Pos p, bool after = false) const {
        if (p == at && after && removed == 0) return p + inserted;
        if (p <= at) return p;
        if (p >= at + removed) return p + inserted - removed;
        return at + (p - at < inserted ? p - at : inserted);
    }
};

struct ObjectAt {
    Pos pos = 0;
    ObjectPtr object;
};

class Document {
public:
    Document();

    // --- structure and text ---
    Pos Length() const { return length_; }
    size_t ParagraphCount() const { return paras_.size(); }
    const Paragraph& Para(size_t i) const { return paras_[i]; }
    Pos ParagraphStart(size_t i) const;
    // The paragraph holding position p; a paragraph's break belongs to it.
    size_t ParagraphAt(Pos p) const;
    Range Clamp(Range r) const;
    std::string GetText(Range r, TextOptions options = {}) const;
    std::string GetText(TextOptions options = {}) const { return GetText({0, Length()}, options); }
    std::u16string GetText16(Range r, TextOptions options = {}) const;
    // The bytes of GetText() (default options), kept as the text changes.
    int64_t Utf8Length() const;

    // --- formats ---
    const CharFormat& CharFormatOf(uint32_t id) const { return charFormats_[id]; }
    const ParaFormat& ParaFormatOf(uint32_t id) const { return paraFormats_[id]; }
    uint32_t InternCharFormat(const CharFormat& f) { return charFormats_.Intern(f); }
    uint32_t InternParaFormat(const ParaFormat& f) { return paraFormats_.Intern(f); }
    // The format over `r` and, in *mask, the properties that are the same all over it. An
    // empty range gives the format text typed at r.start would get.
    CharFormat GetCharFormat(Range r, uint32_t* mask = nullptr) const;
    ParaFormat GetParaFormat(Range r, uint32_t* mask = nullptr) const;
    void SetCharFormat(Range r, const CharFormat& f, uint32_t mask, EditFlags flags = {});
    // Applies to every paragraph `r` touches.
    void SetParaFormat(Range r, const ParaFormat& f, uint32_t mask, EditFlags flags = {});

    // --- editing ---
    // Replaces `r` with UTF-8 text ("\r", "\n" and "\r\n" break paragraphs) in the format of
    // r.start (or `format` when given); returns the range of the new text.
    Range Replace(Range r, std::string_view utf8, EditFlags flags = {},
                  const CharFormat* format = nullptr);
    Range Insert(Pos p, std::string_view utf8, EditFlags flags = {}) {
        return Replace({p, p}, utf8, flags);
    }
    void Delete(Range r, EditFlags flags = {}) { Replace(r, {}, flags); }
    // Replaces `r` with a copy of `content` (another document, e.g. one read from RTF).
    Range ReplaceRich(Range r, const Document& content, EditFlags flags = {});
    Range InsertObject(Pos p, EmbeddedObject object, EditFlags flags = {});
    // Replaces `r` with the object (e.g. an object's new version over its old character).
    Range ReplaceWithObject(Range r, EmbeddedObject object, EditFlags flags = {});
    // A document holding a copy of `r` (for the clipboard and for writing a selection).
    Document Copy(Range r) const;

    // --- find ---
    // The first match at or after `from` (backward: the last one ending at or before `from`),
    // searching no further than `limit` (-1: the document's end, or start when backward); an
    // empty range at -1 when there is none.
    Range Find(std::string_view utf8, Pos from, FindOptions options = {}, Pos limit = -1) const;

    // --- undo ---
    bool CanUndo() const { return undo_.CanUndo(); }
    bool CanRedo() const { return undo_.CanRedo(); }
    // Each returns the range the step changed, or an empty range at -1 when there is none.
    Range Undo();
    Range Redo();
    void ClearUndo() { undo_.Clear(); }
    void SetUndoLimit(size_t steps) { undo_.SetLimit(steps); }
    // Ends the current typing group, so the next typed character starts a new step.
    void BreakTypingGroup() { undo_.BreakGroup(); }

    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }

    // --- objects ---
    std::vector<ObjectAt> Objects() const;
    // The object at `p`, or null when p holds no object.
    ObjectPtr ObjectAtPos(Pos p) const;

    // --- change tracking ---
    uint64_t Revision() const { return revision_; }
    // The changes after `revision`, oldest first; false when they are no longer all known.
    bool ChangesSince(uint64_t revision, std::vector<ParaChange>& out) const;
    // The same in character positions, one entry for each replacement; false when they are no
    // longer all known (the document was rebuilt, or too much happened since).
    bool EditsSince(uint64_t revision, std::vector<TextEdit>& out) const;

    DocInfo info;

    // For the RTF and plain-text readers, which build a document paragraph by paragraph: the
    // first paragraph is replaced by the first one appended. Ends with FinishBuild.
    void BuildAppend(Paragraph p);
    void FinishBuild();

private:
    // A piece of text cut out of a document, format indices valid in that document.
    Fragment CopyFragment(Range r) const;
    // Replaces `r` with `frag`; `exact` restores the first paragraph's format from the fragment
    // (undo and redo), otherwise the first paragraph keeps its own.
    Range ReplaceFragment(Range r, const Fragment& frag, bool exact);
    void DeleteInternal(Range r);
    void InsertInternal(Pos p, const Fragment& frag, bool exact);
    Range Apply(Range r, Fragment after, EditFlags flags, bool exact);
    Fragment PlainFragment(std::u16string_view text, uint32_t charFormat, uint32_t paraFormat) const;
    uint32_t InsertionFormat(Pos p) const;
    void Normalize(Paragraph& p) const;
    void Changed(size_t first, size_t removed, size_t inserted);
    // Brings the kept per-paragraph counts up to date with paras_ [first, first + inserted),
    // which took the place of `removed` paragraphs; all of them when `removed` is npos.
    void Recount(size_t first, size_t removed, size_t inserted);

    std::vector<Paragraph> paras_;
    Pos length_ = 0;
    FormatTable<CharFormat, CharFormatHash> charFormats_;
    FormatTable<ParaFormat, ParaFormatHash> paraFormats_;
    UndoStack undo_;
    bool modified_ = false;
    bool building_ = false;
    uint64_t revision_ = 0;
    std::deque<ParaChange> changes_;
    std::deque<TextEdit> edits_;
    uint64_t editsBase_ = 0; // edits_ holds every edit after this revision
    PrefixSums<Pos> spans_;         // each paragraph's characters and its break
    PrefixSums<int64_t> utf8Bytes_; // each paragraph's text in UTF-8
    mutable std::u16string findText_;
    mutable uint64_t findTextRevision_ = ~0ull;
};

} // namespace pl::rich
