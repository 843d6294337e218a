// The rich-edit window's object messages: objects enter at the selection, are replaced by their
// new versions in place, listed, and found by position or by point.
#include "platform/win/richedit_objects.h"

#include "platform/win/rect_api.h"
#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

bool ObjectBox(RichEdit& e, Pos cp, RECT& out) {
    if (!e.doc().ObjectAtPos(cp)) return false;
    const rich::Line& line = e.layout->LineAt(cp);
    for (const rich::PaintRun& run : line.runs) {
        if (!run.object || run.start != cp) continue;
        const int h = run.height > 0 ? run.height : line.height;
        const RECT t = TextArea(e);
        const int x = run.x - e.scrollX + t.left;
        const int bottom = Saturate(line.top + line.baseline - e.scrollY + t.top);
        out = RECT{x, bottom - h, x + run.width, bottom};
        return true;
    }
    return false;
}

Pos ObjectFromPoint(RichEdit& e, POINT pt) {
    const Pos p = HitTest(e, pt);
    // The nearest caret position lies before or after the object under the point.
    for (Pos cp : {p, p - 1}) {
        RECT box;
        if (cp >= 0 && ObjectBox(e, cp, box) && PtInRect(&box, pt)) return cp;
    }
    return -1;
}

bool ObjectMessage(RichEdit& e, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case EM_INSERTOBJECTPL: {
        const auto* object = reinterpret_cast<const rich::EmbeddedObject*>(lParam);
        rich::Range sel = Selection(e);
        if (!object || ReadOnly(e) || e.doc().Length() - sel.Length() + 1 > e.limit) {
            result = -1;
            return true;
        }
        e.doc().BreakTypingGroup();
        rich::Range done = e.doc().ReplaceWithObject(sel, *object);
        e.typingFormat.reset();
        // The caret goes after the object: what is typed next follows it instead of replacing it.
        e.anchor = e.caret = done.end;
        TextChanged(e, sel.start);
        NotifySelChange(e);
        result = done.start;
        return true;
    }
    case EM_GETOBJECTPL: {
        auto* out = reinterpret_cast<rich::ObjectPtr*>(lParam);
        rich::ObjectPtr object = e.doc().ObjectAtPos(Signed(wParam));
        if (out) *out = object;
        result = object ? TRUE : FALSE;
        return true;
    }
    case EM_SETOBJECTPL: {
        const auto* object = reinterpret_cast<const rich::EmbeddedObject*>(lParam);
        const Pos cp = Signed(wParam);
        if (!object || ReadOnly(e) || !e.doc().ObjectAtPos(cp)) {
            result = FALSE;
            return true;
        }
        const Pos anchor = e.anchor, caret = e.caret;
        e.doc().BreakTypingGroup();
        e.doc().ReplaceWithObject({cp, cp + 1}, *object);
        // The text is as long as before: the selection stays where it was.
        e.anchor = anchor;
        e.caret = caret;
        TextChanged(e, cp);
        result = TRUE;
        return true;
    }
    case EM_GETOBJECTSPL: {
        auto all = e.doc().Objects();
        if (auto* out = reinterpret_cast<std::vector<rich::ObjectAt>*>(lParam)) *out = all;
        result = static_cast<LRESULT>(all.size());
        return true;
    }
    case EM_GETOBJECTRECTPL: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        RECT box{};
        result = ObjectBox(e, Signed(wParam), box) ? TRUE : FALSE;
        if (result && out) *out = box;
        return true;
    }
    case EM_OBJECTFROMPOINTPL:
        result = ObjectFromPoint(e, POINT{Signed(wParam), Signed(lParam)});
        return true;
    default:
        return false;
    }
}

} // namespace pl::richedit
