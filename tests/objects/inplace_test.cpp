// The built-in picture object active in place in the real program: it opens in place when made,
// the menu bar becomes the container's in-place menu with the object's pop-ups, the in-place
// accelerators replace the document's, strokes and new sizes go into the document when it is
// deactivated (Esc, a click outside), and only destroying its own view deactivates it.
#include "tests/app/program_fixture.h"

#include "objects_fixture.h"
#include "platform/rich/rtf/reader.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/image_decode.h"

namespace objtest {
namespace {

using json = nlohmann::json;

class InPlace : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        pl::InitPlatform(&backend);
    }
    void TearDown() override {
        pl::ShutdownPlatform();
        ProgramTest::TearDown();
    }
    static constexpr const char* kInsertNew =
        "type \"A picture: \"\nmenu \"&Edit/Insert &New Object...\"\nclick dialog:1\nidle\n";

    std::vector<std::string> bar(const char* file) {
        std::vector<std::string> out;
        const json menu = json::parse(read(dir / file));
        for (const auto& m : menu["menu"])
            out.push_back(m.value("text", "-"));
        return out;
    }
    json object0(const char* file) {
        const json all = json::parse(read(dir / file));
        return all.empty() ? json() : all[0];
    }
    // The pixels of the first object's picture in a saved RTF file: black ones and others.
    std::pair<int, int> inks(const char* file) {
        pl::rich::ReadResult r = pl::rich::ReadRtf(read(dir / file));
        if (!r.document || r.document->Objects().empty()) return {-1, -1};
        const std::string& png = r.document->Objects()[0].object->data;
        HBITMAP bm = pl::gdi::DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size());
        if (!bm) return {-1, -1};
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        BITMAP info{};
        GetObjectA(bm, sizeof info, &info);
        int black = 0, white = 0;
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                black += c == RGB(0, 0, 0);
                white += c == RGB(255, 255, 255);
            }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bm);
        return {black, info.bmWidth * info.bmHeight - black - white};
    }

    pl::HeadlessBackend backend{SIZE{64, 64}};
};

const std::vector<std::string> kDocumentBar = {"&File", "&Edit", "&View", "F&ormat", "&Window",
                                              "&Help"};
const std::vector<std::string> kInPlaceBar = {"&File", "&Edit", "&Picture", "&Window"};

