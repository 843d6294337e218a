// What the combo box needs of the list box: the class of its drop-down list and the private
// messages between the two.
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

} // namespace pl::user
