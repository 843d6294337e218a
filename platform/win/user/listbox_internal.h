// What the combo box shares with the list box and the edit control: the class of its drop-down
// list and the private messages between them.
#pragma once

#include "platform/win/window.h"

namespace pl::user {

// The pop-up list of a combo box is a list box of this class. It never takes the focus: the
// combo box forwards its keys, and the list reports picks and cancels back to its combo.
constexpr const char* kComboListClass = "ComboLBox";

// To the list: wParam is the combo box that owns it (null to detach).
constexpr UINT LBP_SETCOMBO = WM_USER + 0x300;
// From the list to its combo: the user picked entry wParam (a click or Enter).
constexpr UINT CBP_LISTPICK = WM_USER + 0x301;
// From the list to its combo: a click outside the list, or the capture went elsewhere.
constexpr UINT CBP_LISTCANCEL = WM_USER + 0x302;

// From the combo's edit field to its combo: a key the combo handles (F4, arrows, Enter, Esc,
// Alt+Down); wParam the key, lParam the key message. Non-zero when the combo took it.
constexpr UINT CBP_EDITKEY = WM_USER + 0x303;

// True when hwnd is a combo box (its edit field asks before handling keys).
bool IsComboBox(HWND hwnd);

} // namespace pl::user
