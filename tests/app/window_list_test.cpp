// The window list and the About box in the running program: the Window menu's "&Windows..." entry,
// the dialog over real document windows (with screenshots), and the About box opened twice.
#include "program_fixture.h"

namespace {

constexpr int kWindowsDialog = 65289;
constexpr unsigned kMinimized = 0x20000000; // WS_MINIMIZE

class WindowListProgramTest : public ProgramTest {
protected:
    // The Window pop-up's entries, or an empty list when the menu bar has none.
    std::vector<nlohmann::json> windowMenu(const char* file) {
        const nlohmann::json dump = windows(dir / file);
        for (auto& popup : dump["menu"])
            if (popup["text"] == "&Window")
                return popup["items"].get<std::vector<nlohmann::json>>();
        return {};
    }
    std::vector<nlohmann::json> all(const char* file, const std::string& cls) {
        std::vector<nlohmann::json> out;
        find(windows(dir / file)["windows"], cls, out);
        return out;
    }
    nlohmann::json control(const char* file, int id) {
        for (auto& w : all(file, "Button"))
            if (w["id"] == id) return w;
        return {};
    }
    fs::path shots() {
        fs::path out = fs::path(std::getenv("PELLORIN_TEST_OUTPUT_DIR")
                                    ? std::getenv("PELLORIN_TEST_OUTPUT_DIR")
                                    : PELLORIN_TEST_OUTPUT_DIR);
        fs::create_directories(out);
        return out;
    }
};

} // namespace

TEST_F(WindowListProgramTest, TheWindowMenuEndsWithWindowsWheneverADocumentWindowIsListed) {
    std::string log;
    // The first window at start-up; one window left after a second one closed; then ten.
    std::string script = "idle\ndump menu " + p("start.json") +
                         "\nkey ctrl+n\nidle\nmenu \"&File/&Close\"\nidle\ndump menu " +
                         p("one.json") + "\ndump menu " + p("again.json") + "\n";
    for (int i = 0; i < 9; ++i)
        script += "key ctrl+n\nidle\n";
    script += "dump menu " + p("ten.json") + "\nmenu \"&Window/&Windows...\"\ndump " +
              p("dialog.json") + "\nclick dialog:2\nidle\n";
    ASSERT_EQ(run(script + "key ctrl+f4\nidle\n", "", "", &log), 0) << log;

    struct Case {
        const char* file;
        const char* lastWindow; // the start of the window entry just before "&Windows..."
    };
    // A second opening with nothing changed finds the entry there and adds no second one.
    for (Case c : {Case{"start.json", "&1 NewFile1"}, Case{"one.json", "&1 NewFile1"},
                   Case{"again.json", "&1 NewFile1"},
                   Case{"ten.json", "&9 NewFile"}}) {
        auto items = windowMenu(c.file);
        ASSERT_GE(items.size(), 2u) << c.file << "\n" << read(dir / c.file);
        EXPECT_EQ(items.back()["text"], "&Windows...") << c.file;
        EXPECT_EQ(items.back()["id"], kWindowsDialog) << c.file;
        EXPECT_EQ(items.back()["greyed"], false) << c.file;
        EXPECT_EQ(items[items.size() - 2]["text"].get<std::string>().rfind(c.lastWindow, 0), 0u)
            << c.file;
        int n = 0;
        for (auto& item : items)
            n += item.value("id", 0) == kWindowsDialog;
        EXPECT_EQ(n, 1) << c.file;
    }
    // With ten windows, the overflow entry opened the window list.
    bool listUp = false;
    for (auto& w : all("dialog.json", "#32770"))
        listUp = listUp || w["text"] == "Windows";
    EXPECT_TRUE(listUp);
}

TEST_F(WindowListProgramTest, WithNoDocumentWindowThereIsNoWindowsEntry) {
    std::string log;
    ASSERT_EQ(
        run("idle\nmenu \"&File/&Close\"\nidle\ndump menu " + p("none.json") + "\n", "", "", &log),
        0)
        << log;
    std::string dump = read(dir / "none.json");
    EXPECT_EQ(dump.find("&Windows..."), std::string::npos) << dump;
    EXPECT_NE(dump.find("&File"), std::string::npos) << dump;
}

