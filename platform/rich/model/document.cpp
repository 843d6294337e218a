/*
 * Holds rich text as paragraphs of UTF-16 text with format runs, and funnels editing through one
 * replace operation. Replace, ReplaceRich and the object calls build a Fragment and hand it to
 * Apply, which records an undo step around ReplaceFragment; Undo and Redo call ReplaceFragment
 * directly with the stored fragments. Underneath, DeleteInternal and InsertInternal change paras_
 * and length_, then report through Changed, which refreshes the position sums, raises the revision
 * and logs the change for the layout. Loading takes another path: BuildAppend for each paragraph,
 * then FinishBuild. Positions count UTF-16 units, with one for each paragraph break.
 */
#include "platform/rich/model/document.h"

#include "platform/rich/text/utf16.h"

#include <algorithm>

namespace pl::rich {

namespace {

// Bounds both the paragraph log and the edit log. A reader that has fallen further behind is told
// so and has to start over.
constexpr size_t kChangeLogLimit = 4096;

// Splits `runs` at `off`; zero-length runs are dropped, since a paragraph that gains text no
// longer needs its mark's run.
void SplitRuns(const std::vector<Run>& runs, uint32_t off, std::vector<Run>& head,
               std::vector<Run>& tail) {
    uint32_t pos = 0;
    for (const Run& r : runs) {
        if (r.length == 0) continue;
        uint32_t end = pos + r.length;
        if (end <= off) {
            head.push_back(r);
        } else if (pos >= off) {
            tail.push_back(r);
        } else {
            // The run straddles the cut, so both parts keep its format: a run of 5 split at 2
            // becomes 2 and 3.
            head.push_back(Run{off - pos, r.format, r.object});
            tail.push_back(Run{end - off, r.format, r.object});
        }
        pos = end;
    }
}

// The runs covering [from, to) of `runs`.
void SliceRuns(const std::vector<Run>& runs, uint32_t from, uint32_t to, std::vector<Run>& out) {
    // Pieces of no length are left out, so an empty range yields no run and the caller has to
    // supply one.
    uint32_t pos = 0;
    for (const Run& r : runs) {
        uint32_t end = pos + r.length;
        uint32_t a = std::max(pos, from), b = std::min(end, to);
        if (a < b) out.push_back(Run{b - a, r.format, r.object});
        pos = end;
        if (pos >= to) break;
    }
}

// The format of the run holding offset `off` (the last run at the end).
uint32_t FormatAtOffset(const Paragraph& p, uint32_t off) {
    uint32_t pos = 0;
    for (const Run& r : p.runs) {
        if (off < pos + r.length) return r.format;
        pos += r.length;
    }
    return p.runs.empty() ? 0 : p.runs.back().format;
}

// Decides where Apply ends an undo step of typed text.
bool IsTypingSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xA0 || c == u'\r' || c == kLineBreak;
}

} // namespace

// A document has at least one paragraph, even when empty; lookups such as ParagraphAt depend on
// it.
Document::Document() {
    paras_.emplace_back();
    Recount(0, size_t(-1), 1);
}

// Updates the sums that map positions to paragraphs after paras_ has changed: the entries for
// removed paragraphs are replaced and the inserted ones measured. A removed count of size_t(-1)
// rebuilds everything and ignores the other two arguments.
void Document::Recount(size_t first, size_t removed, size_t inserted) {
    if (removed == size_t(-1)) {
        spans_.Assign(std::vector<Pos>(paras_.size(), 0));
        utf8Bytes_.Assign(std::vector<int64_t>(paras_.size(), 0));
        first = 0;
        inserted = paras_.size();
    } else {
        spans_.Splice(first, removed, inserted, 0);
        utf8Bytes_.Splice(first, removed, inserted, 0);
    }
    for (size_t i = first; i < first + inserted && i < paras_.size(); ++i) {
        // The extra 1 is the paragraph break. The last paragraph gets it as well, so the sum is
        // one more than length_.
        spans_.Set(i, static_cast<Pos>(paras_[i].Length()) + 1);
        utf8Bytes_.Set(i, static_cast<int64_t>(rich::Utf8Length(paras_[i].text)) + 1);
    }
}

