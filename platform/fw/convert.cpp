#include "platform/fw/convert.h"

#include "platform/fw/atomic_file.h"
#include "platform/fw/document.h"
#include "platform/fw/regular_file.h"
#include "platform/fw/winapp.h"
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"
#include "platform/rich/text/utf16.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kOption = "--convert-to";
constexpr const char* kUsage = "usage: pellorin --convert-to txt|rtf|pdf -o OUT IN";

// Exit code 2 marks a command line that could not be used; no file has been touched by then.
int Fail(const std::string& message) {
    std::fprintf(stderr, "pellorin: %s\n", message.c_str());
    return 2;
}

int FailFile(const char* verb, const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "pellorin: cannot %s '%s': %s\n", verb, path.c_str(), reason.c_str());
    return 1;
}

// The end of the stretch of ASCII characters starting at `i`, eight at a time where SSE2 is
// there.
size_t AsciiEnd(std::u16string_view s, size_t i) {
    // Returns `i` itself when the character there is not ASCII, and the text's length when the
    // rest is all ASCII.
    const size_t n = s.size();
#if defined(__SSE2__)
    // A UTF-16 unit is ASCII exactly when none of the bits in 0xFF80 is set.
    const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80)), zero = _mm_setzero_si128();
    while (i + 8 <= n) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, notAscii), zero));
        // The mask has two bits for each unit, hence the halving. If unit 3 is the first that is
        // not ASCII, bits 6 and 7 are clear in `ascii`, the lowest set bit of its complement is 6,
        // and 6 / 2 gives 3.
        if (ascii != 0xFFFF) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(~ascii))) / 2;
        i += 8;
    }
#endif
    while (i < n && s[i] < 0x80) ++i;
    return i;
}

// Appends ASCII characters as their bytes, a line break as a line end and a cell mark as a tab.
void AppendAscii(std::string& out, std::u16string_view s) {
    using namespace pl::rich;
    // The output grows once by the exact count, as each ASCII unit becomes one byte. Callers must
    // pass ASCII alone; other units would be saturated or cut when narrowed.
    const size_t at = out.size();
    out.resize(at + s.size());
    char* o = out.data() + at;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i lineBreak = _mm_set1_epi8(static_cast<char>(kLineBreak)), lf = _mm_set1_epi8('\n');
    const __m128i cellMark = _mm_set1_epi8(static_cast<char>(kCellMark)), tab = _mm_set1_epi8('\t');
    for (; i + 16 <= s.size(); i += 16, o += 16) {
        // Packing saturates to 0..255, which leaves units below 0x80 unchanged, so sixteen units
        // become sixteen bytes in order.
        __m128i v = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i + 8)));
        __m128i m = _mm_cmpeq_epi8(v, lineBreak);
        // A select without branches: bytes that match the mask are cleared and filled with the
        // replacement, the others pass through.
        v = _mm_or_si128(_mm_andnot_si128(m, v), _mm_and_si128(m, lf));
        m = _mm_cmpeq_epi8(v, cellMark);
        v = _mm_or_si128(_mm_andnot_si128(m, v), _mm_and_si128(m, tab));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
    }
#endif
    for (; i < s.size(); ++i) {
        char16_t c = s[i];
        *o++ = c == kLineBreak ? '\n' : c == kCellMark ? '\t' : static_cast<char>(c);
    }
}

// Appends a paragraph's text as UTF-8 lines: a line break ends a line, a cell mark becomes a
// tab and objects leave nothing. Plain ASCII, most of any text, is narrowed straight into `out`.
void AppendParagraphText(std::string& out, std::u16string_view text, std::u16string& wide) {
    using namespace pl::rich;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        // The text is taken as alternating runs: "ab", then "éü", then "c". Both halves of a
        // surrogate pair are above 0x7F, so a run boundary cannot separate them.
        size_t j = AsciiEnd(text, i);
        if (j > i) {
            AppendAscii(out, text.substr(i, j - i));
            i = j;
        }
        while (j < n && text[j] >= 0x80) ++j;
        if (j > i) {
            // Objects go before the conversion, so that characters around one join as the
            // text reads without it.
            wide.clear();
            for (size_t k = i; k < j; ++k)
                if (text[k] != kObjectChar) wide.push_back(text[k]);
            AppendUtf16AsUtf8(out, wide);
            i = j;
        }
    }
}

