/*
 * Breaks a document's paragraphs into wrapped, aligned lines and finds them again by line number,
 * character position or point. The entries of paras_ run parallel to the document's paragraphs;
 * one becomes valid when Ensure has LayOut fill it, and its lines stay relative to the paragraph
 * so that edits elsewhere leave them usable. heights_ keeps a real or estimated height per
 * paragraph, from which ParaTop turns relative tops into document ones. Queries first go through
 * Update, which replays the document's change log onto paras_; line numbers also need every
 * paragraph laid out.
 */
#include "platform/rich/layout/layout.h"

#include "platform/rich/text/utf16.h"

#include <algorithm>

namespace pl::rich {

namespace {
// Half an inch, 48 pixels at 96 dpi: the grid used to the right of a paragraph's own tab stops.
constexpr int32_t kDefaultTabTwips = 720;
bool IsBreakSpace(char16_t c) { return c == u' ' || c == u'\t' || c == kCellMark; }
} // namespace

// Nothing is laid out here: each paragraph starts as an invalid entry that counts as one line of
// the default character format. The revision is noted so that Update replays only later edits.
Layout::Layout(const Document& doc, Measurer& measurer, LayoutOptions options)
    : doc_(doc), measurer_(measurer), options_(options) {
    FontMetrics m = measurer_.Metrics(CharFormat{}, options_.dpi);
    defaultHeight_ = m.ascent + m.descent;
    paras_.resize(doc_.ParagraphCount());
    heights_.Assign(std::vector<int64_t>(paras_.size(), defaultHeight_));
    revision_ = doc_.Revision();
}

// Wrapping depends on the width, so every paragraph becomes invalid and its height falls back to
// the estimate. laidOutCount_ has to drop to zero along with the flags, or LayoutAll would return
// early.
void Layout::SetWidth(int32_t width) {
    if (width == options_.width) return;
    options_.width = width;
    for (ParaLines& p : paras_) p.valid = false;
    laidOutCount_ = 0;
    heights_.Assign(std::vector<int64_t>(paras_.size(), defaultHeight_));
    linesValid_ = false;
}

void Layout::NoteHeight(size_t para) {
    const ParaLines& p = paras_[para];
    heights_.Set(para, p.valid ? p.height : defaultHeight_);
    linesValid_ = false;
}

// Brings paras_ and heights_ in step with the document. Each logged change is applied in order,
// because its indices refer to the paragraph list as the changes before it left it. With first 3,
// removed 2 and inserted 1, entries 3 and 4 go and one invalid entry takes their place.
void Layout::Update() {
    std::vector<ParaChange> changes;
    if (doc_.Revision() == revision_) return;
    auto startOver = [&] {
        paras_.assign(doc_.ParagraphCount(), ParaLines{});
        laidOutCount_ = 0;
        heights_.Assign(std::vector<int64_t>(paras_.size(), defaultHeight_));
    };
    // The log no longer reaches back to our revision, so there is nothing to replay and all
    // paragraphs start over.
    if (!doc_.ChangesSince(revision_, changes)) {
        startOver();
    } else {
        for (const ParaChange& c : changes) {
            size_t first = std::min(c.first, paras_.size());
            size_t last = std::min(first + c.removed, paras_.size());
            // Counted before the erase, while the valid flags of the removed entries can still be
            // read.
            for (size_t i = first; i < last; ++i) laidOutCount_ -= paras_[i].valid ? 1 : 0;
            paras_.erase(paras_.begin() + static_cast<std::ptrdiff_t>(first),
                         paras_.begin() + static_cast<std::ptrdiff_t>(last));
            paras_.insert(paras_.begin() + static_cast<std::ptrdiff_t>(first), c.inserted, ParaLines{});
            heights_.Splice(first, last - first, c.inserted, defaultHeight_);
        }
        if (paras_.size() != doc_.ParagraphCount()) startOver();
    }
    linesValid_ = false;
    revision_ = doc_.Revision();
}

void Layout::Ensure(size_t para) {
    if (para < paras_.size() && !paras_[para].valid) LayOut(para);
}

int64_t Layout::ParaTop(size_t para) { return heights_.Before(std::min(para, paras_.size())); }

// A y below the last paragraph gives the last one. The document keeps at least one paragraph,
// which the subtraction relies on.
size_t Layout::ParaAtY(int64_t y) {
    return std::min(heights_.IndexOf(y), paras_.size() - 1);
}

void Layout::EnsureVisible(int64_t top, int64_t bottom) {
    Update();
    // ParaTop is asked again at each step, since Ensure has just replaced an estimate with a real
    // height and moved what follows.
    for (size_t i = ParaAtY(top); i < paras_.size() && ParaTop(i) < bottom; ++i) Ensure(i);
}

void Layout::LayoutAll() {
    Update();
    if (laidOutCount_ == paras_.size()) return;
    for (size_t i = 0; i < paras_.size(); ++i) Ensure(i);
}

int64_t Layout::Height() {
    Update();
    return heights_.Total();
}

// Builds the line for characters from..to of p out of the advances already measured. Every run
// that overlaps the range adds its ascent and descent, so mixed fonts share a baseline: metrics
// 12/3 and 8/5 give a height of 17 with the baseline at 12.
Line Layout::MakeLine(const Paragraph& p, Pos start, uint32_t from, uint32_t to, int32_t x0,
                      const std::vector<int32_t>& adv, const std::vector<FontMetrics>& metrics) {
    Line line;
    line.start = start + static_cast<Pos>(from);
    line.length = static_cast<int32_t>(to - from);
    int32_t ascent = 0, descent = 0;
    int32_t x = x0;
    uint32_t off = 0;
    for (size_t r = 0; r < p.runs.size(); ++r) {
        const Run& run = p.runs[r];
        uint32_t a = std::max(off, from), b = std::min(off + run.length, to);
        // An empty paragraph's line covers no characters, so its zero-length run has to count as
        // touching, or the line would have no height.
        bool touches = a < b || (from == to && (off + run.length >= from || r + 1 == p.runs.size()));
        if (touches && (a < b || line.runs.empty())) {
            ascent = std::max(ascent, metrics[r].ascent);
            descent = std::max(descent, metrics[r].descent);
        }
        // Pieces between tabs, cell marks and line breaks, which are not painted.
        uint32_t i = a;
        while (i < b) {
            uint32_t j = i;
            int32_t w = 0;
            char16_t c = p.text[i];
            if (c == u'\t' || c == kCellMark || c == kLineBreak) {
                // The character takes up room but gets no PaintRun; the next piece starts after it
                // at the advanced x.
                x += adv[i];
                ++i;
                continue;
            }
            while (j < b && p.text[j] != u'\t' && p.text[j] != kCellMark && p.text[j] != kLineBreak)
                w += adv[j++];
            PaintRun pr;
            pr.start = start + static_cast<Pos>(i);
            pr.length = static_cast<int32_t>(j - i);
            pr.x = x;
            pr.width = w;
            pr.format = run.format;
            if (run.object) {
                pr.object = run.object;
                // An object has no descent, so its ascent is its full height.
                pr.height = metrics[r].ascent;
            }
            line.runs.push_back(std::move(pr));
            x += w;
            i = j;
        }
        off += run.length;
        if (off >= to && a >= b && !line.runs.empty()) break;
    }
    line.height = ascent + descent;
    line.baseline = ascent;
    line.width = x - x0;
    return line;
}

// Measures the whole paragraph first, then fills lines greedily. Tab advances are the exception:
// they depend on where the tab lands, so the loop computes them. It ends by recording the real
// height, which replaces the estimate.
void Layout::LayOut(size_t index) {
    ++laidOut;
    const Paragraph& p = doc_.Para(index);
    const ParaFormat& pf = doc_.ParaFormatOf(p.format);
    const int dpi = options_.dpi;
    const auto n = static_cast<uint32_t>(p.text.size());
    ParaLines& out = paras_[index];
    out.lines.clear();

    // One entry more than the text has, so that an object run or an empty paragraph can index it
    // at the end.
    std::vector<int32_t> adv(n + 1, 0);
    std::vector<FontMetrics> metrics(p.runs.size());
    uint32_t off = 0;
    for (size_t r = 0; r < p.runs.size(); ++r) {
        const Run& run = p.runs[r];
        const CharFormat& f = doc_.CharFormatOf(run.format);
        if (run.object) {
            const EmbeddedObject& o = *run.object;
            adv[off] = TwipsToPixels(o.widthTwips, dpi);
            // The whole height counts as ascent, so the box stands on the baseline.
            metrics[r] = FontMetrics{TwipsToPixels(o.heightTwips, dpi), 0};
        } else {
            metrics[r] = measurer_.Metrics(f, dpi);
            if (run.length)
                measurer_.Advances(f, dpi, std::u16string_view(p.text).substr(off, run.length),
                                   adv.data() + off);
        }
        off += run.length;
    }

    const int32_t width = options_.width;
    const int32_t left = TwipsToPixels(pf.leftIndent, dpi);
    const int32_t right = width - TwipsToPixels(pf.rightIndent, dpi);
    // A negative first indent gives a hanging first line, starting left of the others.
    const int32_t first = left + TwipsToPixels(pf.firstIndent, dpi);
    // Returns the first listed stop right of x, so the list is expected in ascending order. Past
    // the stops the default grid applies: at 96 dpi x = 50 gives (50 / 48 + 1) * 48 = 96, and x =
    // 48 also moves on to 96. The step is at least 1 to keep the division valid.
    auto nextTab = [&](int32_t x) {
        for (const TabStop& t : pf.tabs) {
            int32_t tx = TwipsToPixels(t.pos, dpi);
            if (tx > x) return tx;
        }
        int32_t step = std::max(1, TwipsToPixels(kDefaultTabTwips, dpi));
        return (x / step + 1) * step;
    };

    int64_t y = TwipsToPixels(pf.spaceBefore, dpi);
    uint32_t pos = 0;
    bool firstLine = true;
    // The body runs once even without text, so an empty paragraph still gets a line for the caret.
    do {
        const int32_t x0 = firstLine ? first : left;
        const int32_t avail = right - x0;
        int32_t x = 0;
        uint32_t i = pos, lastBreak = 0;
        while (i < n) {
            char16_t c = p.text[i];
            if (c == kLineBreak) {
                ++i;
                break;
            }
            if (c == u'\t' || c == kCellMark) adv[i] = nextTab(x0 + x) - (x0 + x);
            int32_t w = adv[i];
            // A space may hang over the edge, and i > pos keeps at least one character on the
            // line. With advances of 10 and 50 available, "abc def" overflows at e; lastBreak is
            // 4, so the line is "abc " and d starts the next one. Without a break place the word
            // is cut here.
            if (width > 0 && x + w > avail && i > pos && c != u' ') {
                if (lastBreak > pos) i = lastBreak;
                break;
            }
            x += w;
            ++i;
            if (IsBreakSpace(c)) lastBreak = i;
        }
        // Kept relative to the paragraph, so that edits above it leave the lines right; GetLine
        // makes the positions the document's.
        Line line = MakeLine(p, 0, pos, i, x0, adv, metrics);
        // Alignment uses the width without the spaces that end the line.
        int32_t used = line.width;
        for (uint32_t k = i; k > pos && (p.text[k - 1] == u' ' || p.text[k - 1] == kLineBreak); --k)
            used -= adv[k - 1];
        // For "abc " above, used is 30 of 50, so right alignment shifts by 20 and centring by 10.
        // Content wider than the line gives a negative shift.
        int32_t shift = 0;
        if (width > 0 && pf.align == Align::Center) shift = (avail - used) / 2;
        if (width > 0 && pf.align == Align::Right) shift = avail - used;
        if (shift) {
            for (PaintRun& r : line.runs) r.x += shift;
        }
        // A negative spacing is an exact height, a positive one a minimum, or with lineMultiple a
        // factor in 240ths: a natural height of 20 at 360 becomes 30. Zero keeps the natural
        // height.
        int32_t natural = line.height;
        if (pf.lineSpacing > 0 && !pf.lineMultiple)
            line.height = std::max(natural, TwipsToPixels(pf.lineSpacing, dpi));
        else if (pf.lineSpacing < 0)
            line.height = TwipsToPixels(-static_cast<int64_t>(pf.lineSpacing), dpi);
        else if (pf.lineSpacing > 0)
            line.height = static_cast<int32_t>(std::min<int64_t>(
                int64_t{natural} * pf.lineSpacing / 240, INT32_MAX));
        line.baseline += std::max(0, line.height - natural); // extra leading goes above
        line.top = y;
        y += line.height;
        // Character x positions for the caret and hit testing.
        out.xs.resize(n + 1);
        int32_t cx = x0 + shift;
        for (uint32_t k = pos; k < i; ++k) {
            out.xs[k] = cx;
            cx += adv[k];
        }
        // The end of this line. When another line follows, its first pass overwrites this entry
        // with its own start, so a wrap point has the x of the line it begins.
        out.xs[i] = cx;
        out.lines.push_back(std::move(line));
        firstLine = false;
        if (i == pos) ++i; // never stall on a character wider than the line
        pos = i;
    } while (pos < n);
    if (out.xs.empty()) out.xs.assign(1, first);
    out.height = y + TwipsToPixels(pf.spaceAfter, dpi);
    if (!out.valid) ++laidOutCount_;
    out.valid = true;
    NoteHeight(index); // the paragraphs below may move
}

int Layout::LineCount() {
    LayoutAll();
    if (!linesValid_) {
        // One extra entry holds the total. Paragraphs of 2, 1 and 3 lines give 0, 2, 3, 6.
        lineStarts_.resize(paras_.size() + 1);
        int count = 0;
        for (size_t i = 0; i < paras_.size(); ++i) {
            lineStarts_[i] = count;
            count += static_cast<int>(paras_[i].lines.size());
        }
        lineStarts_[paras_.size()] = count;
        linesValid_ = true;
    }
    return lineStarts_.back();
}

Line Layout::GetLine(int index) {
    int count = LineCount();
    index = std::clamp(index, 0, count - 1);
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end() - 1, index);
    size_t para = static_cast<size_t>(it - lineStarts_.begin()) - 1;
    return DocLine(para, static_cast<size_t>(index - lineStarts_[para]));
}