Pos Document::ParagraphStart(size_t i) const {
    if (i >= paras_.size()) return length_;
    return spans_.Before(i);
}

// A break belongs to the paragraph it ends. For "ab" and "c" the spans are 3 and 2, so position 2
// is in paragraph 0 and position 3 in paragraph 1. The document's end falls in the last paragraph.
size_t Document::ParagraphAt(Pos p) const {
    if (p <= 0) return 0;
    return std::min(spans_.IndexOf(p), paras_.size() - 1);
}

int64_t Document::Utf8Length() const {
    return utf8Bytes_.Total() - 1; // the last paragraph has no break
}

// Puts both ends inside the document and in order, so {5, 2} becomes {2, 5}. The negative end is
// tested on the original value, because clamping has already turned it into 0 in out.
Range Document::Clamp(Range r) const {
    auto c = [&](Pos p) { return std::clamp(p, Pos{0}, length_); };
    Range out{c(r.start), c(r.end)};
    if (r.end < 0) out.end = length_; // -1 selects to the end, as the platform's selections do
    if (out.start > out.end) std::swap(out.start, out.end);
    return out;
}

// Breaks and cell marks are each replaced by a single character, so for a clamped range the result
// has exactly r.Length() units and offsets in it match document positions.
std::u16string Document::GetText16(Range r, TextOptions options) const {
    r = Clamp(r);
    std::u16string out;
    if (r.Empty()) return out;
    out.reserve(static_cast<size_t>(r.Length()));
    size_t pa = ParagraphAt(r.start), pb = ParagraphAt(r.end);
    for (size_t i = pa; i <= pb; ++i) {
        const Paragraph& p = paras_[i];
        Pos s = ParagraphStart(i);
        uint32_t from = i == pa ? static_cast<uint32_t>(r.start - s) : 0;
        uint32_t to = i == pb ? static_cast<uint32_t>(r.end - s) : p.Length();
        size_t at = out.size();
        out.append(p.text, from, to - from);
        if (options.cellsAsTabs)
            std::replace(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), kCellMark, u'\t');
        if (i != pb) out.push_back(options.newlines ? u'\n' : u'\r');
    }
    return out;
}

std::string Document::GetText(Range r, TextOptions options) const {
    return Utf16ToUtf8(GetText16(r, options));
}

void Document::Normalize(Paragraph& p) const {
    // In place: most paragraphs are already normal (the readers merge as they go), and a new
    // vector for each would cost an allocation per paragraph.
    std::vector<Run>& runs = p.runs;
    // Leaves neighbouring text runs of one format merged and at least one run in the paragraph.
    // The write index out never passes i, so kept runs can be moved down within the same vector.
    size_t out = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        Run& r = runs[i];
        // A zero-length run only serves to hold the format of an empty paragraph's mark.
        if (r.length == 0 && !p.text.empty()) continue;
        if (out > 0) {
            Run& back = runs[out - 1];
            // Objects are never merged, since each run carries a single object.
            if (!back.object && !r.object && back.format == r.format &&
                (r.length > 0 || back.length == 0)) {
                back.length += r.length;
                continue;
            }
        }
        if (out != i) runs[out] = std::move(r);
        ++out;
    }
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(out), runs.end());
    if (p.text.empty() && runs.size() > 1) runs.resize(1);
    if (runs.empty()) runs.push_back(Run{});
    // Cell formats go with the cell marks by count, so once the numbers differ they can't be
    // matched and are dropped.
    if (!p.cellFormats.empty() &&
        static_cast<size_t>(std::count(p.text.begin(), p.text.end(), kCellMark)) != p.cellFormats.size())
        p.cellFormats.clear();
}

