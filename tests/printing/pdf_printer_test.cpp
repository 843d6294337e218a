// The PDF printer: a device context at the printer's resolution whose pages land in a PDF file,
// the text as text that reads back, the rest of the drawing as an image; paper sizes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/print/paper.h"
#include "platform/print/pdf_printer.h"
#include "platform/win/gdi.h"
#include "tests/printing/print_tools.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace printtest;

namespace {

class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir);
    }

    // A 12-point serif font for the printer's resolution.
    static HFONT PrinterFont(HDC dc) {
        return CreateFontA(-12 * GetDeviceCaps(dc, LOGPIXELSY) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0,
                           0, 0, 0, 0, "Times New Roman");
    }

    pellorin::test::ScratchDir scratch{"pellorin-pdf"};

    fs::path dir;
};

} // namespace

TEST_F(PdfPrinterTest, PagesOfTextReadBackAndTheDeviceIsAPrinterAtItsResolution) {
    pl::print::PdfPrinter printer;
    pl::print::PageSetup setup{pl::print::Letter(), false, 300};
    fs::path pdf = dir / "two.pdf";
    std::string error;
    ASSERT_TRUE(printer.Open(pdf.string(), setup, &error)) << error;
    HDC dc = printer.dc();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2550); // 8.5 inches
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3300);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 215); // millimetres
    HFONT font = PrinterFont(dc);
    HGDIOBJ old = SelectObject(dc, font);

    ASSERT_TRUE(printer.StartPage());
    TextOutA(dc, 300, 300, "Quick brown foxes on the first page", 35);
    ASSERT_TRUE(printer.EndPage());
    ASSERT_TRUE(printer.StartPage());
    TextOutA(dc, 300, 300, "Lazy dogs on the second page", 28);
    // A black bar: one inch wide, a quarter inch high, two inches from the left and the top.
    RECT bar{600, 600, 900, 675};
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_TRUE(printer.EndPage());
    SelectObject(dc, old);
    DeleteObject(font);
    EXPECT_EQ(printer.pages(), 2);
    ASSERT_TRUE(printer.Close(&error)) << error;
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(Read(pdf).rfind("%PDF-", 0), 0u);

    PRINTTEST_NEED_POPPLER();
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(PdfPageSize(pdf), "612 x 792");
    std::string first = PdfText(pdf, 1), second = PdfText(pdf, 2);
    EXPECT_NE(first.find("Quick brown foxes on the first page"), std::string::npos) << first;
    EXPECT_EQ(first.find("Lazy dogs"), std::string::npos) << first;
    EXPECT_NE(second.find("Lazy dogs on the second page"), std::string::npos) << second;

    // At 100 dots an inch the bar is at (200, 200) to (300, 225); the text, an inch from the
    // left and the top, starts at about (100, 100).
    Raster page = RenderPage(pdf, 2, 100);
    ASSERT_EQ(page.width, 850);
    EXPECT_TRUE(page.dark(250, 212));
    EXPECT_TRUE(page.dark(201, 201));
    EXPECT_TRUE(page.dark(298, 223));
    EXPECT_FALSE(page.dark(250, 228));
    EXPECT_FALSE(page.dark(303, 212));
    EXPECT_GE(page.inkLeft, 100);
    EXPECT_LE(page.inkLeft, 103);
    EXPECT_GE(page.inkTop, 100);
    EXPECT_LE(page.inkTop, 106);
}

TEST_F(PdfPrinterTest, A4LandscapeIsWiderThanHigh) {
    pl::print::PdfPrinter printer;
    pl::print::PageSetup setup{pl::print::A4(), true, 150};
    fs::path pdf = dir / "wide.pdf";
    std::string error;
    ASSERT_TRUE(printer.Open(pdf.string(), setup, &error)) << error;
    EXPECT_EQ(printer.pageWidth(), 1754); // 297 mm at 150 dots an inch
    EXPECT_EQ(printer.pageHeight(), 1240);
    EXPECT_EQ(GetDeviceCaps(printer.dc(), HORZSIZE), 297);
    HFONT font = PrinterFont(printer.dc());
    HGDIOBJ old = SelectObject(printer.dc(), font);
    printer.StartPage();
    TextOutA(printer.dc(), 150, 150, "Sideways", 8);
    printer.EndPage();
    SelectObject(printer.dc(), old);
    DeleteObject(font);
    ASSERT_TRUE(printer.Close(&error)) << error;

    PRINTTEST_NEED_POPPLER();
    EXPECT_EQ(PdfPageSize(pdf), "841.89 x 595.28");
    EXPECT_NE(PdfText(pdf).find("Sideways"), std::string::npos);
}

