// Paper sizes the printer offers, and the system's default one.
#pragma once

#include <string>

namespace pl::print {

struct Paper {
    std::string name;   // "Letter", "A4"
    double widthPt = 0; // portrait width in PostScript points (1/72 inch)
    double heightPt = 0;
};

Paper Letter();
Paper A4();
// "letter" or "a4" in any case; false for a size not offered.
bool PaperByName(const std::string& name, Paper& out);
// The PAPERSIZE variable, else the first word of /etc/papersize, else A4.
Paper SystemPaper();

} // namespace pl::print
