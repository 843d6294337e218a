// Writes the manual page pellorin.1 from the program's table of command-line forms, the one
// --help prints: make_man OUT.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/fw/cmdline_options.h"

namespace {

// Text as roff shows it: a backslash and a minus sign (not a hyphen) escaped, and no line
// starting with a control character.
std::string Roff(const std::string& text) {
    // Works on plain text only: font codes added beforehand would have their backslashes escaped
    // and print literally.
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // A leading dot or apostrophe would make roff take the line as a request. The zero-width \& in
    // front prevents that and prints nothing, so ".x" becomes "\&.x".
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// A form with what is typed in bold and the values (words in capitals) in italics.
std::string Form(const std::string& form) {
    // Cuts the form into runs of capitals, runs of other characters, and single separators. For
    // example "--out FILE" gives "--out" in bold, a plain space and "FILE" in italics, while
    // "-oFILE" splits where the capitals start.
    std::string out;
    size_t i = 0;
    while (i < form.size()) {
        size_t j = i;
        // The cast matters because isupper is undefined for negative char values.
        bool value = std::isupper(static_cast<unsigned char>(form[i])) != 0;
        while (j < form.size() && (std::isupper(static_cast<unsigned char>(form[j])) != 0) == value &&
               form[j] != ' ' && form[j] != '=' && form[j] != '|' && form[j] != ',')
            ++j;
        // The inner loop stops at once on a separator, and without this step i would never
        // advance.
        if (j == i) ++j; // a separator stands alone
        std::string piece = form.substr(i, j - i);
        bool separator = piece == " " || piece == "=" || piece == "|" || piece == ",";
        out += separator ? Roff(piece) : (value ? "\\fI" : "\\fB") + Roff(piece) + "\\fR";
        i = j;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_man OUT\n");
        return 2;
    }
    std::ofstream out(argv[1]);
    // The fixed text here is escaped by hand; what comes from the program, the version and the
    // option table, goes through Roff or Form.
    out << ".TH PELLORIN 1 \"\" \"" << Roff(AfxProgramVersion()) << "\" \"User Commands\"\n"
        << ".nh\n.ad l\n.SH NAME\npellorin \\- a multiple\\-document rich\\-text editor\n"
        << ".SH SYNOPSIS\n.B pellorin\n[\\fIOPTION\\fR...] [\\fIFILE\\fR]\n"
        << ".SH DESCRIPTION\n"
        << "Pellorin edits rich\\-text (RTF) and plain\\-text documents, several at a time, each in "
           "windows of its own inside the main window, with a flat toolbar, a status bar and "
           "drop\\-down panels. It prints through CUPS or into PDF files, and it prints and "
           "converts documents from the command line without showing a window.\n"
        << ".SH OPTIONS\n";
    // .TP takes the next line as the tag and what follows as its indented body, so a form has to
    // stay on one line. Entries keep the table's order.
    for (size_t i = 0; i < kAfxCommandLineFormCount; ++i)
        out << ".TP\n" << Form(kAfxCommandLineForms[i].form) << "\n" << Roff(kAfxCommandLineForms[i].text) << "\n";
    out << ".SH EXIT STATUS\n"
        << ".TP\n.B 0\nthe program ended normally, or a conversion or print job was done\n"
        << ".TP\n.B 1\na file could not be read, written or printed (a line on standard error says which and why)\n"
        << ".TP\n.B 2\nthe command line was wrong (a line on standard error says how)\n"
        << ".SH ENVIRONMENT\n"
        << ".TP\n.B DISPLAY\\fR, \\fBWAYLAND_DISPLAY\nwith either, the program opens a real window (the sdl back\\-end)\n"
        << ".TP\n.B XDG_CONFIG_HOME\nwhere the settings are kept (\\fI~/.config\\fR unless set)\n"
        << ".TP\n.B PAPERSIZE\nthe paper printing uses (a4, letter, ...), before \\fI/etc/papersize\\fR\n"
        << ".TP\n.B TMPDIR\nwhere print jobs and conversions to pdf are written before they are done\n"
        << ".SH FILES\n"
        << ".TP\n.I $XDG_CONFIG_HOME/Zemb/Pellorin/settings.json\n"
           "the recent files and the bars' layout; a damaged one is kept beside as "
           "\\fIsettings.json.bad\\fR and the defaults are used\n";
    // Closing flushes the buffer, so a full disk may only show up here. A failed open also leaves
    // the stream in a failed state, which makes this one check cover opening, writing and closing.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_man: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
