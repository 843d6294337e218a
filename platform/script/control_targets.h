// Script names for any control of the program's frame: "control:ID" is the visible child window
// with that control id in the active frame or in a window it owns (a floating bar, a modeless
// dialog), its centre as a point and, for `type control:ID "text"`, the window typed into.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace pl::script {

// The frame of the active window: the top-level window at the root of its owners.
HWND ActiveFrame();
// The first visible window with the control id in the frame (its children depth first, the
// topmost first), then in the top-level windows it owns; null when none shows.
HWND FindVisibleControl(HWND frame, int id);
// Resolves "ID" (the text after "control:") to the window; false with a message.
bool ControlByName(const std::string& name, HWND& window, std::string& error);

void RegisterControlTargets();

} // namespace pl::script
