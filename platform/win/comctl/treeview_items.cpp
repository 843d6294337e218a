// The tree view's items: inserting (first, last, sorted, after a sibling), deleting a branch,
// siblings and the rows the expanded items make.
#include <algorithm>
#include <cctype>

#include "platform/win/comctl/treeview_state.h"

namespace pl::comctl {

namespace {

// Keeps the item hierarchy and the flat list of rows derived from it. Each node is owned by its
// parent's children list, while byId, caret and rows hold plain pointers into that hierarchy, so
// insertion and deletion must keep them in step. Changes to the structure only set rowsDirty; the
// next call to Rows walks the expanded branches and rebuilds the list. Handles given to the
// program are ids rather than addresses, and NodeOf turns them back into nodes, giving null for a
// deleted item.
int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Linear search among the siblings. The node must have a parent, so the root may not be passed; a
// node missing from the list yields the list's size.
size_t IndexIn(const TreeNode* node) {
    const auto& list = node->parent->children;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == node) return i;
    return list.size();
}

// Walks depth first, each item before its children, which is the order from top to bottom on
// screen. Collapsed items add themselves but nothing below them.
void AppendRows(TreeNode* parent, std::vector<TreeNode*>& rows) {
    for (auto& c : parent->children) {
        rows.push_back(c.get());
        if (IsExpanded(c.get())) AppendRows(c.get(), rows);
    }
}

void CountBelow(const TreeNode* node, int& n) {
    for (const auto& c : node->children) {
        ++n;
        CountBelow(c.get(), n);
    }
}

} // namespace

HTREEITEM ItemHandle(const TreeNode* node) {
    return node ? reinterpret_cast<HTREEITEM>(node->id) : nullptr;
}

TreeNode* NodeOf(Tree& t, HTREEITEM item) {
    auto it = t.byId.find(reinterpret_cast<uintptr_t>(item));
    return it == t.byId.end() ? nullptr : it->second;
}

TreeNode* InsertNode(Tree& t, const TVINSERTSTRUCTA& is) {
    TreeNode* parent = &t.root;
    if (is.hParent && is.hParent != TVI_ROOT) {
        parent = NodeOf(t, is.hParent);
        if (!parent) return nullptr;
    }
    auto& list = parent->children;
    size_t at = list.size();
    auto node = std::make_unique<TreeNode>();
    const TVITEMA& item = is.item;
    if ((item.mask & TVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACKA)
        node->text = item.pszText;
    if (item.mask & TVIF_PARAM) node->lParam = item.lParam;
    // The selected bit is dropped, so inserting an item cannot leave a second one marked beside
    // the caret item.
    if (item.mask & TVIF_STATE) node->state = item.state & item.stateMask & ~TVIS_SELECTED;
    if (is.hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (is.hInsertAfter == TVI_LAST || !is.hInsertAfter) {
        at = list.size();
    } else if (is.hInsertAfter == TVI_SORT) {
        at = 0;
        // Passing equal texts puts a new item after its equals: "BANANA" inserted into "apple",
        // "Banana", "cherry" lands at index 2. The search is right only if the siblings are
        // already in this order.
        while (at < list.size() && CompareNoCase(list[at]->text, node->text) <= 0)
            ++at;
    } else {
        TreeNode* after = NodeOf(t, is.hInsertAfter);
        // The sibling must be under the same parent. Failing here leaves the tree untouched, as
        // neither the id nor the map has been used yet, and the unique_ptr frees the new node.
        if (!after || after->parent != parent) return nullptr;
        at = IndexIn(after) + 1;
    }
    node->id = t.nextId++;
    node->parent = parent;
    // The root also has depth 0, so its children need their own case to start at 0 rather than 1.
    node->depth = parent == &t.root ? 0 : parent->depth + 1;
    TreeNode* raw = node.get();
    // The pointer stays good when the list grows or shifts, because the vector moves the
    // unique_ptrs and not the nodes.
    t.byId[raw->id] = raw;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    // An item under a collapsed ancestor cannot change the rows. A parent on view may already
    // carry the expanded bit, and its first child then makes it count as expanded.
    if (parent == &t.root || IsOnView(parent)) t.rowsDirty = true;
    return raw;
}

void DeleteNode(Tree& t, TreeNode* node) {
    // The children go first, last to first, so each notification names a live item.
    while (!node->children.empty())
        DeleteNode(t, node->children.back().get());
    NMTREEVIEWA nm{};
    nm.itemOld = NotifyItem(node);
    NotifyTree(t, TVN_DELETEITEMA, &nm.hdr);
    // The caret and the map entry must go before the erase below, which frees the node. The index
    // is looked up after the notification, so changes a handler made to the siblings are taken
    // into account.
    if (t.caret == node) t.caret = nullptr;
    t.byId.erase(node->id);
    auto& list = node->parent->children;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(IndexIn(node)));
    t.rowsDirty = true;
}

int CountNodes(const Tree& t) {
    int n = 0;
    CountBelow(&t.root, n);
    return n;
}

TreeNode* NextSibling(const TreeNode* node) {
    if (!node || !node->parent) return nullptr;
    size_t i = IndexIn(node);
    const auto& list = node->parent->children;
    return i + 1 < list.size() ? list[i + 1].get() : nullptr;
}

TreeNode* PrevSibling(const TreeNode* node) {
    if (!node || !node->parent) return nullptr;
    size_t i = IndexIn(node);
    return i > 0 ? node->parent->children[i - 1].get() : nullptr;
}

bool HasChildren(const TreeNode* node) {
    return node && !node->children.empty();
}

// The bit alone is not enough: an item whose last child was deleted may still carry it but counts
// as collapsed.
bool IsExpanded(const TreeNode* node) {
    return node && (node->state & TVIS_EXPANDED) && HasChildren(node);
}

bool IsOnView(const TreeNode* node) {
    if (!node) return false;
    // The loop ends before the root, which is not an item and need not carry the expanded bit. The
    // node's own state plays no part.
    for (const TreeNode* p = node->parent; p && p->parent; p = p->parent)
        if (!IsExpanded(p)) return false;
    return true;
}

// The reference is to the cached list itself. Its contents change at the next call after rowsDirty
// was set, so don't hold it across anything that inserts, deletes or expands.
const std::vector<TreeNode*>& Rows(Tree& t) {
    if (t.rowsDirty) {
        t.rows.clear();
        AppendRows(&t.root, t.rows);
        t.rowsDirty = false;
    }
    return t.rows;
}

int RowOf(Tree& t, const TreeNode* node) {
    const auto& rows = Rows(t);
    auto it = std::find(rows.begin(), rows.end(), node);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

} // namespace pl::comctl
