// Where the toolbar's buttons go: rows from left to right, wrapped where TBSTATE_WRAP says, with
// every item in its own row when the bar is vertical (CCS_VERT) or wrapable and too narrow for
// two buttons; wrapped separators become horizontal gaps between the rows.
#include <algorithm>

#include "platform/win/comctl/bar_align.h"
#include "platform/win/comctl/toolbar_state.h"
#include "platform/win/rect_api.h"

namespace pl::comctl {

namespace {

// Computes the rectangle of each button and answers the questions that depend on it: hit tests,
// row count, natural size and repaint areas. LayoutToolbar first lets ChooseWraps settle the
// TBSTATE_WRAP bits, then walks the buttons once and places them. RelayoutToolbar adds the repaint
// and the tooltip update. Hit testing and measuring read the stored rectangles, so they are right
// only after a layout that follows the last change to buttons, sizes or styles.
int SeparatorWidth(const ToolbarButton& b) {
    return b.image > 0 ? b.image : kDefaultSeparatorWidth;
}

// The height of the gap a wrapped separator leaves between two rows.
int SeparatorGap(const Toolbar& tb, const ToolbarButton& b) {
    int w = SeparatorWidth(b);
    // With the default width of 8, a flat bar leaves 8 pixels and any other bar 8 * 2 / 3 = 5.
    return (ToolbarStyle(tb) & TBSTYLE_FLAT) ? w : w * 2 / 3;
}

int ClientWidth(const Toolbar& tb) {
    RECT r{};
    GetClientRect(tb.hwnd, &r);
    return r.right - r.left;
}

// Sets TBSTATE_WRAP where the bar decides the rows itself; otherwise keeps the caller's wraps.
void ChooseWraps(Toolbar& tb) {
    DWORD style = ToolbarStyle(tb);
    bool vertical = (style & CCS_VERT) != 0;
    bool wrapable = (style & TBSTYLE_WRAPABLE) != 0;
    if (!vertical && !wrapable) return;
    int width = ClientWidth(tb);
    if (!vertical && width <= 0) return; // not sized yet: nothing to wrap against
    // With no indent and 23-pixel buttons, a client narrower than 46 gets one item per row.
    bool oneEach = vertical || width < tb.indent + 2 * tb.button.cx;
    for (ToolbarButton& b : tb.buttons)
        b.state = static_cast<BYTE>(oneEach ? (b.state | TBSTATE_WRAP) : (b.state & ~TBSTATE_WRAP));
    if (oneEach) return;
    int x = tb.indent;
    bool rowEmpty = true;
    ToolbarButton* previous = nullptr;
    for (ToolbarButton& b : tb.buttons) {
        if (b.hidden()) continue;
        int w = ButtonWidth(tb, b);
        // An item that is first in its row is never wrapped, however wide it is; otherwise it
        // could not be placed at all.
        if (!rowEmpty && x + w > width) {
            if (b.separator()) { // the separator itself becomes the gap below the row
                b.state |= TBSTATE_WRAP;
                x = tb.indent;
                rowEmpty = true;
                previous = &b;
                continue;
            }
            // TBSTATE_WRAP marks the last item of a row, so the flag goes on the visible item
            // before the one that didn't fit. At width 60 with three 23-pixel buttons, the third
            // would end at 69, so the second gets the flag.
            if (previous) previous->state |= TBSTATE_WRAP;
            x = tb.indent;
        }
        x += w;
        rowEmpty = false;
        previous = &b;
    }
}

} // namespace

int ButtonWidth(const Toolbar& tb, const ToolbarButton& b) {
    if (b.separator()) return SeparatorWidth(b);
    int w = b.width > 0 ? b.width : tb.button.cx;
    // The arrow section is added to an explicit width as well as to the default: a 23-pixel button
    // becomes 37.
    if (HasArrowSection(tb, b)) w += kDropSectionWidth;
    return w;
}

bool HasArrowSection(const Toolbar& tb, const ToolbarButton& b) {
    return !b.separator() && (b.style & TBSTYLE_DROPDOWN) && (tb.exStyle & TBSTYLE_EX_DRAWDDARROWS);
}

bool InArrowSection(const Toolbar& tb, const ToolbarButton& b, POINT pt) {
    // For a button spanning x 0 to 37 the arrow takes 24 to 36; x 23 is the divider and counts as
    // the main part.
    return HasArrowSection(tb, b) && PtInRect(&b.rect, pt) &&
           pt.x >= b.rect.right - kDropArrowWidth;
}

void LayoutToolbar(Toolbar& tb) {
    ChooseWraps(tb);
    int x = tb.indent, y = kToolbarMargin;
    bool rowHasItems = false;
    for (ToolbarButton& b : tb.buttons) {
        if (b.hidden()) {
            b.rect = RECT{};
            continue;
        }
        if (b.separator() && (b.state & TBSTATE_WRAP)) {
            // Closes the current row only if it has items. After a wrapped button y has already
            // moved down, and advancing again would leave an empty row.
            if (rowHasItems) y += tb.button.cy;
            int gap = SeparatorGap(tb, b);
            // With y at 24 and a gap of 8, the separator covers 24 to 32 and the next row starts
            // at 32.
            b.rect = RECT{tb.indent, y, tb.indent + tb.button.cx, y + gap};
            y += gap;
            x = tb.indent;
            rowHasItems = false;
            continue;
        }
        int w = ButtonWidth(tb, b);
        b.rect = RECT{x, y, x + w, y + tb.button.cy};
        x += w;
        rowHasItems = true;
        if (b.state & TBSTATE_WRAP) {
            y += tb.button.cy;
            x = tb.indent;
            rowHasItems = false;
        }
    }
}

void RelayoutToolbar(Toolbar& tb) {
    // The layout must come first, because SyncToolbarTools copies the new rectangles into the
    // tooltip.
    LayoutToolbar(tb);
    InvalidateRect(tb.hwnd, nullptr, TRUE);
    SyncToolbarTools(tb);
}

int ToolbarThickness(const Toolbar& tb) {
    if (ToolbarStyle(tb) & CCS_VERT) {
        // Starts from one button's width, so a bar without visible buttons still has a thickness.
        int right = tb.indent + tb.button.cx;
        for (const ToolbarButton& b : tb.buttons)
            if (!b.hidden()) right = std::max<int>(right, b.rect.right);
        return right;
    }
    // One row of 22-pixel buttons gives 2 + 22 + 2 = 26, and 28 with the divider.
    int bottom = kToolbarMargin + tb.button.cy;
    for (const ToolbarButton& b : tb.buttons)
        if (!b.hidden()) bottom = std::max<int>(bottom, b.rect.bottom);
    int height = bottom + kToolbarMargin;
    // The window is taller than its client by the divider, when there is one.
    if (!(ToolbarStyle(tb) & CCS_NODIVIDER)) height += 2;
    return height;
}

void AutoSizeToolbar(Toolbar& tb) {
    AlignBarToParent(tb.hwnd, ToolbarThickness(tb), BarSide::Top);
}

int ToolbarRows(const Toolbar& tb) {
    int rows = 0;
    bool open = false;
    for (const ToolbarButton& b : tb.buttons) {
        if (b.hidden()) continue;
        if (b.separator() && (b.state & TBSTATE_WRAP)) {
            if (open) ++rows;
            open = false;
            continue;
        }
        // A row counts when its wrap is reached, and a last row without a wrap is added at the
        // end. A wrapped separator straight after a wrapped button adds nothing.
        open = true;
        if (b.state & TBSTATE_WRAP) {
            ++rows;
            open = false;
        }
    }
    return rows + (open ? 1 : 0);
}

void SetToolbarRows(Toolbar& tb, int rows, RECT* bounds) {
    // These pointers into tb.buttons stay valid because nothing here adds or removes buttons.
    std::vector<ToolbarButton*> shown;
    for (ToolbarButton& b : tb.buttons) {
        b.state = static_cast<BYTE>(b.state & ~TBSTATE_WRAP);
        if (!b.hidden()) shown.push_back(&b);
    }
    if (rows < 1) rows = 1;
    if (!shown.empty()) {
        // Rounds up: seven visible buttons in three rows give (7 + 2) / 3 = 3 per row, so the
        // third and sixth get the wrap and the rows hold 3, 3 and 1.
        size_t perRow = (shown.size() + static_cast<size_t>(rows) - 1) / static_cast<size_t>(rows);
        for (size_t i = perRow; i < shown.size(); i += perRow)
            shown[i - 1]->state |= TBSTATE_WRAP;
    }
    RelayoutToolbar(tb);
    if (bounds) {
        RECT all{};
        // UnionRect ignores empty rectangles, so starting from an empty one is correct.
        for (const ToolbarButton* b : shown)
            UnionRect(&all, &all, &b->rect);
        *bounds = all;
    }
}

int ToolbarItemAt(const Toolbar& tb, POINT pt) {
    // PtInRect leaves out the right and bottom edges, so a point on the border of two neighbours
    // belongs to just one of them.
    for (size_t i = 0; i < tb.buttons.size(); ++i) {
        const ToolbarButton& b = tb.buttons[i];
        if (!b.hidden() && PtInRect(&b.rect, pt)) return static_cast<int>(i);
    }
    return -1;
}

void InvalidateButton(const Toolbar& tb, int index) {
    if (index < 0 || index >= static_cast<int>(tb.buttons.size())) return;
    const RECT& r = tb.buttons[static_cast<size_t>(index)].rect;
    if (!IsRectEmpty(&r)) InvalidateRect(tb.hwnd, &r, TRUE);
}

} // namespace pl::comctl
