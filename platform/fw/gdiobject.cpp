/*
 * Binds each wrapper to one drawing handle through a single map shared by the whole program.
 * Attach records the wrapper as the handle's permanent entry and Detach takes it out again. The
 * destructor goes through DeleteObject, which goes through Detach, so the map entry is gone before
 * the platform destroys the object.
 */
#include "platform/fw/gdiobject.h"

#include "platform/fw/afx_state.h"
#include "platform/fw/gdi_handle_map.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiHandleMap& AfxGdiHandleMap() {
    static CGdiHandleMap map;
    // The comma expression registers the cleanup during the first call only; the stored true
    // merely gives the static something to hold.
    static const bool registered = (AfxRegisterTempMapCleanup(&CGdiObject::DeleteTempMap), true);
    (void)registered;
    return map;
}

CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return AfxGdiHandleMap().FromHandle(hObject);
}

void CGdiObject::DeleteTempMap() {
    AfxGdiHandleMap().DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject) return FALSE;
    m_hObject = hObject;
    AfxGdiHandleMap().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ hObject = m_hObject;
    if (hObject) {
        CGdiHandleMap& map = AfxGdiHandleMap();
        // Another wrapper may have attached the same handle since; its entry stays.
        if (map.LookupPermanent(hObject) == this) map.RemovePermanent(hObject);
    }
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // Detach clears m_hObject first, so a repeated call returns FALSE.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    return Attach(::GetStockObject(nIndex));
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}

BOOL CGdiObject::UnrealizeObject() {
    return ::UnrealizeObject(m_hObject);
}
