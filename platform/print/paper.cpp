/*
 * Knows two portrait paper sizes and finds the system's default. SystemPaper passes candidate
 * names through PaperByName, first from the environment, then from a file; an unknown name in the
 * environment falls through to the file.
 */
#include "platform/print/paper.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace pl::print {

Paper Letter() {
    return Paper{"Letter", 612, 792};
}
Paper A4() {
    return Paper{"A4", 595.28, 841.89};
}

bool PaperByName(const std::string& name, Paper& out) {
    std::string n;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c)))
            n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "letter") {
        out = Letter();
        return true;
    }
    if (n == "a4") {
        out = A4();
        return true;
    }
    return false;
}

Paper SystemPaper() {
    Paper p;
    if (const char* env = std::getenv("PAPERSIZE"); env && PaperByName(env, p)) return p;
    std::ifstream in("/etc/papersize");
    std::string line;
    while (std::getline(in, line)) {
        // Comments start with '#'; the first other word names the paper.
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] == '#') continue;
        size_t end = line.find_first_of(" \t#", at);
        // For "  a4#x" at is 2 and end is 4, which gives "a4".
        if (PaperByName(line.substr(at, end == std::string::npos ? std::string::npos : end - at),
                        p))
            return p;
        // One word decides: when its name is unknown, later lines are not tried and A4 is
        // returned.
        break;
    }
    return A4();
}

} // namespace pl::print
