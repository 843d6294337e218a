// Filters, name display and the reading of one folder for the file dialogs.
#include "platform/fw/filedialog_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace pl::fw::filedlg {

namespace {

// Folds A to Z only and ignores the locale; the bytes of a multi-byte UTF-8 character pass
// through, so accented letters compare case-sensitively.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MatchFrom(std::string_view p, std::string_view n) {
    // Iterative match with one backtrack point for the last '*', linear enough for file names.
    size_t pi = 0, ni = 0, star = std::string_view::npos, resume = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || Lower(p[pi]) == Lower(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            resume = ni;
        } else if (star != std::string_view::npos) {
            // Lets the last star swallow one more byte and retries the rest of the pattern from
            // there.
            pi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over may stand for nothing, so "a*" matches "a".
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

std::string Trimmed(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    return std::string(s.substr(a, b - a));
}

// unique_ptr skips its deleter for a null pointer, so closedir gets only a handle that opendir
// returned.
struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

} // namespace

std::vector<FilterEntry> ParseFilter(std::string_view filter, char separator) {
    std::vector<FilterEntry> out;
    size_t at = 0;
    auto next = [&](std::string_view& part) {
        if (at >= filter.size()) return false;
        size_t end = filter.find(separator, at);
        if (end == std::string_view::npos) end = filter.size();
        part = filter.substr(at, end - at);
        at = end + 1;
        return true;
    };
    std::string_view name, patterns;
    while (next(name) && !name.empty()) {
        FilterEntry e;
        e.name = std::string(name);
        // A name without a pattern part must not inherit the view left from the previous entry;
        // the empty view becomes "*.*" below.
        if (!next(patterns)) patterns = {};
        size_t p = 0;
        while (p <= patterns.size()) {
            size_t semi = patterns.find(';', p);
            if (semi == std::string_view::npos) semi = patterns.size();
            std::string one = Trimmed(patterns.substr(p, semi - p));
            if (!one.empty()) e.patterns.push_back(one);
            p = semi + 1;
        }
        if (e.patterns.empty()) e.patterns.push_back("*.*");
        out.push_back(std::move(e));
    }
    return out;
}

bool MatchPattern(std::string_view pattern, std::string_view name) {
    // Without this shortcut "*.*" would demand a dot and hide a name such as "README".
    if (pattern == "*.*" || pattern == "*") return true;
    return MatchFrom(pattern, name);
}

// An empty pattern list matches nothing; ParseFilter gives each entry at least one pattern.
bool MatchesAny(const std::vector<std::string>& patterns, std::string_view name) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return MatchPattern(p, name); });
}

namespace {

// The length of the well-formed UTF-8 sequence at s[i], or 0.
size_t SequenceAt(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t len;
    unsigned lo = 0x80, hi = 0xBF; // bounds of the second byte (no overlongs, surrogates, > 10FFFF)
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        // E0 followed by a byte below A0 would encode a value that fits in two bytes; ED followed
        // by one above 9F would give a surrogate.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this test also keeps the reads below
    // in range.
    if (i + len > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return len;
}

} // namespace

std::string DisplayName(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        size_t len = SequenceAt(raw, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            // Skips one byte only, so decoding picks up again at the next good lead: E9 followed
            // by "b" shows as U+FFFD and then "b".
            ++i;
        } else {
            out.append(raw.substr(i, len));
            i += len;
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t len = SequenceAt(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

bool NameLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]), y = Lower(b[i]);
        // Compared as unsigned so that bytes from 0x80 up sort after ASCII even where char is
        // signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// Collects into local lists and touches entries only once the folder has been opened, so a failed
// open leaves the caller's old list intact.
bool ReadFolder(const std::string& folder, const std::vector<std::string>& patterns,
                std::vector<Entry>& entries, std::string& error) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        error =
            DisplayName(folder) + "\nThis folder cannot be opened: " + std::strerror(errno) + ".";
        return false;
    }
    std::vector<Entry> folders, files;
    errno = 0;
    while (dirent* d = readdir(dir.get())) {
        std::string raw = d->d_name;
        // Drops "." and ".." along with the hidden names; the parent is added back separately
        // below.
        if (raw.empty() || raw[0] == '.') continue;
        struct stat st {};
        // Follows links: a link to a folder is entered like one; a dangling link lists as a file.
        bool isFolder = fstatat(dirfd(dir.get()), d->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        Entry e;
        e.raw = raw;
        // The patterns are not applied to folders, so navigation stays possible under a narrow
        // filter.
        if (isFolder) {
            e.kind = Entry::Kind::Folder;
            e.shown = "[" + DisplayName(raw) + "]";
            folders.push_back(std::move(e));
        } else if (MatchesAny(patterns, raw)) {
            e.kind = Entry::Kind::File;
            e.shown = DisplayName(raw);
            files.push_back(std::move(e));
        }
    }
    // Different bad bytes can display alike; the raw bytes then settle the order, whatever order
    // readdir delivered.
    auto byShown = [](const Entry& a, const Entry& b) {
        if (a.shown != b.shown) return NameLess(a.shown, b.shown);
        return a.raw < b.raw;
    };
    std::sort(folders.begin(), folders.end(), byShown);
    std::sort(files.begin(), files.end(), byShown);
    entries.clear();
    // Normalising first also recognises the root in forms such as "//" or "/tmp/..".
    if (NormalFolder(folder) != "/") entries.push_back(Entry{Entry::Kind::Parent, "..", "[..]"});
    for (Entry& e : folders)
        entries.push_back(std::move(e));
    for (Entry& e : files)
        entries.push_back(std::move(e));
    return true;
}

} // namespace pl::fw::filedlg
