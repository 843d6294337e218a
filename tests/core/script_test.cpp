// The UI script driver: input, waits, screenshots, the window dump, and failing lines.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core_fixture.h"
#include "platform/script/control_targets.h"
#include "platform/script/key_names.h"
#include "platform/script/script_driver.h"

namespace {

// The environment variable wins, and the path built into the test program is the fallback. The
// directory is taken as it is and not created here.
std::string OutPath(const std::string& name) {
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    std::string base = dir ? dir : PELLORIN_TEST_OUTPUT_DIR;
    return base + "/" + name;
}

// Runs the main loop as a program would, until the script has ended.
void RunLoop() {
    // GetMessageA returns FALSE on the quit that follows the end of the script, so a driver must
    // be attached before this is called.
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

} // namespace

TEST_F(CoreTest, ScriptDrivesInputWaitsAndWritesScreenshotsAndDumps) {
    HWND w = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100});
    SetTimer(w, 1, 50, nullptr);
    // A long title of two-byte characters: the dump holds all of it, and stays UTF-8.
    std::string title;
    // The title is 400 characters but 800 bytes, so a dump that cut the text at a fixed size could
    // also split a character and make the JSON invalid.
    for (int i = 0; i < 400; ++i) title += "\xC3\xA9";
    SetWindowTextA(w, title.c_str());
    std::string png = OutPath("script_test.png");
    std::string json = OutPath("script_test.json");
    // A screenshot left by an earlier run would satisfy the exists() check below, so it is removed
    // first.
    std::filesystem::remove(png);
    auto driver = pl::script::ScriptDriver::FromText(
        "# a comment\n"
        "move 20 20\n"
        "click 30 40\n"
        "key ctrl+n shift+f6\n"
        "type \"hi\"\n"
        "idle\n"
        "wait 120\n"
        "screenshot " + png + "\n"
        "dump " + json + "\n",
        "inline");
    driver->attach(backend);
    RunLoop();
    auto downs = LogOf(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 30);
    // The timer comes due at 50 and 100 ms; the next time, 150, lies past the wait.
    EXPECT_EQ(LogOf(WM_TIMER).size(), 2u); // 120 ms of a 50 ms timer
    std::vector<WPARAM> chars;
    for (auto& r : LogOf(WM_CHAR)) chars.push_back(r.wParam);
    // N is the 14th letter, so ctrl+n types character 14. Shift+F6 types nothing, and "hi" adds
    // its two letters.
    EXPECT_EQ(chars, (std::vector<WPARAM>{14, 'h', 'i'})); // ctrl+n is ^N
    EXPECT_TRUE(std::filesystem::exists(png));
    std::ifstream in(json);
    nlohmann::json dump = nlohmann::json::parse(in);
    ASSERT_EQ(dump["windows"].size(), 1u);
    EXPECT_EQ(dump["windows"][0]["class"], "Recorder");
    EXPECT_EQ(dump["windows"][0]["window"], nlohmann::json::array({0, 0, 200, 100}));
    EXPECT_EQ(dump["windows"][0]["visible"], true);
    EXPECT_EQ(dump["windows"][0]["text"], title);
}

TEST_F(CoreTest, ControlTargetsNameTheVisibleChildOfTheFrameOrOfAWindowItOwns) {
    pl::script::RegisterControlTargets();
    HWND frame = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
    child(frame, 5, RECT{0, 0, 50, 50}, WS_CHILD); // hidden: not the one named
    // The visible control 5 sits one level down, inside this box, while the hidden one is a direct
    // child of the frame: the search has to go below the first level and pass over hidden windows.
    HWND box = child(frame, 2, RECT{100, 100, 200, 180});
    HWND shown = child(box, 5, RECT{10, 10, 30, 30});
    HWND owned = CreateWindowExA(0, "Recorder", "Bar", WS_POPUP | WS_VISIBLE, 400, 300, 100, 60,
                                 frame, nullptr, nullptr, nullptr);
    HWND field = child(owned, 9, RECT{0, 0, 100, 20});
    // Creating the owned popup made it active. The frame is made active again so that control 9 is
    // looked for in a window owned by the active one.
    SetActiveWindow(frame);
    idle();
    auto driver = pl::script::ScriptDriver::FromText(
        "click control:5\ntype control:9 \"ab\"\n", "inline");
    driver->attach(backend);
    RunLoop();
    auto downs = LogOf(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, shown);
    // The child is 20 pixels wide, so a click on its centre has client x 10, wherever the child
    // lies on the screen.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10); // the centre of the 20-pixel child
    std::vector<WPARAM> chars;
    for (auto& r : LogOf(WM_CHAR))
        if (r.hwnd == field) chars.push_back(r.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'b'}));
}

