// The program showing and printing a document with the sample WMF (red rectangle, blue
// ellipse) and EMF (green rectangle, magenta ellipse), 2 x 1 inches each: on screen and in the
// PDF every shape is there in its colour at about its size, and in the PDF as vector drawing.
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/pictures/metafile_samples.h"
#include "tests/printing/print_tools.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using printtest::Quote;
using printtest::Shell;

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// An RGB image read back from a PNG (the screenshot) or a PPM (pdftoppm).
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // The box (inclusive) of the runs of at least 20 pixels within `tolerance` of a colour (the
    // shapes, not the icons of the window's frame); left -1 when none.
    struct Box {
        int left = -1, top = -1, right = -1, bottom = -1;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    Box Find(int r, int g, int b, int tolerance) const {
        Box box;
        auto near = [&](int x, int y) {
            const unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
            return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                   std::abs(p[2] - b) <= tolerance;
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width;) {
                int end = x;
                while (end < width && near(end, y)) ++end;
                if (end - x >= 20) {
                    if (box.left < 0 || x < box.left) box.left = x;
                    if (box.top < 0) box.top = y;
                    box.right = std::max(box.right, end - 1);
                    box.bottom = y;
                }
                x = end > x ? end : x + 1;
            }
        return box;
    }
};

Image ReadPng(const fs::path& path) {
    Image img;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return img;
    png.format = PNG_FORMAT_RGB;
    img.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, img.rgb.data(), 0, nullptr)) return Image{};
    img.width = int(png.width);
    img.height = int(png.height);
    return img;
}

Image ReadPpm(const fs::path& path) {
    Image img;
    const std::string data = printtest::Read(path);
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;
    in >> magic >> img.width >> img.height >> maxval;
    if (magic != "P6") return Image{};
    const size_t offset = size_t(in.tellg()) + 1;
    img.rgb.assign(data.begin() + std::ptrdiff_t(offset), data.end());
    if (img.rgb.size() < size_t(img.width) * img.height * 3) return Image{};
    return img;
}

class MetafileProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir / "config");
        // One picture a paragraph, each 2 x 1 inches by its goal size.
        std::ofstream(dir / "shapes.rtf")
            << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
               "{\\pict\\wmetafile8\\picw5080\\pich2540\\picwgoal2880\\pichgoal1440 "
            << Hex(pl::test::SampleWmf(false))
            << "}\\par {\\pict\\emfblip\\picw5080\\pich2540\\picwgoal2880\\pichgoal1440 "
            << Hex(pl::test::SampleEmf()) << "}\\par}";
    }

    int run(const std::string& args, std::string* out) {
        return Shell("XDG_CONFIG_HOME=" + Quote((dir / "config").string()) + " " +
                         Quote(PELLORIN_PROGRAM) + " " + args,
                     out);
    }

    // Each shape at about its size (0.8 x 0.8 inches), the ellipse half an inch right of the
    // rectangle, the EMF's shapes below the WMF's.
    static void ExpectShapes(const Image& img, int dpi, int tolerance) {
        struct Shape {
            const char* name;
            int r, g, b;
        } shapes[] = {{"red rectangle", 255, 0, 0},
                      {"blue ellipse", 0, 0, 255},
                      {"green rectangle", 0, 160, 0},
                      {"magenta ellipse", 255, 0, 255}};
        Image::Box boxes[4];
        const int side = dpi * 8 / 10, slack = std::max(3, dpi / 32);
        for (int i = 0; i < 4; ++i) {
            boxes[i] = img.Find(shapes[i].r, shapes[i].g, shapes[i].b, tolerance);
            ASSERT_GE(boxes[i].left, 0) << shapes[i].name << " is missing";
            EXPECT_NEAR(boxes[i].width(), side, slack) << shapes[i].name;
            EXPECT_NEAR(boxes[i].height(), side, slack) << shapes[i].name;
        }
        EXPECT_NEAR(boxes[1].left - boxes[0].left, dpi, slack);
        EXPECT_NEAR(boxes[3].left - boxes[2].left, dpi, slack);
        EXPECT_NEAR(boxes[0].top, boxes[1].top, slack);
        EXPECT_GT(boxes[2].top, boxes[0].bottom);
    }

    pellorin::test::ScratchDir scratch{"pellorin-metafile"};
    fs::path dir;
};

TEST_F(MetafileProgramTest, TheShapesShowOnScreenInTheirColoursAndSizes) {
    const fs::path script = dir / "show.script", shot = dir / "screen.png";
    std::ofstream(script) << "open \"" << (dir / "shapes.rtf").string() << "\"\nidle\n"
                          << "screenshot \"" << shot.string() << "\"\n";
    std::string out;
    ASSERT_EQ(run("--backend=headless --screen=900x700 --script " + Quote(script.string()), &out), 0) << out;
    const Image img = ReadPng(shot);
    ASSERT_GT(img.width, 0) << out;
    ExpectShapes(img, 96, 0);
}

TEST_F(MetafileProgramTest, TheShapesArePrintedAsVectorDrawingInTheirColoursAndSizes) {
    const fs::path pdf = dir / "shapes.pdf";
    std::string out;
    ASSERT_EQ(run("--convert-to pdf -o " + Quote(pdf.string()) + " " +
                      Quote((dir / "shapes.rtf").string()),
                  &out),
              0)
        << out;
    PRINTTEST_NEED_POPPLER();
    std::string images;
    Shell("pdfimages -list " + Quote(pdf.string()) + " | tail -n +3", &images);
    EXPECT_EQ(images, "") << "the pictures went in as images";
    Shell("pdftoppm -r 150 -singlefile " + Quote(pdf.string()) + " " +
          Quote((dir / "page").string()));
    const Image img = ReadPpm(dir / "page.ppm");
    ASSERT_GT(img.width, 0);
    ExpectShapes(img, 150, 24);
}

} // namespace
