// The settings file: its JSON shape, reading it (a bad file is set aside as .bad) and writing it
// atomically (temporary file in the same folder, flushed and synced, renamed over the old one).
//
//   { "format": "Pellorin settings", "version": 1,
//     "sections": { "Recent File List": { "File1": "/home/u/a.rtf" },
//                   "Dock-Bar0": { "BarID": 59392, "State": { "base64": "AAEC" } } } }
//
// A string is a JSON string ({"text-base64": ...} when its bytes are not UTF-8), a number a JSON
// integer, a binary value {"base64": ...} (or {"hex": ...} when written by hand).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/win/res/settings_store.h"

namespace pl::res {

namespace {

using json = nlohmann::json;

constexpr const char* kFormatName = "Pellorin settings";
constexpr int kVersion = 1;

// The result is built afresh, so a Bad result has no sections, even when parsing had already
// collected some.
SettingsReadResult Bad(std::string reason) {
    SettingsReadResult r;
    r.outcome = SettingsReadResult::Outcome::Bad;
    r.reason = std::move(reason);
    return r;
}

// One value of the file; false (with the reason) when it is of no kind the store knows.
bool ValueFromJson(const json& j, SettingValue& v, std::string& why) {
    if (j.is_string()) {
        v.kind = SettingValue::Kind::String;
        v.text = j.get<std::string>();
        return true;
    }
    // Only integers pass. A number with a fraction or exponent, such as 1.0, falls through to the
    // error at the end.
    if (j.is_number_integer()) {
        // Numbers are 32 bits; negative ones are kept as their two's complement.
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u > 0xFFFFFFFFull) {
                why = "a number does not fit in 32 bits";
                return false;
            }
            v.number = static_cast<uint32_t>(u);
        } else {
            auto s = j.get<int64_t>();
            if (s < -2147483648LL || s > 0xFFFFFFFFLL) {
                why = "a number does not fit in 32 bits";
                return false;
            }
            // The conversion wraps modulo 2^32, so -1 is stored as 4294967295. The store keeps no
            // sign, and the next save writes that unsigned number.
            v.number = static_cast<uint32_t>(s);
        }
        v.kind = SettingValue::Kind::Number;
        return true;
    }
    // Strings and numbers stand for themselves; all else is an object whose single member name
    // tells how its text is encoded. An object with more members is refused rather than read in
    // part.
    if (j.is_object() && j.size() == 1) {
        auto it = j.begin();
        if (!it->is_string()) {
            why = "a value of no known kind";
            return false;
        }
        const std::string text = it->get<std::string>();
        if (it.key() == "base64" || it.key() == "hex") {
            // Both spellings end up as the same bytes, and ValueToJson writes base64 only, so a
            // value entered as hex changes its form at the next save.
            bool ok = it.key() == "base64" ? DecodeBase64(text, v.bytes) : DecodeHex(text, v.bytes);
            if (!ok) {
                why = "a binary value is not valid " + it.key();
                return false;
            }
            v.kind = SettingValue::Kind::Binary;
            return true;
        }
        if (it.key() == "text-base64") {
            std::vector<uint8_t> bytes;
            if (!DecodeBase64(text, bytes)) {
                why = "a text value is not valid base64";
                return false;
            }
            v.kind = SettingValue::Kind::String;
            // The bytes are taken as they are, without a UTF-8 test. If they turn out to be valid
            // UTF-8, the next save writes them as a plain string.
            v.text.assign(bytes.begin(), bytes.end());
            return true;
        }
    }
    why = "a value of no known kind";
    return false;
}

// The counterpart of ValueFromJson: what is written here must be readable there, so a new kind
// needs a branch in both.
json ValueToJson(const SettingValue& v) {
    switch (v.kind) {
    case SettingValue::Kind::String:
        // JSON text has to be UTF-8, and dump would replace other bytes, so such strings go out as
        // base64 to come back unchanged.
        if (IsValidUtf8(v.text)) return json(v.text);
        return json{
            {"text-base64", EncodeBase64(std::vector<uint8_t>(v.text.begin(), v.text.end()))}};
    case SettingValue::Kind::Number:
        return json(v.number);
    case SettingValue::Kind::Binary:
        return json{{"base64", EncodeBase64(v.bytes)}};
    }
    return json();
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Errors are ignored here, since the new file is already in place under its name when this runs,
// and WriteSettingsFile reports success either way.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd); // the rename itself is durable only once the folder is synced
    ::close(fd);
}

} // namespace

