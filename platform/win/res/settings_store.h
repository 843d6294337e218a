// The settings store (the platform's registry): sections of named, typed values (string, 32-bit
// number, binary) kept in one JSON file per user and application, read once at first use and
// written atomically when values changed. Bad files never stop the program: they give defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pl::res {

struct SettingValue {
    enum class Kind { String, Number, Binary };
    Kind kind = Kind::String;
    std::string text;           // Kind::String (UTF-8 as a rule, any bytes allowed)
    uint32_t number = 0;        // Kind::Number
    std::vector<uint8_t> bytes; // Kind::Binary

    bool operator==(const SettingValue&) const = default;
};

// Names compare without regard to ASCII case, as registry names do; the first spelling stays.
struct SettingNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using SettingSection = std::map<std::string, SettingValue, SettingNameLess>;
using SettingSections = std::map<std::string, SettingSection, SettingNameLess>;

// How a section is merged, when the store is written, with what another instance of the program
// wrote to the file meanwhile: `onDisk` is the section in the file now, `base` the section as this
// store last read or wrote it (each nullptr when there is none), and `mine` the store's own, which
// the rule changes into the section to write.
using SettingMergeRule =
    std::function<void(const SettingSection* onDisk, const SettingSection* base, SettingSection& mine)>;

class SettingsStore {
public:
    // A store that lives in memory only.
    SettingsStore();
    // A store kept in `file`; nothing is read until a value is asked for or set.
    explicit SettingsStore(std::filesystem::path file);
    // Writes what is still pending.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return !file_.empty(); }

    const SettingValue* find(const std::string& section, const std::string& key);
    std::optional<std::string> getString(const std::string& section, const std::string& key);
    std::optional<uint32_t> getNumber(const std::string& section, const std::string& key);
    std::optional<std::vector<uint8_t>> getBinary(const std::string& section,
                                                  const std::string& key);

    // Setting a value equal to the stored one changes nothing and writes nothing.
    void set(const std::string& section, const std::string& key, SettingValue value);
    void setString(const std::string& section, const std::string& key, std::string text);
    void setNumber(const std::string& section, const std::string& key, uint32_t number);
    void setBinary(const std::string& section, const std::string& key, std::vector<uint8_t> bytes);
    // False when there was nothing to remove.
    bool removeKey(const std::string& section, const std::string& key);
    bool removeSection(const std::string& section);

    std::vector<std::string> sectionNames();
    std::vector<std::string> keyNames(const std::string& section);

    // From now on `section` is merged by `rule` each time the store is written (an empty rule:
    // the store's own section is written as it is, as every other section is).
    void setMergeRule(const std::string& section, SettingMergeRule rule);

    // True while changes wait to be written.
    bool dirty() const { return dirty_; }
    // Writes pending changes (a memory store only forgets its flag), under an advisory lock on
    // the file's folder so that instances writing together take turns, after merging the sections
    // that have rules with the file as it is then. False when the file could not be written;
    // that is reported on stderr once per store, and the values stay in memory.
    bool flush();

private:
    void ensureLoaded();
    void changed();
    void takeBase(const std::string& section);
    // Under the file's lock: merges the sections that have rules with the file as it is now.
    void mergeWithFile();

    std::filesystem::path file_;
    SettingSections sections_;
    std::map<std::string, SettingMergeRule, SettingNameLess> rules_;
    SettingSections base_; // the merged sections as last read or written
    bool loaded_ = false;
    bool dirty_ = false;
    bool writeFailed_ = false;   // the last write failed; retried after the next change
    bool writeReported_ = false; // the failure was told once
};

// ---- the file ----------------------------------------------------------------------------------

// What reading a store's file gave.
struct SettingsReadResult {
    enum class Outcome { Missing, Loaded, Bad };
    Outcome outcome = Outcome::Missing;
    SettingSections sections;
    std::string reason; // for Bad: why the file cannot be used, in a few words
};

// Parses the text of a settings file.
SettingsReadResult ParseSettings(const std::string& text);
// The text of a settings file holding `sections`.
std::string FormatSettings(const SettingSections& sections);
// Reads `file`. A bad file (unreadable, corrupt, foreign) is renamed to "<file>.bad" and told in
// one line on stderr; the result then holds no values.
SettingsReadResult ReadSettingsFile(const std::filesystem::path& file);
// Writes `sections` to `file` through a temporary file in the same folder (written, flushed and
// synced, then renamed over the old one). False with the reason on failure; the old file stays.
bool WriteSettingsFile(const std::filesystem::path& file, const SettingSections& sections,
                       std::string& reason);

// ---- the per-user stores
// -------------------------------------------------------------------------

// $XDG_CONFIG_HOME/<key>/<app>/settings.json, with ~/.config when XDG_CONFIG_HOME is not set (or
// not an absolute path). Empty when no folder can be found. Path separators in key and app are
// replaced, so neither can leave the configuration folder.
std::filesystem::path UserSettingsPath(const std::string& key, const std::string& app);
// The one store of that key and application, shared by everyone who asks for it. A memory store
// (told once on stderr) when there is no folder for it.
std::shared_ptr<SettingsStore> UserSettings(const std::string& key, const std::string& app);
// Writes every shared store's pending changes.
void FlushUserSettings();
// Writes and forgets the shared stores; the next UserSettings reads its file again. Holders of a
// store keep theirs.
void ReleaseUserSettings();

// ---- codecs
// ----------------------------------------------------------------------------------------

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// False on a character outside the alphabet or a bad length or padding.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& bytes);
// Two hex digits a byte, either case; blanks between bytes are allowed.
bool DecodeHex(const std::string& text, std::vector<uint8_t>& bytes);
bool IsValidUtf8(const std::string& text);

} // namespace pl::res
