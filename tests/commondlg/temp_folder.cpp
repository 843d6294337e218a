/*
 * Makes files and sub-folders inside a test's folder and reads files back unchanged, with failure
 * shown by false or by a marker text.
 */
#include "temp_folder.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

bool TempFolder::file(const std::string& name, const std::string& content) const {
    std::ofstream out(*this / name, std::ios::binary);
    out << content;
    return static_cast<bool>(out);
}

bool TempFolder::folder(const std::string& name) const {
    // False also when the folder already exists, because mkdir then fails.
    return mkdir((*this / name).c_str(), 0700) == 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
