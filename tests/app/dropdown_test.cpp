// The drop-down panels in the running program: the tree under the Undo arrow and the day list
// under the Date arrow, where they open, what Enter, hovering and clicks append to the document,
// what Escape and a click elsewhere leave alone, and the open look of the Undo button.
#include <png.h>

#include "program_fixture.h"

namespace {

class DropDownTest : public ProgramTest {
protected:
    int run(const std::string& script, std::string* out = nullptr) {
        return ProgramTest::run(script, "", "", out);
    }
    // The top-level windows of the dump that hold a control of the class (the open panels).
    std::vector<nlohmann::json> panels(const char* file, const std::string& cls) {
        std::vector<nlohmann::json> out;
        const nlohmann::json dump = nlohmann::json::parse(read(dir / file));
        for (const auto& w : dump["windows"])
            for (const auto& c : w["children"])
                if (c["class"] == cls && c["visible"] == true && w["visible"] == true)
                    out.push_back(w);
        return out;
    }
    // One pixel of a screenshot, as 0xBBGGRR.
    static unsigned pixelOf(const std::string& path, int x, int y) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) return 0xFFFFFFFF;
        image.format = PNG_FORMAT_RGB;
        std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return 0xFFFFFFFF;
        const unsigned char* px = &rgb[(static_cast<size_t>(y) * image.width + x) * 3];
        return px[0] | (px[1] << 8) | (px[2] << 16);
    }

};

// Typing first, so that Undo is enabled and its arrow works.
const std::string kOpenTree = "idle\ntype \"ab\"\nclick toolbar:57643:arrow\nidle\n";
const std::string kOpenList = "idle\nclick toolbar:32773:arrow\nidle\n";

TEST_F(DropDownTest, TheUndoArrowOpensTheTreeAndEnterAppendsRoot) {
    std::string log;
    ASSERT_EQ(run(kOpenTree + "dump " + p("open.json") + "\nscreenshot " + p("open.png") +
                      "\nkey enter\nidle\ndump " + p("closed.json") + "\nscreenshot " +
                      p("closed.png") + "\ndump doc " + p("doc.txt") + "\n",
                  &log),
              0)
        << log;
    auto open = panels("open.json", "SysTreeView32");
    ASSERT_EQ(open.size(), 1u);
    auto r = open[0]["window"];
    EXPECT_EQ(int(r[2]) - int(r[0]), 146);
    EXPECT_EQ(int(r[3]) - int(r[1]), 161);
    EXPECT_TRUE(panels("closed.json", "SysTreeView32").empty());
    EXPECT_EQ(read(dir / "doc.txt"), "abCMyTreeCtrl::Selection = \"Root\"\n");
    // The panel's left edge is the button's, its top the button's last row. The button's outline
    // (the open look) runs down its left column just above the panel, and is gone after closing.
    int left = r[0], top = r[1];
    const unsigned shadow = 0x808080; // COLOR_BTNSHADOW
    EXPECT_EQ(pixelOf(p("open.png"), left, top - 3), shadow);
    EXPECT_EQ(pixelOf(p("open.png"), left, top - 10), shadow);
    EXPECT_NE(pixelOf(p("closed.png"), left, top - 10), shadow);
    // The open edge: the toolbar's background colour along the top inside the button's width.
    EXPECT_EQ(pixelOf(p("open.png"), left + 5, top), pixelOf(p("open.png"), left - 4, top - 20))
        << "the same colour as the bar's background";
    EXPECT_EQ(pixelOf(p("open.png"), left + 100, top), shadow);
}

