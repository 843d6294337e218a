// Script names for dialogs: the target "dialog:ID" (the centre of a control of the active
// dialog), "type dialog:ID TEXT", and "answer yes|no|cancel|ok|retry|abort|ignore" for the
// message box that is up.
#include <cstdlib>
#include <string>

#include "platform/script/dialog_targets.h"
#include "platform/script/script_driver.h"
#include "platform/win/dialog.h"

namespace pl::script {

namespace {

// A modal dialog wins over the active window. Without one, the active window counts only if it has
// the system's dialog class, which is how a modeless dialog is found.
HWND ActiveDialog() {
    if (HWND modal = ActiveModalDialog()) return modal;
    HWND active = GetActiveWindow();
    // The class name sought takes 7 bytes with its terminator. A longer one is cut to 15
    // characters and so can't match by accident.
    char name[16];
    if (active && GetClassNameA(active, name, sizeof name) && std::string(name) == "#32770") return active;
    return nullptr;
}

// Resolves the text after "dialog:" within the active dialog alone, unlike control:ID, which
// searches the frame and the windows it owns. The dialog is looked for first, so a malformed id
// with no dialog up gets the message about the dialog.
bool ControlById(const std::string& name, HWND& ctl, std::string& error) {
    HWND dlg = ActiveDialog();
    if (!dlg) {
        error = "no dialog is up for dialog:" + name;
        return false;
    }
    char* end = nullptr;
    long id = std::strtol(name.c_str(), &end, 10);
    if (name.empty() || *end) {
        error = "dialog:" + name + " needs a control id, e.g. dialog:1";
        return false;
    }
    ctl = GetDlgItem(dlg, static_cast<int>(id));
    // A hidden control is refused as if it were absent, since a script may only use what a user
    // could see.
    if (!ctl || !IsWindowVisible(ctl)) {
        error = "the active dialog has no visible control " + name;
        return false;
    }
    return true;
}

// Works in screen coordinates: edges at 100 and 180 give 140. If the rectangle can't be had, pt is
// left unchanged.
bool CentreOf(HWND ctl, POINT& pt) {
    RECT r;
    if (!GetWindowRect(ctl, &r)) return false;
    pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
}

// Matches lower-case words exactly, so "Yes" gives 0. No button id here is 0, which lets the
// caller use it to mean an unknown word.
int AnswerId(const std::string& word) {
    if (word == "yes") return IDYES;
    if (word == "no") return IDNO;
    if (word == "cancel") return IDCANCEL;
    if (word == "ok") return IDOK;
    if (word == "retry") return IDRETRY;
    if (word == "abort") return IDABORT;
    if (word == "ignore") return IDIGNORE;
    return 0;
}

} // namespace

void RegisterDialogTargets() {
    RegisterWindowTarget("dialog", ControlById);
    RegisterCommand("answer", [](ScriptDriver& driver, const std::vector<std::string>& args,
                                 std::string& error) {
        if (args.size() != 2 || !AnswerId(args[1])) {
            error = "answer needs one of yes, no, cancel, ok, retry, abort, ignore";
            return false;
        }
        HWND box = ActiveModalDialog();
        // The box must be the modal dialog itself. The second test keeps "answer ok" from pressing
        // OK in an ordinary dialog.
        if (!box || !IsMessageBox(box)) {
            error = "answer " + args[1] + ": no message box is up";
            return false;
        }
        // A known word can still fail here: "answer yes" finds nothing in a box that has just an
        // OK button.
        HWND button = GetDlgItem(box, AnswerId(args[1]));
        if (!button) {
            error = "answer " + args[1] + ": the message box has no such button";
            return false;
        }
        POINT pt;
        if (!CentreOf(button, pt)) return false;
        // The answer goes in as a click at the button's centre, along the driver's input path,
        // instead of ending the box directly.
        driver.click(pt);
        return true;
    });
}

} // namespace pl::script