TEST_F(InPlace, ANewPictureOpensInPlaceWithTheInPlaceMenuAndKeys) {
    std::string log;
    ASSERT_EQ(run(std::string(kInsertNew) + "dump objects " + p("active.json") + "\ndump menu " +
                      p("menu.json") + "\nkey ctrl+f\nidle\ndump " + p("windows.json") +
                      "\nkey escape\nidle\ndump objects " + p("ended.json") + "\ndump menu " +
                      p("after.json") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(object0("active.json")["state"], "activeUI");
    EXPECT_EQ(bar("menu.json"), kInPlaceBar);
    // The object's Edit pop-up, not the document's.
    const json menu = json::parse(read(dir / "menu.json"));
    ASSERT_EQ(menu["menu"][1]["items"].size(), 3u);
    EXPECT_EQ(menu["menu"][1]["items"][2]["text"], "C&lear Picture");
    // Ctrl+F is the document's key: while the object is active it opens no Find dialog.
    std::vector<json> dialogs;
    find(windows(dir / "windows.json")["windows"], "#32770", dialogs);
    EXPECT_TRUE(dialogs.empty()) << read(dir / "windows.json");
    // Esc ends the activation; the document's menu comes back.
    EXPECT_EQ(object0("ended.json")["state"], "loaded");
    EXPECT_EQ(bar("after.json"), kDocumentBar);
}

TEST_F(InPlace, StrokesAndANewSizeGoIntoTheDocumentWhenAClickOutsideEndsIt) {
    std::string log;
    // A stroke inside the picture, one that leaves it (cut at its edge), then the bottom-right
    // handle (just outside the 240 x 160 box) dragged 60 right and 40 down, then a click in the
    // text below.
    ASSERT_EQ(run(std::string(kInsertNew) + "drag object:0@-100,-50 object:0@100,50\n" +
                      "drag object:0@0,0 object:0@400,0\nidle\n" +
                      "drag object:0@123,83 object:0@183,123\nidle\ndump objects " +
                      p("resized.json") + "\nscreenshot " + p("inplace.png") +
                      "\nclick 300 400\nidle\ndump objects " + p("ended.json") + "\nsave " +
                      p("drawn.rtf") + "\nidle\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(object0("resized.json")["state"], "activeUI");
    EXPECT_EQ(object0("resized.json")["widthTwips"], 240 * 15); // the size goes in at the end
    json ended = object0("ended.json");
    EXPECT_EQ(ended["state"], "loaded");
    EXPECT_EQ(ended["widthTwips"], 300 * 15);
    EXPECT_EQ(ended["heightTwips"], 200 * 15);
    auto [black, other] = inks("drawn.rtf");
    // The first stroke is about 224 pixels long; the second, 120 pixels within the picture.
    EXPECT_GE(black, 200 + 110);
    EXPECT_LE(black, 230 + 125);
    EXPECT_EQ(other, 0); // black on white, nothing else
}

TEST_F(InPlace, SavingWhileActiveWritesTheStrokesAndClosingAsksFirst) {
    std::string log;
    ASSERT_EQ(run(std::string(kInsertNew) + "drag object:0@-100,-50 object:0@100,50\nidle\nsave " +
                      p("saved.rtf") + "\nidle\ndump objects " + p("saved.json") +
                      "\ndrag object:0@-100,50 object:0@100,-50\nidle\nkey ctrl+f4\nidle\ndump " +
                      p("asked.json") + "\nanswer cancel\nidle\ndump objects " + p("kept.json") +
                      "\nkey ctrl+f4\nidle\nanswer no\nidle\nkey ctrl+n\nidle\ndump objects " +
                      p("next.json") + "\n",
                  "", "", &log),
              0)
        << log;
    // The first stroke is in the file; the object stayed active.
    auto [black, other] = inks("saved.rtf");
    EXPECT_GE(black, 200);
    EXPECT_LE(black, 230);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(object0("saved.json")["state"], "activeUI");
    // The second stroke is a change not saved: closing asks, and Cancel keeps it all.
    std::vector<json> boxes;
    find(windows(dir / "asked.json")["windows"], "#32770", boxes);
    ASSERT_EQ(boxes.size(), 1u) << read(dir / "asked.json");
    EXPECT_NE(read(dir / "asked.json").find("Save changes to " + p("saved.rtf") + "?"),
              std::string::npos);
    EXPECT_EQ(object0("kept.json")["state"], "activeUI");
    // Closed without saving while active: the next document starts empty.
    EXPECT_EQ(json::parse(read(dir / "next.json")).size(), 0u);
}

TEST_F(InPlace, APictureFromAFileHasEditAndOpenAndEditActivatesIt) {
    std::string log;
    ASSERT_EQ(run("menu \"&Edit/Insert &New Object...\"\nclick dialog:2102\ntype dialog:2104 \"" +
                      DataPath("green.jpg") + "\"\nclick dialog:1\nidle\nclick object:0\nidle\n" +
                      "dump menu " + p("menu.json") +
                      "\nmenu \"&Edit/Picture &Object/&Edit\"\nidle\ndump objects " +
                      p("active.json") + "\n",
                  "", "", &log),
              0)
        << log;
    const json menu = json::parse(read(dir / "menu.json"));
    std::vector<std::string> verbs;
    for (const auto& m : menu["menu"])
        if (m.value("text", "") == "&Edit")
            for (const auto& it : m["items"])
                if (it.value("text", "") == "Picture &Object")
                    for (const auto& v : it["items"])
                        verbs.push_back(v["text"]);
    EXPECT_EQ(verbs, (std::vector<std::string>{"&Edit", "&Open"}));
    EXPECT_EQ(object0("active.json")["state"], "activeUI");
}

TEST_F(InPlace, OnlyDestroyingItsOwnViewDeactivatesIt) {
    std::string log;
    // Two windows on the document; the object is made active in the first, then the second is
    // closed: it stays active. A third window comes; closing the first ends the activation.
    ASSERT_EQ(run(std::string(kInsertNew) +
                      "key escape\nidle\nmenu \"&Window/&New Window\"\nidle\n"
                      "key ctrl+f6\nidle\ndblclick object:0\nidle\n"
                      "key ctrl+f6\nidle\nkey ctrl+f4\nidle\ndump objects " +
                      p("kept.json") + "\ndump menu " + p("kept_menu.json") +
                      "\nmenu \"&Window/&New Window\"\nidle\nkey ctrl+f6\nidle\nkey ctrl+f4\nidle\n"
                      "dump objects " +
                      p("gone.json") + "\ndump menu " + p("gone_menu.json") + "\ndump " +
                      p("windows.json") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(object0("kept.json")["state"], "activeUI");
    EXPECT_EQ(bar("kept_menu.json"), kInPlaceBar); // back in the first window, still active
    EXPECT_EQ(object0("gone.json")["state"], "loaded");
    EXPECT_EQ(bar("gone_menu.json"), kDocumentBar);
    std::vector<json> clients;
    find(windows(dir / "windows.json")["windows"], "MDIClient", clients);
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0]["children"].size(), 1u); // the third window is left
}

} // namespace
} // namespace objtest
