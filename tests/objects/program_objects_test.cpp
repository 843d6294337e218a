// The container in the real program, driven by UI scripts: Insert Object, saving and reopening,
// objects of other programs, the Edit menu's object entry and its Open verb (with a stand-in
// xdg-open), Links and Object Properties.
#include "tests/app/program_fixture.h"

#include <sys/stat.h>

#include "objects_fixture.h"
#include "platform/rich/rtf/reader.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/image_decode.h"

namespace objtest {
namespace {

using json = nlohmann::json;

// Drives the program with UI scripts and judges it by the files they leave behind: saved RTF, JSON
// and text dumps, and screenshots. Each test joins script lines into one string, hands it to
// run(), with a document to open or an environment where needed, and requires exit code 0 before
// reading any result. The results are then parsed and decoded in the test process itself, on a
// headless platform that lives from SetUp to TearDown. Tests of the Open verb put their own
// xdg-open first on the PATH and read back what it logged.
class ProgramObjects : public ProgramTest {
protected:
    // The base fixture comes up first and goes down last; the platform is started inside its
    // lifetime, because count() needs device contexts and image decoding in this process.
    void SetUp() override {
        ProgramTest::SetUp();
        pl::InitPlatform(&backend);
    }
    // Runs in the reverse order of SetUp. The platform was given a pointer to backend, so it must
    // shut down while that member still exists.
    void TearDown() override {
        pl::ShutdownPlatform();
        ProgramTest::TearDown();
    }
    // The script lines that insert a file through Insert Object.
    static std::string insertFile(const std::string& path, bool link = false) {
        // Control 2102 is clicked before the path is typed into 2104, and 2106 is clicked only for
        // a link. The lines end with a newline after "idle", so callers can append further
        // commands directly.
        return "menu \"&Edit/Insert &New Object...\"\nclick dialog:2102\ntype dialog:2104 \"" +
               path + "\"\n" + (link ? "click dialog:2106\n" : "") + "click dialog:1\nidle\n";
    }
    // How many pixels of a screenshot have exactly this colour.
    int count(const fs::path& png, COLORREF colour) {
        // Decodes the PNG to a bitmap, copies it out as 32-bit pixels and compares each one
        // exactly, so a blended or scaled pixel does not count. A file that cannot be decoded
        // gives -1, which no expected count can match, while 0 means a readable picture without
        // the colour.
        const std::string bytes = read(png);
        HBITMAP bm =
            pl::gdi::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (!bm) return -1;
        BITMAP info{};
        GetObjectA(bm, sizeof info, &info);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = info.bmWidth;
        // A negative height asks for rows from the top down. The count does not depend on the
        // order.
        bi.bmiHeader.biHeight = -info.bmHeight;
        bi.bmiHeader.biPlanes = 1;
        // At 32 bits a row needs no padding, so width * height * 4 bytes is exactly what GetDIBits
        // fills.
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        std::vector<uint8_t> px(static_cast<size_t>(info.bmWidth) * info.bmHeight * 4);
        HDC dc = CreateCompatibleDC(nullptr);
        GetDIBits(dc, bm, 0, static_cast<UINT>(info.bmHeight), px.data(), &bi, DIB_RGB_COLORS);
        DeleteDC(dc);
        DeleteObject(bm);
        int n = 0;
        // Each pixel lies in memory as blue, green, red and an unused byte. RGB(0xCC, 0x33, 0x33)
        // is therefore stored as 33 33 CC, and the indexes run backwards to rebuild it.
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            n += RGB(px[i + 2], px[i + 1], px[i]) == colour;
        return n;
    }
    // Copies the object pointers out in the order the document lists them; callers go on using
    // them after the parsed document is gone. Text that yields no document gives an empty list,
    // the same as a document without objects, so callers check the size before they index.
    static std::vector<pl::rich::ObjectPtr> objectsIn(const std::string& rtf) {
        std::vector<pl::rich::ObjectPtr> out;
        pl::rich::ReadResult r = pl::rich::ReadRtf(rtf);
        if (r.document)
            for (const auto& at : r.document->Objects())
                out.push_back(at.object);
        return out;
    }
    // The text of the control with this id in a window dump.
    static std::string controlText(const json& node, int id) {
        for (const auto& w : node) {
            if (w["id"] == id) return w["text"];
            std::string inner = controlText(w["children"], id);
            if (!inner.empty()) return inner;
        }
        return "";
    }
    // A stand-in xdg-open: records its arguments, then adds a line to the file it was given.
    std::string fakeOpener() {
        // The script writes the number of arguments and then each argument on its own line. It
        // uses ">" and so keeps only the latest call.
        fs::create_directories(dir / "bin");
        WriteAll(dir / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                               p("opened.log") +
                                               "'\nprintf 'edited\\n' >> \"$1\"\n");
        // The file is written as plain text; without the execute permission it could not be
        // started through the PATH.
        fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
        // The folder goes first so that this xdg-open is found before an installed one. The string
        // is meant for run()'s environment argument.
        return "PATH='" + (dir / "bin").string() + ":/usr/bin:/bin'";
    }