Line Layout::DocLine(size_t para, size_t k) {
    // The paragraph's start first: asking the document may bring it up to date, which can lay
    // paragraphs out again; the line is taken only after that.
    const Pos start = doc_.ParagraphStart(para);
    Ensure(para);
    const std::vector<Line>& lines = paras_[para].lines;
    if (lines.empty()) {
        Line empty;
        empty.start = start;
        empty.top = ParaTop(para);
        return empty;
    }
    Line line = lines[std::min(k, lines.size() - 1)];
    line.top += ParaTop(para);
    line.start += start;
    for (PaintRun& r : line.runs) r.start += start;
    return line;
}

namespace {
// The line of `lines` (starts relative to the paragraph) that holds position p; a wrap point
// belongs to the line it starts.
size_t LineOf(const std::vector<Line>& lines, Pos paraStart, Pos p) {
    for (size_t k = 0; k + 1 < lines.size(); ++k)
        if (p - paraStart < lines[k + 1].start) return k;
    return lines.size() - 1;
}
} // namespace

// The number depends on the line counts of all paragraphs above, hence the full layout first.
int Layout::LineFromChar(Pos p) {
    LineCount();
    p = std::clamp(p, Pos{0}, doc_.Length());
    size_t para = doc_.ParagraphAt(p);
    return lineStarts_[para] +
           static_cast<int>(LineOf(paras_[para].lines, doc_.ParagraphStart(para), p));
}

