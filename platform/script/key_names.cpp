/*
 * Turns a written key combination into a virtual-key code, modifier flags and the text the key
 * types with and without Shift. The input is lower-cased and split at plus signs into modifiers
 * and one last key. That key is tried as a letter, a digit, a function key and then a name in a
 * fixed table, which also supplies the extended flag.
 */
#include "platform/script/key_names.h"

#include <algorithm>
#include <cctype>

#include "platform/win/styles.h"

namespace pl::script {

namespace {

struct NamedKey {
    const char* name;
    int vk;
    bool extended;
    const char* text;
    const char* shifted;
};

// Names are in lower case because the lookup compares them with lower-cased input. Empty texts
// mark keys that type nothing; "plus" types "=" alone and "+" with Shift.
const NamedKey kKeys[] = {
    {"enter", VK_RETURN, false, "", ""},     {"return", VK_RETURN, false, "", ""},
    {"esc", VK_ESCAPE, false, "", ""},       {"escape", VK_ESCAPE, false, "", ""},
    {"tab", VK_TAB, false, "", ""},          {"space", VK_SPACE, false, " ", " "},
    {"backspace", VK_BACK, false, "", ""},   {"delete", VK_DELETE, true, "", ""},
    {"del", VK_DELETE, true, "", ""},        {"insert", VK_INSERT, true, "", ""},
    {"ins", VK_INSERT, true, "", ""},        {"home", VK_HOME, true, "", ""},
    {"end", VK_END, true, "", ""},           {"pgup", VK_PRIOR, true, "", ""},
    {"pageup", VK_PRIOR, true, "", ""},      {"pgdn", VK_NEXT, true, "", ""},
    {"pagedown", VK_NEXT, true, "", ""},     {"up", VK_UP, true, "", ""},
    {"down", VK_DOWN, true, "", ""},         {"left", VK_LEFT, true, "", ""},
    {"right", VK_RIGHT, true, "", ""},       {"capslock", VK_CAPITAL, false, "", ""},
    {"numlock", VK_NUMLOCK, true, "", ""},   {"scrolllock", VK_SCROLL, false, "", ""},
    {"shift", VK_SHIFT, false, "", ""},      {"ctrl", VK_CONTROL, false, "", ""},
    {"alt", VK_MENU, false, "", ""},         {"apps", VK_APPS, true, "", ""},
    {"minus", VK_OEM_MINUS, false, "-", "_"}, {"plus", VK_OEM_PLUS, false, "=", "+"},
    {"comma", VK_OEM_COMMA, false, ",", "<"}, {"period", VK_OEM_PERIOD, false, ".", ">"},
    {"slash", VK_OEM_2, false, "/", "?"},     {"semicolon", VK_OEM_1, false, ";", ":"},
};

// Indexed by the digit, in US layout: '0' gives ')' and '1' gives '!'.
const char* kShiftedDigits = ")!@#$%^&*(";

} // namespace

// out is reset first but can hold modifiers after a failure: "ctrl+foo" returns false with ctrl
// set.
bool ParseKeyCombo(const std::string& combo, KeyCombo& out, std::string& error) {
    out = KeyCombo{};
    std::string s = combo;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t start = 0;
    std::string key;
    for (;;) {
        size_t plus = s.find('+', start);
        // A plus sign in last place belongs to the key. "ctrl+shift+f6" yields two modifiers and
        // "f6"; "ctrl++" yields the key "+", which no table entry matches.
        if (plus == std::string::npos || plus == s.size() - 1) {
            key = s.substr(start);
            break;
        }
        std::string mod = s.substr(start, plus - start);
        if (mod == "ctrl" || mod == "control") out.ctrl = true;
        else if (mod == "shift") out.shift = true;
        else if (mod == "alt") out.alt = true;
        else {
            error = "unknown modifier '" + mod + "' in '" + combo + "'";
            return false;
        }
        start = plus + 1;
    }
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
        // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so 'n'
        // becomes 0x4E.
        out.vk = std::toupper(static_cast<unsigned char>(key[0]));
        out.text = key;
        out.shiftedText = std::string(1, static_cast<char>(out.vk));
        return true;
    }
    if (key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0]))) {
        out.vk = key[0];
        out.text = key;
        out.shiftedText = std::string(1, kShiftedDigits[key[0] - '0']);
        return true;
    }
    if (key.size() >= 2 && key[0] == 'f' && std::all_of(key.begin() + 1, key.end(), ::isdigit)) {
        int n = std::stoi(key.substr(1));
        // F1 to F12 have consecutive codes, so "f6" gives VK_F1 + 5. "f13" falls through to the
        // table and ends as an unknown key.
        if (n >= 1 && n <= 12) {
            out.vk = VK_F1 + n - 1;
            return true;
        }
    }
    for (const NamedKey& k : kKeys)
        if (key == k.name) {
            out.vk = k.vk;
            out.extended = k.extended;
            out.text = k.text;
            out.shiftedText = k.shifted;
            return true;
        }
    error = "unknown key '" + key + "' in '" + combo + "'";
    return false;
}

} // namespace pl::script
