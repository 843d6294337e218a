// A sequence of numbers with the sums of its prefixes kept (a Fenwick tree): changing one number,
// the sum before an index and the index a running sum reaches each cost O(log n). Inserting or
// removing numbers costs one linear rebuild, done when the sums are next asked for, so a burst
// of such edits pays it once. Paragraph starts (characters) and tops (pixels) are kept this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pl::rich {

template <typename T>
class PrefixSums {
public:
    size_t Size() const { return values_.size(); }
    T Value(size_t i) const { return values_[i]; }

    void Assign(std::vector<T> values) {
        values_ = std::move(values);
        dirty_ = true;
    }
    void Clear() { Assign({}); }

    void Set(size_t i, T value) {
        if (values_[i] == value) return;
        T delta = value - values_[i];
        values_[i] = value;
        if (dirty_) return;
        for (size_t k = i + 1; k < tree_.size(); k += k & (~k + 1)) tree_[k] += delta;
    }

    // Replaces `removed` numbers at `at` with `inserted` copies of `value`.
    void Splice(size_t at, size_t removed, size_t inserted, T value) {
        if (removed == inserted) {
            for (size_t k = 0; k < inserted; ++k) Set(at + k, value);
            return;
        }
        auto first = values_.begin() + static_cast<std::ptrdiff_t>(at);
        values_.erase(first, first + static_cast<std::ptrdiff_t>(removed));
        values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(at), inserted, value);
        dirty_ = true;
    }

    // The sum of the numbers before index i (i <= Size()).
    T Before(size_t i) const {
        Build();
        T sum{};
        for (size_t k = i; k > 0; k -= k & (~k + 1)) sum += tree_[k];
        return sum;
    }
    T Total() const { return Before(values_.size()); }

    // The index whose span [Before(i), Before(i + 1)) holds x, for 0 <= x < Total(); Size() for
    // x at or past the total, 0 for x below 0. Zero numbers span nothing and are skipped.
    size_t IndexOf(T x) const {
        Build();
        if (x < T{}) return 0;
        size_t at = 0;
        size_t step = 1;
        while (step * 2 < tree_.size()) step *= 2;
        for (; step > 0; step /= 2) {
            size_t next = at + step;
            if (next < tree_.size() && tree_[next] <= x) {
                at = next;
                x -= tree_[next];
            }
        }
        return at;
    }

private:
    void Build() const {
        if (!dirty_) return;
        tree_.assign(values_.size() + 1, T{});
        for (size_t k = 1; k < tree_.size(); ++k) {
            tree_[k] += values_[k - 1];
            size_t parent = k + (k & (~k + 1));
            if (parent < tree_.size()) tree_[parent] += tree_[k];
        }
        dirty_ = false;
    }

    std::vector<T> values_;
    mutable std::vector<T> tree_; // tree_[k] sums the values (k - lowbit(k), k]
    mutable bool dirty_ = true;
};

} // namespace pl::rich
