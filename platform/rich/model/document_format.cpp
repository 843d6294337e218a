// Getting and setting character and paragraph formats over ranges.
#include "platform/rich/model/document.h"

namespace pl::rich {

// Reads a format by comparing the runs or paragraphs of a range with the first one found, and
// changes formats by editing a copied fragment and putting it back over the same range. Ranges are
// clamped first, then turned into paragraph indices. The setters intern each altered format and
// pass the fragment to Apply with the typing flag cleared.
CharFormat Document::GetCharFormat(Range r, uint32_t* mask) const {
    r = Clamp(r);
    if (r.Empty()) {
        if (mask) *mask = cf::kAll;
        return charFormats_[InsertionFormat(r.start)];
    }
    size_t pa = ParagraphAt(r.start), pb = ParagraphAt(r.end);
    const CharFormat* first = nullptr;
    uint32_t same = cf::kAll;
    for (size_t i = pa; i <= pb; ++i) {
        const Paragraph& p = paras_[i];
        Pos s = ParagraphStart(i);
        Pos from = i == pa ? r.start - s : 0;
        Pos to = i == pb ? r.end - s : static_cast<Pos>(p.Length());
        Pos pos = 0;
        for (const Run& run : p.runs) {
            Pos end = pos + static_cast<Pos>(run.length);
            // Skips empty runs and runs that only touch the range: with runs of 4 and 6 characters
            // and a range of 4 to 6, the first ends at 4, not past `from`, so only the second
            // counts.
            if (run.length > 0 && end > from && pos < to) {
                const CharFormat& f = charFormats_[run.format];
                if (!first)
                    first = &f;
                else
                    same &= CharFormat::SameMask(*first, f);
            }
            pos = end;
            if (pos >= to) break;
        }
    }
    // Reached when the range covers only paragraph breaks, which lie in no run; `same` is then
    // still cf::kAll.
    if (!first) first = &charFormats_[InsertionFormat(r.start)];
    if (mask) *mask = same;
    return *first;
}

ParaFormat Document::GetParaFormat(Range r, uint32_t* mask) const {
    r = Clamp(r);
    size_t pa = ParagraphAt(r.start), pb = ParagraphAt(r.end);
    const ParaFormat& first = paraFormats_[paras_[pa].format];
    uint32_t same = pf::kAll;
    for (size_t i = pa + 1; i <= pb; ++i)
        same &= ParaFormat::SameMask(first, paraFormats_[paras_[i].format]);
    if (mask) *mask = same;
    return first;
}

void Document::SetCharFormat(Range r, const CharFormat& f, uint32_t mask, EditFlags flags) {
    r = Clamp(r);
    size_t pa = ParagraphAt(r.start);
    // An empty range formats only an empty paragraph's mark (what typing there will get).
    if (r.Empty() && !paras_[pa].text.empty()) return;
    Fragment after = CopyFragment(r);
    for (Paragraph& p : after.paras)
        for (Run& run : p.runs) {
            // A copy, because Intern may grow the table and move its entries.
            CharFormat c = charFormats_[run.format];
            c.Apply(f, mask);
            run.format = charFormats_.Intern(c);
        }
    flags.typing = false;
    Apply(r, std::move(after), flags, true);
}

void Document::SetParaFormat(Range r, const ParaFormat& f, uint32_t mask, EditFlags flags) {
    r = Clamp(r);
    size_t pa = ParagraphAt(r.start), pb = ParagraphAt(r.end);
    // Whole paragraphs without the last break: lengths 3 and 5 starting at 0 and 4 give 0 to 9.
    Range whole{ParagraphStart(pa), ParagraphStart(pb) + static_cast<Pos>(paras_[pb].Length())};
    Fragment after = CopyFragment(whole);
    for (Paragraph& p : after.paras) {
        ParaFormat pfmt = paraFormats_[p.format];
        pfmt.Apply(f, mask);
        p.format = paraFormats_.Intern(pfmt);
        p.cellFormats.clear(); // the whole row takes the new format
    }
    flags.typing = false;
    // Without `exact` the first paragraph would keep its old format.
    Apply(whole, std::move(after), flags, true);
}

} // namespace pl::rich
