// Helpers for the printing tests: running programs, reading files, and the poppler tools that
// read PDFs back (pdfinfo, pdftotext, pdftoppm), which the tests skip without.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace printtest {

namespace fs = std::filesystem;

inline std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command line; its standard output (and error) in *out.
inline int Shell(const std::string& command, std::string* out = nullptr) {
    std::string name = (fs::temp_directory_path() / "pellorin-print-test-XXXXXX").string();
    int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    int status = std::system(("{ " + command + "; } >" + name + " 2>&1").c_str());
    if (out) *out = Read(name);
    std::remove(name.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool HavePoppler() {
    return Shell("command -v pdfinfo && command -v pdftotext && command -v pdftoppm") == 0;
}

#define PRINTTEST_NEED_POPPLER()                                                                   \
    if (!printtest::HavePoppler())                                                                 \
    GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) is not installed; "              \
                    "tools/setup-deps.sh installs it"

inline int PdfPages(const fs::path& pdf) {
    std::string out;
    Shell("pdfinfo " + Quote(pdf.string()), &out);
    size_t at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

inline std::string PdfPageSize(const fs::path& pdf) {
    std::string out;
    Shell("pdfinfo " + Quote(pdf.string()), &out);
    size_t at = out.find("Page size:");
    if (at == std::string::npos) return {};
    size_t start = out.find_first_not_of(' ', at + 10);
    return out.substr(start, out.find(" pts", start) - start);
}

// The text of a page (0: every page).
inline std::string PdfText(const fs::path& pdf, int page = 0) {
    std::string range =
        page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    std::string out;
    Shell("pdftotext -layout" + range + " " + Quote(pdf.string()) + " -", &out);
    return out;
}

// A page rendered in grey at a resolution, and the box of its dark pixels.
struct Raster {
    int width = 0, height = 0;
    std::vector<unsigned char> gray;
    int inkLeft = -1, inkTop = -1, inkRight = -1, inkBottom = -1; // inclusive
    bool dark(int x, int y) const { return gray[static_cast<size_t>(y) * width + x] < 128; }
};

inline Raster RenderPage(const fs::path& pdf, int page, int dpi) {
    Raster r;
    fs::path base = pdf.parent_path() / ("render-" + std::to_string(page));
    std::string p = std::to_string(page);
    Shell("pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " -f " + p + " -l " + p + " " +
          Quote(pdf.string()) + " " + Quote(base.string()));
    std::string data = Read(base.string() + ".pgm");
    // P5 width height maxval, one blank, then the bytes.
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;
    in >> magic >> r.width >> r.height >> maxval;
    if (magic != "P5" || r.width <= 0) return Raster{};
    size_t offset = static_cast<size_t>(in.tellg()) + 1;
    r.gray.assign(data.begin() + static_cast<std::ptrdiff_t>(offset), data.end());
    if (r.gray.size() < static_cast<size_t>(r.width) * r.height) return Raster{};
    r.inkLeft = r.width;
    r.inkTop = r.height;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (r.dark(x, y)) {
                r.inkLeft = std::min(r.inkLeft, x);
                r.inkRight = std::max(r.inkRight, x);
                r.inkTop = std::min(r.inkTop, y);
                r.inkBottom = std::max(r.inkBottom, y);
            }
    return r;
}

// A folder of stand-ins for lpstat and lp: lpstat lists the printers given and names the
// default (none when empty); lp writes its arguments, one a line, to lp.args and copies the
// file it is given to job.pdf.
inline void FakeCups(const fs::path& bin, const std::vector<std::string>& printers,
                     const std::string& def) {
    fs::create_directories(bin);
    std::string list;
    for (const std::string& p : printers)
        list += "echo '" + p + " accepting requests since Mon 01 Jan 2024'\n";
    std::ofstream(bin / "lpstat") << "#!/bin/sh\n"
                                  << "if [ \"$1\" = -a ]; then\n"
                                  << list << "exit 0; fi\n"
                                  << "if [ \"$1\" = -d ]; then\n"
                                  << (def.empty()
                                          ? "echo 'no system default destination'\n"
                                          : "echo 'system default destination: " + def + "'\n")
                                  << "exit 0; fi\nexit 1\n";
    std::ofstream(bin / "lp")
        << "#!/bin/sh\n"
        << "dir=$(dirname \"$0\")\n: > \"$dir/lp.args\"\n"
        << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$dir/lp.args\"; last=$a; done\n"
        << "cp \"$last\" \"$dir/job.pdf\"\necho 'request id is office-1 (1 file(s))'\n";
    fs::permissions(bin / "lpstat", fs::perms::owner_all);
    fs::permissions(bin / "lp", fs::perms::owner_all);
}

} // namespace printtest
