// The undo history: each step replaced one fragment of the document with another; typing is
// grouped into words, every other operation is one step.
#pragma once

#include "platform/rich/model/paragraph.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace pl::rich {

// Paragraphs cut from a document: all but the last end with their break; format indices are
// those of the document they came from.
struct Fragment {
    std::vector<Paragraph> paras{Paragraph{}};
    int32_t Length() const;
};

struct UndoStep {
    int32_t pos = 0;
    Fragment before; // what stood at pos
    Fragment after;  // what replaced it
    bool typing = false;
};

class UndoStack {
public:
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Records a step, dropping whatever could be redone. A typing step directly after typing
    // at the position it ended joins it, unless it starts a new word.
    void Push(UndoStep step);
    // The step to undo (moves the cursor back), or null.
    const UndoStep* TakeUndo();
    const UndoStep* TakeRedo();
    // The last step, when it is a typing group still open, or null.
    UndoStep* OpenTyping();
    void BreakGroup() { groupOpen_ = false; }
    void Clear();
    void SetLimit(size_t steps);

private:
    std::deque<UndoStep> steps_;
    size_t done_ = 0;
    size_t limit_ = 100;
    bool groupOpen_ = false;
};

} // namespace pl::rich
