// Registers the script driver's menu words: `menu "&File/&New"` (open the path in the active
// window's menu bar and choose its last entry), `dump menu PATH` (the bar's entries as JSON)
// and the target "menu:&File" (a bar item). The launcher calls it once.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace pl::script {

void RegisterMenuTargets();

// The active window's menu bar as JSON, every pop-up's entries taken after the WM_INITMENUPOPUP
// pass that runs when it opens. False with a message when the window has no menu bar.
bool MenuBarJson(HWND frame, std::string& json, std::string& error);

} // namespace pl::script
