/*
 * Keeps run-time type data as static CRuntimeClass records joined in two chains: m_pBaseClass
 * leads from a class up to CObject, and m_pNextClass links the registered classes. Kind tests
 * start from the object's virtual GetRuntimeClass and climb the first chain; lookups by name walk
 * the second, which AFX_CLASSINIT constructors fill.
 */
#include "platform/fw/object.h"

#include <cstring>

namespace {

// The head of the class list; a function-local static so that registration during static
// initialisation of other files never sees it unconstructed.
CRuntimeClass*& ClassListHead() {
    static CRuntimeClass* head = nullptr;
    return head;
}

} // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                       nullptr, nullptr, nullptr};

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
    // Pushes at the front and links the record itself, not a copy, so the record must outlive the
    // list.
    pNewClass->m_pNextClass = ClassListHead();
    ClassListHead() = pNewClass;
}

CObject* CRuntimeClass::CreateObject() const {
    if (!m_pfnCreateObject) return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // Starts at this, so a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass) return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (!lpszClassName) return nullptr;
    for (CRuntimeClass* p = ClassListHead(); p; p = p->m_pNextClass)
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
    return nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