// Has to be called after paras_ holds the new content, because Recount measures the paragraphs
// there. The indices describe the list just before this change, which lets a reader replay the log
// in order.
void Document::Changed(size_t first, size_t removed, size_t inserted) {
    Recount(first, removed, inserted);
    ++revision_;
    changes_.push_back(ParaChange{revision_, first, removed, inserted});
    if (changes_.size() > kChangeLogLimit) changes_.pop_front();
    modified_ = true;
}

// False means the log has a gap and the caller has to start over. With entries for revisions 10 to
// 20, a reader at 9 gets all of them, while one at 8 misses revision 9.
bool Document::ChangesSince(uint64_t revision, std::vector<ParaChange>& out) const {
    out.clear();
    if (revision == revision_) return true;
    if (revision > revision_ || changes_.empty() || changes_.front().revision > revision + 1)
        return false;
    for (const ParaChange& c : changes_)
        if (c.revision > revision) out.push_back(c);
    return true;
}

bool Document::EditsSince(uint64_t revision, std::vector<TextEdit>& out) const {
    out.clear();
    // editsBase_ is the oldest revision from which the edit log is still complete.
    if (revision < editsBase_ || revision > revision_) return false;
    for (const TextEdit& e : edits_)
        if (e.revision > revision) out.push_back(e);
    return true;
}

// Copies the range as it would be inserted again: n breaks give n + 1 paragraphs, the outer two
// possibly cut.
Fragment Document::CopyFragment(Range r) const {
    r = Clamp(r);
    Fragment f;
    f.paras.clear();
    size_t pa = ParagraphAt(r.start), pb = ParagraphAt(r.end);
    for (size_t i = pa; i <= pb; ++i) {
        const Paragraph& p = paras_[i];
        Pos s = ParagraphStart(i);
        uint32_t from = i == pa ? static_cast<uint32_t>(r.start - s) : 0;
        uint32_t to = i == pb ? static_cast<uint32_t>(r.end - s) : p.Length();
        Paragraph q;
        q.text.assign(p.text, from, to - from);
        q.runs.clear();
        SliceRuns(p.runs, from, to, q.runs);
        // An empty piece still carries a character format, so inserting it into an empty paragraph
        // brings that format back.
        if (q.runs.empty()) q.runs.push_back(Run{0, FormatAtOffset(p, from), nullptr});
        q.format = p.format;
        q.end = p.end;
        q.row = p.row;
        // A part of a row no longer has all its cell marks, so only a whole paragraph passes its
        // cell formats on.
        if (from == 0 && to == p.Length()) q.cellFormats = p.cellFormats;
        for (const Anchor& a : p.anchors) {
            // Anchors on the edges are left out, because DeleteInternal keeps those in the
            // document. Taking them here as well would double them when an undo puts the fragment
            // back.
            bool in = pa == pb   ? (a.offset > from && a.offset < to)
                      : i == pa ? a.offset > from
                      : i == pb ? a.offset < to
                                : true;
            if (in) q.anchors.push_back(Anchor{a.offset - from, a.rtf});
        }
        f.paras.push_back(std::move(q));
    }
    return f;
}

