// Splits RTF bytes into tokens: group braces, control words with their signed parameter,
// control symbols, \'hh bytes, runs of text and \bin data. Line ends in the input are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pl::rich::rtf {

// The letters a control word is made of: a word ends at the first byte that is not one.
inline bool IsWordLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether RTF text `s` begins with control word `word` (given with its backslash) itself, not
// with a longer word that begins with the same letters.
inline bool StartsWithWord(std::string_view s, std::string_view word) {
    return s.starts_with(word) && (s.size() == word.size() || !IsWordLetter(s[word.size()]));
}

enum class TokenKind : uint8_t {
    End,        // no more input
    GroupOpen,  // {
    GroupClose, // }
    Word,       // \word or \wordN
    Symbol,     // \x for a non-letter x (\~, \-, \*, \{, ...; "\n" for a backslash-newline)
    HexByte,    // \'hh; param is the byte
    Text,       // bytes without specials
};

struct Token {
    TokenKind kind = TokenKind::End;
    bool hasParam = false;
    int32_t param = 0;
    std::string_view text; // the word's letters, the symbol, or the text bytes
    size_t offset = 0;     // of the token's first byte
    uint32_t hash = 0;     // a word's WordHash, taken while its letters were read
};

// FNV-1a of a control word's letters, one letter at a time.
constexpr uint32_t kWordHashStart = 2166136261u;
constexpr uint32_t WordHashStep(uint32_t h, char c) { return (h ^ static_cast<unsigned char>(c)) * 16777619u; }
constexpr uint32_t WordHash(std::string_view s) {
    uint32_t h = kWordHashStart;
    for (char c : s) h = WordHashStep(h, c);
    return h;
}

// Bytes that end a run of text.
struct SpecialBytes {
    bool v[256] = {};
    constexpr SpecialBytes() { v['\\'] = v['{'] = v['}'] = v['\r'] = v['\n'] = true; }
    constexpr bool operator[](unsigned char c) const { return v[c]; }
};
inline constexpr SpecialBytes kSpecialBytes{};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view input) : in_(input) {}

    Token Next() {
        Token t;
        Next(t);
        return t;
    }

    // The same into `t`, field by field: a token built whole and then copied would be read
    // back with wide loads right after narrow stores, which stalls on every token. The scan
    // keeps its position in a local: every byte read might otherwise be taken to alias pos_.
    void Next(Token& t) {
        t.hasParam = false;
        t.param = 0;
        t.hash = 0;
        const char* d = in_.data();
        const size_t n = in_.size();
        size_t p = pos_;
        while (p < n && (d[p] == '\r' || d[p] == '\n')) ++p;
        if (p >= n) {
            pos_ = p;
            return Set(t, TokenKind::End, {}, p);
        }
        switch (d[p]) {
        case '{': pos_ = p + 1; return Set(t, TokenKind::GroupOpen, {}, p);
        case '}': pos_ = p + 1; return Set(t, TokenKind::GroupClose, {}, p);
        case '\\': pos_ = Control(t, p); return;
        default: {
            size_t end = TextEnd(p + 1);
            pos_ = end;
            return Set(t, TokenKind::Text, std::string_view(d + p, end - p), p);
        }
        }
    }

    // The `n` bytes after a \binN word; false (and nothing consumed) when the input is shorter.
    bool ReadBinary(size_t n, std::string_view& out) {
        if (n > in_.size() - pos_) return false;
        out = in_.substr(pos_, n);
        pos_ += n;
        return true;
    }

    size_t Offset() const { return pos_; }
    std::string_view Input() const { return in_; }

private:
    static constexpr int32_t kParamMax = 2147483647;

    // The offset of the first special byte at or after `i` (the input's size when none is).
    // Text runs are most of a document's bytes, so this looks at 16 bytes at a time.
    size_t TextEnd(size_t i) const {
        const char* p = in_.data();
        const size_t n = in_.size();
#if defined(__SSE2__)
        const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{'),
                      close = _mm_set1_epi8('}'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        while (i + 16 <= n) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i hit = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                _mm_or_si128(_mm_cmpeq_epi8(v, close),
                             _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
            if (int mask = _mm_movemask_epi8(hit)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            i += 16;
        }
#endif
        while (i < n && !kSpecialBytes[static_cast<unsigned char>(p[i])]) ++i;
        return i;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    static void Set(Token& t, TokenKind kind, std::string_view text, size_t offset) {
        t.kind = kind;
        t.text = text;
        t.offset = offset;
    }

    // Reads the control starting with the backslash at `start`; returns where it ends.
    size_t Control(Token& t, size_t start) const {
        const char* d = in_.data();
        const size_t n = in_.size();
        size_t p = start + 1;
        if (p >= n) {
            Set(t, TokenKind::Symbol, "\\", start);
            return p;
        }
        char c = d[p];
        if (!IsWordLetter(c)) {
            ++p;
            if (c == '\'') {
                int hi = p < n ? Hex(d[p]) : -1;
                int lo = p + 1 < n ? Hex(d[p + 1]) : -1;
                if (hi >= 0 && lo >= 0) {
                    t.hasParam = true;
                    t.param = hi * 16 + lo;
                    Set(t, TokenKind::HexByte, std::string_view(d + start, 4), start);
                    return p + 2;
                }
                Set(t, TokenKind::Symbol, "'", start);
                return p;
            }
            if (c == '\r' || c == '\n')
                Set(t, TokenKind::Symbol, "\n", start);
            else
                Set(t, TokenKind::Symbol, std::string_view(d + p - 1, 1), start);
            return p;
        }
        const size_t w = p;
        uint32_t h = kWordHashStart;
        while (p < n && IsWordLetter(d[p])) h = WordHashStep(h, d[p++]);
        Set(t, TokenKind::Word, std::string_view(d + w, p - w), start);
        t.hash = h;
        if (p < n) {
            bool neg = d[p] == '-' && p + 1 < n && IsDigit(d[p + 1]);
            if (neg || IsDigit(d[p])) {
                if (neg) ++p;
                int64_t v = 0;
                while (p < n && IsDigit(d[p])) {
                    if (v <= kParamMax) v = v * 10 + (d[p] - '0');
                    ++p;
                }
                if (v > kParamMax) v = kParamMax; // numbers clamp
                t.hasParam = true;
                t.param = static_cast<int32_t>(neg ? -v : v);
            }
            if (p < n && d[p] == ' ') ++p;
        }
        return p;
    }

    std::string_view in_;
    size_t pos_ = 0;
};

} // namespace pl::rich::rtf
