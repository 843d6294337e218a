/*
 * Wraps menu handles in CMenu objects and keeps a map from handle to object for each thread.
 * Creating and loading go through Attach, which enters the object as the permanent wrapper of its
 * handle; Detach takes it out again. That entry also marks ownership, since the destructor
 * destroys the menu only for the permanent wrapper. The item functions pass straight to the system
 * calls on m_hMenu.
 */
#include "platform/fw/cmenu.h"

#include "platform/fw/afx_state.h"
#include "platform/fw/handle_map.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

using CMenuMap = CHandleMap<CMenu, HMENU, &CMenu::m_hMenu>;

CMenuMap& MenuMap() {
    // Being thread_local, the map knows nothing of wrappers attached on other threads.
    thread_local CMenuMap map;
    return map;
}

} // namespace

CMenu::~CMenu() {
    // A temporary wrapper is not in the permanent map, so deleting it leaves the menu alone.
    if (m_hMenu && MenuMap().LookupPermanent(m_hMenu) == this) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    return MenuMap().FromHandle(hMenu);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    return MenuMap().LookupPermanent(hMenu);
}

void CMenu::DeleteTempMap() {
    // Pointers to temporary wrappers, such as FromHandle or GetSubMenu may return, must not be
    // kept beyond this call.
    MenuMap().DeleteTemp();
}

BOOL CMenu::Attach(HMENU hNewMenu) {
    // Refusing null also makes CreateMenu, CreatePopupMenu and LoadMenu return FALSE when the
    // system call gives no menu.
    if (!hNewMenu || m_hMenu) return FALSE;
    if (MenuMap().LookupPermanent(hNewMenu)) return FALSE;
    MenuMap().SetPermanent(hNewMenu, this);
    m_hMenu = hNewMenu;
    return TRUE;
}

HMENU CMenu::Detach() {
    // From here the caller owns the returned handle, and the destructor of this object no longer
    // destroys it.
    HMENU hMenu = m_hMenu;
    if (hMenu && MenuMap().LookupPermanent(hMenu) == this) MenuMap().RemovePermanent(hMenu);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    // Detach runs before the system call, so neither the map nor m_hMenu still holds the handle
    // once it is destroyed.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    // For an item that does not exist the result is -1 as a UINT, 0xFFFFFFFF, which
    // CCmdUI::SetText tests for before using the state bits.
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    // A pop-up that already has a permanent wrapper on this thread comes back as that same object.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}
