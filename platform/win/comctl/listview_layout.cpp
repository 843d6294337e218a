// The list view's geometry in icon mode: items in icon-spacing cells, left to right and top to
// bottom (top to bottom and left to right with LVS_ALIGNLEFT), labels centred in their cells,
// the hit test, the view origin and the scroll bars (pixels in both directions).
#include <algorithm>

#include "platform/win/comctl/listview_state.h"
#include "platform/win/rect_api.h"
#include "platform/win/scrollbar.h"

namespace pl::comctl {

namespace {

bool ByColumn(const ListView& lv) {
    return (ListStyle(lv) & LVS_ALIGNMASK) == LVS_ALIGNLEFT;
}

// Only whole cells count: a height of 320 with a spacing of 75 gives 4. The minimum of 1 matters
// because GridOf divides by the result.
int RowsPerColumn(const ListView& lv) {
    RECT c = ListClient(lv);
    return std::max(1, static_cast<int>(c.bottom - c.top) / std::max<int>(1, lv.spacing.cy));
}

// The cell's column and row in the grid.
POINT GridOf(const ListView& lv, int index) {
    // The same index lands differently in the two arrangements: with four cells to a line, index 6
    // is column 1, row 2 by columns, and column 2, row 1 by rows.
    if (ByColumn(lv)) {
        int per = RowsPerColumn(lv);
        return POINT{index / per, index % per};
    }
    int per = ColumnsPerRow(lv);
    return POINT{index % per, index / per};
}

SIZE TextSize(const ListView& lv, const std::string& text) {
    HDC dc = GetDC(lv.hwnd);
    HGDIOBJ old = SelectObject(dc, ListFont(lv));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // An empty text has no width but keeps the font's height, so its label is still a thin
    // rectangle that can be hit and given a focus frame.
    SIZE size{0, tm.tmHeight};
    if (!text.empty()) {
        SIZE ext{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ext);
        size.cx = ext.cx;
    }
    // The earlier font goes back before the device context is released, so the list's font is not
    // left selected in it.
    SelectObject(dc, old);
    ReleaseDC(lv.hwnd, dc);
    return size;
}

} // namespace

RECT ListClient(const ListView& lv) {
    RECT r{};
    GetClientRect(lv.hwnd, &r);
    return r;
}

// Counts whole cells across the client area, and at least one, so a window narrower than a cell
// still shows a single column and callers can divide by the result.
int ColumnsPerRow(const ListView& lv) {
    RECT c = ListClient(lv);
    return std::max(1, static_cast<int>(c.right - c.left) / std::max<int>(1, lv.spacing.cx));
}

int RowCount(const ListView& lv) {
    if (Count(lv) == 0) return 0;
    return GridOf(lv, Count(lv) - 1).y + 1;
}

RECT CellRect(const ListView& lv, int index) {
    POINT g = GridOf(lv, index);
    // Subtracting the origin turns view coordinates into client ones. Index 6 in four columns of
    // 75 pixels, scrolled down by 50, starts at x 150 and y 25.
    int x = g.x * lv.spacing.cx - lv.origin.x, y = g.y * lv.spacing.cy - lv.origin.y;
    return RECT{x, y, x + lv.spacing.cx, y + lv.spacing.cy};
}

RECT ListLabelRect(const ListView& lv, int index) {
    RECT cell = CellRect(lv, index);
    SIZE text = TextSize(lv, lv.items[static_cast<size_t>(index)].text);
    // The label is as wide as its text and padding but no wider than the cell. A text of 40 pixels
    // gives 44, placed 15 pixels from the left of a cell of 75.
    int w = std::min<int>(lv.spacing.cx, text.cx + 2 * kListLabelPad);
    int h = std::min<int>(lv.spacing.cy, text.cy + 2);
    int left = cell.left + (lv.spacing.cx - w) / 2, top = cell.top + (lv.spacing.cy - h) / 2;
    return RECT{left, top, left + w, top + h};
}

// The rectangle is empty, so PtInRect finds no point in it and ListHitTest gets its hits from
// labels alone.
RECT IconRect(const ListView& lv, int index) {
    // No image list: the icon has no size, at the middle of the cell's top edge.
    RECT cell = CellRect(lv, index);
    int mid = cell.left + lv.spacing.cx / 2;
    return RECT{mid, cell.top, mid, cell.top};
}

SIZE ViewExtent(const ListView& lv) {
    int n = Count(lv);
    if (n == 0) return SIZE{0, 0};
    int cols = 0, rows = 0;
    if (ByColumn(lv)) {
        // A single short line takes only the room of its items; once there is more than one line,
        // the first is full and sets the size. Six items in rows of four cells of 75 pixels need
        // 300 by 150.
        rows = std::min(n, RowsPerColumn(lv));
        cols = GridOf(lv, n - 1).x + 1;
    } else {
        cols = std::min(n, ColumnsPerRow(lv));
        rows = GridOf(lv, n - 1).y + 1;
    }
    return SIZE{cols * lv.spacing.cx, rows * lv.spacing.cy};
}

int ListHitTest(const ListView& lv, POINT pt, UINT* flags) {
    RECT c = ListClient(lv);
    UINT f = 0;
    // The sides can combine, as for a point both left of and above the client area. The right and
    // bottom edges count as outside, as they do for a Windows rectangle.
    if (pt.x < c.left) f |= LVHT_TOLEFT;
    if (pt.x >= c.right) f |= LVHT_TORIGHT;
    if (pt.y < c.top) f |= LVHT_ABOVE;
    if (pt.y >= c.bottom) f |= LVHT_BELOW;
    int hit = -1;
    if (!f) {
        f = LVHT_NOWHERE;
        // The point moves from client to view coordinates, the reverse of what CellRect does, so
        // that dividing by the spacing gives a grid position.
        int vx = pt.x + lv.origin.x, vy = pt.y + lv.origin.y;
        int col = vx / std::max<int>(1, lv.spacing.cx), row = vy / std::max<int>(1, lv.spacing.cy);
        int index = -1;
        if (ByColumn(lv)) {
            // The strip left over after the last whole cell belongs to no item. Without this test
            // and its twin for rows, column 4 of a four-column grid would be taken for the first
            // item of the next row.
            if (row < RowsPerColumn(lv)) index = col * RowsPerColumn(lv) + row;
        } else if (col < ColumnsPerRow(lv)) {
            index = row * ColumnsPerRow(lv) + col;
        }
        // Turns away both -1 and the empty cells after the last item. A point inside a cell but
        // outside its label also stays LVHT_NOWHERE.
        if (Valid(lv, index)) {
            RECT label = ListLabelRect(lv, index);
            RECT icon = IconRect(lv, index);
            if (PtInRect(&icon, pt)) {
                f = LVHT_ONITEMICON;
                hit = index;
            } else if (PtInRect(&label, pt)) {
                f = LVHT_ONITEMLABEL;
                hit = index;
            }
        }
    }
    if (flags) *flags = f;
    return hit;
}

void UpdateListScrollBars(ListView& lv) {
    // Showing or hiding a bar resizes the client area, which can lead back here from inside
    // SetScrollInfo; the flag makes that inner call return at once.
    if (lv.updatingBars || (ListStyle(lv) & LVS_NOSCROLL)) return;
    lv.updatingBars = true;
    // Twice: a bar that appears takes room from the other direction and may rearrange the grid.
    for (int pass = 0; pass < 2; ++pass) {
        SIZE extent = ViewExtent(lv);
        RECT c = ListClient(lv);
        int cw = std::max(0, static_cast<int>(c.right - c.left)),
            ch = std::max(0, static_cast<int>(c.bottom - c.top));
        // The upper bound is raised to 0 when the content is smaller than the window, since
        // std::clamp needs a lower bound that does not exceed the upper one.
        lv.origin.x = std::clamp<int>(lv.origin.x, 0, std::max<int>(0, extent.cx - cw));
        lv.origin.y = std::clamp<int>(lv.origin.y, 0, std::max<int>(0, extent.cy - ch));
        // The range is inclusive, hence the minus one. An extent of 300 in a client height of 200
        // gives the range 0 to 299 with a page of 200, so the last position is 100, the same limit
        // as the clamp above.
        SCROLLINFO v{sizeof v,
                     SIF_RANGE | SIF_PAGE | SIF_POS,
                     0,
                     std::max<int>(0, extent.cy - 1),
                     static_cast<UINT>(ch),
                     lv.origin.y,
                     0};
        SetScrollInfo(lv.hwnd, SB_VERT, &v, TRUE);
        // The vertical bar may have just changed the client width, and with it the number of
        // columns, so the size and extent are measured again before the horizontal bar is set.
        c = ListClient(lv);
        cw = std::max(0, static_cast<int>(c.right - c.left));
        extent = ViewExtent(lv);
        lv.origin.x = std::clamp<int>(lv.origin.x, 0, std::max<int>(0, extent.cx - cw));
        SCROLLINFO h{sizeof h,
                     SIF_RANGE | SIF_PAGE | SIF_POS,
                     0,
                     std::max<int>(0, extent.cx - 1),
                     static_cast<UINT>(cw),
                     lv.origin.x,
                     0};
        SetScrollInfo(lv.hwnd, SB_HORZ, &h, TRUE);
    }
    lv.updatingBars = false;
}

bool ScrollListTo(ListView& lv, POINT origin) {
    SIZE extent = ViewExtent(lv);
    RECT c = ListClient(lv);
    origin.x = std::clamp<int>(origin.x, 0, std::max<int>(0, extent.cx - (c.right - c.left)));
    origin.y = std::clamp<int>(origin.y, 0, std::max<int>(0, extent.cy - (c.bottom - c.top)));
    // Compared after clamping, so a request to go beyond the end when already there counts as no
    // move and repaints nothing.
    if (origin.x == lv.origin.x && origin.y == lv.origin.y) return false;
    lv.origin = origin;
    if (!(ListStyle(lv) & LVS_NOSCROLL)) {
        SetScrollPos(lv.hwnd, SB_HORZ, origin.x, TRUE);
        SetScrollPos(lv.hwnd, SB_VERT, origin.y, TRUE);
    }
    InvalidateRect(lv.hwnd, nullptr, TRUE);
    return true;
}

bool EnsureListVisible(ListView& lv, int index, bool partialOk) {
    if (!Valid(lv, index)) return false;
    RECT cell = CellRect(lv, index);
    RECT c = ListClient(lv);
    RECT shown{};
    // With partialOk any overlap with the client area is enough, and the view stays where it is.
    if (partialOk && IntersectRect(&shown, &cell, &c)) return true;
    POINT o = lv.origin;
    // The far edge is handled first: a cell from 260 to 335 in a client width of 300 moves the
    // view by 35.
    if (cell.right > c.right) o.x += cell.right - c.right;
    // Tests where the left edge would be after the move above. In a cell wider than the window the
    // left edge wins, so its start is what shows.
    if (cell.left - (o.x - lv.origin.x) < c.left) o.x = lv.origin.x + cell.left;
    if (cell.bottom > c.bottom) o.y += cell.bottom - c.bottom;
    if (cell.top - (o.y - lv.origin.y) < c.top) o.y = lv.origin.y + cell.top;
    ScrollListTo(lv, o);
    return true;
}

void RelayoutList(ListView& lv) {
    // The bars come first because updating them also brings the origin back into range, which
    // decides where the items are painted.
    UpdateListScrollBars(lv);
    InvalidateRect(lv.hwnd, nullptr, TRUE);
}

// Covers the whole cell, so it also reaches the label's surroundings. It suits changes that leave
// the grid alone; adding or removing items needs RelayoutList.
void InvalidateItem(const ListView& lv, int index) {
    if (!Valid(lv, index)) return;
    RECT r = CellRect(lv, index);
    InvalidateRect(lv.hwnd, &r, TRUE);
}

} // namespace pl::comctl
