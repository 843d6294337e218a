// What the menu files share: item texts and mnemonics, the layout and look of the menu bar and
// of pop-ups, and the state of the one menu loop that can run at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/menu_track.h"
#include "platform/win/user/menu_model.h"

namespace pl::menu {

// ---- texts ---------------------------------------------------------------------------------
struct ItemText {
    std::string label; // before the tab, with the '&' marks
    std::string accel; // after the tab
};
ItemText SplitText(const std::string& text);
// The label as shown: "&&" becomes "&", a lone '&' goes.
std::string StripMnemonic(const std::string& label);
// The lower-cased code point after the first lone '&', or 0.
uint32_t MnemonicOf(const std::string& label);
uint32_t FoldCase(uint32_t cp);

// A memory DC with the menu font selected, for measuring.
class MeasureDC {
public:
    MeasureDC();
    ~MeasureDC();
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    HDC get() const { return dc_; }
    int textWidth(const std::string& shown) const;
    int textHeight() const;

private:
    HDC dc_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};
HFONT MenuFont();
// Draws a text with its mnemonic underlined in `color`; a greyed text is embossed, or drawn in
// the grey text colour on a highlight.
void DrawLabel(HDC dc, const std::string& text, RECT r, UINT format, bool grayed, bool onHighlight,
               COLORREF color);

// ---- the menu bar ----------------------------------------------------------------------------
// A slot of the bar that can be selected: an item of the menu, or the system-menu icon of a
// maximised MDI child at the bar's left end.
constexpr int kChildSystemSlot = -2;

struct BarLayout {
    RECT bar{};               // window coordinates
    std::vector<RECT> items;  // window coordinates, one per item of the menu
    HWND maxChild = nullptr;  // maximised MDI child whose buttons the bar carries
    RECT childIcon{}, childMin{}, childRestore{}, childClose{};
    int rows = 0;
};
// False when the window shows no menu bar.
bool LayoutBar(HWND frame, BarLayout& out);
int BarHeight(HWND frame, int windowWidth);
RECT BarRectInWindow(HWND frame, int windowWidth);
// The slot under a screen point, or -1.
int BarSlotAt(HWND frame, const BarLayout& layout, POINT screen);
RECT SlotRectOnScreen(HWND frame, const BarLayout& layout, int slot);
void PaintBar(HWND frame, HDC dc, const RECT& barInWindow);
void RedrawBar(HWND frame);

// How the bar shows outside and inside the menu loop.
struct BarLook {
    HWND frame = nullptr;
    int hot = -1;         // slot under the mouse while no menu runs
    int selected = -1;    // slot selected by the menu loop
    bool open = false;    // the selected slot's pop-up is shown
    int pressedButton = 0; // HTMINBUTTON/HTMAXBUTTON/HTCLOSE of a maximised child while pressed
};
BarLook& Look();

// ---- pop-ups ---------------------------------------------------------------------------------
struct PopupLayout {
    SIZE size{};             // of the whole window
    std::vector<RECT> items; // client coordinates
    int textLeft = 0;
    int accelRight = 0;
};
PopupLayout LayoutPopup(HMENU menu);
void PaintPopup(HDC dc, HMENU menu, const PopupLayout& layout, int selected);
extern const char* const kPopupClass;
void RegisterPopupClass();

// ---- the loop --------------------------------------------------------------------------------
struct LoopStart {
    HWND owner = nullptr;        // gets the menu messages
    HMENU bar = nullptr;         // the owner's menu bar, when the loop runs on it
    int barSlot = -1;            // the bar slot to start on
    bool openBarSlot = false;    // show that slot's pop-up at once
    HMENU popup = nullptr;       // a pop-up to track without a bar (TrackPopupMenu)
    POINT at{};                  // where that pop-up goes
    RECT exclude{};              // what it should not cover
    UINT tpm = 0;                // TPM_ flags
    bool system = false;         // the pop-up is a system menu
    HWND systemTarget = nullptr; // the window whose system menu it is
    bool keyboard = false;       // started from the keyboard: pop-ups open with an item selected
    bool trackPopup = false;     // started by TrackPopupMenu (WM_ENTERMENULOOP's wParam)
};
// Runs the loop; returns the chosen command or 0.
UINT RunMenuLoop(const LoopStart& start);
bool MenuLoopRunning();
// The open pop-up showing this menu, for item rectangles; null when none.
HWND OpenPopupWindow(HMENU menu, const PopupLayout** layout);
// The state of a pop-up window for its painting; false when it is not one of the loop's.
bool PopupWindowState(HWND window, HMENU& menu, const PopupLayout*& layout, int& selected);
// Opens hwnd's system menu (below its icon) by keyboard or mouse.
void OpenSystemMenu(HWND hwnd, bool keyboard, const RECT* iconOnScreen = nullptr);
// Brings the system menu's items up to date with the window's state.
void UpdateSystemMenu(HWND hwnd, HMENU menu);

// A scripted walk: once the loop shows the pop-up of level n, the entry named by path[n] is
// clicked. `fail` is called when an entry is missing or greyed; the loop is then cancelled.
void SetScriptedWalk(std::vector<std::string> path, std::function<void(const std::string&)> fail);
// The entry of a menu whose text is `name` exactly or without its '&' marks; -1 when none.
int FindEntry(HMENU menu, const std::string& name);

// ---- the non-client and keyboard hooks ---------------------------------------------------
void InstallMenuHooks();

} // namespace pl::menu

namespace pl::mdi {
void RegisterClientClass();
// The maximised active child of the frame's MDI client, or null.
HWND MaximizedChildOfFrame(HWND frame);
// Activates the MDI child that holds `hwnd` when a button goes down in it.
void ActivateOnClick(HWND hwnd);
} // namespace pl::mdi
