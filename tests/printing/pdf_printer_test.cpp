// The PDF printer: a device context at the printer's resolution whose pages land in a PDF file,
// the text as text that reads back, the rest of the drawing as an image; paper sizes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/print/paper.h"
#include "platform/print/pdf_printer.h"
#include "platform/win/gdi.h"
#include "tests/printing/print_tools.h"

namespace fs = std::filesystem;
using namespace printtest;

namespace {

class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pellorin-pdf-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 12-point serif font for the printer's resolution.
    static HFONT PrinterFont(HDC dc) {
        return CreateFontA(-12 * GetDeviceCaps(dc, LOGPIXELSY) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0,
                           0, 0, 0, 0, "Times New Roman");
    }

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
