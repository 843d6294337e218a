/*
 * Searches one fixed text with different ranges and flags, and checks both the returned start and
 * the range written back. FR_DOWN searches forward; without it the search runs backward from the
 * first position to the second.
 */
#include "richedit_fixture.h"

namespace {

TEST_F(RichEditTest, FindForwardBackwardCaseAndWholeWord) {
    make(kMultiline, RECT{10, 10, 410, 210}, "The cat scattered; the Cat sat.\rcat");
    struct Case {
        const char* what;
        LONG from, to;
        WPARAM flags;
        LONG start, end;
    };
    // The matches of "cat" in any case start at 4, 9, 23 and 32; the one at 9 is no whole word.
    const Case cases[] = {
        {"cat", 0, -1, FR_DOWN, 4, 7},
        {"cat", 5, -1, FR_DOWN, 9, 12}, // inside "scattered"
        {"cat", 5, -1, FR_DOWN | FR_WHOLEWORD, 23, 26},
        {"cat", 5, -1, FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, 32, 35},
        {"Cat", 0, -1, FR_DOWN | FR_MATCHCASE, 23, 26},
        {"cat", 5, 20, FR_DOWN | FR_WHOLEWORD, -1, -1}, // not within the range
        {"dog", 0, -1, FR_DOWN, -1, -1},
        {"cat", 22, 0, 0, 9, 12}, // backward from 22 to the start
        {"cat", 22, 0, FR_WHOLEWORD, 4, 7},
        {"cat", -1, 0, FR_MATCHCASE, 32, 35}, // backward from the end
        {"the", 31, 0, FR_MATCHCASE, 19, 22},
    };
    for (const Case& c : cases) {
        // The -5 values are never expected, so a miss passes only if the control itself writes -1
        // to both ends.
        FINDTEXTEXA ft{{c.from, c.to}, c.what, {-5, -5}};
        LRESULT r = SendMessageA(edit, EM_FINDTEXTEX, c.flags, reinterpret_cast<LPARAM>(&ft));
        EXPECT_EQ(r, c.start) << c.what << " from " << c.from << " flags " << c.flags;
        EXPECT_EQ(ft.chrgText.cpMin, c.start) << c.what << " from " << c.from;
        EXPECT_EQ(ft.chrgText.cpMax, c.end) << c.what << " from " << c.from;
    }
    FINDTEXTA plain{{0, -1}, "sat"};
    EXPECT_EQ(SendMessageA(edit, EM_FINDTEXT, FR_DOWN, reinterpret_cast<LPARAM>(&plain)), 27);
    // With no search record at all, the answer is the same as for no match.
    EXPECT_EQ(SendMessageA(edit, EM_FINDTEXTEX, FR_DOWN, 0), -1);
}

} // namespace
