// Lays a document out in lines against a Measurer: word wrap to a width, mixed fonts on one
// baseline, tabs, alignment and indents, objects as boxes; caret points and hit testing; after
// an edit only the paragraphs that changed are laid out again, and a long document can be laid
// out lazily from the part on screen. Heights add up in 64 bits: a paragraph's spacing may be
// as much as a 32-bit twips value holds, and many of them still give a height that fits.
#pragma once

#include "platform/rich/layout/measurer.h"
#include "platform/rich/model/document.h"

#include <cstdint>
#include <vector>

namespace pl::rich {

struct LayoutOptions {
    int32_t width = 600; // pixels available for text; <= 0: no wrapping
    int dpi = 96;
};

// A piece of one line in one format: the text doc.GetText({start, start + length}) drawn at x.
struct PaintRun {
    Pos start = 0;
    int32_t length = 0;
    int32_t x = 0;
    int32_t width = 0;
    uint32_t format = 0; // the document's character format index
    ObjectPtr object;    // set for an object's box: x, width and the line's baseline place it
    int32_t height = 0;  // an object's height
};

struct Line {
    Pos start = 0;        // first character
    int32_t length = 0;   // characters, without the paragraph break
    int64_t top = 0;      // y of the line's top in the document
    int32_t height = 0;
    int32_t baseline = 0; // from the top
    int32_t width = 0;    // of the text, from its first x
    std::vector<PaintRun> runs;
};

struct Point {
    int32_t x = 0;
    int64_t y = 0;
    bool operator==(const Point&) const = default;
};

class Layout {
public:
    Layout(const Document& doc, Measurer& measurer, LayoutOptions options = {});

    void SetWidth(int32_t width);
    // Catches up with the document's edits, marking the paragraphs they touched for layout.
    void Update();
    // Lays out the paragraphs between the two heights (the part on screen).
    void EnsureVisible(int64_t top, int64_t bottom);
    void LayoutAll();

    // Heights and line counts below count paragraphs not laid out yet as one line each.
    int64_t Height();
    int LineCount(); // lays everything out
    Line GetLine(int index); // with its top in document coordinates
    int LineFromChar(Pos p);
    // The line that holds p, with its top in document coordinates. Unlike the line numbers
    // above, it lays out p's paragraph only, so a long document's caret and screen need no
    // layout of the rest.
    Line LineAt(Pos p);
    // Steps `line` (one of these lines) to the next or the previous line; false at the end.
    bool NextLine(Line& line);
    bool PrevLine(Line& line);
    // The caret's top-left point at p; the line's height is GetLine(LineFromChar(p)).height.
    Point CaretPoint(Pos p);
    Pos PosFromPoint(Point pt);

    // Paragraphs laid out since the counter was last reset: how much an edit cost.
    size_t laidOut = 0;

private:
    struct ParaLines {
        bool valid = false;
        int64_t height = 0;
        std::vector<Line> lines;     // tops relative to the paragraph's top
        std::vector<int32_t> xs;     // x of each character of the paragraph (and of its end)
    };
    void LayOut(size_t para);
    void Ensure(size_t para);
    int64_t ParaTop(size_t para);
    size_t ParaAtY(int64_t y);
    // Paragraph para (laid out or not) takes its place in the kept heights.
    void NoteHeight(size_t para);
    // Line k of paragraph para, laid out, in document coordinates.
    Line DocLine(size_t para, size_t k);
    // The paragraph of p laid out, and the index of p's line in it.
    size_t LineIn(Pos p, size_t& para);
    Line MakeLine(const Paragraph& p, Pos start, uint32_t from, uint32_t to, int32_t x0,
                  const std::vector<int32_t>& adv, const std::vector<FontMetrics>& metrics);

    const Document& doc_;
    Measurer& measurer_;
    LayoutOptions options_;
    uint64_t revision_ = 0;
    std::vector<ParaLines> paras_;
    // Each paragraph's height, its laid-out one or one default line when not laid out yet.
    PrefixSums<int64_t> heights_;
    size_t laidOutCount_ = 0; // paragraphs of paras_ laid out and still valid
    std::vector<int> lineStarts_; // first line index of each paragraph, when all laid out
    bool linesValid_ = false;
    int32_t defaultHeight_ = 0;
};

} // namespace pl::rich
