// The settings store's values, its loading at first use and writing when changed, and the
// shared per-user stores under the configuration folder.
#include "platform/win/res/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace pl::res {

// Orders names by their lower-cased bytes, so "Font" and "font" are neither less than the other
// and count as one map key. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 127 can be.
bool SettingNameLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// With no file behind it, a memory store counts as loaded from the start, so ensureLoaded never
// tries to read an empty path.
SettingsStore::SettingsStore() : loaded_(true) {}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

SettingsStore::~SettingsStore() {
    flush();
}

void SettingsStore::ensureLoaded() {
    if (loaded_) return;
    // Set before the read so that the file is tried once, whatever comes of it; a missing or bad
    // file leaves the store empty.
    loaded_ = true;
    SettingsReadResult r = ReadSettingsFile(file_);
    if (r.outcome == SettingsReadResult::Outcome::Loaded) sections_ = std::move(r.sections);
    for (const auto& rule : rules_) takeBase(rule.first);
}

// Remembers the section as it stands now as the common ancestor for the next merge. An absent
// section drops its entry, so the rule later gets nullptr and not a stale copy.
void SettingsStore::takeBase(const std::string& section) {
    auto it = sections_.find(section);
    if (it == sections_.end())
        base_.erase(section);
    else
        base_[section] = it->second;
}

void SettingsStore::setMergeRule(const std::string& section, SettingMergeRule rule) {
    // The file has to be read first, since the base taken below is a copy of the section in
    // memory. Set a rule before changing its section, or the pending changes become part of the
    // base.
    ensureLoaded();
    if (!rule) {
        rules_.erase(section);
        base_.erase(section);
        return;
    }
    rules_[section] = std::move(rule);
    takeBase(section);
}

