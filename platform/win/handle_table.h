// A table of objects addressed by opaque handles that carry a slot and a generation, so that a
// handle to a destroyed object is recognised as stale instead of reaching freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pl {

template <class T> class HandleTable {
public:
    // At most `limit` live objects; the handle's 16 index bits allow no more than 65535.
    explicit HandleTable(size_t limit = 65534) : limit_(clampLimit(limit)) {}

    // Returns 0 when the table is full.
    uintptr_t add(std::unique_ptr<T> object) {
        if (!object || live_ >= limit_) return 0;
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        ++live_;
        return encode(index, slot.generation);
    }

    T* get(uintptr_t handle) const {
        uint32_t index, generation;
        if (!decode(handle, index, generation)) return nullptr;
        const Slot& slot = slots_[index];
        return slot.generation == generation ? slot.object.get() : nullptr;
    }

    // Frees the object; the slot's generation moves on so old handles stop matching.
    std::unique_ptr<T> remove(uintptr_t handle) {
        uint32_t index, generation;
        if (!decode(handle, index, generation)) return nullptr;
        Slot& slot = slots_[index];
        if (slot.generation != generation || !slot.object) return nullptr;
        std::unique_ptr<T> object = std::move(slot.object);
        slot.generation = slot.generation == 0xFFFF ? 1 : slot.generation + 1;
        free_.push_back(index);
        --live_;
        return object;
    }

    size_t size() const { return live_; }
    size_t limit() const { return limit_; }
    // Lowers or raises the limit (tests use a small one); live objects above it stay, and new
    // ones fail until enough are gone. Returns the limit before.
    size_t setLimit(size_t limit) {
        const size_t old = limit_;
        limit_ = clampLimit(limit);
        return old;
    }

    template <class F> void forEach(F&& f) const {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object) f(encode(i, slots_[i].generation), *slots_[i].object);
    }

private:
    static size_t clampLimit(size_t limit) { return limit < 65535 ? limit : 65535; }

    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<T> object;
    };
    // Values stay within 32 bits and above 0xFFFF, clear of the special small handle values.
    static uintptr_t encode(uint32_t index, uint32_t generation) {
        return (static_cast<uintptr_t>(generation) << 16) | (index + 1);
    }
    bool decode(uintptr_t handle, uint32_t& index, uint32_t& generation) const {
        if (handle > 0xFFFFFFFFu) return false;
        uint32_t low = static_cast<uint32_t>(handle & 0xFFFF);
        generation = static_cast<uint32_t>(handle >> 16);
        if (low == 0 || generation == 0) return false;
        index = low - 1;
        return index < slots_.size();
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t limit_;
    size_t live_ = 0;
};

} // namespace pl