// Prints `input` as the program's print switch does, into a temporary PDF that then replaces
// `output` the way every conversion writes its result.
int ConvertToPdf(const std::string& input, const std::string& output) {
    const char* tmp = std::getenv("TMPDIR");
    std::string temp = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellorin-convert-XXXXXX.pdf";
    int fd = ::mkstemps(temp.data(), 4);
    if (fd < 0) return FailFile("write", output, std::string("no temporary file: ") + std::strerror(errno));
    ::close(fd);
    int code = AfxPrintDocumentToPdf(input, temp);
    std::string pdf, reason;
    // However many pages: the limit is the one of documents the editor reads, not of what it writes.
    bool read = code == 0 && AfxReadRegularFile(temp, pdf, reason, std::numeric_limits<off_t>::max());
    ::unlink(temp.c_str());
    if (code != 0) return code; // the print job has said why
    if (!read) return FailFile("write", output, reason);
    CString why;
    if (!AfxWriteFileAtomically(CString(output), pdf, why)) return FailFile("write", output, why.str());
    return 0;
}

} // namespace

std::string AfxDocumentText(const pl::rich::Document& doc) {
    using namespace pl::rich;
    // Length() is taken as characters plus paragraph ends, with a sixteenth more for characters
    // that need several bytes: 1600 gives 1701 bytes. Longer text just makes the string grow.
    std::string out;
    // One byte a character and a line end a paragraph, most of the time.
    out.reserve(static_cast<size_t>(doc.Length()) + 1 + doc.Length() / 16);
    // One scratch string serves every paragraph, so its capacity is reused.
    std::u16string wide;
    const size_t count = doc.ParagraphCount();
    for (size_t i = 0; i < count; ++i) {
        const std::u16string& text = doc.Para(i).text;
        // An empty last paragraph adds no line unless it is the only one: a document of one empty
        // paragraph still gives a single "\n".
        if (i + 1 == count && text.empty() && i > 0) break;
        // A paragraph of objects alone leaves no line.
        if (!text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c == kObjectChar; }))
            continue;
        AppendParagraphText(out, text, wide);
        out.push_back('\n');
    }
    return out;
}

int AfxRunConversion(int argc, char** argv, bool& handled) {
    handled = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == kOption || a.substr(0, kOption.size() + 1) == std::string(kOption) + "=") handled = true;
    }
    if (!handled) return 0;

    std::string format, output, input;
    bool haveFormat = false, haveOutput = false, haveInput = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == kOption || a == std::string_view("-o") || a == std::string_view("--output")) {
            if (i + 1 >= argc) return Fail(std::string(a) + " needs a value; " + kUsage);
            std::string value = argv[++i];
            if (a == kOption) {
                format = value;
                haveFormat = true;
            } else {
                if (haveOutput) return Fail("more than one output file given; " + std::string(kUsage));
                output = value;
                haveOutput = true;
            }
        } else if (a.substr(0, kOption.size() + 1) == std::string(kOption) + "=") {
            format = std::string(a.substr(kOption.size() + 1));
            haveFormat = true;
        } else if (a.size() > 1 && a[0] == '-' && a != std::string_view("-")) {
            return Fail("unknown option '" + std::string(a) + "' for --convert-to; " + kUsage);
        } else {
            if (haveInput) return Fail("more than one input file given; " + std::string(kUsage));
            input = std::string(a);
            haveInput = true;
        }
    }
    if (!haveFormat || format.empty())
        return Fail("--convert-to needs a format (txt, rtf or pdf); " + std::string(kUsage));
    if (format != "txt" && format != "rtf" && format != "pdf")
        return Fail("unknown format '" + format + "' for --convert-to: use txt, rtf or pdf");
    if (!haveOutput || output.empty()) return Fail("--convert-to needs an output file (-o OUT); " + std::string(kUsage));
    if (!haveInput || input.empty()) return Fail("--convert-to needs an input file; " + std::string(kUsage));

    std::string bytes, reason;
    if (!AfxReadRegularFile(input, bytes, reason)) return FailFile("read", input, reason);
    pl::rich::ReadResult read = pl::rich::ReadDocument(bytes);
    if (!read.Ok()) return FailFile("read", input, read.error.empty() ? "it holds no document" : read.error);
    std::string().swap(bytes); // the input is not needed any more: keep the peak down
    if (format == "pdf") {
        // The application prints it; what was read here only made sure it opens.
        read.document.reset();
        return ConvertToPdf(input, output);
    }

    std::string data = format == "txt" ? AfxDocumentText(*read.document) : pl::rich::WriteRtf(*read.document);
    read.document.reset();
    CString why;
    if (!AfxWriteFileAtomically(CString(output), data, why)) return FailFile("write", output, why.str());
    return 0;
}
