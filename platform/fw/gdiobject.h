// CGdiObject: the framework's owner of one drawing object (pen, brush, font, bitmap, region).
// An attached object is destroyed with its wrapper; FromHandle wraps handles nobody owns in
// temporary objects that live until the message loop is idle.
#pragma once

#include "platform/fw/object.h"
#include "platform/win/gdi.h"

class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)

public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    // The object attached to hObject, else a temporary CGdiObject for it. Null for null.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    // Deletes the temporary wrappers (never the objects they stand for).
    static void DeleteTempMap();

    // Takes ownership of the handle: the wrapper deletes it. FALSE for a null handle.
    BOOL Attach(HGDIOBJ hObject);
    // Gives ownership back; returns the handle.
    HGDIOBJ Detach();
    // Deletes the owned object. FALSE when there is none.
    BOOL DeleteObject();
    // Wraps a stock object; deleting a stock object leaves it intact.
    BOOL CreateStockObject(int nIndex);
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL UnrealizeObject();

    bool operator==(const CGdiObject& obj) const { return m_hObject == obj.m_hObject; }
    bool operator!=(const CGdiObject& obj) const { return m_hObject != obj.m_hObject; }
};
