// Slots for platform objects behind opaque handles: each handle value encodes a slot and a
// generation, so a handle of a destroyed object is recognised instead of reaching freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pl {

template <typename T> class HandleTable {
public:
    // Handle values are never 0: slot + 1 in the low 16 bits, the generation above.
    uintptr_t add(std::unique_ptr<T> object) {
        size_t slot = 0;
        while (slot < slots_.size() && slots_[slot].object) ++slot;
        if (slot == slots_.size()) {
            if (slot >= kMaxSlots) return 0;
            slots_.push_back({});
        }
        Slot& s = slots_[slot];
        s.generation = (s.generation + 1) & 0x7FFF;
        if (s.generation == 0) s.generation = 1;
        s.object = std::move(object);
        return (uintptr_t(s.generation) << 16) | (slot + 1);
    }

    T* get(uintptr_t handle) const {
        const size_t slot = (handle & 0xFFFF);
        if (slot == 0 || slot > slots_.size() || (handle >> 31) != 0) return nullptr;
        const Slot& s = slots_[slot - 1];
        if (!s.object || s.generation != (handle >> 16)) return nullptr;
        return s.object.get();
    }

    bool remove(uintptr_t handle) {
        if (!get(handle)) return false;
        // Moved out first: destroying the object may touch the table (a menu's pop-ups).
        std::unique_ptr<T> dying = std::move(slots_[(handle & 0xFFFF) - 1].object);
        return true;
    }

    // The handle of the first live object for which pred(object) holds, or 0.
    template <typename Pred> uintptr_t findIf(Pred pred) const {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object && pred(*slots_[i].object))
                return (uintptr_t(slots_[i].generation) << 16) | (i + 1);
        return 0;
    }

    template <typename H> T* get(H handle) const { return get(reinterpret_cast<uintptr_t>(handle)); }
    template <typename H> bool remove(H handle) { return remove(reinterpret_cast<uintptr_t>(handle)); }

private:
    static constexpr size_t kMaxSlots = 0xFFFF;
    struct Slot {
        uint32_t generation = 0;
        std::unique_ptr<T> object;
    };
    std::vector<Slot> slots_;
};

} // namespace pl