TEST_F(WindowListProgramTest, FourWindowsTwoSelectedCascadeRestoresThemAndMinimisesTheRest) {
    std::string saved = p("saved.rtf");
    std::string shot = (shots() / "window_list_four_windows.png").string();
    std::string log;
    // NewFile1 gets unsaved text; NewFile4 is saved under a path and stays the active window.
    ASSERT_EQ(run("idle\ntype \"draft\"\nkey ctrl+n\nkey ctrl+n\nkey ctrl+n\nidle\nsave " + saved +
                      "\nidle\nmenu \"&Window/&Windows...\"\nkey ctrl+down\nkey ctrl+space\nmove "
                      "dialog:1003\n"
                      "screenshot " +
                      shot + "\ndump " + p("two.json") + "\nclick dialog:1003\nidle\ndump " +
                      p("cascaded.json") + "\nclick dialog:2\nidle\n",
                  "", "", &log),
              0)
        << log;
    // Entries: the saved path (active), "NewFile1 *", "NewFile2", "NewFile3": the first two
    // selected.
    EXPECT_EQ(control("two.json", 1)["enabled"], false) << "two selected: no Activate";
    EXPECT_EQ(control("two.json", 1000)["enabled"], true);
    EXPECT_EQ(control("two.json", 1001)["enabled"], true);
    std::vector<nlohmann::json> clients = all("cascaded.json", "MDIClient");
    ASSERT_EQ(clients.size(), 1u);
    std::map<std::string, bool> minimised;
    for (auto& child : clients[0]["children"])
        minimised[child["text"]] = (child["style"].get<unsigned>() & kMinimized) != 0;
    const std::map<std::string, bool> expected = {
        {"saved.rtf", false}, {"NewFile1", false}, {"NewFile2", true}, {"NewFile3", true}};
    EXPECT_EQ(minimised, expected);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(WindowListProgramTest, CancelInTheSaveQuestionKeepsThatDocumentAndClosesTheOthers) {
    std::string log;
    ASSERT_EQ(run("idle\ntype \"one\"\nkey ctrl+n\nidle\ntype \"two\"\nkey ctrl+n\nidle\n"
                  "menu \"&Window/&Windows...\"\nkey home\nkey shift+end\nclick "
                  "dialog:1001\nanswer cancel\n"
                  "answer no\nidle\nclick dialog:2\nidle\ndump " +
                      p("after.json") + "\n",
                  "", "", &log),
              0)
        << log;
    std::vector<nlohmann::json> clients = all("after.json", "MDIClient");
    ASSERT_EQ(clients.size(), 1u);
    std::vector<std::string> left;
    for (auto& child : clients[0]["children"])
        left.push_back(child["text"]);
    EXPECT_EQ(left, (std::vector<std::string>{"NewFile1"}));
}

TEST_F(WindowListProgramTest, TheDialogKeepsTheKeyboardAfterEachOfItsQuestions) {
    // "keep" in NewFile1, "drop" in the active NewFile2, the list open with NewFile2 selected.
    const std::string start = "idle\ntype \"keep\"\nmenu \"&File/&New\"\nidle\ntype \"drop\"\n"
                              "menu \"&Window/&Windows...\"\nidle\n";
    struct Case {
        const char* what;
        std::string question; // the steps that raise a question and answer it
        const char* document; // the active document's text afterwards
    } cases[] = {
        {"Close Window(s), the save question answered no", "click dialog:1001\nanswer no\n",
         "keep"},
        {"Save, the Save As dialog",
         "click dialog:1000\nidle\ntype dialog:1152 \"" + p("dropped.rtf") +
             "\"\nkey enter\nidle\n",
         "drop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string log;
        // The keys typed next go to the dialog (the list box's type-ahead takes them), and
        // Escape closes it.
        ASSERT_EQ(run(start + c.question + "idle\ntype \"zz\"\ndump doc " + p("doc.txt") +
                          "\nkey escape\nidle\ndump " + p("after.json") + "\n",
                      "", "", &log),
                  0)
            << log;
        EXPECT_EQ(read(dir / "doc.txt"), c.document);
        bool listUp = false;
        for (auto& w : all("after.json", "#32770"))
            listUp = listUp || (w["text"] == "Windows" && w["visible"] == true);
        EXPECT_FALSE(listUp) << "Escape reached the dialog";
        EXPECT_EQ(log.find("unanswered"), std::string::npos) << log;
    }
    ASSERT_TRUE(fs::exists(dir / "dropped.rtf"));
    EXPECT_EQ(read(dir / "dropped.rtf").find("zz"), std::string::npos);
}

TEST_F(WindowListProgramTest, TheAboutBoxOpensTwiceWithItsFlatControls) {
    std::string shot = (shots() / "about_box.png").string();
    std::string log;
    ASSERT_EQ(run("idle\nmenu \"&Help/&About Pellorin...\"\nmove dialog:1\nscreenshot " + shot +
                      "\ndump " + p("first.json") +
                      "\nclick dialog:1\nidle\nmenu \"&Help/&About Pellorin...\"\ndump " +
                      p("second.json") + "\nkey escape\nidle\ndump " + p("closed.json") + "\n",
                  "", "", &log),
              0)
        << log;
    for (const char* file : {"first.json", "second.json"}) {
        bool up = false;
        std::vector<nlohmann::json> combos; // the About box's own (the toolbar has its find box)
        for (auto& w : all(file, "#32770"))
            if (w["text"] == "About Pellorin") {
                up = true;
                find(w["children"], "ComboBox", combos);
            }
        EXPECT_TRUE(up) << file;
        EXPECT_EQ(combos.size(), 1u) << file;
    }
    for (auto& w : all("closed.json", "#32770"))
        EXPECT_NE(w["text"], "About Pellorin");
    EXPECT_TRUE(fs::exists(shot));
}
