// Maps from platform handles to the framework objects that wrap them (windows, menus).
// A permanent entry belongs to an object that attached itself; a temporary object is made on
// demand for a handle nobody wraps and lives until the temporaries are deleted at idle time.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

template <class TObject, class THandle, THandle TObject::*pHandle> class CHandleMap {
public:
    CHandleMap() = default;
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;
    ~CHandleMap() { DeleteTemp(); }

    TObject* LookupPermanent(THandle h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    TObject* LookupTemporary(THandle h) const {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second.get();
    }
    void SetPermanent(THandle h, TObject* pObject) { m_permanent[h] = pObject; }
    void RemovePermanent(THandle h) { m_permanent.erase(h); }

    // The permanent object, else the temporary one, else a new temporary TObject.
    TObject* FromHandle(THandle h) { return FromHandleAs<TObject>(h); }

    // As FromHandle, for a wrapper class derived from TObject: an existing object is returned
    // only when it is a T. A temporary of another class is kept alive (until DeleteTemp) but
    // replaced in the map, so pointers handed out earlier stay valid.
    template <class T> T* FromHandleAs(THandle h) {
        if (!h) return nullptr;
        if (T* p = dynamic_cast<T*>(LookupPermanent(h))) return p;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end()) {
            if (T* p = dynamic_cast<T*>(it->second.get())) return p;
            m_retired.push_back(std::move(it->second));
            m_temporary.erase(it);
        }
        auto pNew = std::make_unique<T>();
        T* pResult = pNew.get();
        pResult->*pHandle = h;
        m_temporary.emplace(h, std::move(pNew));
        return pResult;
    }

    // Deletes every temporary object; their handles are cleared first so that no wrapper's
    // destructor destroys the object it only stood for.
    void DeleteTemp() {
        std::unordered_map<THandle, std::unique_ptr<TObject>> temporary;
        std::vector<std::unique_ptr<TObject>> retired;
        temporary.swap(m_temporary);
        retired.swap(m_retired);
        for (auto& entry : temporary)
            entry.second.get()->*pHandle = THandle{};
        for (auto& p : retired)
            p.get()->*pHandle = THandle{};
    }

    size_t TemporaryCount() const { return m_temporary.size() + m_retired.size(); }

private:
    std::unordered_map<THandle, TObject*> m_permanent;
    std::unordered_map<THandle, std::unique_ptr<TObject>> m_temporary;
    std::vector<std::unique_ptr<TObject>> m_retired;
};