// Expects a clamped range that isn't empty. What is left of the first and last paragraph becomes
// one: deleting from 2 in "abc" to 1 in "def" leaves "abef". The first paragraph's format stays.
void Document::DeleteInternal(Range r) {
    size_t pa = ParagraphAt(r.start), pb = ParagraphAt(r.end);
    Pos sa = ParagraphStart(pa), sb = ParagraphStart(pb);
    auto from = static_cast<uint32_t>(r.start - sa), to = static_cast<uint32_t>(r.end - sb);
    Paragraph& a = paras_[pa];
    const Paragraph& b = paras_[pb];
    // Read before the runs are replaced; it becomes the format of the mark if no text is left.
    uint32_t markFormat = FormatAtOffset(a, from);
    std::vector<Run> head, mid, tail;
    SplitRuns(a.runs, from, head, mid);
    // What was cut from the first paragraph isn't needed, so mid is reused to take the deleted
    // front of the last one.
    mid.clear();
    SplitRuns(b.runs, to, mid, tail);
    std::vector<Anchor> anchors;
    // Within one paragraph, anchors behind the cut move back by its length: deleting 2 to 5 brings
    // an anchor at 7 to 4.
    for (const Anchor& x : a.anchors)
        if (pa == pb ? (x.offset <= from || x.offset >= to) : x.offset <= from)
            anchors.push_back(Anchor{x.offset >= to && pa == pb ? x.offset - (to - from) : x.offset,
                                     x.rtf});
    if (pa != pb)
        for (const Anchor& x : b.anchors)
            if (x.offset >= to) anchors.push_back(Anchor{x.offset - to + from, x.rtf});
    // Put together in a separate string, since a and b are the same paragraph when no break is
    // deleted.
    std::u16string text = a.text.substr(0, from);
    text.append(b.text, to, std::u16string::npos);
    head.insert(head.end(), tail.begin(), tail.end());
    if (head.empty()) head.push_back(Run{0, markFormat, nullptr});
    a.text = std::move(text);
    a.runs = std::move(head);
    a.anchors = std::move(anchors);
    if (pa != pb) {
        // The break that survives is the last paragraph's, so its end kind and row come along.
        // Both are copied before the erase removes b.
        a.end = b.end;
        a.row = b.row;
        paras_.erase(paras_.begin() + static_cast<std::ptrdiff_t>(pa) + 1,
                     paras_.begin() + static_cast<std::ptrdiff_t>(pb) + 1);
    }
    Normalize(a);
    length_ -= r.Length();
    Changed(pa, pb - pa + 1, 1);
}

