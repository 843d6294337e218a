// The "msctls_statusbar32" window procedure: parts (SB_SETPARTS), texts and their types
// (SB_SETTEXT, SB_GETTEXT), rectangles and borders, the minimum height, the simple mode, and
// keeping itself at the bottom of its parent on WM_SIZE unless CCS_ styles say otherwise.
#include <algorithm>
#include <cstring>

#include "platform/win/comctl/bar_align.h"
#include "platform/win/comctl/instance_map.h"
#include "platform/win/comctl/registration.h"
#include "platform/win/comctl/statusbar_state.h"
#include "platform/win/rect_api.h"

namespace pl::comctl {

namespace {

// The map is built on first use and shared by all status bars; the window procedure finds each
// bar's state in it by window handle.
InstanceMap<StatusBar>& StatusBars() {
    static InstanceMap<StatusBar> map;
    return map;
}

// The most parts SB_SETPARTS accepts: 256 passes and 257 is refused.
inline constexpr size_t kMaxParts = 256;

// The pointer leads into the parts vector, so it must not be kept across SetParts, which may move
// the elements. An index outside the vector gives null.
StatusPart* PartOf(StatusBar& sb, WPARAM index) {
    if (index == SB_SIMPLEID) return &sb.simplePart;
    return index < sb.parts.size() ? &sb.parts[index] : nullptr;
}

void InvalidatePart(const StatusBar& sb, WPARAM index) {
    bool simplePart = index == SB_SIMPLEID;
    // The simple text and the parts are never shown together, so a change to the one that is
    // hidden needs no repaint; switching modes repaints the whole bar.
    if (simplePart != sb.simple) return; // not on view
    RECT r = StatusPartRect(sb, simplePart ? 0 : static_cast<int>(index));
    InvalidateRect(sb.hwnd, &r, TRUE);
}

LRESULT SetText(StatusBar& sb, WPARAM wParam, LPARAM lParam) {
    // The low byte of wParam picks the part and the next byte holds the type: 0x0201 means part 1
    // with type 0x0200.
    WPARAM index = wParam & 0xFF;
    StatusPart* part = PartOf(sb, index);
    if (!part) return FALSE;
    UINT type = static_cast<UINT>(wParam & 0xFF00);
    // For an owner-drawn part lParam is the caller's own value and may not point to text, so it is
    // stored and not read as a string.
    if (type & SBT_OWNERDRAW) {
        part->text.clear();
        part->ownerData = lParam;
    } else {
        const char* text = reinterpret_cast<const char*>(lParam);
        std::string now = text ? text : "";
        // The type has to match too, since the same text with another type looks different. This
        // also lets an owner-drawn part become an empty text part.
        if (now == part->text && type == part->type) return TRUE; // nothing to repaint
        part->text = std::move(now);
        part->ownerData = 0;
    }
    part->type = type;
    InvalidatePart(sb, index);
    return TRUE;
}

LRESULT GetText(StatusBar& sb, WPARAM index, char* out) {
    StatusPart* part = PartOf(sb, index & 0xFF);
    if (!part) return 0;
    // An owner-drawn part has no text to copy; the caller gets back the value it gave to SetText.
    if (part->type & SBT_OWNERDRAW) return part->ownerData;
    if (out) {
        // No buffer size comes with this message, so the caller must provide room for the text and
        // its terminator, having asked with SB_GETTEXTLENGTH.
        std::memcpy(out, part->text.data(), part->text.size());
        out[part->text.size()] = '\0';
    }
    // The length is in the low word and the type in the high word: four characters of type 0x0200
    // give 0x02000004.
    return MAKELONG(static_cast<WORD>(part->text.size()), static_cast<WORD>(part->type));
}

LRESULT SetParts(StatusBar& sb, WPARAM count, const int* rights) {
    // Refusing a count of zero keeps at least one part, which matters because the window text
    // messages use parts[0] without a check.
    if (count == 0 || count > kMaxParts || !rights) return FALSE;
    // Parts that remain keep their text, type and icon; those beyond the new count are lost.
    sb.parts.resize(count);
    for (size_t i = 0; i < count; ++i)
        sb.parts[i].right = rights[i];
    InvalidateRect(sb.hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT GetParts(const StatusBar& sb, WPARAM count, int* rights) {
    // Copies no more than the caller asked for, yet the result is the full number of parts, so a
    // call with null can be used to learn the size first.
    if (rights)
        for (size_t i = 0; i < std::min<size_t>(count, sb.parts.size()); ++i)
            rights[i] = sb.parts[i].right;
    return static_cast<LRESULT>(sb.parts.size());
}

void Realign(StatusBar& sb) {
    AlignBarToParent(sb.hwnd, StatusBarHeight(sb), BarSide::Bottom);
}

LRESULT OnPaint(StatusBar& sb, HDC given) {
    // A caller that supplies a device context, as WM_PRINTCLIENT does, gets the painting there and
    // no BeginPaint, which would concern the window's own update region.
    if (given) {
        PaintStatusBar(sb, given);
        return 0;
    }
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(sb.hwnd, &ps);
    if (dc) PaintStatusBar(sb, dc);
    // BeginPaint and EndPaint run even if no device context came back; without them the region
    // would stay invalid and WM_PAINT would keep coming.
    EndPaint(sb.hwnd, &ps);
    return 0;
}

LRESULT CALLBACK StatusBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The state is made here so that it exists by WM_CREATE. Messages that arrive before this
        // one or after WM_NCDESTROY find no state and go to the default procedure.
        StatusBars().create(hwnd)->hwnd = hwnd;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    StatusBar* sb = StatusBars().find(hwnd);
    if (!sb) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCDESTROY:
        // After this the state is gone, so only the window handle and the message are used below.
        StatusBars().destroy(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The window's name becomes the text of the first part, the same place WM_SETTEXT writes
        // to.
        if (cs && cs->lpszName) sb->parts[0].text = cs->lpszName;
        Realign(*sb);
        return 0;
    }
    case SB_SETTEXTA:
        return SetText(*sb, wParam, lParam);
    case SB_GETTEXTA:
        return GetText(*sb, wParam, reinterpret_cast<char*>(lParam));
    case SB_GETTEXTLENGTHA: {
        StatusPart* part = PartOf(*sb, wParam & 0xFF);
        if (!part) return 0;
        return MAKELONG(static_cast<WORD>(part->text.size()), static_cast<WORD>(part->type));
    }
    case SB_SETPARTS:
        return SetParts(*sb, wParam, reinterpret_cast<const int*>(lParam));
    case SB_GETPARTS:
        return GetParts(*sb, wParam, reinterpret_cast<int*>(lParam));
    case SB_GETBORDERS: {
        auto* out = reinterpret_cast<int*>(lParam);
        if (!out) return FALSE;
        out[0] = kStatusBorderX;
        out[1] = kStatusBorderY;
        out[2] = kStatusBetween;
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        // Takes effect when the bar is next sized, as on the platform.
        sb->minHeight = static_cast<int>(wParam);
        return 0;
    case SB_GETRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        // StatusPartRect answers a bad index with the whole bar, so the index has to be refused
        // here for the caller to learn of it.
        if (!out || (wParam >= sb->parts.size() && !(sb->simple && wParam == 0))) return FALSE;
        *out = StatusPartRect(*sb, static_cast<int>(wParam));
        return TRUE;
    }
    case SB_SIMPLE:
        // Both sides are reduced to true or false, so any nonzero wParam means simple mode and
        // repeating the current mode does not repaint.
        if ((wParam != 0) != sb->simple) {
            sb->simple = wParam != 0;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case SB_ISSIMPLE:
        return sb->simple ? TRUE : FALSE;
    case SB_SETICON: {
        // For icons -1 stands for the simple part, while the text messages use SB_SIMPLEID; it is
        // translated before the lookup.
        StatusPart* part = PartOf(*sb, wParam == static_cast<WPARAM>(-1) ? SB_SIMPLEID : wParam);
        if (!part) return FALSE;
        part->icon = reinterpret_cast<HICON>(lParam);
        InvalidatePart(*sb, wParam == static_cast<WPARAM>(-1) ? SB_SIMPLEID : wParam);
        return TRUE;
    }
    case SB_GETICON: {
        StatusPart* part = PartOf(*sb, wParam == static_cast<WPARAM>(-1) ? SB_SIMPLEID : wParam);
        return part ? reinterpret_cast<LRESULT>(part->icon) : 0;
    }
    case WM_SETTEXT:
        // The default procedure keeps the window's own copy of the text. SetText then gets a
        // wParam of 0, which means the first part with type 0.
        DefWindowProcA(hwnd, msg, wParam, lParam);
        return SetText(*sb, 0, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(sb->parts[0].text.size());
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0) return 0;
        // The count includes the terminator: with room for 5, a text of six characters gives 4 and
        // a zero. A count of 0 was turned away above, as subtracting one would wrap round to a
        // huge size.
        size_t n = std::min(sb->parts[0].text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(out, sb->parts[0].text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_SIZE:
        Realign(*sb);
        InvalidateRect(hwnd, nullptr, TRUE); // parts reaching the end and the grip moved
        return 0;
    case WM_SETFONT:
        sb->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam says whether the sender wants an immediate repaint.
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(sb->font);
    case WM_ERASEBKGND: {
        RECT r{};
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
        // A nonzero answer tells the system that the background has been erased.
        return 1;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return OnPaint(*sb, reinterpret_cast<HDC>(wParam));
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

HFONT StatusFont(const StatusBar& sb) {
    return sb.font ? sb.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

RECT StatusPartRect(const StatusBar& sb, int index) {
    RECT client{};
    GetClientRect(sb.hwnd, &client);
    // In a bar too low for its borders the bottom is held at the top, giving an empty rectangle
    // and not an inverted one.
    int top = client.top + kStatusBorderY,
        bottom = std::max<int>(top, client.bottom - kStatusBorderY);
    if (sb.simple || index < 0 || index >= static_cast<int>(sb.parts.size()))
        return RECT{client.left + kStatusBorderX, top, client.right - kStatusBorderX, bottom};
    // A negative right edge means "to the end of the bar", and an edge beyond the client area is
    // cut back to it.
    auto rightOf = [&](int i) {
        int r = sb.parts[static_cast<size_t>(i)].right;
        return (r < 0 || r > client.right) ? static_cast<int>(client.right) : r;
    };
    // Each part starts a gap after the previous one's edge. With edges 100 and -1 in a width of
    // 300, part 1 runs from 100 plus kStatusBetween to 300.
    int left = index == 0 ? client.left + kStatusBorderX : rightOf(index - 1) + kStatusBetween;
    // If the edges are out of order, or the bar is too narrow to reach this part, its width
    // becomes zero and not negative.
    int right = std::max(left, rightOf(index));
    return RECT{left, top, right, bottom};
}

int StatusBarHeight(const StatusBar& sb) {
    HDC dc = GetDC(sb.hwnd);
    HGDIOBJ old = SelectObject(dc, StatusFont(sb));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(sb.hwnd, dc);
    // The text, a pixel of border above and below it, and a pixel of room on either side.
    int area = std::max<int>(tm.tmHeight + 4, sb.minHeight);
    // The minimum height applies to the area inside the borders: a font height of 13 needs 17, a
    // minimum of 20 raises that to 20, and the two borders are added to it.
    return area + 2 * kStatusBorderY;
}

bool StatusGripShown(const StatusBar& sb) {
    if (!(GetWindowLongA(sb.hwnd, GWL_STYLE) & SBARS_SIZEGRIP)) return false;
    // The root window is asked because it is the one the grip resizes, even if the bar sits in a
    // child window; a maximized window has no use for a grip.
    HWND top = GetAncestor(sb.hwnd, GA_ROOT);
    return !(top && (GetWindowLongA(top, GWL_STYLE) & WS_MAXIMIZE));
}

RECT StatusGripRect(const StatusBar& sb) {
    RECT client{};
    GetClientRect(sb.hwnd, &client);
    // The grip is a square in the bottom right corner, as wide as a vertical scroll bar but never
    // higher than the bar.
    int size = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.bottom - client.top);
    return RECT{client.right - size, client.bottom - size, client.right, client.bottom};
}

void RegisterStatusBarClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = StatusBarProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class background given as a system colour needs one added, so that colour 0 is not
    // mistaken for a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = STATUSCLASSNAME;
    RegisterClassExA(&wc);
}

} // namespace pl::comctl
