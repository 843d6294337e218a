// The program's command line, each form with the line that says what it does. --help prints
// this table, and the build writes the manual page (pellorin.1) from it too, so the two never
// disagree. It depends on nothing else: the manual's generator is built from this file alone.
#pragma once

#include <cstddef>
#include <string>

struct AfxCommandLineForm {
    const char* form; // what is typed, its values in capitals: "-pt FILE PRINTER"
    const char* text; // one line: what it does
};

// Every form, in the order --help lists them.
extern const AfxCommandLineForm kAfxCommandLineForms[];
extern const size_t kAfxCommandLineFormCount;

// The program's name and its version (the build's project version): "Pellorin 1.0.0.1".
std::string AfxProgramVersion();
// What --help prints: a usage line, then every form on a line of its own.
std::string AfxCommandLineHelp();
