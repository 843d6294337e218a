// Window, New Window on the real program: a second window on the same document, numbered
// titles, typing in either shows in both while each keeps its own caret, undo and saving are the
// document's, and only closing the document's last window asks about unsaved changes.
#include "program_fixture.h"

#include <png.h>

namespace {

class NewWindowTest : public ProgramTest {
protected:
    // The document windows' titles in a window dump, front to back.
    std::vector<std::string> titles(const char* file) {
        std::vector<nlohmann::json> clients;
        find(windows(dir / file)["windows"], "MDIClient", clients);
        std::vector<std::string> out;
        for (auto& c : clients)
            for (auto& child : c["children"])
                out.push_back(child["text"]);
        return out;
    }
    // Every window text in a dump (a message box's question shows among them).
    static void texts(const nlohmann::json& node, std::vector<std::string>& out) {
        for (const auto& w : node) {
            out.push_back(w["text"]);
            texts(w["children"], out);
        }
    }
    bool shows(const char* file, const std::string& text) {
        std::vector<std::string> all;
        texts(windows(dir / file)["windows"], all);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    std::string mainTitle(const char* file) {
        const nlohmann::json top = windows(dir / file)["windows"];
        for (auto& w : top)
            if (w["text"].get<std::string>().rfind("Pellorin", 0) == 0) return w["text"];
        return {};
    }
};

using Titles = std::vector<std::string>;

TEST_F(NewWindowTest, TwoWindowsShowOneDocumentEachWithItsOwnCaret) {
    std::string log;
    ASSERT_EQ(run("idle\ntype \"abc\"\nmenu \"&Window/&New Window\"\nidle\ndump " + p("two.json") +
                      // The new window's caret is at the start; the first one's stays after "abc".
                      "\ntype \"XYZ\"\nidle\ndump doc " + p("typed.txt") +
                      "\nkey ctrl+f6\nidle\ntype \"!\"\nidle\ndump doc " + p("both.txt") +
                      "\ndump " + p("back.json") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(titles("two.json"), (Titles{"NewFile1:2", "NewFile1:1"}));
    EXPECT_EQ(mainTitle("two.json"), "Pellorin - NewFile1:2");
    EXPECT_EQ(read(dir / "typed.txt"), "XYZabc");
    EXPECT_EQ(read(dir / "both.txt"), "XYZabc!");
    EXPECT_EQ(titles("back.json"), (Titles{"NewFile1:1", "NewFile1:2"}));
    // Both rich-edit windows hold the same text, and the Window menu lists both windows.
    std::vector<nlohmann::json> edits;
    find(windows(dir / "back.json")["windows"], "RichEdit20A", edits);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0]["text"], "XYZabc!");
    EXPECT_EQ(edits[1]["text"], "XYZabc!");
}

TEST_F(NewWindowTest, ClosingOneWindowKeepsTheDocumentAndOnlyTheLastAsks) {
    std::string log;
    ASSERT_EQ(run("idle\ntype \"draft\"\nmenu \"&Window/&New Window\"\nidle\nmenu "
                  "\"&Window/&New Window\"\nidle\ndump " +
                      p("three.json") + "\nkey ctrl+f4\nidle\ndump " + p("closed.json") +
                      "\nkey ctrl+f4\nidle\ndump " + p("one.json") + "\nkey ctrl+f4\nidle\ndump " +
                      p("asked.json") + "\nanswer cancel\nidle\ndump " + p("kept.json") +
                      "\nkey ctrl+f4\nanswer no\nidle\ndump " + p("gone.json") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(titles("three.json"), (Titles{"NewFile1:3", "NewFile1:2", "NewFile1:1"}));
    // Closing the third window asks nothing; the others are numbered 1 and 2 still.
    EXPECT_FALSE(shows("closed.json", "Save changes to NewFile1?"));
    EXPECT_EQ(titles("closed.json"), (Titles{"NewFile1:2", "NewFile1:1"}));
    // With one window left its title is the document's name alone.
    EXPECT_FALSE(shows("one.json", "Save changes to NewFile1?"));
    EXPECT_EQ(titles("one.json"), (Titles{"NewFile1"}));
    // The last window asks; Cancel keeps it and its text.
    EXPECT_TRUE(shows("asked.json", "Save changes to NewFile1?"));
    EXPECT_EQ(titles("kept.json"), (Titles{"NewFile1"}));
    EXPECT_TRUE(shows("kept.json", "draft"));
    EXPECT_TRUE(titles("gone.json").empty());
}

TEST_F(NewWindowTest, UndoAndSavingAreTheDocuments) {
    std::string file = p("shared.rtf");
    std::string log;
    ASSERT_EQ(run("idle\ntype \"one\"\nkey enter\nmenu \"&Window/&New Window\"\nidle\n"
                  // Undo in the second window takes back what was typed in the first.
                  "key ctrl+z\nkey ctrl+z\nidle\ndump doc " +
                      p("undone.txt") + "\nkey ctrl+end\ntype \"two\"\nsave " + file +
                      "\nidle\ndump " + p("saved.json") +
                      // Saved: neither window asks when closed.
                      "\nkey ctrl+f4\nidle\nkey ctrl+f4\nidle\ndump " + p("closed.json") +
                      "\nopen " + file + "\nidle\ndump doc " + p("reopened.txt") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(read(dir / "undone.txt"), ""); // the line break, then the word
    EXPECT_EQ(titles("saved.json"), (Titles{"shared.rtf:2", "shared.rtf:1"}));
    EXPECT_FALSE(shows("closed.json", "Save changes to " + file + "?"));
    EXPECT_TRUE(titles("closed.json").empty());
    EXPECT_EQ(read(dir / "reopened.txt"), "two");
    // Written once, as one document.
    std::string rtf = read(file);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(rtf.find("{\\rtf1", 1), std::string::npos);
}

TEST_F(NewWindowTest, TheModifiedFlagIsTheDocumentsWhicheverWindowChangedIt) {
    std::string file = p("flag.rtf");
    std::string log;
    // Saved from the first window, then changed in the second: closing both asks once, at the
    // last window, and Yes saves what the second window typed.
    ASSERT_EQ(run("idle\ntype \"base\"\nsave " + file +
                      "\nidle\nmenu \"&Window/&New Window\"\nidle\nkey ctrl+end\ntype \" more\"\n"
                      "key ctrl+f6\nidle\nkey ctrl+f4\nidle\ndump " +
                      p("first.json") + "\nkey ctrl+f4\nidle\ndump " + p("last.json") +
                      "\nanswer yes\nidle\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_FALSE(shows("first.json", "Save changes to " + file + "?"));
    EXPECT_TRUE(shows("last.json", "Save changes to " + file + "?"));
    EXPECT_NE(read(file).find("base more"), std::string::npos);
}

// The picture of it: a file with several fonts, sizes and colours in two tiled windows, text
// typed in the second showing in both, and the Find dialog over them, which found a word in the
// second window only. Kept in the test output folder as two-windows-find.png.
TEST_F(NewWindowTest, TwoTiledWindowsOfAFileWithTheFindDialog) {
    const std::string source =
        std::string(PELLORIN_SHARED_DIR) +
        "/rtf-corpus/rtfpipe/RtfPipe.Tests/Files/phprtflite/paragraphs_fonts.rtf";
    if (!fs::exists(source)) GTEST_SKIP() << "the shared corpus is not beside the project";
    const char* outDir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    const std::string shot =
        (outDir ? std::string(outDir) : dir.string()) + "/two-windows-find.png";
    std::string log;
    // The toolbar docks at the left, which hides its find box: Ctrl+F opens the Find dialog.
    ASSERT_EQ(
        run("idle\nkey ctrl+f4\nidle\nopen " + source +
                "\nidle\ndrag bar:59392 to left\nidle\nmenu \"&Window/&New Window\"\nidle\n"
                "menu \"&Window/&Tile\"\nidle\nkey ctrl+home\ntype \"Typed in window 2: \"\n"
                "key ctrl+home\nkey ctrl+f\nidle\ntype \"Verdana\"\nkey enter\nidle\nscreenshot " +
                shot + "\ndump " + p("shot.json") + "\n",
            "", "", &log),
        0)
        << log;
    std::vector<nlohmann::json> edits, dialogs;
    const nlohmann::json top = windows(dir / "shot.json")["windows"];
    find(top, "RichEdit20A", edits);
    find(top, "#32770", dialogs);
    ASSERT_EQ(edits.size(), 2u);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["text"], "Find");
    for (const auto& e : edits)
        EXPECT_EQ(e["text"].get<std::string>().rfind("Typed in window 2: Paragraphs, fonts", 0),
                  0u);
    EXPECT_EQ(titles("shot.json"), (Titles{"paragraphs_fonts.rtf:2", "paragraphs_fonts.rtf:1"}));

    // Selection-coloured pixels in each window, outside the dialog: the found word is selected
    // in the second window (in front) and not in the first.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    const auto& box = dialogs[0]["window"];
    auto selected = [&](const nlohmann::json& client) {
        int n = 0;
        for (int y = client[1]; y < client[3]; ++y)
            for (int x = client[0]; x < client[2]; ++x) {
                if (x >= box[0] && x < box[2] && y >= box[1] && y < box[3]) continue;
                const unsigned char* px = &rgb[(static_cast<size_t>(y) * image.width + x) * 3];
                n += px[0] == 10 && px[1] == 36 && px[2] == 106; // the selection's background
            }
        return n;
    };
    EXPECT_GT(selected(edits[0]["client"]), 20);
    EXPECT_EQ(selected(edits[1]["client"]), 0);
}

} // namespace