size_t Layout::LineIn(Pos p, size_t& para) {
    Update();
    p = std::clamp(p, Pos{0}, doc_.Length());
    para = doc_.ParagraphAt(p);
    const Pos start = doc_.ParagraphStart(para);
    Ensure(para);
    return LineOf(paras_[para].lines, start, p);
}

Line Layout::LineAt(Pos p) {
    size_t para = 0;
    const size_t k = LineIn(p, para);
    return DocLine(para, k);
}

// Finds the line again from its start position, so only that field of the argument matters. When
// there is no next line, the argument is left as it was.
bool Layout::NextLine(Line& line) {
    size_t para = 0;
    const size_t k = LineIn(line.start, para);
    if (k + 1 < paras_[para].lines.size()) {
        line = DocLine(para, k + 1);
        return true;
    }
    if (para + 1 >= paras_.size()) return false;
    line = DocLine(para + 1, 0);
    return true;
}

bool Layout::PrevLine(Line& line) {
    size_t para = 0;
    const size_t k = LineIn(line.start, para);
    if (k > 0) {
        line = DocLine(para, k - 1);
        return true;
    }
    if (para == 0) return false;
    Ensure(para - 1);
    // The previous paragraph has to be laid out first, since its last line is only known then.
    line = DocLine(para - 1, std::max<size_t>(paras_[para - 1].lines.size(), 1) - 1);
    return true;
}

