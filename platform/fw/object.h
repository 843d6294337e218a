// The root of the framework's class tree: runtime classes, kind tests and dynamic creation.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

class CObject;
class CArchive;

// The implement macros fill this struct by position, so reordering or inserting fields means
// changing them and the classCObject initialiser too.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                  // 0xFFFF for classes that are not serializable
    CObject* (*m_pfnCreateObject)(); // null for classes that cannot be created dynamically
    // Null only at the root of a chain, where it ends the walk in IsDerivedFrom.
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // the class list, filled during static initialisation

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
};

// Enters a class into the framework's class list; used by the serial-class macros.
struct AFX_CLASSINIT {
    // Stores the pointer in the list and writes its m_pNextClass; entering the same record twice
    // would break the chain.
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    static CRuntimeClass classCObject;

protected:
    // Protected, so a plain CObject cannot be created on its own, only as the base of another
    // class.
    CObject() = default;

public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Pastes the name onto "class": RUNTIME_CLASS(CObject) becomes &CObject::classCObject. The
// argument must therefore be a bare class name, without a namespace or outer class.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access level at public, so members declared after the macro need their own access
// specifier.
#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// Only the address of the base class's record is taken, so it does not matter which file's statics
// are initialised first. The record starts unlinked, with a null m_pNextClass.
#define PL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                   \
    CRuntimeClass class_name::class##class_name = {#class_name,                                   \
                                                   static_cast<int>(sizeof(class_name)),           \
                                                   wSchema,                                        \
                                                   pfnNew,                                         \
                                                   RUNTIME_CLASS(base_class_name),                 \
                                                   nullptr};                                       \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// Gives kind tests only: with a null creator, CRuntimeClass::CreateObject returns null for such a
// class.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    PL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// Needs a default constructor, and the caller owns the object made by new. Schema 0xFFFF keeps
// IsSerializable false.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() { return new class_name; }                                 \
    PL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The only one of these macros that registers the class, so FromName finds classes implemented
// with it but not those using the other two. The static's name contains the class name, which lets
// one source file implement several classes.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                     \
    CObject* class_name::CreateObject() { return new class_name; }                                 \
    PL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)     \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));
