// "open PATH" and "save PATH". The command goes to the active top-level window with SendMessage;
// its handler runs the file dialog modally, so the message returns only when the dialog has
// ended. Meanwhile the first wait of the dialog's loop comes here (the idle hook is ours while
// the command runs): the dialog gets PATH in its file-name field and a click on its Open/Save
// button. Later waits (a message box that follows, a dialog that went into a folder) belong to
// the script again, whose next lines answer them.
#include "platform/script/file_commands.h"

#include <string>

#include "platform/script/script_driver.h"
#include "platform/win/dialog.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

constexpr UINT kFileOpen = 57601;   // ID_FILE_OPEN
constexpr UINT kFileSaveAs = 57604; // ID_FILE_SAVE_AS
constexpr int kFileNameField = 1152;
constexpr int kFileList = 1120;

// A file dialog is known by its file-name field and its list of entries.
bool IsFileDialog(HWND dlg) {
    return dlg && !IsMessageBox(dlg) && GetDlgItem(dlg, kFileNameField) &&
           GetDlgItem(dlg, kFileList) && GetDlgItem(dlg, IDOK);
}

struct Pending {
    std::string verb;
    std::string path;
    bool filled = false;
};
Pending* g_pending = nullptr;

bool Fill(ScriptDriver& driver, HWND dlg, const std::string& path) {
    HWND field = GetDlgItem(dlg, kFileNameField);
    HWND button = GetDlgItem(dlg, IDOK);
    RECT r{};
    if (!field || !button || !GetWindowRect(button, &r)) return false;
    SetFocus(field);
    SetWindowTextA(field, path.c_str());
    SendMessageA(field, EM_SETSEL, 0, -1);
    driver.click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
}

bool RunFileVerb(ScriptDriver& driver, const std::vector<std::string>& args, std::string& error,
                 UINT command, const char* commandName) {
    const std::string& verb = args[0];
    if (args.size() != 2 || args[1].empty()) {
        error = verb + " needs one path, e.g. " + verb + " /tmp/letter.rtf";
        return false;
    }
    if (g_pending) {
        error = verb + ": the file dialog of '" + g_pending->verb + "' is still being filled in";
        return false;
    }
    if (ActiveModalDialog()) {
        error = verb + ": a dialog is already up; end it before " + commandName;
        return false;
    }
    HWND active = GetActiveWindow();
    HWND target = active ? GetAncestor(active, GA_ROOT) : nullptr;
    if (!target) {
        error = verb + ": no window is active to take " + commandName;
        return false;
    }
    Pending pending{verb, args[1]};
    g_pending = &pending;
    ScriptableInput& input = driver.input();
    input.setIdleHook([&driver](int timeoutMs, const char* loop) {
        Pending& p = *g_pending;
        if (p.filled) return driver.onIdle(timeoutMs, loop);
        HWND dlg = ActiveModalDialog();
        if (!IsFileDialog(dlg)) {
            driver.fail(
                p.verb + ": no file dialog appeared; " +
                (dlg ? std::string("another dialog is up") : std::string(loop ? loop : "a loop")) +
                " waits instead");
            return ScriptableInput::HookResult::End;
        }
        if (!Fill(driver, dlg, p.path)) {
            driver.fail(p.verb + ": the file dialog has no Open button");
            return ScriptableInput::HookResult::End;
        }
        p.filled = true;
        return ScriptableInput::HookResult::Continue;
    });
    SendMessageA(target, WM_COMMAND, command, 0);
    driver.attach(input);
    g_pending = nullptr;
    if (!pending.filled) {
        error = verb + ": no file dialog appeared after " + commandName;
        return false;
    }
    return true;
}

} // namespace

void RegisterFileCommands() {
    RegisterCommand(
        "open", [](ScriptDriver& driver, const std::vector<std::string>& args, std::string& error) {
            return RunFileVerb(driver, args, error, kFileOpen, "ID_FILE_OPEN (57601)");
        });
    RegisterCommand(
        "save", [](ScriptDriver& driver, const std::vector<std::string>& args, std::string& error) {
            return RunFileVerb(driver, args, error, kFileSaveAs, "ID_FILE_SAVE_AS (57604)");
        });
}

} // namespace pl::script
