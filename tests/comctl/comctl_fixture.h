// The common-control tests' starting point: a screen, a parent window that records the
// commands and notifications its controls send and answers TBN_DROPDOWN and TTN_GETDISPINFO as
// a test asks, and helpers to make toolbars and status bars and to move the mouse over them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win/comctl.h"
#include "tests/core/core_fixture.h"

struct Notified {
    UINT code;
    UINT_PTR idFrom;
    HWND from;
    int item;      // NMTOOLBAR.iItem of TBN_DROPDOWN
    RECT rcButton; // NMTOOLBAR.rcButton of TBN_DROPDOWN
    BYTE state;    // NMTOOLBAR.tbButton.fsState of TBN_DROPDOWN
};

struct Commanded {
    HWND to;
    WPARAM wParam;
    LPARAM lParam;
};

// What the parent saw and how it answers.
std::vector<Notified>& Notifications();
std::vector<Commanded>& Commands();
LRESULT& DropDownAnswer();
// Text by idFrom for TTN_GETDISPINFO; an id that is missing gets an empty text.
std::map<UINT_PTR, std::string>& TipTexts();

class ComctlTest : public CoreTest {
protected:
    void SetUp() override;

    // A top-level window of the recording parent class "ComctlParent".
    HWND parentWindow(RECT r = RECT{0, 0, 400, 300}, DWORD style = WS_POPUP | WS_VISIBLE);
    // A toolbar at (0, 0) of the parent, sized by the caller (CCS_NORESIZE | CCS_NOPARENTALIGN |
    // CCS_NODIVIDER are added), with the given buttons.
    HWND toolbar(HWND parent, DWORD style, const std::vector<TBBUTTON>& buttons,
                 SIZE size = SIZE{300, 26}, DWORD exStyle = 0);
    static TBBUTTON button(int command, int image, BYTE style = TBSTYLE_BUTTON,
                           BYTE state = TBSTATE_ENABLED);
    static TBBUTTON separator(int width = 0);

    RECT itemRect(HWND tb, int index);
    // Real input at a client point of hwnd (through the window manager: capture, leave tracking).
    void press(HWND hwnd, POINT client);
    void release(HWND hwnd, POINT client);

    std::vector<Notified>& notifications() { return Notifications(); }
    std::vector<Commanded>& commands() { return Commands(); }
    std::vector<Notified> notificationsOf(UINT code);
};
