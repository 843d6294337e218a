// libFuzzer target: any text as a settings file. A file the loader accepts, saved and loaded
// again, gives the same values, and saving those gives the same text; a refused one says why.
// Built and run by tools/fuzz.sh settings_fuzz SECONDS.
#include <cstdint>
#include <string>

#include "platform/win/res/settings_store.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using pl::res::SettingsReadResult;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SettingsReadResult first = pl::res::ParseSettings(text);
    if (first.outcome == SettingsReadResult::Outcome::Bad) {
        FUZZ_CHECK(!first.reason.empty(), "a refused file without a reason");
        FUZZ_CHECK(first.sections.empty(), "a refused file still gave values");
        return 0;
    }
    FUZZ_CHECK(first.outcome == SettingsReadResult::Outcome::Loaded, "parsing text said Missing");
    const std::string saved = pl::res::FormatSettings(first.sections);
    const SettingsReadResult second = pl::res::ParseSettings(saved);
    FUZZ_CHECK(second.outcome == SettingsReadResult::Outcome::Loaded, "the saved file is refused: %s",
               second.reason.c_str());
    FUZZ_CHECK(second.sections == first.sections, "the values changed in a save and load");
    FUZZ_CHECK(pl::res::FormatSettings(second.sections) == saved, "a second save wrote other text");

    // The store over the same values: every name it lists finds its value, case aside.
    pl::res::SettingsStore store;
    for (const auto& [section, keys] : first.sections)
        for (const auto& [key, value] : keys)
            store.set(section, key, value);
    for (const std::string& section : store.sectionNames())
        for (const std::string& key : store.keyNames(section)) {
            const pl::res::SettingValue* v = store.find(section, key);
            FUZZ_CHECK(v != nullptr, "a listed key is not found");
            FUZZ_CHECK(*v == first.sections.at(section).at(key), "the store changed a value");
        }
    return 0;
}