// Splits the paragraph at p and puts the fragment between the halves. Inserting "x" and "y" as two
// paragraphs at 2 in "abcd" gives "abx" and "ycd". With exact, the first paragraph also takes the
// fragment's paragraph format, as undo needs; otherwise it keeps its own.
void Document::InsertInternal(Pos p, const Fragment& frag, bool exact) {
    size_t i = ParagraphAt(p);
    auto off = static_cast<uint32_t>(p - ParagraphStart(i));
    Paragraph& P = paras_[i];
    std::vector<Run> head, tail;
    SplitRuns(P.runs, off, head, tail);
    std::vector<Anchor> headAnchors, tailAnchors;
    // An anchor right at the insertion point stays in front of the new text.
    for (const Anchor& a : P.anchors)
        (a.offset <= off ? headAnchors : tailAnchors).push_back(Anchor{a.offset, a.rtf});
    std::u16string tailText = P.text.substr(off);
    P.text.resize(off);

    auto appendTo = [](Paragraph& dst, const Paragraph& src, std::vector<Anchor>& anchors) {
        uint32_t base = dst.Length();
        dst.text += src.text;
        for (const Run& r : src.runs) dst.runs.push_back(r);
        for (const Anchor& a : src.anchors) anchors.push_back(Anchor{a.offset + base, a.rtf});
    };

    const Paragraph& first = frag.paras.front();
    // A paragraph the fragment gives whole (undo brings back a row) takes its cells' formats;
    // otherwise it keeps its own as long as its cell marks still match them (Normalize).
    if (off == 0 && (tailText.empty() || frag.paras.size() > 1)) P.cellFormats = first.cellFormats;
    P.runs = std::move(head);
    appendTo(P, first, headAnchors);
    if (exact) P.format = first.format;
    size_t k = frag.paras.size() - 1;
    if (k == 0) {
        uint32_t shift = first.Length();
        for (Anchor& a : tailAnchors) headAnchors.push_back(Anchor{a.offset + shift, a.rtf});
        P.text += tailText;
        P.runs.insert(P.runs.end(), tail.begin(), tail.end());
        P.anchors = std::move(headAnchors);
        Normalize(P);
        length_ += frag.Length();
        Changed(i, 1, 1);
        return;
    }
    // The break that ended P now comes after the inserted text, so its kind and row move to the
    // last new paragraph, while P ends as the fragment's first paragraph does.
    ParaEnd oldEnd = P.end;
    auto oldRow = P.row;
    P.end = first.end;
    P.row = first.row;
    P.anchors = std::move(headAnchors);
    Normalize(P);
    std::vector<Paragraph> added(frag.paras.begin() + 1, frag.paras.end());
    Paragraph& last = added.back();
    uint32_t shift = last.Length();
    last.text += tailText;
    last.runs.insert(last.runs.end(), tail.begin(), tail.end());
    // Offsets are counted from the split and then moved behind the inserted text: in the "ycd"
    // case an anchor at 3 becomes 3 - 2 + 1 = 2.
    for (Anchor& a : tailAnchors) last.anchors.push_back(Anchor{a.offset - off + shift, a.rtf});
    last.end = oldEnd;
    last.row = oldRow;
    for (Paragraph& q : added) Normalize(q);
    // P isn't used from here on, as the insertion may move the paragraphs in memory.
    paras_.insert(paras_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    length_ += frag.Length();
    Changed(i, 1, k + 1);
}

// Deletes, then inserts. That can take two revisions, but the edit log gets one entry carrying the
// last of them.
Range Document::ReplaceFragment(Range r, const Fragment& frag, bool exact) {
    r = Clamp(r);
    uint64_t before = revision_;
    if (!r.Empty()) DeleteInternal(r);
    // An exact fragment is inserted even when empty, because it may still have to restore the
    // paragraph format.
    if (frag.paras.size() > 1 || frag.Length() > 0 || exact) InsertInternal(r.start, frag, exact);
    if (revision_ != before)
        edits_.push_back(TextEdit{revision_, r.start, r.Length(), frag.Length()});
    if (edits_.size() > kChangeLogLimit) {
        // A reader already at the dropped edit's revision doesn't need it, so the log stays
        // complete from there on.
        editsBase_ = edits_.front().revision;
        edits_.pop_front();
    }
    return Range{r.start, r.start + frag.Length()};
}

// Makes the change and, if asked, an undo step for it. A typed character may extend the open
// typing step instead of adding one. Without undo, the open group is ended so that later typing
// can't join it.
Range Document::Apply(Range r, Fragment after, EditFlags flags, bool exact) {
    r = Clamp(r);
    if (!flags.undo) {
        undo_.BreakGroup();
        return ReplaceFragment(r, after, exact);
    }
    UndoStep* open = nullptr;
    if (flags.typing && r.Empty() && after.paras.size() == 1 && after.paras[0].text.size() == 1) {
        UndoStep* s = undo_.OpenTyping();
        // Only text that directly continues the step, within one paragraph, may join; moving the
        // caret or typing a break therefore starts a new step.
        if (s && s->pos + s->after.Length() == r.start && s->after.paras.size() == 1 &&
            !s->after.paras[0].text.empty()) {
            char16_t last = s->after.paras[0].text.back();
            char16_t c = after.paras[0].text[0];
            // A new word starts a new step: typing "ab cd" gives "ab " and "cd", undone one after
            // the other.
            if (!(IsTypingSpace(last) && !IsTypingSpace(c))) open = s;
        }
    }
    if (open) {
        Range done = ReplaceFragment(r, after, exact);
        // Copied back from the document rather than appended, so the step holds the runs as they
        // were stored.
        open->after = CopyFragment({open->pos, done.end});
        return done;
    }
    UndoStep step;
    step.pos = r.start;
    // The old content has to be copied before the replacement below removes it.
    step.before = CopyFragment(r);
    step.typing = flags.typing;
    Range done = ReplaceFragment(r, after, exact);
    step.after = CopyFragment(done);
    undo_.Push(std::move(step));
    return done;
}

// New text takes the format of the character before it, or at a paragraph's start that of the
// first character.
uint32_t Document::InsertionFormat(Pos p) const {
    size_t i = ParagraphAt(p);
    auto off = static_cast<uint32_t>(p - ParagraphStart(i));
    return FormatAtOffset(paras_[i], off == 0 ? 0 : off - 1);
}

// Carriage return, line feed and the pair of them each count as one break. "a\r\nb\n" gives three
// paragraphs, the last one empty.
Fragment Document::PlainFragment(std::u16string_view text, uint32_t charFormat,
                                 uint32_t paraFormat) const {
    Fragment f;
    f.paras.clear();
    Paragraph cur;
    auto flush = [&](bool last) {
        cur.runs.assign(1, Run{static_cast<uint32_t>(cur.text.size()), charFormat, nullptr});
        cur.format = paraFormat;
        f.paras.push_back(std::move(cur));
        cur = Paragraph{};
        (void)last;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            flush(false);
        } else {
            cur.text.push_back(c);
        }
    }
    flush(true);
    return f;
}

