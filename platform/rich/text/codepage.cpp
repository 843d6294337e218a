#include "platform/rich/text/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace pl::rich {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string IconvName(int cp) {
    switch (cp) {
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    // The Mac's pages for East Asian scripts are near enough the standard ones they extend.
    case 10001: return "CP932";
    case 10002: return "BIG5";
    case 10003: return "EUC-KR";
    case 10008: return "GB2312";
    case 10007: return "MAC-CYRILLIC";
    case 10017: return "MACUKRAINIAN";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default: return "CP" + std::to_string(cp);
    }
}

bool IsDoubleBytePage(int cp) {
    return cp == 932 || cp == 936 || cp == 949 || cp == 950 || cp == 1361 || cp == 10001 ||
           cp == 10002 || cp == 10003 || cp == 10008;
}

// Converts `in` with iconv into one UTF-16 unit; returns U+FFFD when it fails or needs two units.
char16_t ConvertOne(iconv_t cd, const char* in, size_t len) {
    char16_t out[4];
    char* inp = const_cast<char*>(in);
    size_t inLeft = len;
    char* outp = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    // Pages that compose (1255, 1258) hold a base character back, waiting for a combining mark
    // to follow: it comes out with the flush.
    if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &outp, &outLeft);
    if (r == static_cast<size_t>(-1) || inLeft != 0 || outLeft != sizeof(out) - 2) return 0xFFFD;
    return out[0];
}

struct IconvHandle {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    explicit IconvHandle(const std::string& from) { cd = iconv_open("UTF-16LE", from.c_str()); }
    ~IconvHandle() {
        if (ok()) iconv_close(cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

std::mutex& PairMutex() {
    static std::mutex m;
    return m;
}

} // namespace

int CodePageForCharset(int charset) {
    switch (charset) {
    case 0: return 1252;
    case 2: return 1252; // symbol fonts: bytes name glyphs, shown through the font
    case 77: return 10000;
    case 78: return 10001; // the Mac's Japanese
    case 79: return 10003; // Korean
    case 80: return 10008; // Simplified Chinese
    case 81: return 10002; // Traditional Chinese
    case 88: return 10029; // Central European
    case 89: return 10007; // Cyrillic
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

CodePage::CodePage(int number) : number_(number) {
    for (int b = 0; b < 256; ++b)
        table_[b] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
    if (number == 1252 || number == 0) {
        number_ = 1252;
        return;
    }
    if (number == 65001) {
        // UTF-8: ASCII as it is; a byte that starts a longer character waits for the rest, any
        // other byte past ASCII alone is none.
        utf8_ = true;
        for (int b = 0x80; b < 0x100; ++b) table_[b] = b >= 0xC2 && b <= 0xF4 ? 0 : 0xFFFD;
        return;
    }
    IconvHandle h(IconvName(number));
    if (!h.ok()) {
        number_ = 1252;
        return;
    }
    char16_t table[256];
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        char16_t u = ConvertOne(h.cd, &c, 1);
        // A byte that fails alone on a double-byte page leads a pair.
        table[b] = (IsDoubleBytePage(number) && b >= 0x80 && u == 0xFFFD) ? 0 : u;
    }
    // RTF is written in ASCII: a page that reads the space, the letters and the digits as other
    // characters (the EBCDIC pages) cannot be the page of its text, which is read as
    // Windows-1252 instead.
    for (int b = 0x20; b < 0x7F; ++b) {
        const bool plain = b == ' ' || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
                           (b >= 'a' && b <= 'z');
        if (plain && table[b] != b) {
            number_ = 1252;
            return;
        }
    }
    doubleByte_ = IsDoubleBytePage(number);
    std::copy(std::begin(table), std::end(table), std::begin(table_));
}

const CodePage& CodePage::Get(int codePage) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard lock(mutex);
    auto& slot = pages[codePage];
    if (!slot) slot = std::make_unique<CodePage>(codePage);
    return *slot;
}

char16_t CodePage::Pair(unsigned char lead, unsigned char trail) const {
    if (!doubleByte_) return 0xFFFD;
    std::lock_guard lock(PairMutex());
    if (pairCache_.empty()) pairCache_.assign(65536, 0);
    char16_t& slot = pairCache_[(lead << 8) | trail];
    if (slot == 0) {
        IconvHandle h(IconvName(number_));
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        slot = h.ok() ? ConvertOne(h.cd, in, 2) : 0xFFFD;
        if (slot == 0) slot = 0xFFFD;
    }
    return slot;
}

int CodePage::SequenceLength(unsigned char first) const {
    if (first < 0x80 || table_[first] != 0) return 1;
    if (!utf8_) return 2;
    return first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
}

char32_t CodePage::Sequence(const unsigned char* s, int n) const {
    if (n < 1 || n != SequenceLength(s[0])) return 0xFFFD;
    if (n == 1) return table_[s[0]];
    if (!utf8_) return Pair(s[0], s[1]);
    char32_t c = s[0] & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        if (!Continues(s[k])) return 0xFFFD;
        c = (c << 6) | (s[k] & 0x3F);
    }
    // Too long a form, a surrogate, or past the last code point: none.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0xFFFD;
    return c;
}

size_t CodePage::Next(const unsigned char* s, size_t n, char32_t& c) const {
    const auto len = static_cast<size_t>(SequenceLength(s[0]));
    size_t have = 1;
    while (have < len && have < n && Continues(s[have])) ++have;
    if (have == len) {
        c = Sequence(s, static_cast<int>(len));
        return len;
    }
    if (have == n) return 0;
    c = 0xFFFD;
    return have;
}

void CodePage::Decode(std::u16string& out, std::string_view bytes) const {
    auto u = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < bytes.size();) {
        char32_t c = 0xFFFD;
        size_t took = Next(u + i, bytes.size() - i, c);
        char16_t units[2];
        out.append(units, PutUtf16(units, took ? c : 0xFFFD));
        i += took ? took : bytes.size() - i;
    }
}

int EncodeWindows1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c && c != 0xFFFD) return 0x80 + i;
    return -1;
}

} // namespace pl::rich
