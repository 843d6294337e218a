// Two instances of the program sharing one settings file and ending together: each writes under
// the file's lock after reading what the other wrote, so the recent files both opened are kept
// (four at most, the newest first) whichever ends last.
#include "background_program.h"

namespace {

class TwoInstancesTest : public BackgroundProgramTest {};

TEST_F(TwoInstancesTest, KeepTheRecentFilesOfBoth) {
    for (const char* name : {"a1.rtf", "a2.rtf", "b1.rtf", "b2.rtf"}) std::ofstream(dir / name) << "{\\rtf1 text}";
    auto script = [&](const char* one, const char* two, const char* ready) {
        return "idle\nopen " + p(one) + "\nidle\nopen " + p(two) + "\nidle\ndump clipboard " + p(ready) +
               "\nawait " + p("go") + "\nmenu \"&File/E&xit\"\n";
    };
    pid_t a = start(script("a1.rtf", "a2.rtf", "ready-a"), "", "a");
    pid_t b = start(script("b1.rtf", "b2.rtf", "ready-b"), "", "b");
    ASSERT_TRUE(awaitFile(dir / "ready-a")) << read(dir / "a.log");
    ASSERT_TRUE(awaitFile(dir / "ready-b")) << read(dir / "b.log");
    std::ofstream(dir / "go") << "";
    EXPECT_EQ(finish(a), 0) << read(dir / "a.log");
    EXPECT_EQ(finish(b), 0) << read(dir / "b.log");
    std::string settings = read(dir / "config" / "Zemb" / "Pellorin" / "settings.json");
    for (const char* name : {"a1.rtf", "a2.rtf", "b1.rtf", "b2.rtf"})
        EXPECT_NE(settings.find(p(name)), std::string::npos) << name << " lost:\n" << settings;
    // Each instance's own files keep their order: the one opened later comes first.
    EXPECT_LT(settings.find(p("a2.rtf")), settings.find(p("a1.rtf")));
    EXPECT_LT(settings.find(p("b2.rtf")), settings.find(p("b1.rtf")));
}

} // namespace