TEST_F(DropDownTest, AClickOnATreeItemChoosesItAndTheNextClickActs) {
    std::string log;
    ASSERT_EQ(run(kOpenTree + "dump " + p("where.json") + "\n", &log), 0) << log;
    auto open = panels("where.json", "SysTreeView32");
    ASSERT_EQ(open.size(), 1u);
    // Rows of 16 pixels from the tree's top; "Item 3" is the fourth, its label 40 pixels in.
    const std::string item3 = std::to_string(int(open[0]["window"][0]) + 56) + " " +
                              std::to_string(int(open[0]["window"][1]) + 1 + 3 * 16 + 8);
    ASSERT_EQ(run(kOpenTree + "click " + item3 + "\nidle\ndump doc " + p("chosen.txt") +
                      "\nclick toolbar:32773\nidle\ndump doc " + p("dated.txt") + "\n",
                  &log),
              0)
        << log;
    const std::string chosen = read(dir / "chosen.txt");
    EXPECT_EQ(chosen, "abCMyTreeCtrl::Selection = \"Item 3\"\n");
    const std::string dated = read(dir / "dated.txt");
    EXPECT_GT(dated.size(), chosen.size()) << "the first click on Date appended the date";
    EXPECT_EQ(dated.substr(0, chosen.size()), chosen);
}

TEST_F(DropDownTest, TheDateArrowOpensTheDayListWithNothingSelected) {
    std::string log;
    ASSERT_EQ(run(kOpenList + "dump " + p("open.json") + "\nkey enter\nidle\ndump doc " +
                      p("doc.txt") + "\n",
                  &log),
              0)
        << log;
    auto open = panels("open.json", "SysListView32");
    ASSERT_EQ(open.size(), 1u);
    auto r = open[0]["window"];
    EXPECT_EQ(int(r[2]) - int(r[0]), 197);
    EXPECT_EQ(int(r[3]) - int(r[1]), 127);
    EXPECT_EQ(read(dir / "doc.txt"), "CMyListCtrl::Selection = \"\"\n");
}

TEST_F(DropDownTest, HoveringAndClickingInTheDayList) {
    std::string log;
    ASSERT_EQ(run(kOpenList + "dump " + p("where.json") + "\n", &log), 0) << log;
    auto open = panels("where.json", "SysListView32");
    ASSERT_EQ(open.size(), 1u);
    // Cells of 27 x 20 from the list's corner, one pixel inside the panel; "Fri" is the fifth,
    // "31" the third of the sixth row.
    int x0 = int(open[0]["window"][0]) + 1, y0 = int(open[0]["window"][1]) + 1;
    auto at = [&](int col, int row) {
        return std::to_string(x0 + col * 27 + 13) + " " + std::to_string(y0 + row * 20 + 10);
    };
    struct Case {
        const char* what;
        std::string steps;
        std::string doc;
    } cases[] = {
        {"a click on Fri", "click " + at(4, 0) + "\nidle\n", "CMyListCtrl::Selection = \"Fri\"\n"},
        {"hovering over 31, then Enter", "move " + at(2, 5) + "\nwait 1000\nkey enter\nidle\n",
         "CMyListCtrl::Selection = \"31\"\n"},
        {"Escape", "key escape\nidle\n", ""},
        {"a click elsewhere", "click 800 500\nidle\n", ""},
        {"a click on blank space, then Escape", "click " + at(5, 5) + "\nidle\nkey escape\nidle\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run(kOpenList + c.steps + "dump " + p("after.json") + "\ndump doc " +
                          p("doc.txt") + "\n",
                      &log),
                  0)
            << log;
        EXPECT_EQ(read(dir / "doc.txt"), c.doc);
        EXPECT_TRUE(panels("after.json", "SysListView32").empty()) << "the panel is closed";
    }
}

TEST_F(DropDownTest, WithNoDocumentNothingIsAppended) {
    std::string log;
    // Close the one document, then choose in the panel.
    ASSERT_EQ(run("idle\nkey ctrl+f4\nidle\nclick toolbar:32773:arrow\nidle\ndump " +
                      p("open.json") + "\nkey enter\nidle\ndump " + p("after.json") + "\n",
                  &log),
              0)
        << log;
    EXPECT_EQ(panels("open.json", "SysListView32").size(), 1u);
    EXPECT_TRUE(panels("after.json", "SysListView32").empty());
    EXPECT_EQ(read(dir / "after.json").find("NewFile1"), std::string::npos);
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
}

} // namespace
