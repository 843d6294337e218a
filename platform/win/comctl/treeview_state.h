// The tree view's state behind "SysTreeView32": its items, the rows the expanded items make,
// scrolling, and the geometry its painter, hit test and messages share.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/comctl.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace pl::comctl {

inline constexpr int kTreeDefaultIndent = 19;
inline constexpr int kTreeButtonSize = 9; // the plus/minus box
inline constexpr int kTreeLabelPad = 2;   // between the label's edge and its text

struct TreeNode {
    uintptr_t id = 0; // the HTREEITEM value; never reused
    std::string text;
    LPARAM lParam = 0;
    UINT state = 0; // TVIS_ bits
    TreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;
    int depth = 0;
};

struct Tree {
    HWND hwnd = nullptr;
    TreeNode root; // the invisible parent of the top-level items
    std::unordered_map<uintptr_t, TreeNode*> byId;
    uintptr_t nextId = 1;
    TreeNode* caret = nullptr;
    std::vector<TreeNode*> rows; // the items on view when scrolled to the top, in order
    bool rowsDirty = true;
    int top = 0;     // the row shown first
    int xOffset = 0; // pixels scrolled to the right
    int indent = kTreeDefaultIndent;
    int itemHeight = 0; // 0: from the font
    HFONT font = nullptr;
    COLORREF bkColor = CLR_DEFAULT;
    COLORREF textColor = CLR_DEFAULT;
    bool focused = false;
    bool pressed = false; // the left button went down in the window
    bool updatingBars = false;
};

Tree* TreeOf(HWND hwnd);
HTREEITEM ItemHandle(const TreeNode* node);
TreeNode* NodeOf(Tree& t, HTREEITEM item);
DWORD TreeStyle(const Tree& t);
HFONT TreeFont(const Tree& t);
// Sends a notification to the parent; the header's sender fields are filled here.
LRESULT NotifyTree(const Tree& t, UINT code, NMHDR* hdr);
// An item record for a notification: handle, state and lParam.
TVITEMA NotifyItem(const TreeNode* node);

// ---- the model (treeview_items.cpp) ------------------------------------------------------------
TreeNode* InsertNode(Tree& t, const TVINSERTSTRUCTA& is);
// Deletes the item and everything below it, telling the parent of each (TVN_DELETEITEM).
void DeleteNode(Tree& t, TreeNode* node);
int CountNodes(const Tree& t);
TreeNode* NextSibling(const TreeNode* node);
TreeNode* PrevSibling(const TreeNode* node);
bool HasChildren(const TreeNode* node);
bool IsExpanded(const TreeNode* node);
// Every ancestor is expanded, so the item has a row.
bool IsOnView(const TreeNode* node);
const std::vector<TreeNode*>& Rows(Tree& t);
int RowOf(Tree& t, const TreeNode* node); // -1 when the item has no row

// ---- geometry (treeview_layout.cpp) ------------------------------------------------------------
int ItemHeight(const Tree& t);
// Indent columns left of the item's label: its depth, plus one for the lines at the root.
int Columns(const Tree& t, const TreeNode* node);
RECT ClientArea(const Tree& t);
int VisibleRows(const Tree& t, bool partial);
int TextWidth(const Tree& t, const std::string& text);
// The label's rectangle (text plus padding) and the whole row, in client coordinates.
RECT LabelRect(Tree& t, const TreeNode* node);
RECT RowRect(Tree& t, const TreeNode* node);
// The plus/minus box of the item, in client coordinates.
RECT ButtonRect(Tree& t, const TreeNode* node);
bool ShowsButton(const Tree& t, const TreeNode* node);
TreeNode* HitTest(Tree& t, POINT pt, UINT* flags);
int ContentWidth(Tree& t);
void UpdateScrollBars(Tree& t);
void ScrollToRow(Tree& t, int top);
void ScrollToX(Tree& t, int x);
// Scrolls so the item's row is on view; false when it has no row.
bool ScrollIntoView(Tree& t, const TreeNode* node);
// The rows changed: recompute them, clamp the scroll position, update the bars, repaint.
void Relayout(Tree& t);

// ---- selection, expansion and input (treeview.cpp, treeview_input.cpp) -------------------------
// Makes the item the caret item with TVN_SELCHANGING/TVN_SELCHANGED; false when refused.
bool SelectCaret(Tree& t, TreeNode* node, UINT action);
// TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE; with `notify` (the user's doing) the parent hears
// TVN_ITEMEXPANDING (and may refuse) and TVN_ITEMEXPANDED.
BOOL ExpandItem(Tree& t, TreeNode* node, UINT code, bool notify);
// Mouse, keyboard, focus and scroll messages; `handled` is false for anything else.
LRESULT TreeInput(Tree& t, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

// ---- painting (treeview_paint.cpp) -------------------------------------------------------------
void PaintTree(Tree& t, HDC dc, const RECT& clip);

} // namespace pl::comctl
