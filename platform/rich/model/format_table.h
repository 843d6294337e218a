// Interns formats so that runs and paragraphs carry a small index and equal formats share one
// entry; index 0 is always the default format.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pl::rich {

template <typename Format, typename Hash> class FormatTable {
public:
    FormatTable() { Intern(Format{}); }

    uint32_t Intern(const Format& f) {
        auto it = index_.find(f);
        if (it != index_.end()) return it->second;
        auto id = static_cast<uint32_t>(formats_.size());
        formats_.push_back(f);
        index_.emplace(f, id);
        return id;
    }
    const Format& operator[](uint32_t id) const { return formats_[id]; }
    size_t size() const { return formats_.size(); }

private:
    std::vector<Format> formats_;
    std::unordered_map<Format, uint32_t, Hash> index_;
};

} // namespace pl::rich
