// The tree and list tests' starting point: a screen, a parent window that records the
// notifications of its controls and answers them as a test asks, the drop-down panels' tree and
// list with their contents, and input helpers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win/comctl.h"
#include "tests/core/core_fixture.h"

// One WM_NOTIFY as the parent saw it, with the fields of the tree and list records.
struct Note {
    UINT code = 0;
    UINT_PTR idFrom = 0;
    HWND from = nullptr;
    UINT action = 0;             // NMTREEVIEW.action
    HTREEITEM oldItem = nullptr; // NMTREEVIEW.itemOld.hItem
    HTREEITEM newItem = nullptr; // NMTREEVIEW.itemNew.hItem
    UINT newItemState = 0;       // NMTREEVIEW.itemNew.state
    int item = -1;               // NMLISTVIEW.iItem / NMITEMACTIVATE.iItem
    UINT newState = 0, oldState = 0, changed = 0;
};

std::vector<Note>& Notes();
// What the parent answers per notification code (0 when missing).
std::map<UINT, LRESULT>& Answers();

class TreeListTest : public CoreTest {
protected:
    void SetUp() override;

    HWND parentWindow(RECT r = RECT{0, 0, 400, 300});
    // The tree of the drop-down panel at (x, y) of the parent: 144 x 159, the panel's style.
    HWND panelTree(HWND parent, int x = 10, int y = 10, DWORD extra = WS_VISIBLE);
    // The list of the drop-down panel: 195 x 125, the panel's style, spacing and items.
    HWND panelList(HWND parent, int x = 10, int y = 10, DWORD extra = WS_VISIBLE);

    HTREEITEM insert(HWND tree, const char* text, HTREEITEM parent = TVI_ROOT,
                     HTREEITEM after = TVI_LAST);
    HTREEITEM item(const std::string& name) { return items_.at(name); }
    std::string text(HWND tree, HTREEITEM item);
    HTREEITEM caret(HWND tree);
    HTREEITEM next(HWND tree, UINT code, HTREEITEM item = nullptr);
    UINT state(HWND tree, HTREEITEM item, UINT mask = 0xFFFF);
    RECT labelRect(HWND tree, HTREEITEM item);
    HTREEITEM hitTest(HWND tree, POINT pt, UINT* flags);
    int rowHeight(HWND tree);

    void click(HWND hwnd, POINT client);
    void doubleClick(HWND hwnd, POINT client);
    void press(int vk);
    // Writes a part of the screen to PELLORIN_TEST_OUTPUT_DIR/name.
    void savePng(const std::string& name, RECT screen);

    std::vector<Note> notesOf(UINT code);

    std::map<std::string, HTREEITEM> items_;
};
