// The status bar's own look: the face colour, each part's sunken (or raised, SBT_POPOUT, or no)
// one-pixel border, its icon and text (a tab: what follows is centred; a second tab: what
// follows that is right-aligned), owner-drawn parts, and the size grip at the right end.
#include <algorithm>

#include "platform/win/comctl/statusbar_state.h"
#include "platform/win/rect_api.h"

namespace pl::comctl {

namespace {

// Draws the whole bar into a DC supplied by the caller: first the face, then each part or the
// single simple one, and the grip last, so that it lies over any part beneath it. PaintPart draws
// the edge, then either sends the interior to the parent window or draws icon and text itself.
// PaintStatusBar sets font, background mode and text colour once for the helpers and restores them
// at the end.
inline constexpr int kTextMargin = 2; // between a part's border and its text

// The message is sent, not posted, because dis lives on this stack frame. With no parent the part
// keeps just its face and edge.
void OwnerDraw(const StatusBar& sb, HDC dc, int index, const StatusPart& part, RECT inner) {
    HWND parent = GetParent(sb.hwnd);
    if (!parent) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(sb.hwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = sb.hwnd;
    dis.hDC = dc;
    dis.rcItem = inner;
    dis.itemData = static_cast<ULONG_PTR>(part.ownerData);
    SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void PaintText(HDC dc, const StatusPart& part, RECT area) {
    const std::string& text = part.text;
    if (part.type & SBT_NOTABPARSING) {
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    static const UINT kAlign[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    size_t start = 0;
    // A text ending in a tab leaves start equal to the size, which still points at the terminator,
    // so the last piece is empty. "a\tb\tc" gives pieces starting at 0, 2 and 4; the third takes
    // the rest, further tabs included.
    for (int piece = 0; piece < 3 && start <= text.size(); ++piece) {
        size_t tab = piece < 2 ? text.find('\t', start) : std::string::npos;
        size_t end = tab == std::string::npos ? text.size() : tab;
        RECT r = area;
        DrawTextA(dc, text.c_str() + start, static_cast<int>(end - start), &r,
                  kAlign[piece] | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
}

void PaintPart(const StatusBar& sb, HDC dc, int index, const StatusPart& part, RECT r) {
    if (r.right <= r.left) return;
    if (!(part.type & SBT_NOBORDERS))
        DrawEdge(dc, &r, (part.type & SBT_POPOUT) ? BDR_RAISEDOUTER : BDR_SUNKENOUTER, BF_RECT);
    // The interior shrinks by one pixel even with SBT_NOBORDERS, so the content does not shift
    // with the border type.
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    if (part.type & SBT_OWNERDRAW) {
        OwnerDraw(sb, dc, index, part, inner);
        return;
    }
    RECT text = inner;
    text.left += kTextMargin;
    text.right -= kTextMargin;
    if (part.icon) {
        // With a 16-pixel small icon, an interior 20 high puts it 2 below the top; one 14 high
        // shrinks it to 14.
        int size = std::min<int>(GetSystemMetrics(SM_CXSMICON), inner.bottom - inner.top);
        int y = inner.top + (inner.bottom - inner.top - size) / 2;
        DrawIconEx(dc, text.left, y, part.icon, size, size, 0, nullptr, DI_NORMAL);
        text.left += size + kTextMargin;
    }
    if (!part.text.empty()) PaintText(dc, part, text);
}

} // namespace

void PaintStatusBar(const StatusBar& sb, HDC dc) {
    RECT client{};
    GetClientRect(sb.hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, StatusFont(sb));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    if (sb.simple) {
        // Owner-drawn simple text reports SB_SIMPLEID as its item, while the rectangle is asked
        // for with index 0.
        PaintPart(sb, dc, SB_SIMPLEID, sb.simplePart, StatusPartRect(sb, 0));
    } else {
        for (size_t i = 0; i < sb.parts.size(); ++i)
            PaintPart(sb, dc, static_cast<int>(i), sb.parts[i],
                      StatusPartRect(sb, static_cast<int>(i)));
    }
    if (StatusGripShown(sb)) {
        RECT grip = StatusGripRect(sb);
        FillRect(dc, &grip, GetSysColorBrush(COLOR_BTNFACE));
        DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

} // namespace pl::comctl
