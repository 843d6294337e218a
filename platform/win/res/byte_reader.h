// Bounds-checked little-endian reading of binary resources: a read past the end fails and
// stays failed, so a parser checks once at the end instead of after every field.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/win/res/utf.h"

namespace pl::res {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : d_(data) {}

    bool ok() const { return ok_; }
    size_t pos() const { return pos_; }
    size_t remaining() const { return ok_ ? d_.size() - pos_ : 0; }
    std::span<const uint8_t> data() const { return d_; }

    uint8_t u8() { return static_cast<uint8_t>(take(1)); }
    uint16_t u16() { return static_cast<uint16_t>(take(2)); }
    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    int16_t i16() { return static_cast<int16_t>(u16()); }

    std::span<const uint8_t> bytes(size_t n) {
        if (!ok_ || n > d_.size() - pos_) return fail(), std::span<const uint8_t>{};
        auto s = d_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    // A zero-terminated UTF-16 string, converted to UTF-8.
    std::string wstr() {
        std::u16string w;
        for (;;) {
            const uint16_t c = u16();
            if (!ok_ || c == 0) break;
            w.push_back(static_cast<char16_t>(c));
        }
        return Utf16ToUtf8(w);
    }
    // Skips to the next multiple of four from `base`.
    void align4(size_t base = 0) {
        const size_t rel = pos_ - base;
        if (rel % 4) bytes(4 - rel % 4);
    }
    void seek(size_t at) {
        if (at > d_.size())
            fail();
        else
            pos_ = at;
    }
    void fail() { ok_ = false; }

private:
    uint64_t take(size_t n) {
        if (!ok_ || n > d_.size() - pos_) {
            ok_ = false;
            return 0;
        }
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= uint64_t(d_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    std::span<const uint8_t> d_;
    size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace pl::res