// A three-way merge for each section with a rule; sections without one replace whatever the file
// holds. When there is no file, no rule runs and the store's own values go out as they are.
void SettingsStore::mergeWithFile() {
    if (rules_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    SettingsReadResult now = ReadSettingsFile(file_);
    for (auto& [name, rule] : rules_) {
        // Stays null when the file is unusable or lacks the section; the rule still runs and has
        // to cope with that.
        const SettingSection* disk = nullptr;
        if (now.outcome == SettingsReadResult::Outcome::Loaded)
            if (auto it = now.sections.find(name); it != now.sections.end()) disk = &it->second;
        auto base = base_.find(name);
        // Creates an empty section if the store has none, giving the rule a place to put values
        // found on disk. If it is still empty afterwards, it is taken out again below.
        SettingSection& mine = sections_[name];
        rule(disk, base == base_.end() ? nullptr : &base->second, mine);
        if (mine.empty()) sections_.erase(name);
    }
}

void SettingsStore::changed() {
    dirty_ = true;
    // Lets flush try again after an earlier failure. writeReported_ is left alone, so a second
    // failure stays quiet.
    writeFailed_ = false;
}

// The pointer leads into the store's own map: it stays good while other keys come and go, but not
// once this key or its section is removed.
const SettingValue* SettingsStore::find(const std::string& section, const std::string& key) {
    ensureLoaded();
    auto s = sections_.find(section);
    if (s == sections_.end()) return nullptr;
    auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

std::optional<std::string> SettingsStore::getString(const std::string& section,
                                                    const std::string& key) {
    const SettingValue* v = find(section, key);
    // Kinds are not converted: a number asked for as a string gives nullopt, just as a missing key
    // does.
    if (!v || v->kind != SettingValue::Kind::String) return std::nullopt;
    return v->text;
}

std::optional<uint32_t> SettingsStore::getNumber(const std::string& section,
                                                 const std::string& key) {
    const SettingValue* v = find(section, key);
    if (!v || v->kind != SettingValue::Kind::Number) return std::nullopt;
    return v->number;
}

std::optional<std::vector<uint8_t>> SettingsStore::getBinary(const std::string& section,
                                                             const std::string& key) {
    const SettingValue* v = find(section, key);
    if (!v || v->kind != SettingValue::Kind::Binary) return std::nullopt;
    return v->bytes;
}

void SettingsStore::set(const std::string& section, const std::string& key, SettingValue value) {
    ensureLoaded();
    SettingSection& s = sections_[section];
    auto it = s.find(key);
    if (it != s.end()) {
        // Equality covers every field, including those the kind does not use. The typed setters
        // start from a fresh SettingValue, so equal values do compare equal.
        if (it->second == value) return;
        // Only the value is replaced; the key keeps the spelling it was first stored under.
        it->second = std::move(value);
    } else {
        s.emplace(key, std::move(value));
    }
    changed();
}

void SettingsStore::setString(const std::string& section, const std::string& key,
                              std::string text) {
    SettingValue v;
    v.kind = SettingValue::Kind::String;
    v.text = std::move(text);
    set(section, key, std::move(v));
}

void SettingsStore::setNumber(const std::string& section, const std::string& key, uint32_t number) {
    SettingValue v;
    v.kind = SettingValue::Kind::Number;
    v.number = number;
    set(section, key, std::move(v));
}

void SettingsStore::setBinary(const std::string& section, const std::string& key,
                              std::vector<uint8_t> bytes) {
    SettingValue v;
    v.kind = SettingValue::Kind::Binary;
    v.bytes = std::move(bytes);
    set(section, key, std::move(v));
}

bool SettingsStore::removeKey(const std::string& section, const std::string& key) {
    ensureLoaded();
    auto s = sections_.find(section);
    if (s == sections_.end() || s->second.erase(key) == 0) return false;
    // A section without keys is gone, as in the registry a key without values may as well be.
    if (s->second.empty()) sections_.erase(s);
    changed();
    return true;
}

// A merge rule for the section outlives it: at the next write the rule is handed an empty section
// and may fill it again from the file.
bool SettingsStore::removeSection(const std::string& section) {
    ensureLoaded();
    if (sections_.erase(section) == 0) return false;
    changed();
    return true;
}

std::vector<std::string> SettingsStore::sectionNames() {
    ensureLoaded();
    std::vector<std::string> names;
    for (const auto& [name, section] : sections_)
        names.push_back(name);
    return names;
}

std::vector<std::string> SettingsStore::keyNames(const std::string& section) {
    ensureLoaded();
    std::vector<std::string> names;
    auto s = sections_.find(section);
    if (s != sections_.end())
        for (const auto& [name, value] : s->second)
            names.push_back(name);
    return names;
}

bool SettingsStore::flush() {
    if (!dirty_) return true;
    if (!persistent()) {
        dirty_ = false;
        return true;
    }
    if (writeFailed_) return false; // nothing new since the last failure
    std::string reason;
    // Another instance writing at the same time waits here, and this one reads what it wrote.
    std::error_code ec;
    // The error code is not looked at here; if the folder cannot be made, the write below fails
    // and gives the reason.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // The lock is the folder's own, so that no file of it is left beside the settings.
    int lock = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Blocks until other holders let go. If the folder could not be opened, the write goes ahead
    // without a lock.
    if (lock >= 0) ::flock(lock, LOCK_EX);
    // Must come after the lock and before the write, or values another instance saved in between
    // would be overwritten unseen.
    mergeWithFile();
    bool written = WriteSettingsFile(file_, sections_, reason);
    // Closing the descriptor releases the lock, so reading, merging and writing all happened under
    // it.
    if (lock >= 0) ::close(lock);
    if (written) {
        // What was just written is the new common ancestor; with the old base, the next merge
        // would take these changes for new ones.
        for (const auto& rule : rules_) takeBase(rule.first);
        dirty_ = false;
        return true;
    }
    // dirty_ stays true, so the values still count as pending, but no further write is tried until
    // changed() clears this flag.
    writeFailed_ = true;
    if (!writeReported_) {
        writeReported_ = true;
        std::fprintf(stderr,
                     "pellorin: cannot save the settings to %s: %s; the program goes on without "
                     "saving them\n",
                     file_.c_str(), reason.c_str());
    }
    return false;
}

// ---- the per-user stores
// -------------------------------------------------------------------------

namespace {

// A name as one path component that cannot climb out of its folder.
std::string SafeComponent(const std::string& name) {
    // Examples: "a/b" becomes "a_b", ".." becomes "_.." and an empty name becomes "_". A NUL is
    // replaced too, since it would cut the path short in system calls.
    std::string out = name;
    for (char& c : out)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out;
}

std::filesystem::path ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".config";
    // The password database is the last resort, when HOME is unset or not absolute.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
        return std::filesystem::path(pw->pw_dir) / ".config";
    return {};
}

// Built at first use. At program exit the map lets go of its stores, and each one nobody else
// holds writes its pending changes in its destructor.
std::map<std::filesystem::path, std::shared_ptr<SettingsStore>>& Shared() {
    static std::map<std::filesystem::path, std::shared_ptr<SettingsStore>> stores;
    return stores;
}

} // namespace

std::filesystem::path UserSettingsPath(const std::string& key, const std::string& app) {
    std::filesystem::path home = ConfigHome();
    if (home.empty()) return {};
    // With HOME=/home/u and no XDG_CONFIG_HOME, key "K" and app "A/B" give
    // /home/u/.config/K/A_B/settings.json.
    return home / SafeComponent(key) / SafeComponent(app) / "settings.json";
}

std::shared_ptr<SettingsStore> UserSettings(const std::string& key, const std::string& app) {
    std::filesystem::path file = UserSettingsPath(key, app);
    if (file.empty()) {
        static bool told = false;
        if (!told) {
            told = true;
            std::fprintf(
                stderr,
                "pellorin: no configuration folder (HOME is not set); settings are not saved\n");
        }
        // Not entered in Shared(), so each such call gets a store of its own and FlushUserSettings
        // does not reach it.
        return std::make_shared<SettingsStore>();
    }
    auto& stores = Shared();
    auto it = stores.find(file);
    if (it != stores.end()) return it->second;
    auto store = std::make_shared<SettingsStore>(file);
    stores.emplace(file, store);
    return store;
}

void FlushUserSettings() {
    for (auto& [file, store] : Shared())
        store->flush();
}

void ReleaseUserSettings() {
    // Flushing comes first so that a store made later for the same file reads the latest values,
    // even while an old holder keeps the previous store alive.
    FlushUserSettings();
    Shared().clear();
}

} // namespace pl::res