    // Must outlive the platform that SetUp starts with its address.
    pl::HeadlessBackend backend{SIZE{64, 64}};
};

TEST_F(ProgramObjects, AnInsertedPngIsSavedAndComesBackWithItsPicture) {
    const std::string png = DataPath("pattern.png");
    std::string log;
    // The picture is inserted between two typed pieces, so the later text dump also shows where
    // the object stands.
    ASSERT_EQ(run("type \"Picture: \"\n" + insertFile(png) + "type \" after.\"\nidle\nsave " +
                  p("first.rtf") + "\nidle\n"),
              0)
        << log;
    std::vector<pl::rich::ObjectPtr> first = objectsIn(read(dir / "first.rtf"));
    // Stops here when the count is wrong, since the next lines index the list.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->className, "Pellorin.Picture");
    EXPECT_EQ(first[0]->data, read(png));
    ASSERT_TRUE(first[0]->result);
    EXPECT_EQ(first[0]->result->data, read(png)); // what other readers show

    // Opened again: the picture is drawn at its size (pattern.png: 24 red, 72 blue pixels), and
    // saving writes the object's bytes unchanged.
    ASSERT_EQ(run("idle\nscreenshot " + p("shot.png") + "\ndump doc " + p("doc.txt") + "\nsave " +
                      p("second.rtf") + "\nidle\n",
                  "'" + p("first.rtf") + "'", "", &log),
              0)
        << log;
    // The three bytes are U+FFFC in UTF-8, the object replacement character: the whole object
    // takes up one character in the text.
    EXPECT_EQ(read(dir / "doc.txt"), "Picture: \xEF\xBF\xBC after.");
    // The picture is 12 x 8 = 96 pixels, of which 6 x 4 = 24 are red and the remaining 72 blue.
    // Exact counts hold only if it is drawn one pixel to one, whole and not inverted.
    EXPECT_EQ(count(dir / "shot.png", RGB(0xCC, 0x33, 0x33)), 24);
    EXPECT_EQ(count(dir / "shot.png", RGB(0x33, 0x66, 0xCC)), 72);
    std::vector<pl::rich::ObjectPtr> second = objectsIn(read(dir / "second.rtf"));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->data, first[0]->data);
    // Compares the object's RTF source as well as its decoded bytes, so a rewritten but equivalent
    // form would fail too.
    EXPECT_EQ(second[0]->rtf, first[0]->rtf);
}

TEST_F(ProgramObjects, AnObjectOfAnotherProgramIsShownAndSavedBackUnchanged) {
    const std::string corpus = std::string(PELLORIN_SHARED_DIR) +
                               "/rtf-corpus/rtfpipe/RtfPipe.Tests/Files/PictureObjectEmbed2.rtf";
    // The corpus may not be present on a machine; the test is then skipped rather than failed.
    if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus file " << corpus;
    fs::copy_file(corpus, dir / "foreign.rtf");
    std::string log;
    ASSERT_EQ(run("idle\nscreenshot " + p("foreign.png") + "\ndump objects " + p("objects.json") +
                      "\nsave " + p("saved.rtf") + "\nidle\n",
                  "'" + p("foreign.rtf") + "'", "", &log),
              0)
        << log;
    std::vector<pl::rich::ObjectPtr> before = objectsIn(read(dir / "foreign.rtf"));
    std::vector<pl::rich::ObjectPtr> after = objectsIn(read(dir / "saved.rtf"));
    // after is indexed with the positions of before, so the lengths must agree before the loop
    // starts.
    ASSERT_EQ(after.size(), before.size());
    size_t objects = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // Entries of another kind are left out of the byte-for-byte comparison, but they still
        // count in the sizes above.
        if (before[i]->kind != pl::rich::ObjectKind::Object) continue;
        ++objects;
        EXPECT_EQ(after[i]->data, before[i]->data);
        EXPECT_EQ(after[i]->rtf, before[i]->rtf);
        // Looks for the original RTF in the raw saved file, which also rules out a difference that
        // reading would smooth over.
        EXPECT_NE(read(dir / "saved.rtf").find(before[i]->rtf), std::string::npos);
    }
    // Without this, a file with no entry of kind Object would pass through the loop with nothing
    // compared.
    EXPECT_GE(objects, 1u);
    json o = json::parse(read(dir / "objects.json"));
    ASSERT_FALSE(o.empty());
    EXPECT_NE(o[0]["class"], "Pellorin.Picture");
    EXPECT_EQ(o[0]["linked"], false);
}

