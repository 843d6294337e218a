// Painting the tree view: the background, the dotted lines joining the items, the plus/minus
// boxes, the labels and the selection (highlighted with the focus, button face without it).
#include <algorithm>

#include "platform/win/comctl/treeview_state.h"
#include "platform/win/gdi/syscolors.h"

namespace pl::comctl {

namespace {

// Draws the rows that cross the clip rectangle, from the first visible row down to a partly shown
// last one. PaintTree clears the background, then paints each row in a fixed order: dotted lines,
// the button box over them, and the label. Positions come from the same geometry functions the hit
// test uses. Nothing here changes the tree apart from the row list that Rows may rebuild.
COLORREF Resolve(COLORREF c, int sysColor) {
    return c == CLR_DEFAULT || c == CLR_NONE ? GetSysColor(sysColor) : c;
}

// Right and bottom are exclusive, as in FillRect. The brush is created and deleted on each call,
// so no GDI object is left behind.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r{left, top, right, bottom};
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Dots on every other pixel; the phase comes from the content position, so scrolling keeps it.
struct Dots {
    HDC dc;
    COLORREF colour;
    int phase; // xOffset + pixels scrolled vertically

    // Whether a pixel gets a dot depends on its content position. Pixel (9, 20) with phase 0 sums
    // to 29; scrolled up by a row of 18 it is at (9, 2) with phase 18, again 29, so the pattern
    // moves with the items.
    void horizontal(int x0, int x1, int y) const {
        for (int x = x0; x < x1; ++x)
            if (((x + y + phase) & 1) == 0) SetPixelV(dc, x, y, colour);
    }
    void vertical(int x, int y0, int y1) const {
        for (int y = y0; y < y1; ++y)
            if (((x + y + phase) & 1) == 0) SetPixelV(dc, x, y, colour);
    }
};

void PaintLines(Tree& t, const Dots& dots, const TreeNode* node, int y, int h) {
    int cols = Columns(t, node);
    // A top-level item without a root column has no room for lines.
    if (cols < 1) return;
    int mid = y + h / 2;
    auto centre = [&](int col) { return col * t.indent + t.indent / 2 - t.xOffset; };
    int cx = centre(cols - 1);
    dots.horizontal(cx, (cols)*t.indent - t.xOffset, mid);
    // The first top-level item has nothing above to join, so its line starts at the middle of the
    // row. Deeper items reach up to their parent or previous sibling.
    bool above = node->depth > 0 || PrevSibling(node);
    // The end is exclusive, so mid + 1 includes the corner pixel where a last sibling's line turns
    // towards its label.
    dots.vertical(cx, above ? y : mid, NextSibling(node) ? y + h : mid + 1);
    // Ancestors with siblings still to come carry their line through this row.
    int col = cols - 2;
    // The item's own line is in column cols - 1, so its parent's is in cols - 2, and so on
    // outwards. At depth 2 with a root column these are 2, 1 and 0; without one they are 1 and 0,
    // and the loop stops before the top-level ancestor, which has no column.
    for (const TreeNode* a = node->parent; a && a->parent && col >= 0; a = a->parent, --col)
        if (NextSibling(a)) dots.vertical(centre(col), y, y + h);
}

void PaintButton(HDC dc, const RECT& b, bool expanded) {
    // The opaque fill hides the dotted lines that run under the box, so the button must be painted
    // after them.
    Fill(dc, b.left, b.top, b.right, b.bottom, GetSysColor(COLOR_WINDOW));
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
    FrameRect(dc, &b, frame);
    DeleteObject(frame);
    COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
    int midX = b.left + kTreeButtonSize / 2, midY = b.top + kTreeButtonSize / 2;
    // In a 9-pixel box this bar is 5 pixels long and 1 high, with 2 pixels free at each end. The
    // upright bar of the same size turns the minus into a plus.
    Fill(dc, b.left + 2, midY, b.right - 2, midY + 1, sign);
    if (!expanded) Fill(dc, midX, b.top + 2, midX + 1, b.bottom - 2, sign);
}

void PaintLabel(Tree& t, HDC dc, const TreeNode* node) {
    RECT label = LabelRect(t, node);
    bool selected = (node->state & (TVIS_SELECTED | TVIS_DROPHILITED)) != 0;
    COLORREF text = Resolve(t.textColor, COLOR_WINDOWTEXT);
    // A drop target is highlighted even without the focus, since the drag may come from another
    // window. A plain selection without focus shows in button colours under TVS_SHOWSELALWAYS and
    // is otherwise not marked.
    if (selected && (t.focused || (node->state & TVIS_DROPHILITED))) {
        Fill(dc, label.left, label.top, label.right, label.bottom, GetSysColor(COLOR_HIGHLIGHT));
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (selected && (TreeStyle(t) & TVS_SHOWSELALWAYS)) {
        Fill(dc, label.left, label.top, label.right, label.bottom, GetSysColor(COLOR_BTNFACE));
        text = GetSysColor(COLOR_BTNTEXT);
    }
    SetTextColor(dc, text);
    RECT inner{label.left + kTreeLabelPad, label.top, label.right - kTreeLabelPad, label.bottom};
    // DT_NOPREFIX shows an ampersand in an item's text as it is instead of underlining the next
    // letter.
    DrawTextA(dc, node->text.c_str(), static_cast<int>(node->text.size()), &inner,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (t.focused && node == t.caret) DrawFocusRect(dc, &label);
}

} // namespace

void PaintTree(Tree& t, HDC dc, const RECT& clip) {
    Fill(dc, clip.left, clip.top, clip.right, clip.bottom, Resolve(t.bkColor, COLOR_WINDOW));
    const auto& rows = Rows(t);
    int h = ItemHeight(t);
    DWORD style = TreeStyle(t);
    HGDIOBJ oldFont = SelectObject(dc, TreeFont(t));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // The phase adds the pixels scrolled in both directions, top rows of h each, to match the
    // content position the dots rely on.
    Dots dots{dc, GetSysColor(COLOR_GRAYTEXT), t.xOffset + t.top * h};
    // Bounded by the row count as well: with 10 rows, top 7 and room for 6, the loop ends at 10.
    int last = std::min<int>(static_cast<int>(rows.size()), t.top + VisibleRows(t, true));
    for (int r = t.top; r < last; ++r) {
        const TreeNode* node = rows[static_cast<size_t>(r)];
        int y = (r - t.top) * h;
        // Rows wholly outside the clip are skipped; one that overlaps it by a single pixel is
        // painted in full.
        if (y >= clip.bottom || y + h <= clip.top) continue;
        if (style & TVS_HASLINES) PaintLines(t, dots, node, y, h);
        if (ShowsButton(t, node)) PaintButton(dc, ButtonRect(t, node), IsExpanded(node));
        PaintLabel(t, dc, node);
    }
    // The caller's DC gets its background mode and font back, so the tree's font is no longer
    // selected in it.
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

} // namespace pl::comctl
