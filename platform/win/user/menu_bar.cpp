// The menu bar's layout in a frame's non-client area: items flow left to right and wrap onto
// more rows when the frame is narrow; a maximised MDI child adds its icon and buttons.
#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/rect_api.h"
#include "platform/win/user/menu_internal.h"

namespace pl::menu {

namespace {

constexpr int kItemPadding = 6;   // each side of a bar item's text
constexpr int kChildIconWidth = 20;
constexpr int kButtonWidth = 16, kButtonHeight = 14;

// The order of the tests matters: WS_CAPTION contains both WS_BORDER and WS_DLGFRAME, so a
// captioned window without a sizing frame must be caught by the dialog test before the one-pixel
// border is considered.
int FrameWidthOf(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return 1;
    return 0;
}

int CaptionHeightOf(DWORD style, DWORD exStyle) {
    // WS_CAPTION is two bits, and both must be set; a window with a plain WS_BORDER has no
    // caption.
    if ((style & WS_CAPTION) != WS_CAPTION) return 0;
    return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

bool HasBar(HWND frame) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(frame, GWL_STYLE));
    // A child window keeps its identifier where others keep the menu, so WS_CHILD is ruled out
    // before GetMenu is asked. Flow uses the menu without a check and relies on this test.
    return IsWindow(frame) && !(style & WS_CHILD) && GetMenu(frame) && FromHandle(GetMenu(frame));
}

bool Inside(const RECT& r, POINT p) {
    // Right and bottom edges are outside, so a point on the seam between two items belongs to one
    // of them only.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Lays the bar out for a window `width` pixels wide; `top` is the bar's first row.
void Flow(HWND frame, int width, BarLayout& out) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(frame, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(frame, GWL_EXSTYLE));
    const int f = FrameWidthOf(style, exStyle);
    const int top = f + CaptionHeightOf(style, exStyle);
    // All rectangles here are relative to the window's top left corner, not its client area. The
    // max keeps right from falling left of left in a very narrow window.
    const int left = f, right = std::max(f, width - f);
    const int rowH = GetSystemMetrics(SM_CYMENU);
    const Menu* menu = FromHandle(GetMenu(frame));

    out = BarLayout{};
    out.maxChild = pl::mdi::MaximizedChildOfFrame(frame);
    int rowStart = left, reserved = 0;
    if (out.maxChild) {
        out.childIcon = RECT{left, top, left + kChildIconWidth, top + rowH};
        rowStart += kChildIconWidth;
        // Room for three buttons, the gap at the right edge and the one between close and restore:
        // 52 pixels.
        reserved = 3 * kButtonWidth + 2 + 2;
        const int by = top + (rowH - kButtonHeight) / 2;
        // Placed from right to left. With right at 400, close starts at 382, restore at 364 and
        // minimise at 348, which is just where the reserved 52 pixels begin.
        int bx = right - 2 - kButtonWidth;
        out.childClose = RECT{bx, by, bx + kButtonWidth, by + kButtonHeight};
        bx -= 2 + kButtonWidth;
        out.childRestore = RECT{bx, by, bx + kButtonWidth, by + kButtonHeight};
        bx -= kButtonWidth;
        out.childMin = RECT{bx, by, bx + kButtonWidth, by + kButtonHeight};
    }
    MeasureDC measure;
    int x = rowStart, y = top, row = 0;
    for (const MenuItem& item : menu->items) {
        const int w = item.isSeparator()
                          ? kItemPadding
                          : measure.textWidth(StripMnemonic(SplitText(item.text).label)) + 2 * kItemPadding;
        // Only the first row gives up space to the child's buttons; later rows use the full width.
        const int availRight = row == 0 ? right - reserved : right;
        const bool forced = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
        const int start = row == 0 ? rowStart : left;
        // An item wraps only if something already stands before it in the row, so one wider than
        // the whole bar gets a row to itself and leaves no empty row above. In a row from 4 to
        // 200, an item 40 wide at x 180 would end at 220 and moves down to x 4.
        if (x > start && (forced || x + w > availRight)) {
            ++row;
            x = left;
            y += rowH;
        }
        out.items.push_back(RECT{x, y, x + w, y + rowH});
        x += w;
    }
    // A menu without items still gets one row.
    out.rows = row + 1;
    out.bar = RECT{left, top, right, top + out.rows * rowH};
}

} // namespace

// The width is the caller's, so the bar can be measured for a size the window doesn't have yet;
// LayoutBar takes the present one.
RECT BarRectInWindow(HWND frame, int width) {
    BarLayout layout;
    if (!HasBar(frame)) return RECT{};
    Flow(frame, width, layout);
    return layout.bar;
}

int BarHeight(HWND frame, int width) {
    if (!HasBar(frame)) return 0;
    BarLayout layout;
    Flow(frame, width, layout);
    // Wrapping makes this depend on the width: two rows of 20 give 40.
    return layout.bar.bottom - layout.bar.top;
}

bool LayoutBar(HWND frame, BarLayout& out) {
    if (!HasBar(frame)) return false;
    RECT wr;
    GetWindowRect(frame, &wr);
    Flow(frame, wr.right - wr.left, out);
    return true;
}

int BarSlotAt(HWND frame, const BarLayout& layout, POINT screen) {
    RECT wr;
    if (!GetWindowRect(frame, &wr)) return -1;
    // The layout is relative to the window, so the screen point is shifted to match.
    const POINT p{screen.x - wr.left, screen.y - wr.top};
    if (layout.maxChild && Inside(layout.childIcon, p)) return kChildSystemSlot;
    const Menu* menu = FromHandle(GetMenu(frame));
    // Both lists bound the loop because the menu may have changed since the layout was made.
    // Separators take up room but can't be hit.
    for (size_t i = 0; menu && i < layout.items.size() && i < menu->items.size(); ++i)
        if (!menu->items[i].isSeparator() && Inside(layout.items[i], p)) return static_cast<int>(i);
    return -1;
}

// The way back from BarSlotAt: a slot number to its place on the screen, or an empty rectangle for
// a slot the layout doesn't have.
RECT SlotRectOnScreen(HWND frame, const BarLayout& layout, int slot) {
    RECT wr{};
    GetWindowRect(frame, &wr);
    RECT r{};
    if (slot == kChildSystemSlot) r = layout.childIcon;
    else if (slot >= 0 && static_cast<size_t>(slot) < layout.items.size()) r = layout.items[static_cast<size_t>(slot)];
    else return RECT{};
    OffsetRect(&r, wr.left, wr.top);
    return r;
}

// One look shared by the bars of all frames, made on first use; a change through the reference
// shows at the next painting.
BarLook& Look() {
    static BarLook look;
    return look;
}

void RedrawBar(HWND frame) {
    BarLayout layout;
    if (!LayoutBar(frame, layout)) return;
    // The bar lies outside the client area, so it takes the window's DC, whose origin is the same
    // corner the layout counts from. The DC must be released afterwards.
    HDC dc = GetWindowDC(frame);
    if (!dc) return;
    PaintBar(frame, dc, layout.bar);
    ReleaseDC(frame, dc);
}

} // namespace pl::menu