// At a wrap point this is the start of the lower line, as LineOf and the stored x values agree on
// it.
Point Layout::CaretPoint(Pos p) {
    Update();
    p = std::clamp(p, Pos{0}, doc_.Length());
    size_t para = doc_.ParagraphAt(p);
    Ensure(para);
    const ParaLines& pl = paras_[para];
    Pos start = doc_.ParagraphStart(para);
    const Line& line = pl.lines[LineOf(pl.lines, start, p)];
    auto off = static_cast<size_t>(p - start);
    return Point{pl.xs[std::min(off, pl.xs.size() - 1)], ParaTop(para) + line.top};
}

// Finds the paragraph by y, then the line, then the nearest caret place. An unlaid paragraph
// estimated at 20 pixels that proves to be 12 high no longer holds a point 15 below its top, so
// the search is repeated after each layout, at most four times.
Pos Layout::PosFromPoint(Point pt) {
    Update();
    size_t para = ParaAtY(pt.y);
    for (int k = 0; k < 4; ++k) { // laying out may move the paragraphs below the estimate
        Ensure(para);
        size_t again = ParaAtY(pt.y);
        if (again == para) break;
        para = again;
    }
    // The paragraph's start first: asking the document may bring it up to date, which can
    // lay paragraphs out again; the lines are taken only after that.
    Ensure(para);
    const Pos start = doc_.ParagraphStart(para);
    Ensure(para);
    const ParaLines& pl = paras_[para];
    if (pl.lines.empty() || pl.xs.empty()) return start;
    // A y in the space before the paragraph picks the first line, one in the space after it the
    // last.
    int64_t y = pt.y - ParaTop(para);
    size_t k = 0;
    while (k + 1 < pl.lines.size() && y >= pl.lines[k + 1].top) ++k;
    const Line& line = pl.lines[k];
    const size_t last = pl.xs.size() - 1;
    auto from = std::min(static_cast<size_t>(std::max<Pos>(0, line.start)), last);
    size_t to = std::min(from + static_cast<size_t>(line.length), last);
    // A wrapped line's last space or line break is not a place to put the caret after.
    if (k + 1 < pl.lines.size() && to > from) --to;
    size_t best = from;
    // The caret goes after a character from its middle on: between x values 10 and 20, a point at
    // 14 stays before and 15 goes after. On a wrapped line the range was shortened above, which
    // also keeps the next line's start x out of the comparison.
    for (size_t i = from + 1; i <= to && pt.x >= (pl.xs[i - 1] + pl.xs[i]) / 2; ++i) best = i;
    return start + static_cast<Pos>(best);
}

} // namespace pl::rich