// Without a given format, replaced text passes on the format of its first character, while a plain
// insertion follows InsertionFormat. The paragraph format is that of the paragraph where the range
// starts.
Range Document::Replace(Range r, std::string_view utf8, EditFlags flags, const CharFormat* format) {
    r = Clamp(r);
    uint32_t cf = format ? charFormats_.Intern(*format)
                         : (r.Empty() ? InsertionFormat(r.start)
                                      : FormatAtOffset(paras_[ParagraphAt(r.start)],
                                                       static_cast<uint32_t>(
                                                           r.start - ParagraphStart(ParagraphAt(r.start)))));
    uint32_t pf = paras_[ParagraphAt(r.start)].format;
    return Apply(r, PlainFragment(Utf8ToUtf16(utf8), cf, pf), flags, false);
}

Range Document::InsertObject(Pos p, EmbeddedObject object, EditFlags flags) {
    return ReplaceWithObject({p, p}, std::move(object), flags);
}

Range Document::ReplaceWithObject(Range r, EmbeddedObject object, EditFlags flags) {
    r = Clamp(r);
    Fragment f;
    // The object takes up one position in the text, and its run of length 1 carries the shared,
    // constant object.
    f.paras[0].text = std::u16string(1, kObjectChar);
    f.paras[0].runs.assign(
        1, Run{1, InsertionFormat(r.start), std::make_shared<const EmbeddedObject>(std::move(object))});
    f.paras[0].format = paras_[ParagraphAt(r.start)].format;
    return Apply(r, std::move(f), flags, false);
}

// Format and field numbers index tables of the document they come from, so the copied paragraphs
// are translated into this document's tables before Apply inserts them.
Range Document::ReplaceRich(Range r, const Document& content, EditFlags flags) {
    Fragment f;
    f.paras.clear();
    auto fieldBase = static_cast<uint32_t>(info.fields.size());
    if (&content != this) {
        // Pads the parents with 0, meaning no parent, so that the appended ones line up with their
        // fields.
        info.fieldParents.resize(info.fields.size());
        info.fields.insert(info.fields.end(), content.info.fields.begin(), content.info.fields.end());
        for (size_t n = 1; n <= content.info.fields.size(); ++n) {
            uint32_t parent = content.info.FieldParent(static_cast<uint32_t>(n));
            // Field numbers start at 1. With 3 fields already here, the content's field 2 becomes
            // 5 and its parent 1 becomes 4, while 0 stays 0.
            info.fieldParents.push_back(parent ? parent + fieldBase : 0);
        }
    } else {
        // Content from this same document already uses valid field numbers, so nothing is appended
        // or renumbered.
        fieldBase = 0;
    }
    for (const Paragraph& src : content.paras_) {
        Paragraph q = src;
        for (Run& run : q.runs) {
            CharFormat c = content.charFormats_[run.format];
            if (c.field) c.field += fieldBase;
            run.format = charFormats_.Intern(c);
        }
        q.format = paraFormats_.Intern(content.paraFormats_[src.format]);
        for (uint32_t& cell : q.cellFormats) cell = paraFormats_.Intern(content.paraFormats_[cell]);
        f.paras.push_back(std::move(q));
    }
    return Apply(r, std::move(f), flags, false);
}

