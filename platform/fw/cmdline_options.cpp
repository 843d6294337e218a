/*
 * Keeps the table of command-line forms and builds the --help text from it, so a new row shows up
 * there without other changes. The table only describes: a row added here does not make ParseParam
 * accept the form.
 */
#include "platform/fw/cmdline_options.h"

#include <algorithm>
#include <cstring>

#ifndef PELLORIN_VERSION
#error "the build names the program's version (PELLORIN_VERSION)"
#endif

const AfxCommandLineForm kAfxCommandLineForms[] = {
    {"FILE", "open FILE (RTF, or plain text) in a document window"},
    {"-p FILE", "print FILE on the default printer (without one, into a PDF beside it) and end"},
    {"-pt FILE PRINTER", "print FILE on the printer called PRINTER and end"},
    {"--convert-to FMT -o OUT IN", "convert IN into OUT without a window; FMT is txt, rtf or pdf (as -p prints)"},
    {"--script FILE", "drive the program from the UI script FILE, on the headless back-end"},
    {"--backend=headless|sdl", "draw into memory or into a window (sdl when there is a display)"},
    {"--screen=WxH", "the size of the screen in pixels (1024x768 unless given)"},
    {"-h, --help", "print this help and end"},
    {"--version", "print the program's name and version and end"},
};
// The header declares the array without a size, so its length can be taken only here, where the
// rows are visible.
const size_t kAfxCommandLineFormCount = sizeof kAfxCommandLineForms / sizeof kAfxCommandLineForms[0];

std::string AfxProgramVersion() { return std::string("Pellorin ") + PELLORIN_VERSION; }

std::string AfxCommandLineHelp() {
    std::string out = "Usage: pellorin [OPTION...] [FILE]\n";
    size_t width = 0;
    for (const AfxCommandLineForm& f : kAfxCommandLineForms) width = std::max(width, std::strlen(f.form));
    for (const AfxCommandLineForm& f : kAfxCommandLineForms) {
        std::string form = f.form;
        // The widest form, 26 characters, sets the column: "FILE" gets 26 - 4 + 2 = 24 spaces, the
        // widest itself 2.
        out += "  " + form + std::string(width - form.size() + 2, ' ') + f.text + "\n";
    }
    return out;
}
