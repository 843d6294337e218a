// What the dialog manager's files share: each dialog's state (its procedure, font, base units,
// default button, modal end) and the focus rule of dialogs.
#pragma once

#include <memory>

#include "platform/win/dialog.h"
#include "platform/win/gdi.h"

namespace pl::user {

struct FontDeleter {
    void operator()(HFONT f) const {
        if (f) DeleteObject(f);
    }
};
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;  // the font the controls use (WM_SETFONT)
    OwnedFont ownedFont;   // the template's font, made by the dialog manager
    SIZE baseUnits{8, 16}; // width and height of the font's average character
    int defId = 0;         // set by DM_SETDEFID; 0: the template's BS_DEFPUSHBUTTON
    HWND lastFocus = nullptr;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    WNDPROC classProc = nullptr; // a class that never calls DefDlgProc: its own procedure
};

std::shared_ptr<DialogState> DialogOf(HWND hDlg);

// Base units of a font as the dialog manager measures them: the average width of the Latin
// letters and the font's height.
SIZE FontBaseUnits(HFONT font);
int MulDivTrunc(int value, int mul, int div);

// Moves the focus to a control the way the dialog manager does: an edit control gets all its
// text selected.
void DialogSetFocus(HWND hDlg, HWND ctl);

// The id of the dialog's default push button (DM_GETDEFID), 0 when there is none.
int DefaultButtonId(HWND hDlg);
// Presses a button as the keyboard does: WM_COMMAND BN_CLICKED to the dialog.
void PressDialogButton(HWND hDlg, int id);

} // namespace pl::user
