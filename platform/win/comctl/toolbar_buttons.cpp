// The toolbar's button messages: adding, inserting and deleting buttons, reading and changing
// their records, states and rectangles.
#include <algorithm>
#include <cstring>

#include "platform/win/comctl/toolbar_state.h"
#include "platform/win/resources.h"

namespace pl::comctl {

namespace {

// Keeps the toolbar's list of buttons and answers the messages that read or change it.
// ToolbarButtonMessage unpacks the parameters, and a helper does the work by position; where a
// message names a button by command, IndexOfCommand finds the position first. TBBUTTON records are
// turned into ToolbarButton entries on the way in and back again on the way out. Since the hot
// item and the pressed button are held as positions, code that inserts, deletes, hides or disables
// buttons must also put these right. Changes that move buttons end in RelayoutToolbar, the others
// in a redraw.
ToolbarButton FromRecord(const TBBUTTON& r) {
    ToolbarButton b;
    b.image = r.iBitmap;
    b.command = r.idCommand;
    b.state = r.fsState;
    b.style = r.fsStyle;
    b.data = r.dwData;
    // The raw value is kept beside the text, so that ToRecord can give back what the caller
    // passed.
    b.string = r.iString;
    // iString is either an index into the bar's strings or a pointer to the text.
    if (!IS_INTRESOURCE(r.iString)) b.text = reinterpret_cast<const char*>(r.iString);
    return b;
}

TBBUTTON ToRecord(const ToolbarButton& b) {
    TBBUTTON r{};
    r.iBitmap = b.image;
    r.idCommand = b.command;
    r.fsState = b.state;
    r.fsStyle = b.style;
    r.dwData = b.data;
    r.iString = b.string;
    return r;
}

// WPARAM is unsigned, so a negative index arrives as a huge number and fails this same test.
bool ValidIndex(const Toolbar& tb, WPARAM index) {
    return index < tb.buttons.size();
}

// A position past the end means append. Null records are refused unless the count is zero, which
// succeeds and adds nothing.
bool InsertButtons(Toolbar& tb, size_t at, const TBBUTTON* records, size_t count) {
    if (!records && count) return false;
    if (at > tb.buttons.size()) at = tb.buttons.size();
    // The records are converted into a separate vector first, so the bar's list changes in one
    // step.
    std::vector<ToolbarButton> added;
    added.reserve(count);
    for (size_t i = 0; i < count; ++i)
        added.push_back(FromRecord(records[i]));
    tb.buttons.insert(tb.buttons.begin() + static_cast<std::ptrdiff_t>(at), added.begin(),
                      added.end());
    // The hot item keeps naming the same button: with 2 hot, three buttons inserted at 1 make it
    // 5. A hot value of -1 is below any position and stays.
    if (tb.hot >= static_cast<int>(at)) tb.hot += static_cast<int>(count);
    if (tb.press.active()) CancelPress(tb);
    RelayoutToolbar(tb);
    return true;
}

bool DeleteButton(Toolbar& tb, WPARAM index) {
    if (!ValidIndex(tb, index)) return false;
    int i = static_cast<int>(index);
    // The press is cancelled before the erase, while positions still name the same buttons.
    if (tb.press.active()) CancelPress(tb);
    tb.buttons.erase(tb.buttons.begin() + i);
    // The hot item is cleared if it is the deleted button and moves down by one if it lies behind
    // it: with 4 hot, deleting 2 leaves 3.
    if (tb.hot == i)
        tb.hot = -1;
    else if (tb.hot > i)
        --tb.hot;
    RelayoutToolbar(tb);
    return true;
}

// TB_ENABLEBUTTON and its kin: one state bit set or cleared by command.
LRESULT ChangeStateBit(Toolbar& tb, WPARAM command, BYTE bit, bool on) {
    int i = IndexOfCommand(tb, static_cast<int>(command));
    if (i < 0) return FALSE;
    BYTE state = tb.buttons[static_cast<size_t>(i)].state;
    // Other bits are kept: enabled (4) with checked (1) set becomes 5, and clearing checked gives
    // 4 again.
    state = on ? static_cast<BYTE>(state | bit) : static_cast<BYTE>(state & ~bit);
    // Going through SetButtonState also ends a press or hot state the button may no longer have,
    // and picks between layout and redraw.
    SetButtonState(tb, i, state);
    return TRUE;
}

// An unknown command answers 0, just like a clear bit.
LRESULT TestStateBit(const Toolbar& tb, WPARAM command, BYTE bit) {
    int i = IndexOfCommand(tb, static_cast<int>(command));
    if (i < 0) return 0;
    return (tb.buttons[static_cast<size_t>(i)].state & bit) ? TRUE : FALSE;
}

// Finds the button for both info messages. TBIF_BYINDEX makes wParam a position; otherwise it is a
// command. The structure's size must match exactly, and every failure gives -1.
int InfoIndex(const Toolbar& tb, WPARAM wParam, const TBBUTTONINFOA* info) {
    if (!info || info->cbSize != sizeof(TBBUTTONINFOA)) return -1;
    if (info->dwMask & TBIF_BYINDEX) return ValidIndex(tb, wParam) ? static_cast<int>(wParam) : -1;
    return IndexOfCommand(tb, static_cast<int>(wParam));
}

// Only the fields named in the mask are written. Success returns the button's position, which may
// be 0, so failure has to be -1.
LRESULT GetButtonInfo(const Toolbar& tb, WPARAM wParam, TBBUTTONINFOA* info) {
    int i = InfoIndex(tb, wParam, info);
    if (i < 0) return -1;
    const ToolbarButton& b = tb.buttons[static_cast<size_t>(i)];
    if (info->dwMask & TBIF_COMMAND) info->idCommand = b.command;
    if (info->dwMask & TBIF_IMAGE) info->iImage = b.image;
    if (info->dwMask & TBIF_STATE) info->fsState = b.state;
    if (info->dwMask & TBIF_STYLE) info->fsStyle = b.style;
    if (info->dwMask & TBIF_LPARAM) info->lParam = b.data;
    if (info->dwMask & TBIF_SIZE) info->cx = static_cast<WORD>(ButtonWidth(tb, b));
    if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
        // cchText counts the terminator: with 5, "Print" is cut to "Prin" and a null. The test
        // above for a count over zero keeps the subtraction from going negative.
        size_t n = std::min(b.text.size(), static_cast<size_t>(info->cchText - 1));
        std::memcpy(info->pszText, b.text.data(), n);
        info->pszText[n] = '\0';
    }
    return i;
}

LRESULT SetButtonInfo(Toolbar& tb, WPARAM wParam, const TBBUTTONINFOA* info) {
    int i = InfoIndex(tb, wParam, info);
    if (i < 0) return FALSE;
    ToolbarButton& b = tb.buttons[static_cast<size_t>(i)];
    // Collects whether any change affects positions, so the choice between layout and redraw is
    // made once, after all fields are stored.
    bool layout = false;
    if (info->dwMask & TBIF_COMMAND) b.command = info->idCommand;
    if (info->dwMask & TBIF_IMAGE) b.image = info->iImage;
    if (info->dwMask & TBIF_LPARAM) b.data = info->lParam;
    // A null pointer clears the text.
    if (info->dwMask & TBIF_TEXT) b.text = info->pszText ? info->pszText : "";
    if ((info->dwMask & TBIF_STYLE) && b.style != info->fsStyle) {
        b.style = info->fsStyle;
        layout = true;
    }
    if ((info->dwMask & TBIF_SIZE) && b.width != info->cx) {
        b.width = info->cx;
        layout = true;
    }
    if (info->dwMask & TBIF_STATE) {
        // Must come before SetButtonState, which overwrites the old state. The exclusive or leaves
        // the bits that differ: 4 against 12 gives 8, the hidden bit.
        if ((b.state ^ info->fsState) & TBSTATE_HIDDEN) layout = true;
        SetButtonState(tb, i, info->fsState);
    }
    if (layout)
        RelayoutToolbar(tb);
    else
        InvalidateButton(tb, i);
    return TRUE;
}

// Returns the index of the first image added, or -1. With hInst set, nID is a resource identifier;
// without it, nID is itself a bitmap handle.
LRESULT AddBitmap(Toolbar& tb, WPARAM count, const TBADDBITMAP* add) {
    if (!add) return -1;
    HBITMAP bitmap = nullptr;
    bool loaded = false;
    if (add->hInst) {
        bitmap = LoadBitmapA(add->hInst, MAKEINTRESOURCE(add->nID));
        loaded = true;
    } else {
        bitmap = reinterpret_cast<HBITMAP>(add->nID);
    }
    if (!bitmap) return -1;
    // The list is made at the first need with the bitmap size of that moment, so TB_SETBITMAPSIZE
    // has to come earlier to count. A list set with TB_SETIMAGELIST is added to instead.
    if (!tb.images) {
        tb.ownImages.reset(ImageList_Create(tb.bitmap.cx, tb.bitmap.cy, ILC_COLOR24 | ILC_MASK,
                                            static_cast<int>(count), 4));
        tb.images = tb.ownImages.get();
    }
    // The button face of the classic pictures is light grey: it becomes transparent.
    int first = tb.images ? ImageList_AddMasked(tb.images, bitmap, RGB(192, 192, 192)) : -1;
    // The image list has copied the pixels by now. Only a bitmap loaded here is deleted; a handle
    // passed in stays the caller's.
    if (loaded) DeleteObject(bitmap);
    InvalidateRect(tb.hwnd, nullptr, TRUE);
    return first;
}

LRESULT HitTest(const Toolbar& tb, const POINT* pt) {
    if (!pt) return -1;
    int i = ToolbarItemAt(tb, *pt);
    if (i < 0) return -1;
    // A separator answers with its negated position, so one at 3 gives -3. Position 0 has no
    // negative form and gives -1.
    if (tb.buttons[static_cast<size_t>(i)].separator()) return i > 0 ? -i : -1;
    return i;
}

} // namespace

