// The text behind an edit control: UTF-8 bytes with a selection, one level of undo, the
// modified flag and a limit; lines split at "\r\n" or "\n". No window code here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pl::user {

class EditBuffer {
public:
    struct Line {
        size_t start;  // byte offset of the line's first character
        size_t length; // without the line break
    };

    const std::string& text() const { return text_; }
    size_t size() const { return text_.size(); }
    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    size_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }

    // Replaces everything; clears undo and the modified flag; the caret goes to the start.
    void setText(const std::string& text);
    // EM_SETSEL: a negative start removes the selection (the caret stays); a negative end means
    // the end of the text; both clamp to the text and snap to character boundaries.
    void setSel(long long start, long long end);
    void setCaret(size_t pos, bool extend);
    // EM_REPLACESEL: the caret ends after the new text. With canUndo the old state can be
    // restored; without, the undo buffer is left as it was. Returns the bytes inserted, which
    // the limit may have cut short.
    size_t replaceSel(const std::string& with, bool canUndo);
    bool canUndo() const { return undoValid_; }
    // Swaps the text with the undo state, so a second undo redoes.
    bool undo();
    void emptyUndo() { undoValid_ = false; }
    bool modified() const { return modified_; }
    void setModified(bool m) { modified_ = m; }
    size_t limit() const { return limit_; }
    void setLimit(size_t limit) { limit_ = limit; }

    std::vector<Line> lines() const;
    size_t lineOf(size_t pos) const;

    // Character steps: next/previous code point, word boundaries for Ctrl+arrows.
    size_t nextChar(size_t pos) const;
    size_t prevChar(size_t pos) const;
    size_t nextWord(size_t pos) const;
    size_t prevWord(size_t pos) const;
    size_t snap(size_t pos) const; // to the start of the character that holds pos

private:
    std::string text_;
    size_t anchor_ = 0, caret_ = 0;
    std::string undoText_;
    size_t undoAnchor_ = 0, undoCaret_ = 0;
    bool undoValid_ = false;
    bool modified_ = false;
    size_t limit_ = 30000;
};

} // namespace pl::user
