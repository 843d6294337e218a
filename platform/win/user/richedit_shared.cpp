// Several rich-edit windows on one document (EM_SHARETEXT): the windows share the document, its
// undo history and its modified flag; each keeps its own layout, selection and scrolling. After
// one window changes the text the others catch up at once: they move their selections along
// with the edits, lay out again only the paragraphs that changed, keep what they show in place
// when the change lies wholly above it, and repaint only what changed on their screen.
#include <algorithm>

#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

// Document coordinates from the top of paragraph `first` to the bottom of paragraph `last`
// (asked of the layout lazily: a long document is not laid out whole for this).
std::pair<int64_t, int64_t> ParagraphSpan(RichEdit& e, size_t first, size_t last) {
    rich::Document& d = e.doc();
    last = std::min(last, d.ParagraphCount() - 1);
    first = std::min(first, last);
    int64_t top = e.layout->CaretPoint(d.ParagraphStart(first)).y;
    int64_t bottom = last + 1 < d.ParagraphCount() ? e.layout->CaretPoint(d.ParagraphStart(last + 1)).y
                                               : e.layout->Height();
    return {top, bottom};
}

void InvalidateDocumentRows(RichEdit& e, int64_t top, int64_t bottom) {
    RECT client, t = TextArea(e);
    GetClientRect(e.hwnd, &client);
    RECT inv = client;
    inv.top = std::max<LONG>(client.top, Saturate(top - e.scrollY + t.top));
    if (bottom >= 0) inv.bottom = std::min<LONG>(client.bottom, Saturate(bottom - e.scrollY + t.top));
    if (inv.top < inv.bottom) InvalidateRect(e.hwnd, &inv, FALSE);
}

// Another window changed the text: follow it.
void CatchUp(RichEdit& e, bool replaced) {
    rich::Document& d = e.doc();
    std::vector<rich::TextEdit> edits;
    std::vector<rich::ParaChange> paras;
    bool known =
        !replaced && d.EditsSince(e.seenRevision, edits) && d.ChangesSince(e.seenRevision, paras);
    if (!known) {
        // Nothing to follow the old text by: start afresh, at the top for a new document.
        if (replaced) {
            e.anchor = e.caret = 0;
            e.scrollX = e.scrollY = 0;
        }
        e.typingFormat.reset();
        e.goalX = -1;
        ResetLayout(e);
        return;
    }
    if (edits.empty() && paras.empty()) return;
    // Whether every change lies in the paragraphs wholly above the first one on screen.
    bool above = true;
    Pos topPara = e.topParaStart, topLine = e.topLineStart;
    for (const rich::TextEdit& t : edits) {
        above = above && t.at + t.removed < topPara;
        // A selection keeps out text inserted at either of its ends; a caret stays before it.
        bool empty = e.anchor == e.caret;
        e.anchor = t.Map(e.anchor, !empty && e.anchor < e.caret);
        e.caret = t.Map(e.caret, !empty && e.caret < e.anchor);
        if (e.tracking) {
            e.wordAnchor.start = t.Map(e.wordAnchor.start);
            e.wordAnchor.end = t.Map(e.wordAnchor.end);
        }
        topPara = t.Map(topPara);
        topLine = t.Map(topLine);
    }
    int64_t heightBefore = e.shownHeight;
    e.layout->Update();
    e.anchor = std::clamp(e.anchor, 0, d.Length());
    e.caret = std::clamp(e.caret, 0, d.Length());
    RECT r = TextArea(e);
    int page = static_cast<int>(r.bottom - r.top);
    if (above && !edits.empty()) {
        // Keep the same text at the top: scroll by what the change added or took above it.
        int64_t want =
            std::max<int64_t>(0, e.layout->CaretPoint(std::clamp(topLine, 0, d.Length())).y + e.topOffset);
        e.scrollY = want;
        e.layout->EnsureVisible(e.scrollY, e.scrollY + page);
        UpdateScrollBars(e);
        // What shows did not change unless the window had to scroll back (the text got shorter
        // than the window) and so could not keep it in place.
        if (e.scrollY != want) InvalidateRect(e.hwnd, nullptr, FALSE);
    } else {
        e.layout->EnsureVisible(e.scrollY, e.scrollY + page);
        int64_t scrollBefore = e.scrollY;
        UpdateScrollBars(e);
        size_t first = d.ParagraphCount(), last = 0;
        bool sameCount = true;
        for (const rich::ParaChange& c : paras) {
            first = std::min(first, c.first);
            last = std::max(last, c.first + std::max<size_t>(c.inserted, 1) - 1);
            sameCount = sameCount && c.removed == c.inserted;
        }
        if (e.scrollY != scrollBefore) {
            InvalidateRect(e.hwnd, nullptr, FALSE);
        } else if (first < d.ParagraphCount()) {
            auto [top, bottom] = ParagraphSpan(e, first, last);
            // Only when nothing below the changed paragraphs moved can the rest stay as it is.
            bool nothingMoved = sameCount && e.layout->Height() == heightBefore;
            InvalidateDocumentRows(e, top, nothingMoved ? bottom : -1);
        } else {
            InvalidateRect(e.hwnd, nullptr, FALSE);
        }
    }
    PlaceCaret(e);
    e.seenRevision = d.Revision();
}

} // namespace

void NoteTop(RichEdit& e) {
    if (!e.layout) return;
    rich::Document& d = e.doc();
    e.shownHeight = e.layout->Height();
    Pos p = std::clamp(e.layout->PosFromPoint({0, e.scrollY}), 0, d.Length());
    e.topLineStart = p;
    e.topOffset = e.scrollY - e.layout->CaretPoint(p).y;
    e.topParaStart = d.ParagraphStart(d.ParagraphAt(p));
}

void TellOtherWindows(RichEdit& e, bool replaced) {
    e.seenRevision = e.doc().Revision();
    if (e.text->windows.size() < 2) return;
    // A window may go while another is told (a parent that closes on a notification): copy.
    std::vector<RichEdit*> others = e.text->windows;
    for (RichEdit* o : others)
        if (o != &e &&
            std::find(e.text->windows.begin(), e.text->windows.end(), o) != e.text->windows.end())
            CatchUp(*o, replaced);
}

void LeaveText(RichEdit& e) {
    auto& w = e.text->windows;
    w.erase(std::remove(w.begin(), w.end(), &e), w.end());
}

bool JoinText(RichEdit& e, RichEdit& other) {
    if (&e == &other || e.text == other.text) return true;
    // The old text stays alive until this window's layouts no longer point into it.
    std::shared_ptr<SharedText> old = e.text;
    LeaveText(e);
    e.text = other.text;
    e.text->windows.push_back(&e);
    e.printLayout.reset();
    e.defaultFormat = other.defaultFormat;
    e.anchor = e.caret = 0;
    e.scrollX = e.scrollY = 0;
    e.typingFormat.reset();
    e.goalX = -1;
    ResetLayout(e);
    old.reset();
    NotifySelChange(e);
    return true;
}

} // namespace pl::richedit
