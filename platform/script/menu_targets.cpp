// Script words for menus. Checking a path and dumping a bar open each pop-up the way the menu
// loop does (WM_INITMENU, then WM_INITMENUPOPUP before its entries are read) and close it again
// without choosing; choosing clicks the bar item and lets the menu loop click the entries.
#include "platform/script/menu_targets.h"

#include <vector>

#include "platform/script/json_layout.h"
#include "platform/script/script_driver.h"
#include "platform/win/menu_track.h"
#include "platform/win/user/menu_internal.h"

namespace pl::script {

namespace {

HWND ActiveFrame(std::string& error) {
    HWND frame = GetActiveWindow();
    if (!frame || !GetMenu(frame)) {
        error = "the active window has no menu bar";
        return nullptr;
    }
    return frame;
}

// Empty parts are kept: "&File//&New" gives three, the middle one empty. The result holds at least
// one part, so callers may read the first without a test.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Opens the pop-ups of a menu session the way the menu loop does and closes them again.
class MenuPass {
public:
    // The two messages tell the frame that a menu session begins, before any pop-up is announced.
    // The destructor sends their counterparts, so every early return in a caller still ends the
    // session.
    explicit MenuPass(HWND frame) : frame_(frame) {
        SendMessageA(frame_, WM_ENTERMENULOOP, FALSE, 0);
        SendMessageA(frame_, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(frame_)), 0);
    }
    ~MenuPass() {
        // Pop-ups close in reverse order of opening, so a nested one is gone before its owner.
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
            SendMessageA(frame_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(*it), 0);
        // Flags of 0xFFFF with a null menu are how WM_MENUSELECT says that the menu has closed.
        SendMessageA(frame_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageA(frame_, WM_EXITMENULOOP, FALSE, 0);
    }
    // A copy would send the closing messages a second time.
    MenuPass(const MenuPass&) = delete;
    MenuPass& operator=(const MenuPass&) = delete;
    void open(HMENU popup, int index) {
        SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, 0));
        opened_.push_back(popup);
    }

private:
    HWND frame_;
    std::vector<HMENU> opened_;
};

// Walks one menu and recurses into its pop-ups, returning an array of objects. The pop-ups stay
// open in the pass until the caller destroys it, so the whole tree is read within one session.
nlohmann::ordered_json Entries(MenuPass& pass, HMENU menu, int depth) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const pl::menu::Menu* m = pl::menu::FromHandle(menu);
    for (size_t i = 0; m && i < m->items.size(); ++i) {
        // The item is copied because opening its pop-up lets the frame's handler run, which may
        // change the item list while this entry is still in use.
        const pl::menu::MenuItem item = m->items[i];
        nlohmann::ordered_json entry;
        if (item.isSeparator()) {
            entry["separator"] = true;
            out.push_back(entry);
            continue;
        }
        entry["text"] = item.text;
        if (!item.isPopup()) entry["id"] = item.id;
        entry["greyed"] = item.isGrayed();
        entry["checked"] = item.isChecked();
        // The bar is depth 0. At depth 16 a pop-up is listed without "items", which bounds the
        // recursion if a menu contains itself.
        if (item.isPopup() && depth < 16) {
            pass.open(item.popup, static_cast<int>(i));
            entry["items"] = Entries(pass, item.popup, depth + 1);
        }
        out.push_back(entry);
        m = pl::menu::FromHandle(menu); // the update pass may have changed the menu
    }
    return out;
}

} // namespace

bool MenuBarJson(HWND frame, std::string& json, std::string& error) {
    HMENU bar = GetMenu(frame);
    if (!bar) {
        error = "the window has no menu bar";
        return false;
    }
    char title[256] = {};
    GetWindowTextA(frame, title, sizeof title);
    // The pass must be alive while Entries runs and ends on return, after the text is built.
    MenuPass pass(frame);
    json = "{\"window\": " + LayoutJson(title) + ",\n\"menu\": " + LayoutJson(Entries(pass, bar, 0)) + "}\n";
    return true;
}

void RegisterMenuTargets() {
    RegisterTarget("menu", [](const std::string& name, POINT& pt, std::string& error) {
        HWND frame = ActiveFrame(error);
        if (!frame) return false;
        const int index = pl::menu::FindEntry(GetMenu(frame), name);
        RECT r;
        // The rectangle is in screen coordinates, which is what a target has to give.
        if (index < 0 || !GetMenuItemRect(frame, GetMenu(frame), static_cast<UINT>(index), &r)) {
            error = "the menu bar has no entry \"" + name + "\"";
            return false;
        }
        pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return true;
    });
    // Works in two stages: a trial pass checks each part of the path and reports what is wrong
    // with it, then a queued click on the bar item starts the real menu loop, which follows the
    // same path.
    RegisterCommand("menu", [](ScriptDriver& driver, const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 2 || args[1].empty()) {
            error = "menu needs one path, e.g. menu \"&File/&New\"";
            return false;
        }
        HWND frame = ActiveFrame(error);
        if (!frame) return false;
        const std::vector<std::string> path = SplitPath(args[1]);
        {
            // The inner block ends this pass before the click is queued, so the frame sees the
            // trial session close before the real one opens.
            MenuPass pass(frame);
            HMENU menu = GetMenu(frame);
            std::string where = "the menu bar";
            for (size_t k = 0; k < path.size(); ++k) {
                const int index = pl::menu::FindEntry(menu, path[k]);
                const pl::menu::Menu* m = pl::menu::FromHandle(menu);
                if (index < 0 || !m) {
                    error = where + " has no entry \"" + path[k] + "\"";
                    return false;
                }
                const pl::menu::MenuItem& item = m->items[static_cast<size_t>(index)];
                // By now the pop-up holding this entry has had its WM_INITMENUPOPUP, so the state
                // tested is the one the frame has just set.
                if (item.isGrayed()) {
                    error = "the menu entry \"" + path[k] + "\" is greyed";
                    return false;
                }
                // In "&File/&New", "&File" must be a pop-up and "&New" must be a command.
                const bool last = k + 1 == path.size();
                if (last && item.isPopup()) {
                    error = "\"" + path[k] + "\" opens a pop-up: name one of its entries";
                    return false;
                }
                if (!last && !item.isPopup()) {
                    error = "\"" + path[k] + "\" is a command, not a pop-up";
                    return false;
                }
                if (!last) {
                    pass.open(item.popup, index);
                    menu = item.popup;
                    where = "\"" + path[k] + "\"";
                }
            }
        }
        RECT r;
        // The bar is searched again because the handlers run by the trial pass may have moved its
        // entries.
        const int first = pl::menu::FindEntry(GetMenu(frame), path[0]);
        if (first < 0 || !GetMenuItemRect(frame, GetMenu(frame), static_cast<UINT>(first), &r)) {
            error = "the menu bar has no entry \"" + path[0] + "\"";
            return false;
        }
        ScriptDriver* d = &driver;
        // The click is only queued here, so the menu loop meets the path after this command has
        // returned. A failure there can no longer be returned as an error, hence the callback into
        // the driver, which must outlive the walk.
        pl::menu::SetScriptedWalk(path, [d](const std::string& message) { d->fail(message); });
        driver.click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        return true;
    });
    RegisterDumper("menu", [](const std::string& path, std::string& error) {
        HWND frame = ActiveFrame(error);
        if (!frame) return false;
        std::string json;
        if (!MenuBarJson(frame, json, error)) return false;
        return WriteDump(path, json, error);
    });
}

} // namespace pl::script
