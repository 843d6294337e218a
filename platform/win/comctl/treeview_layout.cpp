// The tree view's geometry: item height from the font, indent columns, label and button
// rectangles, the hit test, and the scroll bars (rows vertically, pixels horizontally).
#include <algorithm>

#include "platform/win/comctl/treeview_state.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/scrollbar.h"

namespace pl::comctl {

namespace {

// Turns rows and columns into client pixels and back, and keeps the scroll position within the
// content. Vertical positions are counted in rows (top) and horizontal ones in pixels (xOffset);
// the rectangles subtract both, and HitTest adds them back. Drawing and hit testing share Columns,
// ItemHeight and TextWidth, so a change to one of these moves what is painted and what is clicked
// together. After the items change, Relayout rebuilds the rows, then clamps and sets the bars,
// then repaints.
bool RootColumn(const Tree& t) {
    DWORD style = TreeStyle(t);
    return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
}

// Gives 48 for row 5 with top 2 and height 16, and a negative value for rows scrolled off above.
// An item without a row gives 0, the same as the first visible row, so callers that care must
// check RowOf.
int RowTop(Tree& t, const TreeNode* node) {
    int row = RowOf(t, node);
    return row < 0 ? 0 : (row - t.top) * ItemHeight(t);
}

} // namespace

int ItemHeight(const Tree& t) {
    // A height set explicitly is used as it is, without the minimum or the rounding to even below.
    if (t.itemHeight > 0) return t.itemHeight;
    HDC dc = GetDC(t.hwnd);
    HGDIOBJ old = SelectObject(dc, TreeFont(t));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The old font goes back before the DC is released, so the tree's font is not left selected in
    // it.
    SelectObject(dc, old);
    ReleaseDC(t.hwnd, dc);
    // A font 13 pixels high gives 16; one of 14 gives 17, which the next step rounds up to 18.
    int h = std::max<int>(tm.tmHeight + 3, 16);
    // The dotted lines keep their phase from row to row only when rows are of even height.
    if (!(TreeStyle(t) & TVS_NONEVENHEIGHT)) h += h & 1;
    return h;
}

int Columns(const Tree& t, const TreeNode* node) {
    return node->depth + (RootColumn(t) ? 1 : 0);
}

RECT ClientArea(const Tree& t) {
    RECT r{};
    GetClientRect(t.hwnd, &r);
    return r;
}

int VisibleRows(const Tree& t, bool partial) {
    RECT c = ClientArea(t);
    int h = ItemHeight(t);
    int height = c.bottom - c.top;
    // A client height of 100 with rows of 16 holds 6 whole rows, or 7 when the cut-off one counts.
    // Painting needs the partial row; paging and scrolling use whole ones.
    return partial ? (height + h - 1) / h : height / h;
}

int TextWidth(const Tree& t, const std::string& text) {
    if (text.empty()) return 0;
    HDC dc = GetDC(t.hwnd);
    HGDIOBJ old = SelectObject(dc, TreeFont(t));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(t.hwnd, dc);
    return size.cx;
}

RECT LabelRect(Tree& t, const TreeNode* node) {
    // With an indent of 19, an item in 2 columns starts at 38, or at 28 once scrolled 10 pixels to
    // the right.
    int left = Columns(t, node) * t.indent - t.xOffset;
    int top = RowTop(t, node);
    return RECT{left, top, left + TextWidth(t, node->text) + 2 * kTreeLabelPad,
                top + ItemHeight(t)};
}

RECT RowRect(Tree& t, const TreeNode* node) {
    RECT c = ClientArea(t);
    int top = RowTop(t, node);
    return RECT{0, top, c.right, top + ItemHeight(t)};
}

// The button sits in the column left of the label, so a top-level item without a root column has
// no place for one.
bool ShowsButton(const Tree& t, const TreeNode* node) {
    return (TreeStyle(t) & TVS_HASBUTTONS) && HasChildren(node) && Columns(t, node) > 0;
}

RECT ButtonRect(Tree& t, const TreeNode* node) {
    // Centre of the last indent column. For one column of 19 and a first row 16 high, the centre
    // is (9, 8) and the 9-pixel box runs from 5 to 14 across and 4 to 13 down, right and bottom
    // exclusive.
    int cx = (Columns(t, node) - 1) * t.indent + t.indent / 2 - t.xOffset;
    int cy = RowTop(t, node) + ItemHeight(t) / 2;
    int half = kTreeButtonSize / 2;
    return RECT{cx - half, cy - half, cx - half + kTreeButtonSize, cy - half + kTreeButtonSize};
}

TreeNode* HitTest(Tree& t, POINT pt, UINT* flags) {
    RECT c = ClientArea(t);
    UINT f = 0;
    // Points outside the client area get direction flags, which can combine, such as above and to
    // the left, and no item.
    if (pt.x < c.left) f |= TVHT_TOLEFT;
    if (pt.x >= c.right) f |= TVHT_TORIGHT;
    if (pt.y < c.top) f |= TVHT_ABOVE;
    if (pt.y >= c.bottom) f |= TVHT_BELOW;
    TreeNode* hit = nullptr;
    if (!f) {
        const auto& rows = Rows(t);
        int row = t.top + pt.y / ItemHeight(t);
        if (row >= static_cast<int>(rows.size())) {
            f = TVHT_NOWHERE;
        } else {
            hit = rows[static_cast<size_t>(row)];
            // From here x is in content coordinates, so the scroll offset drops out. With 2
            // columns of 19, x below 19 is indent, 19 to 37 is the button, and the label starts at
            // 38. The whole column counts as the button, not just the drawn box; without a button
            // it is indent.
            int x = pt.x + t.xOffset;
            int cols = Columns(t, hit);
            int labelRight = cols * t.indent + TextWidth(t, hit->text) + 2 * kTreeLabelPad;
            if (x < (cols - 1) * t.indent || (x < cols * t.indent && !ShowsButton(t, hit)))
                f = TVHT_ONITEMINDENT;
            else if (x < cols * t.indent)
                f = TVHT_ONITEMBUTTON;
            else if (x < labelRight)
                f = TVHT_ONITEMLABEL;
            else
                f = TVHT_ONITEMRIGHT;
        }
    }
    if (flags) *flags = f;
    return hit;
}

// Measures every row's text on each call, so the cost grows with the number of expanded items.
int ContentWidth(Tree& t) {
    int width = 0;
    for (const TreeNode* node : Rows(t))
        width = std::max(width, Columns(t, node) * t.indent + TextWidth(t, node->text) +
                                    2 * kTreeLabelPad);
    return width;
}

void UpdateScrollBars(Tree& t) {
    // Setting a bar can show or hide it, which resizes the client area. The flag makes a nested
    // call return at once while this one is still working.
    if (t.updatingBars) return;
    t.updatingBars = true;
    DWORD style = TreeStyle(t);
    int rows = static_cast<int>(Rows(t).size());
    int width = ContentWidth(t);
    // Twice: a bar that appears takes room from the other direction.
    for (int pass = 0; pass < 2; ++pass) {
        int page = std::max(1, VisibleRows(t, false));
        // With 20 rows and a page of 6 the top can be at most 14, so the last page stays full.
        // This also pulls the view back after rows have gone, even when the style has no bars.
        t.top = std::clamp(t.top, 0, std::max(0, rows - page));
        if (!(style & TVS_NOSCROLL)) {
            // The range's maximum is inclusive, hence rows - 1. When the page covers the whole
            // range, as with 6 rows and a page of 6, Windows hides the bar.
            SCROLLINFO v{sizeof v,
                         SIF_RANGE | SIF_PAGE | SIF_POS,
                         0,
                         std::max(0, rows - 1),
                         static_cast<UINT>(page),
                         t.top,
                         0};
            SetScrollInfo(t.hwnd, SB_VERT, &v, TRUE);
        }
        RECT c = ClientArea(t);
        int cw = std::max(0, static_cast<int>(c.right - c.left));
        t.xOffset = std::clamp(t.xOffset, 0, std::max(0, width - cw));
        if (!(style & (TVS_NOSCROLL | TVS_NOHSCROLL))) {
            SCROLLINFO h{sizeof h,
                         SIF_RANGE | SIF_PAGE | SIF_POS,
                         0,
                         std::max(0, width - 1),
                         static_cast<UINT>(cw),
                         t.xOffset,
                         0};
            SetScrollInfo(t.hwnd, SB_HORZ, &h, TRUE);
        }
    }
    t.updatingBars = false;
}

void ScrollToRow(Tree& t, int top) {
    int rows = static_cast<int>(Rows(t).size());
    top = std::clamp(top, 0, std::max(0, rows - std::max(1, VisibleRows(t, false))));
    // A position that is already current, or clamps to it, causes no repaint.
    if (top == t.top) return;
    t.top = top;
    SetScrollPos(t.hwnd, SB_VERT, top, TRUE);
    InvalidateRect(t.hwnd, nullptr, TRUE);
}

void ScrollToX(Tree& t, int x) {
    RECT c = ClientArea(t);
    x = std::clamp(x, 0, std::max(0, ContentWidth(t) - static_cast<int>(c.right - c.left)));
    if (x == t.xOffset) return;
    t.xOffset = x;
    SetScrollPos(t.hwnd, SB_HORZ, x, TRUE);
    InvalidateRect(t.hwnd, nullptr, TRUE);
}

// Moves no further than needed: a row above the view becomes the first, one below becomes the
// last. With a page of 6, row 10 sets top to 5, showing rows 5 to 10. Only the vertical position
// changes.
bool ScrollIntoView(Tree& t, const TreeNode* node) {
    int row = RowOf(t, node);
    if (row < 0) return false;
    int page = std::max(1, VisibleRows(t, false));
    if (row < t.top)
        ScrollToRow(t, row);
    else if (row >= t.top + page)
        ScrollToRow(t, row - page + 1);
    return true;
}

void Relayout(Tree& t) {
    t.rowsDirty = true;
    UpdateScrollBars(t);
    InvalidateRect(t.hwnd, nullptr, TRUE);
}

} // namespace pl::comctl
