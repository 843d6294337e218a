// Edit, Paste Special on the real program: greyed while the clipboard is empty; its dialog lists
// what the clipboard holds and says what each choice does; "Unformatted Text" pastes the words
// in the format where they go, "Rich Text Format" with their own, Cancel pastes nothing.
#include "program_fixture.h"

namespace {

class PasteSpecialTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        file = p("bold.rtf");
        std::ofstream(file) << "{\\rtf1 {\\b Bold words} plain}";
    }
    // Opens the file, copies its first word (bold, with the space after it) and goes to the end,
    // after the plain word.
    std::string copyFirstWord() const {
        return "idle\nopen " + file +
               "\nidle\nkey ctrl+home\nkey ctrl+shift+right\nkey ctrl+c\nkey ctrl+end\nidle\n";
    }
    static bool contains(const std::string& s, const std::string& what) {
        return s.find(what) != std::string::npos;
    }

    std::string file;
    const std::string kRich = "Inserts the contents of the Clipboard into your document as text "
                              "with font and paragraph formatting.";
    const std::string kPlain = "Inserts the contents of the Clipboard into your document as text "
                               "without any formatting.";
};

TEST_F(PasteSpecialTest, GreyedUntilTheClipboardHoldsSomething) {
    std::string log;
    ASSERT_EQ(run("idle\ndump menu " + p("empty.json") + "\n" + copyFirstWord() + "dump menu " +
                      p("copied.json") + "\n",
                  "", "", &log),
              0)
        << log;
    const std::string entry = "\"Paste &Special...\", \"id\": 57639, \"greyed\": ";
    EXPECT_TRUE(contains(read(dir / "empty.json"), entry + "true")) << read(dir / "empty.json");
    EXPECT_TRUE(contains(read(dir / "copied.json"), entry + "false"));
}

TEST_F(PasteSpecialTest, UnformattedTextPastesWithoutTheCopysFormat) {
    std::string log;
    ASSERT_EQ(run(copyFirstWord() + "menu \"&Edit/Paste &Special...\"\nidle\ndump " +
                      p("first.json") + "\nkey down\nidle\ndump " + p("second.json") +
                      "\nkey enter\nidle\ndump doc " + p("doc.txt") + "\ndump rtf " + p("doc.rtf") +
                      "\ndump " + p("after.json") + "\n",
                  "", "", &log),
              0)
        << log;
    // The dialog, with the first choice's result, then the second's.
    const std::string first = read(dir / "first.json");
    EXPECT_TRUE(contains(first, "\"Paste Special\""));
    EXPECT_TRUE(contains(first, "Source: Pellorin"));
    EXPECT_TRUE(contains(first, kRich));
    EXPECT_TRUE(contains(read(dir / "second.json"), kPlain));
    EXPECT_FALSE(contains(read(dir / "after.json"), "\"Paste Special\""));
    // The word came in plain, as the text before it: one run with no bold between.
    EXPECT_EQ(read(dir / "doc.txt"), "Bold words plainBold ");
    EXPECT_TRUE(contains(read(dir / "doc.rtf"), " plainBold ")) << read(dir / "doc.rtf");
}

TEST_F(PasteSpecialTest, RichTextKeepsTheCopysFormatAndCancelPastesNothing) {
    std::string log;
    ASSERT_EQ(run(copyFirstWord() +
                      "menu \"&Edit/Paste &Special...\"\nidle\nkey enter\nidle\n"
                      "dump doc " +
                      p("rich.txt") + "\ndump rtf " + p("rich.rtf") +
                      "\nmenu \"&Edit/Paste &Special...\"\nidle\nkey down\nkey escape\nidle\n"
                      "dump doc " +
                      p("cancelled.txt") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(read(dir / "rich.txt"), "Bold words plainBold ");
    const std::string rtf = read(dir / "rich.rtf");
    // Bold starts again after "plain".
    size_t plain = rtf.find(" plain");
    ASSERT_NE(plain, std::string::npos) << rtf;
    EXPECT_FALSE(contains(rtf, " plainBold ")) << rtf;
    EXPECT_NE(rtf.find("\\b", plain), std::string::npos) << rtf;
    EXPECT_EQ(read(dir / "cancelled.txt"), "Bold words plainBold ");
}

// A copied picture is offered as rich text and as a picture, not as text; chosen as a picture
// it comes in as one more picture.
TEST_F(PasteSpecialTest, ACopiedPictureIsOfferedAsAPicture) {
    const std::string pic = p("pic.rtf");
    // An 8 by 8 red PNG, then a word.
    std::ofstream(pic) << "{\\rtf1 {\\pict\\pngblip\\picw8\\pich8 "
                          "89504e470d0a1a0a0000000d49484452000000080000000808020000004b6d29dc000000"
                          "1249444154789c63f8cfc0801561171db4120028ff3fc16eecdf610000000049454e44ae"
                          "426082} text}";
    std::string log;
    ASSERT_EQ(run("idle\nopen " + pic +
                      "\nidle\nkey ctrl+home\nkey shift+right\nkey ctrl+c\nkey ctrl+end\nidle\n"
                      "menu \"&Edit/Paste &Special...\"\nidle\ndump " +
                      p("first.json") + "\nkey down\nidle\ndump " + p("second.json") +
                      "\nkey down\nidle\ndump " + p("third.json") + "\nkey enter\nidle\ndump rtf " +
                      p("doc.rtf") + "\n",
                  "", "", &log),
              0)
        << log;
    const std::string asPicture =
        "Inserts the contents of the Clipboard into your document as a picture.";
    EXPECT_TRUE(contains(read(dir / "first.json"), kRich));
    EXPECT_TRUE(contains(read(dir / "second.json"), asPicture));
    // Two choices only: a third Down stays on the picture.
    EXPECT_TRUE(contains(read(dir / "third.json"), asPicture));
    EXPECT_FALSE(contains(read(dir / "third.json"), kPlain));
    // The document now holds the picture twice.
    const std::string rtf = read(dir / "doc.rtf");
    size_t first = rtf.find("\\pict");
    ASSERT_NE(first, std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\pict", first + 1), std::string::npos) << rtf;
}

} // namespace
