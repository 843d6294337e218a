// The toolbar's state behind "ToolbarWindow32" and the pieces its files share: buttons,
// layout, painting, mouse handling and the tooltip it keeps in step with its buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/comctl.h"
#include "platform/win/gdi.h"
#include "platform/win/user/press_tracker.h"
#include "platform/win/window.h"

namespace pl::comctl {

// The divider and the arrow section of a drop-down button: the rightmost 13 pixels are the
// arrow, the column left of them the divider, which still belongs to the main part.
inline constexpr int kDropArrowWidth = 13;
inline constexpr int kDropSectionWidth = kDropArrowWidth + 1;
// Rows start this far below the top of the client area; the same margin is kept below them.
inline constexpr int kToolbarMargin = 2;
inline constexpr int kDefaultSeparatorWidth = 8;

struct ToolbarButton {
    int image = 0;
    int command = 0;
    BYTE state = 0;
    BYTE style = 0;
    DWORD_PTR data = 0;
    INT_PTR string = 0;
    int width = 0;    // TBIF_SIZE width; 0 takes the toolbar's button width
    std::string text; // TBIF_TEXT, or iString when it points to a string
    RECT rect{};      // client coordinates, empty while hidden

    bool separator() const { return (style & TBSTYLE_SEP) != 0; }
    bool hidden() const { return (state & TBSTATE_HIDDEN) != 0; }
    bool enabled() const { return (state & TBSTATE_ENABLED) != 0; }
};

struct ImageListDeleter {
    void operator()(_IMAGELIST* list) const { ImageList_Destroy(list); }
};

struct Toolbar {
    HWND hwnd = nullptr;
    HWND notify = nullptr; // receives WM_COMMAND and WM_NOTIFY (TB_SETPARENT)
    HWND tooltip = nullptr;
    bool ownsTooltip = false;
    std::vector<int> tipIds; // commands registered as tools of the tooltip

    std::vector<ToolbarButton> buttons;
    SIZE bitmap{16, 16};
    SIZE button{23, 22};
    bool buttonSizeSet = false; // TB_SETBUTTONSIZE was used: no longer derived from the bitmap
    int indent = 0;
    DWORD exStyle = 0;
    UINT structSize = sizeof(TBBUTTON);
    HIMAGELIST images = nullptr;
    std::unique_ptr<_IMAGELIST, ImageListDeleter> ownImages; // made by TB_ADDBITMAP
    HFONT font = nullptr;

    int hot = -1;
    bool leaveArmed = false;
    PressTracker press;
    int pressed = -1;  // index of the button being pressed with the mouse
    int dropping = -1; // index of the drop-down button whose TBN_DROPDOWN is being answered
};

Toolbar* FindToolbar(HWND hwnd);
DWORD ToolbarStyle(const Toolbar& tb);

// ---- buttons (toolbar_buttons.cpp)
// ---------------------------------------------------------------
int IndexOfCommand(const Toolbar& tb, int command);
// The button messages (TB_ADDBUTTONS ... TB_SETBUTTONINFO); false when msg is not one of them.
bool ToolbarButtonMessage(Toolbar& tb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Changes a button's state byte; repaints it, or lays the bar out again when HIDDEN changed.
bool SetButtonState(Toolbar& tb, int index, BYTE state);

// ---- layout (toolbar_layout.cpp)
// -----------------------------------------------------------------
int ButtonWidth(const Toolbar& tb, const ToolbarButton& b);
bool HasArrowSection(const Toolbar& tb, const ToolbarButton& b);
bool InArrowSection(const Toolbar& tb, const ToolbarButton& b, POINT pt);
void LayoutToolbar(Toolbar& tb);
// Lays out, repaints everything and updates the tools of the tooltip.
void RelayoutToolbar(Toolbar& tb);
// The bar's natural height (horizontal) or width (CCS_VERT) for its current layout.
int ToolbarThickness(const Toolbar& tb);
void AutoSizeToolbar(Toolbar& tb);
int ToolbarRows(const Toolbar& tb);
void SetToolbarRows(Toolbar& tb, int rows, RECT* bounds);
// The visible button or separator under pt, or -1.
int ToolbarItemAt(const Toolbar& tb, POINT pt);
void InvalidateButton(const Toolbar& tb, int index);

// ---- painting (toolbar_paint.cpp)
// ----------------------------------------------------------------
void PaintToolbar(const Toolbar& tb, HDC dc, const RECT& clip);

// ---- mouse (toolbar_input.cpp)
// -------------------------------------------------------------------
LRESULT ToolbarMouseMessage(Toolbar& tb, UINT msg, WPARAM wParam, LPARAM lParam);
// Makes index the hot item (-1: none); repaints only the two buttons concerned. Returns the old.
int SetHotItem(Toolbar& tb, int index);
// Cancels a press in progress (the button went away, got disabled, or the capture was lost).
void CancelPress(Toolbar& tb);

// ---- tooltip (toolbar_tips.cpp)
// ------------------------------------------------------------------
void CreateToolbarTooltip(Toolbar& tb);
void SyncToolbarTools(Toolbar& tb);
void RelayToToolbarTooltip(Toolbar& tb, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace pl::comctl