// A linear search that returns the first match, so of several buttons with one command only the
// first can be reached by it. Hidden buttons and separators are searched too.
int IndexOfCommand(const Toolbar& tb, int command) {
    for (size_t i = 0; i < tb.buttons.size(); ++i)
        if (tb.buttons[i].command == command) return static_cast<int>(i);
    return -1;
}

// The common way to change a whole state byte. An unchanged state succeeds without a redraw; false
// means only that the index is out of range.
bool SetButtonState(Toolbar& tb, int index, BYTE state) {
    if (index < 0 || index >= static_cast<int>(tb.buttons.size())) return false;
    ToolbarButton& b = tb.buttons[static_cast<size_t>(index)];
    BYTE old = b.state;
    if (old == state) return true;
    // Stored before the calls below, so that they already see the new state.
    b.state = state;
    // A hidden or disabled button can be neither pressed nor hot, so either condition ends both.
    bool gone = (state & TBSTATE_HIDDEN) || !(state & TBSTATE_ENABLED);
    if (gone && tb.pressed == index && tb.press.active()) CancelPress(tb);
    if (gone && tb.hot == index) SetHotItem(tb, -1);
    // Only hiding and wrapping move buttons. From 4 to 12 the hidden bit differs and the bar is
    // laid out again; from 4 to 5 just this button is redrawn.
    if ((old ^ state) & (TBSTATE_HIDDEN | TBSTATE_WRAP))
        RelayoutToolbar(tb);
    else
        InvalidateButton(tb, index);
    return true;
}

