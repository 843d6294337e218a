// Text forms of a setting's bytes: base64 (written), hex (also read), and the UTF-8 test that
// decides whether a string can go into the JSON file as it is.
#include <array>

#include "platform/win/res/settings_store.h"

namespace pl::res {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns the 6-bit value of a base64 digit, the index of that character in kAlphabet, or -1 for
// any other character. The padding sign '=' also gives -1, so DecodeBase64 has to deal with it
// before calling this.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Every started group of three bytes takes four characters, so 4 bytes need (4 + 2) / 3 * 4 =
    // 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes become one 24-bit number that is cut into four 6-bit indices from the top.
        // Bytes 0, 1, 2 give 0x000102, the indices 0, 0, 4, 2 and the text "AAEC".
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out += kAlphabet[(v >> shift) & 63];
    }
    size_t left = bytes.size() - i;
    // One or two bytes left over are padded with zero bits, and '=' stands for each missing byte.
    // A single 0xFF gives the indices 63 and 48, so "/w==".
    if (left > 0) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (left == 2) v |= uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += left == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Works in groups of four characters. Empty text is valid and gives no bytes. On failure the
// vector may hold the groups decoded so far, so callers must go by the result.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 4) {
        std::array<int, 4> d{};
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + static_cast<size_t>(k)];
            // Padding only at the very end, in the last one or two places.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                d[static_cast<size_t>(k)] = 0;
                continue;
            }
            // Once a '=' was seen, nothing but '=' may follow in the group, so "AA=A" is refused
            // here.
            if (pad > 0) return false;
            d[static_cast<size_t>(k)] = Base64Digit(c);
            if (d[static_cast<size_t>(k)] < 0) return false;
        }
        uint32_t v = (static_cast<uint32_t>(d[0]) << 18) | (static_cast<uint32_t>(d[1]) << 12) |
                     (static_cast<uint32_t>(d[2]) << 6) | static_cast<uint32_t>(d[3]);
        bytes.push_back(static_cast<uint8_t>(v >> 16));
        // One '=' leaves two bytes in the last group, two leave one.
        if (pad < 2) bytes.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) bytes.push_back(static_cast<uint8_t>(v));
    }
    return true;
}

bool DecodeHex(const std::string& text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // A digit without its partner ends the decoding. A blank is skipped only between pairs, so
        // "0A 1b" is read but "0 A" is not.
        if (i + 1 >= text.size()) return false;
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int more;
        uint32_t cp;
        // The lead byte tells how many continuation bytes follow and holds the top bits of the
        // code point. C0 and C1 are left out because they could only start overlong forms of
        // ASCII, F5 and up because they lie past U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The whole sequence must lie inside the text before its continuation bytes are read.
        if (i + static_cast<size_t>(more) >= n) return false;
        for (int k = 1; k <= more; ++k) {
            auto c = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

} // namespace pl::res
