/*
 * Walks the top-level windows in z-order and turns them and their descendants into indented JSON
 * text, which can also go straight to a file. WriteWindowDump opens the file and streams the
 * result of WindowTreeJson into it. WindowTreeJson calls Describe for each top-level window, and
 * Describe calls itself for the children and adds a button list to toolbars. No state is kept
 * between calls, so each dump queries the windows afresh.
 */
#include "platform/script/window_dump.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "platform/win/comctl.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

nlohmann::json Rect(const RECT& r) { return nlohmann::json::array({r.left, r.top, r.right, r.bottom}); }

// A toolbar's buttons in order: command, separator or not, and the states a command-update pass
// sets.
nlohmann::json ToolbarButtons(HWND hwnd) {
    nlohmann::json buttons = nlohmann::json::array();
    int count = static_cast<int>(SendMessageA(hwnd, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        // A button that cannot be read is left out, so a place in the array can be lower than the
        // toolbar's own index.
        if (!SendMessageA(hwnd, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b)))
            continue;
        nlohmann::json j;
        j["id"] = b.idCommand;
        j["separator"] = (b.fsStyle & TBSTYLE_SEP) != 0;
        j["enabled"] = (b.fsState & TBSTATE_ENABLED) != 0;
        j["checked"] = (b.fsState & TBSTATE_CHECKED) != 0;
        j["indeterminate"] = (b.fsState & TBSTATE_INDETERMINATE) != 0;
        j["hidden"] = (b.fsState & TBSTATE_HIDDEN) != 0;
        buttons.push_back(j);
    }
    return buttons;
}

nlohmann::json Describe(HWND hwnd) {
    nlohmann::json j;
    char buffer[256];
    j["handle"] = reinterpret_cast<uintptr_t>(hwnd);
    GetClassNameA(hwnd, buffer, sizeof buffer);
    j["class"] = buffer;
    // The whole text: a cut one could also end inside a character, which is not UTF-8.
    std::string text(static_cast<size_t>(std::max(GetWindowTextLengthA(hwnd), 0)) + 1, '\0');
    // The extra byte holds the terminating null, which the returned count leaves out: "OK" gets 3
    // bytes and is cut to 2.
    text.resize(static_cast<size_t>(
        std::max(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size())), 0)));
    j["text"] = text;
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    j["id"] = (style & WS_CHILD) ? GetDlgCtrlID(hwnd) : 0;
    j["style"] = style;
    j["exStyle"] = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    RECT wr;
    GetWindowRect(hwnd, &wr);
    j["window"] = Rect(wr);
    RECT cr;
    GetClientRect(hwnd, &cr);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    // A client rectangle starts at 0,0, so right and bottom are its size: origin 100,50 and size
    // 300 by 200 give [100, 50, 400, 250].
    j["client"] = Rect(RECT{o.x, o.y, o.x + cr.right, o.y + cr.bottom});
    // The window's own style bit: a child of a hidden parent can still show true here.
    j["visible"] = (style & WS_VISIBLE) != 0;
    j["enabled"] = IsWindowEnabled(hwnd) != FALSE;
    if (std::string(buffer) == TOOLBARCLASSNAMEA) j["buttons"] = ToolbarButtons(hwnd);
    nlohmann::json children = nlohmann::json::array();
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(Describe(c));
    j["children"] = children;
    return j;
}

} // namespace

std::string WindowTreeJson() {
    nlohmann::json windows = nlohmann::json::array();
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) windows.push_back(Describe(h));
    nlohmann::json root;
    root["windows"] = windows;
    // Window texts may hold bytes that are not UTF-8 (file names); they must not stop a dump.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WriteWindowDump(const std::string& path, std::string& error) {
    // Opening empties an existing file before the tree is built.
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot create " + path;
        return false;
    }
    out << WindowTreeJson() << "\n";
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace pl::script