TEST_F(PdfPrinterTest, AFileThatCannotBeWrittenIsAnError) {
    pl::print::PdfPrinter printer;
    std::string error;
    EXPECT_FALSE(printer.Open((dir / "no such folder" / "x.pdf").string(),
                              {pl::print::A4(), false, 300}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printer.dc(), nullptr);
}

TEST(PaperTest, NamesAndTheSystemDefault) {
    pl::print::Paper p;
    ASSERT_TRUE(pl::print::PaperByName(" Letter\n", p));
    EXPECT_EQ(p.name, "Letter");
    EXPECT_DOUBLE_EQ(p.widthPt, 612);
    ASSERT_TRUE(pl::print::PaperByName("a4", p));
    EXPECT_EQ(p.name, "A4");
    EXPECT_FALSE(pl::print::PaperByName("legal", p));

    const char* saved = std::getenv("PAPERSIZE");
    std::string keep = saved ? saved : "";
    setenv("PAPERSIZE", "letter", 1);
    EXPECT_EQ(pl::print::SystemPaper().name, "Letter");
    setenv("PAPERSIZE", "A4", 1);
    EXPECT_EQ(pl::print::SystemPaper().name, "A4");
    // A size not offered falls back to /etc/papersize, then A4.
    setenv("PAPERSIZE", "tabloid", 1);
    std::string name = pl::print::SystemPaper().name;
    EXPECT_TRUE(name == "A4" || name == "Letter") << name;
    if (saved)
        setenv("PAPERSIZE", keep.c_str(), 1);
    else
        unsetenv("PAPERSIZE");
}

// The fonts `pdffonts` lists for a file, one name a line (the subset prefix "ABCDEF+" removed).
static std::vector<std::string> PdfFontNames(const fs::path& pdf) {
    std::string out;
    Shell("pdffonts " + Quote(pdf.string()), &out);
    std::vector<std::string> names;
    std::istringstream in(out);
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        if (row++ < 2) continue; // the heading and its rule
        std::string name = line.substr(0, line.find(' '));
        if (size_t plus = name.find('+'); plus != std::string::npos) name = name.substr(plus + 1);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

TEST_F(PdfPrinterTest, CharactersFromAFallbackFaceGoOutInThatFace) {
    // Japanese in a Latin font: the drawing layer measures the kana and kanji in an installed
    // face that has them, and the PDF must name that face for them, not show the Latin face's
    // boxes.
    std::string out;
    if (Shell("fc-list :lang=ja family", &out) != 0 || out.empty())
        GTEST_SKIP() << "no installed face has Japanese; tools/setup-deps.sh installs one";
    pl::print::PdfPrinter printer;
    fs::path pdf = dir / "mixed.pdf";
    std::string error;
    ASSERT_TRUE(printer.Open(pdf.string(), {pl::print::A4(), false, 300}, &error)) << error;
    HDC dc = printer.dc();
    HFONT font = PrinterFont(dc);
    HGDIOBJ old = SelectObject(dc, font);
    printer.StartPage();
    // Latin, Japanese, Latin again in one call: three pieces, two faces.
    const std::string line =
        "Tokyo \xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xa8\xe5\xa4\xa7\xe9\x98\xaa and Osaka";
    TextOutA(dc, 300, 300, line.c_str(), static_cast<int>(line.size()));
    // A line of Japanese alone: a run that starts in the fallback face.
    const std::string kana = "\xe3\x81\x8b\xe3\x81\xaa";
    TextOutA(dc, 300, 500, kana.c_str(), static_cast<int>(kana.size()));
    printer.EndPage();
    SelectObject(dc, old);
    DeleteObject(font);
    ASSERT_TRUE(printer.Close(&error)) << error;

    if (Shell("command -v pdffonts") != 0) GTEST_SKIP() << "pdffonts (poppler-utils) is missing";
    std::vector<std::string> names = PdfFontNames(pdf);
    std::string all;
    for (const std::string& n : names)
        all += n + " ";
    ASSERT_EQ(names.size(), 2u) << all;
    bool latin = false, japanese = false;
    for (const std::string& n : names) {
        latin = latin || n.find("Liberation") != std::string::npos ||
                n.find("Times") != std::string::npos;
        japanese = japanese || n.find("Liberation") == std::string::npos;
    }
    EXPECT_TRUE(latin) << all;
    EXPECT_TRUE(japanese) << all;

    PRINTTEST_NEED_POPPLER();
    // The text reads back in order, every character once.
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_NE(text.find(kana), std::string::npos) << text;
}
