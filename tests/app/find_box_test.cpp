// The find box in the running program's toolbar: Enter finds the box's text (the first, then the
// next occurrence), F3 repeats, Escape goes back to the document and Ctrl+F to the box; the box
// hides while the bar docks on a side (Ctrl+F then opens the find dialog); its last ten
// searches, without duplicates, survive a restart; its idle, focused and dropped looks.
#include <png.h>

#include "program_fixture.h"

namespace {

constexpr int kFindId = 57636;            // ID_EDIT_FIND, the box's control identifier
constexpr int kToolbarId = 59392;         // AFX_IDW_TOOLBAR
constexpr unsigned kHighlight = 0x6A240A; // COLOR_HIGHLIGHT as 0xBBGGRR
constexpr unsigned kWindow = 0xFFFFFF;    // COLOR_WINDOW

class FindBoxTest : public ProgramTest {
protected:
    int run(const std::string& script, std::string* out) {
        return ProgramTest::run(script, "", "", out);
    }
    // The find box of a window dump (null when there is none).
    nlohmann::json box(const char* file) {
        std::vector<nlohmann::json> combos;
        find(windows(dir / file)["windows"], "ComboBox", combos);
        for (auto& c : combos)
            if (c["id"] == kFindId) return c;
        return {};
    }
    bool dialogUp(const char* file, const std::string& title) {
        std::vector<nlohmann::json> dialogs;
        find(windows(dir / file)["windows"], "#32770", dialogs);
        for (auto& d : dialogs)
            if (d["text"] == title && d["visible"] == true) return true;
        return false;
    }
    nlohmann::json settings() {
        return nlohmann::json::parse(read(dir / "config" / "Zemb" / "Pellorin" / "settings.json"));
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
    // Screenshots worth keeping go beside the test binary.
    fs::path shots() {
        fs::path d = fs::path(PELLORIN_PROGRAM).parent_path() / "test-output" / "find_box";
        fs::create_directories(d);
        return d;
    }
};

const std::string kDocument = "idle\ntype \"one two one three\"\n";

TEST_F(FindBoxTest, EnterFindsTheFirstThenTheNextEscapeGoesToTheDocumentCtrlFToTheBox) {
    std::string log;
    ASSERT_EQ(run(kDocument + "dump " + p("start.json") + "\nclick findbox:edit\ntype \"one\"\n" +
                      "key enter\nidle\nkey enter\nidle\nkey escape\nidle\ntype \"X\"\n" +
                      "dump doc " + p("doc1.txt") + "\nkey ctrl+f\nidle\ntype \"Z\"\nidle\n" +
                      "dump doc " + p("doc2.txt") + "\ndump " + p("end.json") + "\n",
                  &log),
              0)
        << log;
    nlohmann::json start = box("start.json");
    ASSERT_FALSE(start.is_null()) << "the toolbar holds the find box";
    EXPECT_TRUE(start["visible"]);
    // The second Enter selected the second "one", which the typed X replaced in the document.
    EXPECT_EQ(read(dir / "doc1.txt"), "one two X three");
    // After Ctrl+F the typing goes into the box, not the document.
    EXPECT_EQ(read(dir / "doc2.txt"), "one two X three");
    EXPECT_NE(box("end.json")["text"].get<std::string>().find('Z'), std::string::npos);
}

TEST_F(FindBoxTest, F3FindsTheNextWithTheSameTextAndAMissIsReported) {
    std::string log;
    ASSERT_EQ(run(kDocument + "click findbox:edit\ntype \"one\"\nkey enter\nidle\nkey f3\nidle\n" +
                      "key escape\nidle\ntype \"Y\"\ndump doc " + p("doc.txt") +
                      "\ntype control:" + std::to_string(kFindId) + " \"zzz\"\nkey enter\nidle\ndump " +
                      p("miss.json") + "\nkey enter\nidle\ndump " + p("after.json") + "\n",
                  &log),
              0)
        << log;
    EXPECT_EQ(read(dir / "doc.txt"), "one two Y three");
    std::string dump = read(dir / "miss.json");
    EXPECT_NE(dump.find("Cannot find the string 'zzz'."), std::string::npos);
    EXPECT_EQ(read(dir / "after.json").find("Cannot find the string"), std::string::npos);
}

TEST_F(FindBoxTest, DockedOnASideTheBoxHidesAndCtrlFOpensTheFindDialog) {
    std::string log;
    ASSERT_EQ(run(kDocument + "click findbox:edit\ntype \"two\"\nkey enter\nidle\n" +
                      "drag bar:" + std::to_string(kToolbarId) + " to left\nidle\ndump " +
                      p("left.json") + "\nkey ctrl+f\nidle\ndump " + p("dialog.json") +
                      "\nkey escape\nidle\ndrag bar:" + std::to_string(kToolbarId) +
                      " to top\nidle\ndump " + p("top.json") + "\nkey ctrl+f\nidle\n" +
                      "key ctrl+a\ntype \"x\"\nkey down\nidle\ndump " + p("list.json") + "\n",
                  &log),
              0)
        << log;
    EXPECT_FALSE(box("left.json")["visible"]);
    EXPECT_TRUE(dialogUp("dialog.json", "Find"));
    EXPECT_TRUE(box("top.json")["visible"]);
    // Its list still holds the search made before the move.
    EXPECT_EQ(box("list.json")["text"], "two");
}

TEST_F(FindBoxTest, EscapeInAFloatingBarsBoxGivesTheKeysBackToTheDocument) {
    std::string log;
    ASSERT_EQ(run(kDocument + "drag bar:" + std::to_string(kToolbarId) + " to float 300 300\n" +
                      "idle\nclick findbox:edit\ntype \"one\"\nkey escape\nidle\n" +
                      "type \"X\"\ndump doc " + p("doc.txt") + "\ndump " + p("end.json") + "\n",
                  &log),
              0)
        << log;
    EXPECT_EQ(read(dir / "doc.txt"), "one two one threeX");
    EXPECT_EQ(box("end.json")["text"], "one") << "the box keeps what was typed before Escape";
}

TEST_F(FindBoxTest, TheLastTenSearchesWithoutDuplicatesSurviveARestart) {
    std::string script = kDocument + "click findbox:edit\n";
    // Eleven searches, "w1" twice: the list keeps w11 down to w2, and w1 only once on its way.
    for (const char* word :
         {"w1", "w2", "w1", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10", "w11"})
        script +=
            std::string("key ctrl+a\ntype \"") + word + "\"\nkey enter\nidle\nkey enter\nidle\n";
    std::string log;
    ASSERT_EQ(run(script, &log), 0) << log;
    const nlohmann::json find = settings()["sections"]["Find"];
    std::vector<std::string> kept;
    for (int i = 0; i < 10; ++i)
        kept.push_back(find["Search" + std::to_string(i)]);
    EXPECT_EQ(kept, (std::vector<std::string>{"w11", "w10", "w9", "w8", "w7", "w6", "w5", "w4",
                                              "w3", "w1"}));
    // The next run's box offers them, newest first.
    // (The new document is empty, so Find and its Ctrl+F are greyed: a click takes the box.)
    ASSERT_EQ(run("idle\nclick findbox:edit\nidle\nkey down\nidle\ndump " + p("first.json") +
                      "\nkey down\nidle\ndump " + p("second.json") + "\n",
                  &log),
              0)
        << log;
    EXPECT_EQ(box("first.json")["text"], "w11");
    EXPECT_EQ(box("second.json")["text"], "w10");
}

TEST_F(FindBoxTest, IdleLitWithTheFocusAndDroppedWithRecentSearches) {
    const std::string idle = (shots() / "idle.png").string();
    const std::string lit = (shots() / "focused.png").string();
    const std::string dropped = (shots() / "dropped.png").string();
    std::string log;
    ASSERT_EQ(
        run(kDocument + "click findbox:edit\ntype \"three\"\nkey enter\nidle\n" +
                "key ctrl+a\ntype \"two\"\nkey enter\nidle\nkey escape\nidle\nmove 600 400\n" +
                "idle\nscreenshot " + idle + "\ndump " + p("box.json") +
                "\nkey ctrl+f\nidle\nscreenshot " + lit + "\nclick findbox:arrow\nidle\n" +
                "move 600 400\nidle\nkey escape\nidle\nkey escape\nidle\nscreenshot " +
                p("closed.png") + "\nclick findbox:arrow\nidle\nscreenshot " + dropped + "\n",
            &log),
        0)
        << log;
    nlohmann::json b = box("box.json");
    ASSERT_FALSE(b.is_null());
    int left = b["window"][0], top = b["window"][1];
    // The outer frame: the window colour while idle in the bar, the highlight with the focus and
    // while dropped (the mouse is away in every shot).
    EXPECT_EQ(pixelOf(idle, left, top + 8), kWindow);
    EXPECT_EQ(pixelOf(lit, left, top + 8), kHighlight);
    EXPECT_EQ(pixelOf(dropped, left, top + 8), kHighlight);
}

// The find box lights exactly as the About box's combo box does under the mouse: with the mouse
// over its text field and while the focus is in it (after a click there or Ctrl+F); it goes back
// to idle when the focus leaves for the document, by Escape or by a click.
TEST_F(FindBoxTest, TheLookFollowsHoverAndFocusAsTheAboutBoxCombo) {
    const fs::path d = shots() / "look";
    fs::create_directories(d);
    auto shot = [&](const char* name) { return (d / name).string(); };
    std::string log;
    ASSERT_EQ(run(kDocument + "move findbox:edit\nidle\nscreenshot " + shot("hover.png") +
                      "\nmove 600 400\nidle\nscreenshot " + shot("away.png") +
                      "\nclick findbox:edit\nmove 600 400\nidle\nscreenshot " +
                      shot("clicked.png") + "\nkey escape\nidle\nscreenshot " + shot("escape.png") +
                      "\nclick findbox:edit\nclick 200 200\nmove 600 400\n" + "idle\nscreenshot " +
                      shot("document.png") + "\nkey ctrl+f\nidle\n" + "screenshot " +
                      shot("ctrl-f.png") + "\nkey escape\nidle\nscreenshot " +
                      shot("ctrl-f-escape.png") + "\ndump " + p("box.json") +
                      "\nmenu \"&Help/&About Pellorin...\"\nmove dialog:1000\nidle\nscreenshot " +
                      shot("about.png") + "\ndump " + p("about.json") + "\nkey escape\n",
                  &log),
              0)
        << log;
    struct Look {
        unsigned frame, buttonEdge, buttonFill;
        bool operator==(const Look&) const = default;
    };
    // The outer frame at its left edge, the drop button's left outline and its fill.
    auto look = [&](const std::string& png, const nlohmann::json& combo, int closedHeight) {
        int left = combo["window"][0], top = combo["window"][1], right = combo["window"][2];
        const int middle = top + closedHeight / 2;
        return Look{pixelOf(png, left, middle), pixelOf(png, right - 16, middle),
                    pixelOf(png, right - 15, top + 2)};
    };
    nlohmann::json findBox = box("box.json");
    ASSERT_FALSE(findBox.is_null());
    nlohmann::json about;
    std::vector<nlohmann::json> combos;
    find(windows(dir / "about.json")["windows"], "ComboBox", combos);
    for (auto& c : combos)
        if (c["id"] == 1000) about = c;
    ASSERT_FALSE(about.is_null()) << "the About box's combo box";
    const int aboutHeight = about["window"][3].get<int>() - about["window"][1].get<int>();

    const Look aboutHot = look(shot("about.png"), about, aboutHeight);
    ASSERT_EQ(aboutHot.frame, kHighlight) << "the About box's combo lights under the mouse";
    const Look idleInBar = look(shot("away.png"), findBox, 22);
    EXPECT_EQ(idleInBar.frame, kWindow);
    EXPECT_EQ(idleInBar.buttonEdge, kWindow);
    for (const char* name : {"hover.png", "clicked.png", "ctrl-f.png"})
        EXPECT_TRUE(look(shot(name), findBox, 22) == aboutHot) << name << " is lit";
    for (const char* name : {"escape.png", "document.png", "ctrl-f-escape.png"})
        EXPECT_TRUE(look(shot(name), findBox, 22) == idleInBar) << name << " is idle";
}

} // namespace