TEST_F(ProgramObjects, OpenHandsACopyToTheDesktopAndTakesItsChangesBack) {
    const std::string env = fakeOpener();
    std::string log;
    // The menu is dumped once before the object is clicked and once after, to compare the two
    // states. The sleep and waits after Open give the opener time to append its line and the
    // program time to take it in before the final dumps.
    ASSERT_EQ(run(insertFile(DataPath("notes.txt")) + "dump menu " + p("none.json") +
                      "\nclick object:0\nidle\ndump menu " + p("menu.json") +
                      "\nmenu \"&Edit/File &Object/&Open\"\nsleep 1000\nwait 600\nwait 600\n"
                      "dump objects " +
                      p("objects.json") + "\ndump rtf " + p("doc.rtf") + "\n",
                  "", env, &log),
              0)
        << log;
    // Without a selected object the entry is "Object", greyed; with one, a pop-up of its verbs.
    auto editMenu = [&](const char* file) {
        const json bar = json::parse(read(dir / file));
        for (const auto& m : bar["menu"])
            if (m.value("text", "") == "&Edit") return m["items"];
        return json();
    };
    // Looping over a null value visits nothing, so a missing Edit menu and a missing entry both
    // come back as null. The caller's assertion then prints the whole dump.
    auto entry = [&](const json& items, const std::string& text) {
        for (const auto& it : items)
            if (it.value("text", "") == text) return it;
        return json();
    };
    json none = entry(editMenu("none.json"), "&Object");
    ASSERT_FALSE(none.is_null()) << read(dir / "none.json");
    EXPECT_EQ(none["greyed"], true);
    // With an object selected, the entry's text carries the object's type in front of the word
    // Object, so it has to be looked up under another name.
    json verbs = entry(editMenu("menu.json"), "File &Object");
    ASSERT_FALSE(verbs.is_null()) << read(dir / "menu.json");
    ASSERT_EQ(verbs["items"].size(), 1u);
    EXPECT_EQ(verbs["items"][0]["text"], "&Open");

    // xdg-open got one argument: the copy, named as the file, in a private folder.
    std::istringstream opened(read(dir / "opened.log"));
    // This count is a local string that hides the fixture's count() for the rest of the test.
    std::string count, copy;
    std::getline(opened, count);
    std::getline(opened, copy);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(fs::path(copy).filename(), "notes.txt");
    // rfind with start position 0 can match only at the beginning, so the result 0 means that the
    // folder name starts with this prefix.
    EXPECT_EQ(fs::path(copy).parent_path().filename().string().rfind("pellorin-object-", 0), 0u);
    json objects = json::parse(read(dir / "objects.json"));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["state"], "open");
    EXPECT_EQ(objects[0]["copy"], copy);
    // The change the program made is the object's data now.
    std::vector<pl::rich::ObjectPtr> saved = objectsIn(read(dir / "doc.rtf"));
    ASSERT_EQ(saved.size(), 1u);
    // A file object's data is its name, one zero byte and the file's content: here 9 + 1 + 23 + 7
    // = 40 bytes. The zero is added as a character because a string literal would end at it.
    EXPECT_EQ(saved[0]->data, std::string("notes.txt") + '\0' + "Minutes of the meeting\nedited\n");
    // The copy's folder goes with the program.
    EXPECT_FALSE(fs::exists(fs::path(copy).parent_path()));
}

