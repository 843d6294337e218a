// Little-endian byte building for the binary resource formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/res/utf.h"
#include "tools/rc/diagnostics.h"

namespace rc {

class Bytes {
public:
    void u8(uint32_t v) { d_.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v);
        u16(v >> 16);
    }
    void raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        d_.insert(d_.end(), b, b + n);
    }
    // UTF-16 of a UTF-8 string, with a terminator when asked. A terminated string ends at its
    // first NUL for whoever reads it, so one inside it (not just spelled out at the end) would
    // cut the text and misplace all that follows: refused.
    void wstr(std::string_view utf8, const SourceLoc& loc, bool terminate = true) {
        if (terminate) {
            while (!utf8.empty() && utf8.back() == '\0')
                utf8.remove_suffix(1);
            if (utf8.find('\0') != std::string_view::npos)
                throw Error(loc, "the string holds a NUL character before its end, which would "
                                 "cut it short");
        }
        for (char16_t c : utf16(utf8, loc))
            u16(c);
        if (terminate) u16(0);
    }
    // Pads with zeros to a multiple of four from the resource's start.
    void align4() {
        while (d_.size() % 4)
            d_.push_back(0);
    }
    void patch16(size_t at, uint32_t v) {
        d_[at] = static_cast<uint8_t>(v);
        d_[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    size_t size() const { return d_.size(); }
    std::vector<uint8_t>& data() { return d_; }

    static std::u16string utf16(std::string_view utf8, const SourceLoc& loc) {
        std::u16string w;
        if (!pl::res::Utf8ToUtf16(utf8, w))
            throw Error(loc, "the string is not valid UTF-8 (scripts are read as UTF-8)");
        return w;
    }

private:
    std::vector<uint8_t> d_;
};

} // namespace rc
