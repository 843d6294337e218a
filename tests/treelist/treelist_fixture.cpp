/*
 * Builds the windows for the tree and list tests, drives them with input and records what they
 * report. The parent's window procedure turns each WM_NOTIFY into a Note and returns the answer
 * stored for its code, so a test sets Answers(), acts on a control and then reads Notes(). Both
 * stores are shared by the whole process, because a window procedure has no test object to reach,
 * and SetUp empties them for each test. Controls are filled and queried by messages. Names resolve
 * to item handles through items_, which panelTree fills, so item() works only after it.
 */
#include "treelist_fixture.h"

#include <cstdlib>
#include <cstring>

#include "platform/backend/headless/png_writer.h"

// A static inside the function is created on first use. The reference lets tests clear and index
// the record directly.
std::vector<Note>& Notes() {
    static std::vector<Note> v;
    return v;
}

std::map<UINT, LRESULT>& Answers() {
    static std::map<UINT, LRESULT> answers;
    return answers;
}

namespace {

// Notification codes are negative numbers held in a UINT, and the tree's count downwards.
// TVN_FIRST is -400, so the test accepts -400 to -499 and refuses -500.
bool IsTreeCode(UINT code) {
    return code <= TVN_FIRST && code > TVN_FIRST - 100;
}
bool IsListChange(UINT code) {
    return code == LVN_ITEMCHANGING || code == LVN_ITEMCHANGED;
}

// The layout behind lParam depends on the sender and the code, so each branch checks both before
// it casts to a larger record. Codes that match no branch are still recorded, with the default
// values in the remaining fields.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_NOTIFY) return DefWindowProcA(hwnd, msg, wParam, lParam);
    // The record belongs to the sender and is good only during this message, so its fields are
    // copied into the Note.
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    Note n;
    n.code = hdr->code;
    n.idFrom = hdr->idFrom;
    n.from = hdr->hwndFrom;
    char cls[32] = {};
    // The class name separates trees from lists, because codes such as NM_CLICK are sent by both
    // with different records.
    GetClassNameA(hdr->hwndFrom, cls, sizeof cls);
    bool tree = std::string(cls) == WC_TREEVIEW;
    // TVN_KEYDOWN is in the tree's range but carries a key record, not an NMTREEVIEW, so these
    // fields cannot be read from it.
    if (tree && IsTreeCode(hdr->code) && hdr->code != TVN_KEYDOWN) {
        const auto* nm = reinterpret_cast<const NMTREEVIEWA*>(lParam);
        n.action = nm->action;
        n.oldItem = nm->itemOld.hItem;
        n.newItem = nm->itemNew.hItem;
        n.newItemState = nm->itemNew.state;
    } else if (!tree && IsListChange(hdr->code)) {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        n.item = nm->iItem;
        n.newState = nm->uNewState;
        n.oldState = nm->uOldState;
        n.changed = nm->uChanged;
    } else if (!tree && (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK)) {
        n.item = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
    } else if (!tree && (hdr->code == LVN_INSERTITEM || hdr->code == LVN_DELETEITEM)) {
        n.item = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
    }
    // Recorded before the answer is looked up, so a refused request shows in the record too.
    Notes().push_back(n);
    // Looked up with find, because operator[] would add an entry for each code that arrives.
    auto it = Answers().find(hdr->code);
    return it == Answers().end() ? 0 : it->second;
}

} // namespace

void TreeListTest::SetUp() {
    CoreTest::SetUp();
    pl::RegisterCommonControlClasses();
    Notes().clear();
    Answers().clear();
    items_.clear();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    // A class brush may be given as a system colour's index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TreeListParent";
    RegisterClassExA(&wc); // already there after the first test
}

HWND TreeListTest::parentWindow(RECT r) {
    // A pop-up with no border or caption, so its client area fills the whole of r.
    return CreateWindowExA(0, "TreeListParent", "Parent", WS_POPUP | WS_VISIBLE, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HTREEITEM TreeListTest::insert(HWND tree, const char* text, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCTA is{};
    is.hParent = parent;
    is.hInsertAfter = after;
    is.item.mask = TVIF_TEXT;
    // The structure's pointer is not const because requests that read text use the same field.
    // Inserting only reads from it.
    is.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)));
}

HWND TreeListTest::panelTree(HWND parent, int x, int y, DWORD extra) {
    DWORD style = WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP |
                  TVS_SHOWSELALWAYS | extra;
    // For a child window the menu argument is its id. This 1 comes back as idFrom in the notes.
    HWND tree = CreateWindowExA(0, WC_TREEVIEW, nullptr, style, x, y, 144, 159, parent,
                                reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // A second panelTree call in one test overwrites these entries, so item() then gives handles
    // of the newer tree.
    HTREEITEM root = items_["Root"] = insert(tree, "Root");
    for (int i = 1; i <= 4; ++i) {
        std::string name = "Item " + std::to_string(i);
        items_[name] = insert(tree, name.c_str(), root);
    }
    // An item without children does not expand, so each parent gets some children before its
    // TVM_EXPAND. Item 5 and Item 9 are then added to branches that are already open.
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    HTREEITEM five = items_["Item 5"] = insert(tree, "Item 5", root);
    for (int i = 6; i <= 8; ++i) {
        std::string name = "Item " + std::to_string(i);
        items_[name] = insert(tree, name.c_str(), five);
    }
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(five));
    HTREEITEM nine = items_["Item 9"] = insert(tree, "Item 9", five);
    for (int i = 10; i <= 12; ++i) {
        std::string name = "Item " + std::to_string(i);
        items_[name] = insert(tree, name.c_str(), nine);
    }
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(nine));
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    idle();
    return tree;
}

