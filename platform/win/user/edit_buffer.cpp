// The edit control's text model.
#include "platform/win/user/edit_buffer.h"

#include <algorithm>
#include <cctype>

namespace pl::user {

namespace {
// UTF-8 trail bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while ASCII and lead bytes give
// other values.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// Everything but white space counts, punctuation too. The cast matters because std::isspace is
// undefined for negative char values.
bool WordChar(char c) { return !std::isspace(static_cast<unsigned char>(c)); }
} // namespace

// Positions past the end become the end. For "é" (0xC3 0xA9), snap(1) steps back to 0.
size_t EditBuffer::snap(size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos > 0 && pos < text_.size() && Continuation(text_[pos])) --pos;
    // A line break "\r\n" is one step: never stop between its two bytes.
    if (pos > 0 && pos < text_.size() && text_[pos] == '\n' && text_[pos - 1] == '\r') --pos;
    return pos;
}

void EditBuffer::setText(const std::string& text) {
    text_ = text;
    if (text_.size() > limit_) {
        // The cut counts bytes and may split a character, so the trail bytes at the end go first
        // and then their lead byte.
        text_.resize(limit_);
        while (!text_.empty() && Continuation(text_.back())) text_.pop_back();
        if (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0xC0) text_.pop_back();
    }
    anchor_ = caret_ = 0;
    undoValid_ = false;
    modified_ = false;
}

// The caret takes the end even when it lies before the start; selStart and selEnd put the two in
// order.
void EditBuffer::setSel(long long start, long long end) {
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    size_t n = text_.size();
    // Clamping happens in long long, before the cast, so that a huge value can't be narrowed
    // first.
    size_t s = snap(static_cast<size_t>(std::min<long long>(start, static_cast<long long>(n))));
    size_t e = end < 0 ? n : snap(static_cast<size_t>(std::min<long long>(end, static_cast<long long>(n))));
    anchor_ = s;
    caret_ = e;
}

void EditBuffer::setCaret(size_t pos, bool extend) {
    caret_ = snap(pos);
    if (!extend) anchor_ = caret_;
}

size_t EditBuffer::replaceSel(const std::string& with, bool canUndo) {
    size_t s = selStart(), e = selEnd();
    std::string insert = with;
    // The limit applies to the text without the selection: limit 10, size 9 and 3 selected leave
    // 10 - 6 = 4. Comparing first avoids unsigned wrap-around when setLimit went below the current
    // size.
    size_t room = limit_ > text_.size() - (e - s) ? limit_ - (text_.size() - (e - s)) : 0;
    if (insert.size() > room) {
        insert.resize(room);
        while (!insert.empty() && Continuation(insert.back())) insert.pop_back();
        if (!insert.empty() && (static_cast<unsigned char>(insert.back()) & 0xC0) == 0xC0) insert.pop_back();
    }
    // Nothing removed and nothing added: undo state and modified flag stay untouched.
    if (s == e && insert.empty()) return 0;
    if (canUndo) {
        undoText_ = text_;
        undoAnchor_ = anchor_;
        undoCaret_ = caret_;
        undoValid_ = true;
    }
    text_.replace(s, e - s, insert);
    anchor_ = caret_ = s + insert.size();
    modified_ = true;
    return insert.size();
}

bool EditBuffer::undo() {
    if (!undoValid_) return false;
    // undoValid_ stays true, which is what lets the next call swap back.
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    modified_ = true;
    return true;
}

// There is at least one line, even for empty text. "a\r\nb" gives {0, 1} and {3, 1}; a final break
// adds an empty line.
std::vector<EditBuffer::Line> EditBuffer::lines() const {
    std::vector<Line> out;
    size_t start = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            size_t end = (i > start && text_[i - 1] == '\r') ? i - 1 : i;
            out.push_back(Line{start, end - start});
            start = i + 1;
        }
    }
    out.push_back(Line{start, text_.size() - start});
    return out;
}

// Searching from the back finds the last line that starts at or before pos, so a position inside a
// break belongs to the line it ends.
size_t EditBuffer::lineOf(size_t pos) const {
    std::vector<Line> ls = lines();
    for (size_t i = ls.size(); i-- > 0;)
        if (pos >= ls[i].start) return i;
    return 0;
}

size_t EditBuffer::nextChar(size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    if (text_[pos] == '\r' && pos + 1 < text_.size() && text_[pos + 1] == '\n') return pos + 2;
    ++pos;
    while (pos < text_.size() && Continuation(text_[pos])) ++pos;
    return pos;
}

size_t EditBuffer::prevChar(size_t pos) const {
    if (pos == 0) return 0;
    pos = std::min(pos, text_.size());
    if (pos >= 2 && text_[pos - 1] == '\n' && text_[pos - 2] == '\r') return pos - 2;
    --pos;
    while (pos > 0 && Continuation(text_[pos])) --pos;
    return pos;
}

// Skips the rest of the word, then the blanks: from 0 in "ab  cd" it returns 4.
size_t EditBuffer::nextWord(size_t pos) const {
    size_t n = text_.size();
    while (pos < n && WordChar(text_[pos])) ++pos;
    while (pos < n && !WordChar(text_[pos])) ++pos;
    return snap(pos);
}

// Mirrors nextWord: blanks first, then the word, so 5 in "ab cd" gives 3. pos must not exceed the
// text size.
size_t EditBuffer::prevWord(size_t pos) const {
    while (pos > 0 && !WordChar(text_[pos - 1])) --pos;
    while (pos > 0 && WordChar(text_[pos - 1])) --pos;
    return snap(pos);
}

} // namespace pl::user
