// The CUPS printers, through the lpstat and lp programs. Nothing here goes through a shell: the
// programs are run with fork and exec and an argument list.
#pragma once

#include <string>
#include <vector>

namespace pl::print {

// Runs a program found on PATH; returns false when it cannot be run or exits non-zero. Its
// standard output goes to *out.
bool RunProgram(const std::vector<std::string>& argv, std::string* out, std::string* error);

// The printers `lpstat -a` lists; none when lpstat is missing or fails.
std::vector<std::string> CupsPrinters();
// The printer `lpstat -d` names as the system default; empty when there is none.
std::string DefaultCupsPrinter();
// `lp -d PRINTER [-n COPIES] FILE`.
bool SubmitJob(const std::string& printer, const std::string& file, int copies, std::string* error);

} // namespace pl::print