HWND TreeListTest::panelList(HWND parent, int x, int y, DWORD extra) {
    DWORD style = WS_CHILD | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | extra;
    HWND list = CreateWindowExA(0, WC_LISTVIEW, nullptr, style, x, y, 195, 125, parent,
                                reinterpret_cast<HMENU>(2), nullptr, nullptr);
    // Cells of 27 x 20 pixels put seven in a row, since 7 * 27 = 189 fits in 195 and an eighth
    // would not. The items therefore line up as weeks under the day names.
    SendMessageA(list, LVM_SETICONSPACING, 0, MAKELPARAM(27, 20));
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_TRACKSELECT);
    const char* days[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    auto add = [&](int index, const std::string& text) {
        LVITEMA it{};
        it.mask = LVIF_TEXT;
        it.iItem = index;
        it.pszText = const_cast<char*>(text.c_str());
        SendMessageA(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
    };
    for (int i = 0; i < 7; ++i)
        add(i, days[i]);
    // The day names take indexes 0 to 6, so number i has index i + 6 and 31 is the last at 37.
    for (int i = 1; i <= 31; ++i)
        add(i + 6, std::to_string(i));
    idle();
    return list;
}

std::string TreeListTest::text(HWND tree, HTREEITEM hItem) {
    char buf[64] = {};
    TVITEMA it{};
    it.mask = TVIF_TEXT;
    it.hItem = hItem;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    if (!SendMessageA(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it))) return "<none>";
    return buf;
}

HTREEITEM TreeListTest::next(HWND tree, UINT code, HTREEITEM hItem) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(hItem)));
}

HTREEITEM TreeListTest::caret(HWND tree) {
    return next(tree, TVGN_CARET);
}

UINT TreeListTest::state(HWND tree, HTREEITEM hItem, UINT mask) {
    TVITEMA it{};
    it.mask = TVIF_STATE;
    it.hItem = hItem;
    it.stateMask = mask;
    // The result is not checked: a failed request leaves the zeroed state, which looks the same as
    // clear bits.
    SendMessageA(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
    return it.state;
}

RECT TreeListTest::labelRect(HWND tree, HTREEITEM hItem) {
    RECT r{};
    // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle it will fill.
    // memcpy puts it there whatever the pointer size. TRUE asks for the label and not the whole
    // row.
    std::memcpy(&r, &hItem, sizeof hItem);
    if (!SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)))
        return RECT{-1, -1, -1, -1};
    return r;
}

HTREEITEM TreeListTest::hitTest(HWND tree, POINT pt, UINT* flags) {
    TVHITTESTINFO info{};
    info.pt = pt;
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return hItem;
}

int TreeListTest::rowHeight(HWND tree) {
    return static_cast<int>(SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
}

void TreeListTest::click(HWND hwnd, POINT client) {
    POINT p = screenPoint(hwnd, client);
    // The pointer is moved first, so that the press happens where the pointer already is.
    mouse(pl::InputEvent::Kind::MouseMove, p.x, p.y);
    mouse(pl::InputEvent::Kind::MouseDown, p.x, p.y);
    mouse(pl::InputEvent::Kind::MouseUp, p.x, p.y);
    // Far enough apart that the next click is not a double-click.
    backend.advanceClock(1000);
}

void TreeListTest::doubleClick(HWND hwnd, POINT client) {
    POINT p = screenPoint(hwnd, client);
    mouse(pl::InputEvent::Kind::MouseMove, p.x, p.y);
    mouse(pl::InputEvent::Kind::MouseDown, p.x, p.y);
    mouse(pl::InputEvent::Kind::MouseUp, p.x, p.y);
    // Short enough for the second press to count as a double-click. The longer step at the end
    // keeps the next press from joining this pair.
    backend.advanceClock(50);
    mouse(pl::InputEvent::Kind::MouseDown, p.x, p.y);
    mouse(pl::InputEvent::Kind::MouseUp, p.x, p.y);
    backend.advanceClock(1000);
}

void TreeListTest::press(int vk) {
    key(vk, true);
    key(vk, false);
}

void TreeListTest::savePng(const std::string& name, RECT r) {
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    // The environment variable wins over the directory compiled in.
    std::string path = std::string(dir ? dir : PELLORIN_TEST_OUTPUT_DIR) + "/" + name;
    pl::Surface shot(r.right - r.left, r.bottom - r.top);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            shot.row(y - r.top)[x - r.left] = pixel(x, y);
    std::string error;
    EXPECT_TRUE(pl::WritePng(shot, path, &error)) << error;
}

std::vector<Note> TreeListTest::notesOf(UINT code) {
    std::vector<Note> out;
    for (const Note& n : Notes())
        if (n.code == code) out.push_back(n);
    // The matches are copies in the order of arrival, so later input does not change a list a test
    // already holds.
    return out;
}