TEST_F(ProgramObjects, OpenOnALinkOpensItsSourceAndTheLinkFollowsWhatIsSavedThere) {
    // The link points at a copy in the test's own folder, because the opener overwrites whatever
    // it is given.
    fs::copy_file(DataPath("pattern.png"), dir / "source.png");
    fs::create_directories(dir / "bin");
    // The stand-in program saves another picture over the file it was given.
    WriteAll(dir / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + p("opened.log") +
                                           "'\ncp '" + DataPath("green.jpg") + "' \"$1\"\n");
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    const std::string env = "PATH='" + (dir / "bin").string() + ":/usr/bin:/bin'";
    std::string log;
    ASSERT_EQ(run(insertFile(p("source.png"), true) +
                      "click object:0\nmenu \"&Edit/Linked Picture &Object/&Open\"\nsleep 1000\n"
                      "wait 600\nwait 600\ndump objects " +
                      p("objects.json") + "\n",
                  "", env, &log),
              0)
        << log;
    EXPECT_EQ(read(dir / "opened.log"), p("source.png") + "\n"); // the source itself, no copy
    json o = json::parse(read(dir / "objects.json"));
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0]["linked"], true);
    // At 96 DPI a pixel is 1440 / 96 = 15 twips, so 20 x 10 pixels give 300 x 150. The new bytes
    // are a JPEG under a .png name and are still shown as a picture.
    EXPECT_EQ(o[0]["widthTwips"], 20 * 15); // green.jpg's picture now
    EXPECT_EQ(o[0]["heightTwips"], 10 * 15);
}