// Checks from the outside in: JSON, format name, version, sections, values. The format comes
// before the version so that a foreign file is called foreign. One bad value makes the whole file
// Bad, as loading only the rest would lose that value at the next save.
SettingsReadResult ParseSettings(const std::string& text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return Bad("it is corrupt (not JSON, at byte " + std::to_string(e.byte) + ")");
    } catch (const std::exception&) {
        return Bad("it is corrupt (not JSON)");
    }
    if (!doc.is_object()) return Bad("it is not a settings file (no object at the top)");
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormatName)
        return Bad("it is not a Pellorin settings file (no \"format\": \"" +
                   std::string(kFormatName) + "\")");
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer())
        return Bad("it has no version number");
    // A newer file is refused, not read as far as it is understood, because saving would then drop
    // what this version does not know.
    if (version->get<int64_t>() > kVersion)
        return Bad("it was written by a newer version (" + std::to_string(version->get<int64_t>()) +
                   ")");
    if (version->get<int64_t>() < 1) return Bad("its version number is not valid");

    SettingsReadResult result;
    result.outcome = SettingsReadResult::Outcome::Loaded;
    auto sections = doc.find("sections");
    // A file without "sections" is valid and simply holds no values.
    if (sections == doc.end()) return result;
    if (!sections->is_object()) return Bad("its \"sections\" is not an object");
    for (auto s = sections->begin(); s != sections->end(); ++s) {
        if (!s->is_object()) return Bad("section \"" + s.key() + "\" is not an object");
        // JSON names differ by case but store names do not, so "Bar" and "bar" in the file fall
        // into one section here. The first spelling met stays, and a key found in both takes the
        // value read last.
        SettingSection& section = result.sections[s.key()];
        for (auto k = s->begin(); k != s->end(); ++k) {
            SettingValue v;
            std::string why;
            if (!ValueFromJson(*k, v, why))
                return Bad("in section \"" + s.key() + "\", \"" + k.key() + "\" has " + why);
            section[k.key()] = std::move(v);
        }
    }
    return result;
}

// Builds the whole document in memory, so WriteSettingsFile has the complete text before it makes
// its temporary file.
std::string FormatSettings(const SettingSections& sections) {
    json doc = json::object();
    doc["format"] = kFormatName;
    doc["version"] = kVersion;
    json all = json::object();
    for (const auto& [name, section] : sections) {
        json keys = json::object();
        for (const auto& [key, value] : section)
            keys[key] = ValueToJson(value);
        all[name] = std::move(keys);
    }
    doc["sections"] = std::move(all);
    // Names that are not UTF-8 cannot be kept exactly; they are the program's own, so this is a
    // fault in the caller, not in the user's data: replace rather than fail.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// A missing file gives Missing and stays silent. Every other problem, whether met in reading or in
// parsing, is gathered in one text and ends in the same renaming and message below.
SettingsReadResult ReadSettingsFile(const std::filesystem::path& file) {
    SettingsReadResult result;
    std::string text;
    std::string problem;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // ENOTDIR means that a part of the path is a plain file, so the settings file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return result; // no file yet: the defaults
        problem = "it cannot be read (" + ErrnoText(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        problem = "it is not a regular file";
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            problem = "it cannot be read (" + ErrnoText(errno) + ")";
        } else {
            std::ostringstream ss;
            // An empty file leaves the text empty, which ParseSettings then reports as corrupt.
            ss << in.rdbuf();
            if (in.bad()) problem = "it cannot be read";
            text = ss.str();
        }
    }
    if (problem.empty()) {
        result = ParseSettings(text);
        if (result.outcome != SettingsReadResult::Outcome::Bad) return result;
        problem = result.reason;
    }
    // The suffix is added to the full name, so settings.json becomes settings.json.bad in the same
    // folder.
    std::filesystem::path bad = file;
    bad += ".bad";
    std::string kept;
    // Moving the file away keeps the user's data from being overwritten when the store is next
    // saved with defaults. A .bad file from an earlier run is replaced.
    if (std::rename(file.c_str(), bad.c_str()) == 0)
        kept = "the file is kept as " + bad.string();
    else
        kept = "it could not be set aside (" + ErrnoText(errno) + ")";
    std::fprintf(stderr, "pellorin: settings file %s: %s; using the defaults, %s\n", file.c_str(),
                 problem.c_str(), kept.c_str());
    return Bad(problem);
}

bool WriteSettingsFile(const std::filesystem::path& file, const SettingSections& sections,
                       std::string& reason) {
    std::error_code ec;
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent path; it belongs to the current folder and there is nothing
    // to create.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            reason = "cannot make the folder " + folder.string() + " (" + ec.message() + ")";
            return false;
        }
    }
    const std::string text = FormatSettings(sections);
    // The temporary file sits beside the target because rename works only within one file system.
    // mkstemp fills in the six X's in place, so the string must be writable, and it creates the
    // file readable and writable by its owner alone.
    std::string temp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        reason = ErrnoText(errno);
        return false;
    }
    size_t done = 0;
    // write may take only part of the text, so the loop goes on from where it stopped, and a call
    // interrupted by a signal is repeated.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (n == 0) {
            // A write of zero bytes sets no errno. Without a value here the failure below could be
            // taken for success or be given a stale reason.
            errno = ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // From here on err keeps the first error and later steps do not overwrite it. The data is
    // synced before the rename, as otherwise a crash could leave the final name on an incomplete
    // file. close runs in any case so that the descriptor is not leaked.
    int err = done == text.size() ? 0 : errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && std::rename(temp.c_str(), file.c_str()) != 0) err = errno;
    // Only the temporary file is removed. The reason comes from the saved err, since unlink may
    // change errno.
    if (err) {
        ::unlink(temp.c_str());
        reason = ErrnoText(err);
        return false;
    }
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

} // namespace pl::res
