// What the MDI files share: the state of each MDI client (its Window menu, the document windows
// in the order they were made, the active one) and the operations on it.
#pragma once

#include <vector>

#include "platform/win/mdi.h"

namespace pl::mdi {

struct Client {
    HWND hwnd = nullptr;
    HMENU windowMenu = nullptr;
    UINT idFirst = 0;
    std::vector<HWND> children; // in the order they were made: the Window menu's order
    HWND active = nullptr;
    int nextCascade = 0; // slot of the next child made at the default place
    HWND barChild = nullptr; // the maximised child whose buttons the frame's bar carries now
};

// The state of a live MDI client window, or null.
Client* ClientOf(HWND client);
// The MDI client that holds an MDI child, or null.
Client* ClientOfChild(HWND child);
// Forgets children that are gone.
void Prune(Client& c);

void Activate(Client& c, HWND child);
// Activates the next (or previous) child in z-order; the old one goes to the bottom.
void Next(Client& c, HWND from, bool previous);
void Maximize(Client& c, HWND child);
// The rectangle a maximised child takes in the client: its frame and caption lie outside.
RECT MaximizedRect(HWND child);
// The children the Window menu lists, in its order: the first nine visible ones, with the
// active child in the ninth place when it would come later.
std::vector<HWND> MenuOrder(Client& c);
void RefreshWindowMenu(Client& c);
void RemoveWindowList(Client& c);
// The frame's bar carries a maximised child's buttons: lay out and paint it again.
void RefreshFrameBar(Client& c);

// Arranging the visible children that are not minimised.
BOOL Cascade(Client& c, UINT how);
BOOL Tile(Client& c, UINT how);
void ArrangeIcons(Client& c);

HWND CreateChild(Client& c, const MDICREATESTRUCTA& mcs);
void ChildDestroyed(Client& c, HWND child);

} // namespace pl::mdi