TEST_F(ProgramObjects, LinksAreUpdatedGivenANewSourceAndBroken) {
    fs::copy_file(DataPath("pattern.png"), dir / "source.png");
    std::string log;
    // A first run only makes the linked document; the second opens it after the source has
    // changed.
    ASSERT_EQ(run(insertFile(p("source.png"), true) + "save " + p("linked.rtf") + "\nidle\n", "",
                  "", &log),
              0)
        << log;
    std::vector<pl::rich::ObjectPtr> linked = objectsIn(read(dir / "linked.rtf"));
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_TRUE(linked[0]->linked);
    EXPECT_EQ(linked[0]->data, p("source.png")); // the link holds no copy

    // The source changes while the document is closed; Update Now shows the new picture.
    fs::copy_file(DataPath("green.jpg"), dir / "source.png", fs::copy_options::overwrite_existing);
    fs::copy_file(DataPath("notes.txt"), dir / "other.txt");
    // Opens Links three times, and each round works on the state the one before left: update, then
    // a new source, then break. The dialog is closed before each dump, so the dump shows the
    // document after that step.
    ASSERT_EQ(run("idle\nmenu \"&Edit/Lin&ks...\"\nscreenshot " + p("links.png") +
                      "\nclick dialog:2202\nclick dialog:2\nidle\ndump objects " +
                      p("updated.json") +
                      "\nmenu \"&Edit/Lin&ks...\"\nclick dialog:2203\ntype dialog:1152 \"" +
                      p("other.txt") + "\"\nclick dialog:1\nclick dialog:2\nidle\ndump objects " +
                      p("moved.json") +
                      "\nmenu \"&Edit/Lin&ks...\"\nclick dialog:2204\nclick dialog:2\n"
                      "idle\ndump objects " +
                      p("broken.json") + "\ndump menu " + p("menu.json") + "\n",
                  "'" + p("linked.rtf") + "'", "", &log),
              0)
        << log;
    json updated = json::parse(read(dir / "updated.json"));
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0]["linked"], true);
    EXPECT_EQ(updated[0]["widthTwips"], 20 * 15); // green.jpg is 20 x 10
    EXPECT_EQ(updated[0]["heightTwips"], 10 * 15);
    json moved = json::parse(read(dir / "moved.json"));
    EXPECT_EQ(moved[0]["source"], p("other.txt"));
    // The new source is a text file, so the type changes along with the path.
    EXPECT_EQ(moved[0]["type"], "File");
    json broken = json::parse(read(dir / "broken.json"));
    EXPECT_EQ(broken[0]["linked"], false);
    EXPECT_EQ(broken[0]["source"], "");
    // Breaking the link turns it into an embedded file: the bare name without its folder, a zero
    // byte and the content, which makes 9 + 1 + 23 = 33 bytes.
    EXPECT_EQ(broken[0]["bytes"],
              std::string("other.txt").size() + 1 + read(DataPath("notes.txt")).size());
    // No link is left: Links... is greyed.
    const json bar = json::parse(read(dir / "menu.json"));
    for (const auto& m : bar["menu"])
        if (m.value("text", "") == "&Edit")
            for (const auto& it : m["items"])
                if (it.value("text", "") == "Lin&ks...") {
                    EXPECT_EQ(it["greyed"], true);
                }
}

TEST_F(ProgramObjects, PropertiesShowTypeSizeAndSource) {
    fs::copy_file(DataPath("pattern.png"), dir / "source.png");
    std::string log;
    // The embedded picture goes in first and is object:0, the link is object:1. Each dump is taken
    // while the properties dialog is open, and dialog:1 closes it before the next object is
    // clicked.
    ASSERT_EQ(run(insertFile(DataPath("pattern.png")) + insertFile(p("source.png"), true) +
                      "click object:0\nkey alt+enter\ndump " + p("embedded.json") +
                      "\nclick dialog:1\nclick object:1\nkey alt+enter\ndump " + p("link.json") +
                      "\nclick dialog:1\nidle\n",
                  "", "", &log),
              0)
        << log;
    json e = windows(dir / "embedded.json")["windows"];
    EXPECT_EQ(controlText(e, 2301), "Picture");
    // At 96 DPI, 12 pixels are 12 / 96 * 2.54 = 0.3175 cm and 8 pixels are 0.2117 cm, shown
    // rounded to two decimals.
    EXPECT_EQ(controlText(e, 2302), "0.32 x 0.21 cm (12 x 8 pixels)");
    EXPECT_EQ(controlText(e, 2303), "Embedded in the document");
    EXPECT_EQ(controlText(e, 2304),
              std::to_string(read(DataPath("pattern.png")).size()) + " bytes");
    json l = windows(dir / "link.json")["windows"];
    EXPECT_EQ(controlText(l, 2301), "Linked Picture");
    EXPECT_EQ(controlText(l, 2303), p("source.png"));
    EXPECT_EQ(controlText(l, 2304), "None here: the source file holds it"); // not its path's bytes
}

} // namespace
} // namespace objtest
