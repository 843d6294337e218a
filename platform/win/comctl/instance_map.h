// Per-window state of a common control: created on WM_NCCREATE, owned here, dropped on
// WM_NCDESTROY. Handles carry generations, so a stale handle never finds another window's state.
#pragma once

#include <map>
#include <memory>

#include "platform/win/types.h"

namespace pl::comctl {

template <class T> class InstanceMap {
public:
    T* create(HWND hwnd) {
        auto& slot = map_[hwnd];
        slot = std::make_unique<T>();
        return slot.get();
    }
    T* find(HWND hwnd) const {
        auto it = map_.find(hwnd);
        return it == map_.end() ? nullptr : it->second.get();
    }
    void destroy(HWND hwnd) { map_.erase(hwnd); }

private:
    std::map<HWND, std::unique_ptr<T>> map_;
};

} // namespace pl::comctl
