/*
 * Keeps a linear history with a cursor: done_ counts the applied steps, so those below it can be
 * undone and those from it on redone. TakeUndo and TakeRedo only move the cursor and return a
 * pointer into the deque; they do not touch the document.
 */
#include "platform/rich/model/undo.h"

namespace pl::rich {

int32_t Fragment::Length() const {
    // Each break between paragraphs counts as one character: "ab" and "c" give 1 + 2 + 1 = 4.
    int32_t n = static_cast<int32_t>(paras.size()) - 1;
    for (const Paragraph& p : paras) n += static_cast<int32_t>(p.text.size());
    return n;
}

void UndoStack::Push(UndoStep step) {
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    // Read before the move below empties step.
    groupOpen_ = step.typing;
    steps_.push_back(std::move(step));
    while (steps_.size() > limit_) steps_.pop_front();
    done_ = steps_.size();
}

UndoStep* UndoStack::OpenTyping() {
    // After an undo the cursor is no longer at the end, so new typing cannot join an older step.
    if (!groupOpen_ || done_ == 0 || done_ != steps_.size() || !steps_.back().typing)
        return nullptr;
    return &steps_.back();
}

const UndoStep* UndoStack::TakeUndo() {
    groupOpen_ = false;
    if (done_ == 0) return nullptr;
    return &steps_[--done_];
}

const UndoStep* UndoStack::TakeRedo() {
    groupOpen_ = false;
    if (done_ >= steps_.size()) return nullptr;
    return &steps_[done_++];
}

void UndoStack::Clear() {
    steps_.clear();
    done_ = 0;
    groupOpen_ = false;
}

void UndoStack::SetLimit(size_t steps) {
    limit_ = steps;
    while (steps_.size() > limit_) {
        steps_.pop_front();
        if (done_ > 0) --done_;
    }
}

} // namespace pl::rich
