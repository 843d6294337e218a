// Key combinations as scripts write them: "ctrl+n", "shift+f6", "alt+enter", "capslock".
#pragma once

#include <string>

namespace pl::script {

struct KeyCombo {
    bool ctrl = false, shift = false, alt = false;
    int vk = 0;
    bool extended = false;
    std::string text;        // what the key types on its own ("a"), empty for keys that type nothing
    std::string shiftedText; // what it types with Shift ("A")
};

bool ParseKeyCombo(const std::string& combo, KeyCombo& out, std::string& error);

} // namespace pl::script