// The return value says whether the message was recognised, even if the request failed; the answer
// itself goes into result. For an unknown message result is left alone.
bool ToolbarButtonMessage(Toolbar& tb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case TB_BUTTONSTRUCTSIZE:
        tb.structSize = static_cast<UINT>(wParam);
        result = 0;
        return true;
    case TB_ADDBUTTONSA:
        result =
            InsertButtons(tb, tb.buttons.size(), reinterpret_cast<const TBBUTTON*>(lParam), wParam);
        return true;
    case TB_INSERTBUTTONA:
        // The signed test refuses negative positions, which InsertButtons would otherwise see as
        // huge and turn into an append.
        result = static_cast<INT_PTR>(wParam) >= 0 &&
                 InsertButtons(tb, wParam, reinterpret_cast<const TBBUTTON*>(lParam), 1);
        return true;
    case TB_DELETEBUTTON:
        result = DeleteButton(tb, wParam);
        return true;
    case TB_BUTTONCOUNT:
        result = static_cast<LRESULT>(tb.buttons.size());
        return true;
    case TB_GETBUTTON: {
        auto* out = reinterpret_cast<TBBUTTON*>(lParam);
        result = FALSE;
        if (out && ValidIndex(tb, wParam)) {
            *out = ToRecord(tb.buttons[wParam]);
            result = TRUE;
        }
        return true;
    }
    case TB_GETITEMRECT:
    case TB_GETRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        // TB_GETRECT names the button by command, TB_GETITEMRECT by position. For an unknown or
        // hidden button the caller's rectangle is left untouched.
        int i = msg == TB_GETRECT ? IndexOfCommand(tb, static_cast<int>(wParam))
                                  : (ValidIndex(tb, wParam) ? static_cast<int>(wParam) : -1);
        result = FALSE;
        if (out && i >= 0 && !tb.buttons[static_cast<size_t>(i)].hidden()) {
            *out = tb.buttons[static_cast<size_t>(i)].rect;
            result = TRUE;
        }
        return true;
    }
    case TB_COMMANDTOINDEX:
        result = IndexOfCommand(tb, static_cast<int>(wParam));
        return true;
    case TB_GETSTATE: {
        int i = IndexOfCommand(tb, static_cast<int>(wParam));
        // -1 marks an unknown command, since 0 is a possible state.
        result = i < 0 ? -1 : tb.buttons[static_cast<size_t>(i)].state;
        return true;
    }
    case TB_SETSTATE: {
        int i = IndexOfCommand(tb, static_cast<int>(wParam));
        result = i >= 0 && SetButtonState(tb, i, static_cast<BYTE>(LOWORD(lParam)));
        return true;
    }
    case TB_ENABLEBUTTON:
        // Here and in the similar cases below only the low word decides, so anything in the high
        // word is ignored.
        result = ChangeStateBit(tb, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
        return true;
    case TB_CHECKBUTTON:
        result = ChangeStateBit(tb, wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
        return true;
    case TB_PRESSBUTTON:
        result = ChangeStateBit(tb, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
        return true;
    case TB_HIDEBUTTON:
        result = ChangeStateBit(tb, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
        return true;
    case TB_INDETERMINATE:
        result = ChangeStateBit(tb, wParam, TBSTATE_INDETERMINATE, LOWORD(lParam) != 0);
        return true;
    case TB_MARKBUTTON:
        result = ChangeStateBit(tb, wParam, TBSTATE_MARKED, LOWORD(lParam) != 0);
        return true;
    case TB_ISBUTTONENABLED:
        result = TestStateBit(tb, wParam, TBSTATE_ENABLED);
        return true;
    case TB_ISBUTTONCHECKED:
        result = TestStateBit(tb, wParam, TBSTATE_CHECKED);
        return true;
    case TB_ISBUTTONPRESSED:
        result = TestStateBit(tb, wParam, TBSTATE_PRESSED);
        return true;
    case TB_ISBUTTONHIDDEN:
        result = TestStateBit(tb, wParam, TBSTATE_HIDDEN);
        return true;
    case TB_ISBUTTONINDETERMINATE:
        result = TestStateBit(tb, wParam, TBSTATE_INDETERMINATE);
        return true;
    case TB_ISBUTTONHIGHLIGHTED:
        result = TestStateBit(tb, wParam, TBSTATE_MARKED);
        return true;
    case TB_SETCMDID:
        result = FALSE;
        if (ValidIndex(tb, wParam)) {
            tb.buttons[wParam].command = static_cast<int>(lParam);
            // The tools are synced after the new identifier is stored; nothing visible changes, so
            // no redraw is asked for.
            SyncToolbarTools(tb);
            result = TRUE;
        }
        return true;
    case TB_GETBUTTONINFOA:
        result = GetButtonInfo(tb, wParam, reinterpret_cast<TBBUTTONINFOA*>(lParam));
        return true;
    case TB_SETBUTTONINFOA:
        result = SetButtonInfo(tb, wParam, reinterpret_cast<const TBBUTTONINFOA*>(lParam));
        return true;
    case TB_HITTEST:
        result = HitTest(tb, reinterpret_cast<const POINT*>(lParam));
        return true;
    case TB_ADDBITMAP:
        result = AddBitmap(tb, wParam, reinterpret_cast<const TBADDBITMAP*>(lParam));
        return true;
    default:
        // Lets ToolbarProc offer the message to BarMessage next.
        return false;
    }
}

} // namespace pl::comctl
