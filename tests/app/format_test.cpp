// Formatting in the running program: the Format menu, its keys and the format bar change the
// selection (or what is typed next), each change one step of Undo and Redo, saved and read back;
// the bar's buttons and boxes follow the selection, mixed states included; the size box takes
// sizes from 1 to 1638 points in half points and gives anything else back.
#include "program_fixture.h"

namespace {

constexpr int kFormatBarId = 59400;
constexpr int kFontNameId = 1001;
constexpr int kFontSizeId = 1002;
constexpr int kBold = 32801, kItalic = 32802, kUnderline = 32803;
constexpr int kLeft = 32804, kCenter = 32805;
constexpr int kColour = 32811;

// Puts the caret at the start of word n (from 0) of the first line, or selects the word and the
// blank after it.
std::string word(int n, bool select = true) {
    std::string s = "key ctrl+home\n";
    for (int i = 0; i < n; ++i) s += "key ctrl+right\n";
    return s + (select ? "key ctrl+shift+right\nidle\n" : "idle\n");
}

class FormatTest : public ProgramTest {
protected:
    int run(const std::string& script, std::string* log) { return ProgramTest::run(script, "", "", log); }
    // A window of the dump by class and control id (null when there is none).
    nlohmann::json window(const char* file, const std::string& cls, int id) {
        std::vector<nlohmann::json> found;
        find(windows(dir / file)["windows"], cls, found);
        for (auto& w : found)
            if (w["id"] == id) return w;
        return {};
    }
    // The format bar's button of a command: "on", "off" or "mixed".
    std::string button(const char* file, int id) {
        nlohmann::json bar = window(file, "ToolbarWindow32", kFormatBarId);
        for (auto& b : bar["buttons"])
            if (b["id"] == id)
                return b["indeterminate"] == true ? "mixed" : b["checked"] == true ? "on" : "off";
        return "missing";
    }
    std::string boxText(const char* file, int id) {
        nlohmann::json box = window(file, "ComboBox", id);
        return box.is_null() ? "missing" : box["text"].get<std::string>();
    }
};

TEST_F(FormatTest, EachWordKeepsItsFormatThroughSavingAndReading) {
    std::string log;
    const std::string saved = p("words.rtf");
    ASSERT_EQ(run("idle\ntype \"plain bold italic big\"\n" + word(1) + "key ctrl+b\nidle\n" + word(2) +
                      "menu \"F&ormat/&Italic\"\nidle\n" + word(3) + "type control:1002 \"20\"\n" +
                      "key enter\nidle\ndump " + p("bar.json") + "\nsave " + saved +
                      "\nkey ctrl+f4\nidle\nopen " + saved + "\nidle\ndump doc " + p("doc.txt") +
                      "\ndump rtf " + p("back.rtf") + "\n",
                  &log),
              0)
        << log;
    EXPECT_EQ(read(dir / "doc.txt"), "plain bold italic big");
    nlohmann::json bar = window("bar.json", "ToolbarWindow32", kFormatBarId);
    ASSERT_FALSE(bar.is_null()) << "a second toolbar, the format bar";
    EXPECT_TRUE(bar["visible"]);
    EXPECT_FALSE(window("bar.json", "ComboBox", kFontNameId).is_null());
    // The size box applied to "big" and gave the keyboard back to the document.
    EXPECT_EQ(boxText("bar.json", kFontSizeId), "20");
    for (const std::string& file : {read(dir / "words.rtf"), read(dir / "back.rtf")}) {
        EXPECT_NE(file.find("\\b bold"), std::string::npos) << file;
        EXPECT_NE(file.find("\\i italic"), std::string::npos) << file;
        EXPECT_NE(file.find("\\fs40 big"), std::string::npos) << file;
        EXPECT_NE(file.find("\\f0\\fs24 plain"), std::string::npos) << file;
        EXPECT_EQ(file.find("\\b plain"), std::string::npos) << file;
    }
}

TEST_F(FormatTest, TheBarFollowsTheSelectionMixedAndWhole) {
    std::string log;
    ASSERT_EQ(run("idle\ntype \"one two\"\n" + word(1) + "key ctrl+b\nkey ctrl+e\nidle\ndump " +
                      p("two.json") + "\n" + word(0) + "dump " + p("one.json") +
                      "\nkey ctrl+a\nidle\ndump " + p("all.json") + "\n" + word(1) +
                      "type control:1002 \"30\"\nkey enter\nkey ctrl+a\nidle\ndump " + p("sizes.json") +
                      "\n",
                  &log),
              0)
        << log;
    EXPECT_EQ(button("two.json", kBold), "on");
    EXPECT_EQ(button("two.json", kCenter), "on");
    EXPECT_EQ(button("two.json", kLeft), "off");
    EXPECT_EQ(button("one.json", kBold), "off");
    // One paragraph: centring "two" centred the line "one" is on too.
    EXPECT_EQ(button("one.json", kCenter), "on");
    EXPECT_EQ(button("all.json", kBold), "mixed");
    EXPECT_EQ(button("all.json", kItalic), "off");
    EXPECT_EQ(button("all.json", kUnderline), "off");
    EXPECT_EQ(boxText("all.json", kFontSizeId), "12");
    EXPECT_NE(boxText("all.json", kFontNameId), "");
    // A mixed size leaves the size box empty; the face is still one.
    EXPECT_EQ(boxText("sizes.json", kFontSizeId), "");
    EXPECT_NE(boxText("sizes.json", kFontNameId), "");
}

TEST_F(FormatTest, WithNoSelectionTheFormatIsForWhatIsTypedNext) {
    std::string log;
    ASSERT_EQ(run("idle\ntype \"a\"\nkey ctrl+b\nkey ctrl+u\nidle\ndump " + p("armed.json") +
                      "\ntype \"B\"\nkey ctrl+b\nkey ctrl+u\ntype \"c\"\nidle\ndump rtf " + p("doc.rtf") +
                      "\n",
                  &log),
              0)
        << log;
    EXPECT_EQ(button("armed.json", kBold), "on");
    EXPECT_EQ(button("armed.json", kUnderline), "on");
    std::string rtf = read(dir / "doc.rtf");
    // Only the B typed between the keys is bold and underlined.
    EXPECT_NE(rtf.find("\\b\\ul B"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\b a"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\b c"), std::string::npos) << rtf;
}

TEST_F(FormatTest, EachChangeIsOneUndoStepAndRedoDoesItAgain) {
    std::string log;
    ASSERT_EQ(run("idle\ntype \"one two\"\n" + word(1) + "key ctrl+b\nkey ctrl+shift+period\n" +
                      "key ctrl+r\nidle\ndump rtf " + p("done.rtf") + "\nkey ctrl+z\nidle\ndump rtf " +
                      p("undo1.rtf") + "\nkey ctrl+y\nidle\ndump rtf " + p("redo1.rtf") +
                      "\nkey ctrl+z\nkey ctrl+z\nkey ctrl+z\nidle\ndump rtf " + p("undo3.rtf") +
                      "\nmenu \"&Edit/&Undo\"\nidle\ndump doc " + p("text.txt") + "\n",
                  &log),
              0)
        << log;
    std::string done = read(dir / "done.rtf"), undo1 = read(dir / "undo1.rtf"),
                undo3 = read(dir / "undo3.rtf");
    EXPECT_NE(done.find("\\qr"), std::string::npos) << done;
    EXPECT_NE(done.find("\\fs28\\b two"), std::string::npos) << done; // 12 grew to 14
    // The alignment went first, alone; Redo put it back.
    EXPECT_EQ(undo1.find("\\qr"), std::string::npos) << undo1;
    EXPECT_NE(undo1.find("\\fs28\\b two"), std::string::npos) << undo1;
    EXPECT_EQ(read(dir / "redo1.rtf"), done);
    EXPECT_EQ(undo3.find("\\b"), std::string::npos) << undo3;
    EXPECT_EQ(undo3.find("\\fs28"), std::string::npos) << undo3;
    // With the formatting undone, the next step is the typing's.
    std::string text = read(dir / "text.txt");
    EXPECT_NE(text, "one two");
    EXPECT_EQ(std::string("one two").rfind(text, 0), 0u) << text;
}

TEST_F(FormatTest, TheSizeBoxTakesSizesAndGivesBackAnythingElse) {
    struct Case {
        const char* typed;
        const char* shown; // in the box after Enter
        const char* rtf;   // the size word of the text after it
    } cases[] = {
        {"20", "20", "\\fs40 x"},     {" 10.5 ", "10.5", "\\fs21 x"}, {"1", "1", "\\fs2 x"},
        {"1638", "1638", "\\fs3276 x"}, {"0", "12", "\\fs24 x"},      {"1639", "12", "\\fs24 x"},
        {"10.25", "12", "\\fs24 x"},   {"abc", "12", "\\fs24 x"},     {"-4", "12", "\\fs24 x"},
        {"", "12", "\\fs24 x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        std::string log;
        ASSERT_EQ(run(std::string("idle\ntype \"x\"\nkey ctrl+a\ntype control:1002 \"") + c.typed +
                          "\"\nkey enter\nidle\ndump " + p("box.json") + "\ndump rtf " + p("doc.rtf") +
                          "\n",
                      &log),
                  0)
            << log;
        EXPECT_EQ(boxText("box.json", kFontSizeId), c.shown);
        std::string rtf = read(dir / "doc.rtf");
        // Every run names its size; a size the box refused leaves the text at 12 points.
        EXPECT_NE(rtf.find(c.rtf), std::string::npos) << rtf;
    }
}

} // namespace

namespace {

// The Colour button's panel: it opens on the colour chosen last (red at first); the arrows move,
// Enter chooses and colours the selection, Escape leaves it; the button itself then applies the
// last choice again.
TEST_F(FormatTest, TheColourPanelsKeys) {
    struct Case {
        const char* keys;
        const char* colour; // the colour table's entry for the text, "" for none
    } cases[] = {
        {"key enter\n", "\\red255\\green0\\blue0;"},
        {"key right\nkey enter\n", "\\red0\\green255\\blue0;"},
        {"key down\nkey enter\n", "\\red255\\green0\\blue255;"},
        {"key left\nkey up\nkey enter\n", "\\red0\\green0\\blue128;"},
        {"key up\nkey up\nkey up\nkey enter\n", ""}, // up past the first row: Automatic
        {"key right\nkey escape\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string log;
        ASSERT_EQ(run(std::string("idle\ntype \"x\"\nkey ctrl+a\nclick toolbar:32811:arrow\nidle\n") +
                          c.keys + "idle\ndump " + p("closed.json") + "\ndump rtf " + p("doc.rtf") +
                          "\ntype \"y\"\nkey shift+left\nclick toolbar:32811\nidle\ndump rtf " +
                          p("again.rtf") + "\n",
                      &log),
                  0)
            << log;
        std::string rtf = read(dir / "doc.rtf");
        if (*c.colour) {
            EXPECT_NE(rtf.find(c.colour), std::string::npos) << rtf;
            EXPECT_NE(rtf.find("\\cf1 x"), std::string::npos) << rtf;
            // The button applies the same colour to the next selection.
            EXPECT_NE(read(dir / "again.rtf").find("\\cf1 y"), std::string::npos) << read(dir / "again.rtf");
        } else {
            EXPECT_EQ(rtf.find("\\cf1"), std::string::npos) << rtf;
        }
        EXPECT_EQ(button("closed.json", kColour), "off") << "the open look ends with the panel";
    }
}

} // namespace

namespace {

// The Font, Paragraph and Tabs dialogs set what their fields hold on the selection; a size or a
// length that is none keeps the dialog up; Cancel changes nothing.
TEST_F(FormatTest, TheFormatDialogsSetWhatTheirFieldsHold) {
    std::string log;
    ASSERT_EQ(run("idle\ntype \"one two\"\nkey ctrl+a\nmenu \"F&ormat/&Font...\"\nidle\n"
                  "type dialog:1011 \"Bold Italic\"\ntype dialog:1012 \"huge\"\nclick dialog:1\nidle\n"
                  "dump " + p("still.json") + "\ntype dialog:1012 \"20\"\nclick dialog:1\nidle\n"
                  "dump rtf " + p("font.rtf") + "\n"
                  "menu \"F&ormat/&Paragraph...\"\nidle\ntype dialog:1020 \"1 in\"\n"
                  "type dialog:1022 \"0.5in\"\ntype dialog:1023 \"6\"\nclick dialog:1\nidle\n"
                  "menu \"F&ormat/&Tabs...\"\nidle\ntype dialog:1030 \"2 cm\"\nclick dialog:1032\n"
                  "type dialog:1030 \"1\\\"\"\nclick dialog:1032\ntype dialog:1030 \"2 cm\"\n"
                  "click dialog:1033\nclick dialog:1\nidle\ndump rtf " + p("para.rtf") + "\n"
                  "menu \"F&ormat/&Paragraph...\"\nidle\ntype dialog:1020 \"3 in\"\nclick dialog:2\nidle\n"
                  "dump rtf " + p("cancel.rtf") + "\n",
                  &log),
              0)
        << log;
    std::vector<nlohmann::json> dialogs;
    find(windows(dir / "still.json")["windows"], "#32770", dialogs);
    ASSERT_EQ(dialogs.size(), 1u) << "a size that is none keeps the Font dialog up";
    EXPECT_EQ(dialogs[0]["text"], "Font");
    std::string font = read(dir / "font.rtf");
    EXPECT_NE(font.find("\\fs40\\b\\i one two"), std::string::npos) << font;
    std::string para = read(dir / "para.rtf");
    // The left indent is the other lines'; the first line is half an inch further in.
    EXPECT_NE(para.find("\\li1440\\fi720"), std::string::npos) << para;
    EXPECT_NE(para.find("\\sb120"), std::string::npos) << para;
    // Two stops set, the one at 2 cm cleared again.
    EXPECT_NE(para.find("\\tx1440"), std::string::npos) << para;
    EXPECT_EQ(para.find("\\tx1134"), std::string::npos) << para;
    EXPECT_EQ(read(dir / "cancel.rtf"), para);
}

} // namespace

namespace {

// The format bar docks on a side with its boxes hidden, keeps its place for the next run, and
// View > Format Bar hides and shows it, checked while it shows.
TEST_F(FormatTest, TheFormatBarDocksKeepsItsPlaceAndHides) {
    std::string log;
    ASSERT_EQ(run("idle\ndrag bar:59400 to left\nidle\n", &log), 0) << log;
    ASSERT_EQ(run("idle\ndump " + p("left.json") + "\ndump menu " + p("shown.json") +
                      "\nmenu \"&View/&Format Bar\"\nidle\ndump " + p("hidden.json") + "\ndump menu " +
                      p("unchecked.json") + "\n",
                  &log),
              0)
        << log;
    nlohmann::json bar = window("left.json", "ToolbarWindow32", kFormatBarId);
    nlohmann::json tool = window("left.json", "ToolbarWindow32", 59392);
    ASSERT_FALSE(bar.is_null());
    EXPECT_GE(bar["window"][1].get<int>(), tool["window"][3].get<int>()) << "docked on the left";
    EXPECT_GT(bar["window"][3].get<int>() - bar["window"][1].get<int>(),
              bar["window"][2].get<int>() - bar["window"][0].get<int>())
        << "standing";
    EXPECT_EQ(window("left.json", "ComboBox", kFontNameId)["visible"], false);
    EXPECT_EQ(window("hidden.json", "ToolbarWindow32", kFormatBarId)["visible"], false);
    auto formatBarItem = [&](const char* file) {
        nlohmann::json menu = windows(dir / file);
        for (auto& top : menu["menu"])
            if (top["text"] == "&View")
                for (auto& item : top["items"])
                    if (item.value("id", 0) == kFormatBarId) return item;
        return nlohmann::json{};
    };
    EXPECT_EQ(formatBarItem("shown.json")["checked"], true);
    EXPECT_EQ(formatBarItem("unchecked.json")["checked"], false);
}

} // namespace