// The field list is copied whole with info, so field numbers in the runs stay valid; formats are
// interned anew in the copy's own tables.
Document Document::Copy(Range r) const {
    Document out;
    out.info = info;
    out.info.plainText = false;
    Fragment f = CopyFragment(r);
    for (Paragraph& q : f.paras) {
        for (Run& run : q.runs) run.format = out.charFormats_.Intern(charFormats_[run.format]);
        q.format = out.paraFormats_.Intern(paraFormats_[q.format]);
        for (uint32_t& cell : q.cellFormats) cell = out.paraFormats_.Intern(paraFormats_[cell]);
        out.BuildAppend(std::move(q));
    }
    out.FinishBuild();
    out.modified_ = false;
    return out;
}

void Document::BuildAppend(Paragraph p) {
    // The first call of a build discards the current content; FinishBuild has to follow the last
    // one.
    if (!building_) {
        paras_.clear();
        length_ = 0;
        building_ = true;
        Recount(0, size_t(-1), 0);
    }
    // Normalised now, while the paragraph is at hand: a pass at the end would read every
    // paragraph of a large document back from memory.
    Normalize(p);
    // The break before this paragraph counts as one position; the first paragraph has none before
    // it.
    length_ += static_cast<Pos>(p.Length()) + (paras_.empty() ? 0 : 1);
    paras_.push_back(std::move(p));
    Recount(paras_.size() - 1, 0, 1);
}

void Document::FinishBuild() {
    if (!building_) return;
    building_ = false;
    if (paras_.empty()) {
        paras_.emplace_back();
        length_ = 0;
    }
    paras_.back().end = ParaEnd::Paragraph;
    if (paras_.size() != spans_.Size()) Recount(0, size_t(-1), 0);
    // A higher revision with an empty log makes ChangesSince fail for earlier readers, which sends
    // them to a full restart.
    ++revision_;
    changes_.clear(); // a new document: the layout starts over
    edits_.clear();
    editsBase_ = revision_;
}

// Puts the old content back over the range the step's new content covers, without recording a
// step. With nothing to undo it returns {-1, -1}, which callers have to check for: Clamp would
// read that as the whole document.
Range Document::Undo() {
    const UndoStep* s = undo_.TakeUndo();
    if (!s) return {-1, -1};
    ReplaceFragment({s->pos, s->pos + s->after.Length()}, s->before, true);
    return {s->pos, s->pos + s->before.Length()};
}

Range Document::Redo() {
    const UndoStep* s = undo_.TakeRedo();
    if (!s) return {-1, -1};
    ReplaceFragment({s->pos, s->pos + s->before.Length()}, s->after, true);
    return {s->pos, s->pos + s->after.Length()};
}

std::vector<ObjectAt> Document::Objects() const {
    std::vector<ObjectAt> out;
    for (size_t i = 0; i < paras_.size(); ++i) {
        Pos pos = -1;
        uint32_t off = 0;
        for (const Run& r : paras_[i].runs) {
            if (r.object) {
                // The paragraph's start is looked up only once an object is found, so paragraphs
                // without objects cost no search.
                if (pos < 0) pos = ParagraphStart(i);
                out.push_back(ObjectAt{pos + static_cast<Pos>(off), r.object});
            }
            off += r.length;
        }
    }
    return out;
}

// Gives null for text, for a paragraph break, which lies behind the last run, and for positions
// outside the document.
ObjectPtr Document::ObjectAtPos(Pos p) const {
    if (p < 0 || p >= length_) return nullptr;
    size_t i = ParagraphAt(p);
    auto off = static_cast<uint32_t>(p - ParagraphStart(i));
    uint32_t pos = 0;
    for (const Run& r : paras_[i].runs) {
        if (off < pos + r.length) return r.object;
        pos += r.length;
    }
    return nullptr;
}

} // namespace pl::rich