TEST(ScriptDriver, ABadLineStopsTheRunWithItsNumber) {
    pl::script::RegisterControlTargets();
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"idle\nfrobnicate 1 2\n", "inline:2: unknown command 'frobnicate'"},
        {"click 10\n", "inline:1: expected X Y"},
        {"key ctrl+bogus\n", "inline:1: unknown key 'bogus'"},
        {"wait soon\n", "inline:1: wait needs milliseconds"},
        {"click nowhere:5\n", "inline:1: unknown target kind 'nowhere'"},
        {"click control:x\n", "inline:1: control:x needs a control id"},
        {"type toolbar:5 \"a\"\n", "inline:1: type can only name a window"},
    };
    // The failing line ends the input, so the loop ends; the program's exit code comes from the
    // launcher's failureCode.
    for (const Case& c : cases) {
        // Each script gets its own back-end and platform session, because a failed script ends the
        // input and that state must not reach the next case.
        pl::HeadlessBackend backend;
        pl::InitPlatform(&backend);
        auto driver = pl::script::ScriptDriver::FromText(c.script, "inline");
        driver->attach(backend);
        RunLoop();
        EXPECT_TRUE(driver->failed()) << c.script;
        // Finding the message at position 0 makes this a prefix test, so the driver may add more
        // text after it.
        EXPECT_EQ(driver->failure().rfind(c.message, 0), 0u) << driver->failure();
        pl::ShutdownPlatform();
    }
    // The lines after the failing one do not run.
    {
        pl::HeadlessBackend backend;
        pl::InitPlatform(&backend);
        std::string png = OutPath("script_after_failure.png");
        std::filesystem::remove(png);
        auto driver = pl::script::ScriptDriver::FromText("frobnicate\nscreenshot " + png + "\n", "inline");
        driver->attach(backend);
        RunLoop();
        EXPECT_FALSE(std::filesystem::exists(png));
        pl::ShutdownPlatform();
    }
    // Bad quoting is found before anything runs.
    std::string error;
    // The whole script is split into words up front: the valid first line does not help, no driver
    // is returned, and the error goes to the caller's string. No platform is running at this
    // point.
    EXPECT_EQ(pl::script::ScriptDriver::FromText("idle\ntype \"open\n", "inline", &error), nullptr);
    EXPECT_EQ(error, "inline:2: a quoted text is not closed");
}

TEST(ScriptDriver, KeyCombinations) {
    pl::script::KeyCombo k;
    std::string error;
    // Names are matched without regard to case, and modifiers may be stacked before the key.
    ASSERT_TRUE(pl::script::ParseKeyCombo("Ctrl+Shift+F6", k, error));
    EXPECT_TRUE(k.ctrl && k.shift && !k.alt);
    EXPECT_EQ(k.vk, VK_F6);
    ASSERT_TRUE(pl::script::ParseKeyCombo("alt+enter", k, error));
    EXPECT_TRUE(k.alt);
    EXPECT_EQ(k.vk, VK_RETURN);
    ASSERT_TRUE(pl::script::ParseKeyCombo("shift+a", k, error));
    EXPECT_EQ(k.shiftedText, "A");
    // The plus sign separates the parts of a combination, so the key itself is written as a word.
    ASSERT_TRUE(pl::script::ParseKeyCombo("ctrl+plus", k, error));
    EXPECT_EQ(k.vk, VK_OEM_PLUS);
    EXPECT_FALSE(pl::script::ParseKeyCombo("hyper+x", k, error));
    std::vector<std::string> words;
    // After the C++ escapes the splitter sees a quoted word holding \" and \n. It must turn them
    // into a quote and a line break, keep the space inside the word, and drop everything from the
    // # on.
    ASSERT_TRUE(pl::script::SplitWords("type \"a \\\"b\\\"\\n\" # note", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"type", "a \"b\"\n"}));
    EXPECT_FALSE(pl::script::SplitWords("type \"open", words, error));
}
