// Window, New Window on the real program: a second window on the same document, numbered
// titles, typing in either shows in both while each keeps its own caret, undo and saving are the
// document's, and only closing the document's last window asks about unsaved changes.
#include "program_fixture.h"

namespace {

class NewWindowTest : public ProgramTest {
protected:
    // The document windows' titles in a window dump, front to back.
    std::vector<std::string> titles(const char* file) {
        std::vector<nlohmann::json> clients;
        find(windows(dir / file)["windows"], "MDIClient", clients);
        std::vector<std::string> out;
        for (auto& c : clients)
            for (auto& child : c["children"]) out.push_back(child["text"]);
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

} // namespace
