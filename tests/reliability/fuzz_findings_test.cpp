// What the fuzz targets of tests/fuzz found, kept as ordinary tests: each row is a small input
// that once went wrong, and what the loader must make of it now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/handle_limits.h"
#include "platform/win/menu.h"
#include "platform/win/user/menu_model.h"
#include "platform/win/user/menu_template.h"
#include "tools/rc/compiler.h"

namespace {

// A menu template (version 0, items right after the header) built item by item.
struct MenuBytes {
    std::vector<BYTE> bytes{0, 0, 0, 0};
    MenuBytes& item(WORD flags, WORD id, const std::u16string& text) {
        word(flags);
        if (!(flags & MF_POPUP)) word(id);
        for (char16_t c : text)
            word(c);
        word(0);
        return *this;
    }
    void word(WORD w) {
        bytes.push_back(static_cast<BYTE>(w & 0xFF));
        bytes.push_back(static_cast<BYTE>(w >> 8));
    }
};

struct MenuFlagCase {
    const char* what;
    WORD flags; // besides MF_END
    UINT kept;  // the item's flags as loaded
};

// A template item carrying MF_BITMAP or MF_OWNERDRAW made the item keep the address of the text
// (a temporary) as its bitmap or data, and lose the text. The loader keeps such items strings.
TEST(FuzzFindings, MenuTemplateItemsStayStringsWhateverTheirFlags) {
    const MenuFlagCase cases[] = {
        {"bitmap", MF_BITMAP, 0},
        {"owner-drawn", MF_OWNERDRAW, 0},
        {"both, checked and greyed", MF_BITMAP | MF_OWNERDRAW | MF_CHECKED | MF_GRAYED,
         MF_CHECKED | MF_GRAYED},
        {"menu break", MF_MENUBREAK, MF_MENUBREAK},
    };
    for (const MenuFlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        MenuBytes t;
        t.item(MF_POPUP | MF_END | (c.flags & ~MF_OWNERDRAW), 0, u"&File");
        t.item(MF_END | c.flags, 42, u"Open");
        const size_t before = pl::LiveMenuCount();
        std::string why;
        HMENU bar = pl::menu::LoadMenuTemplate(t.bytes, &why);
        ASSERT_NE(bar, nullptr) << why;
        const pl::menu::Menu* m = pl::menu::FromHandle(bar);
        ASSERT_EQ(m->items.size(), 1u);
        const pl::menu::MenuItem& popup = m->items[0];
        EXPECT_EQ(popup.text, "&File");
        EXPECT_EQ(popup.data, 0u);
        const pl::menu::Menu* sub = pl::menu::FromHandle(popup.popup);
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(sub->items.size(), 1u);
        const pl::menu::MenuItem& open = sub->items[0];
        EXPECT_EQ(open.text, "Open");
        EXPECT_EQ(open.id, 42u);
        EXPECT_EQ(open.data, 0u);
        EXPECT_EQ(open.flags, c.kept);
        char text[16] = {};
        EXPECT_EQ(GetMenuStringA(bar, 42, text, sizeof text, MF_BYCOMMAND), 4);
        EXPECT_STREQ(text, "Open");
        DestroyMenu(bar);
        EXPECT_EQ(pl::LiveMenuCount(), before);
    }
}

// Macros that each use the next one twice: n of them expand one use to 2^n tokens, which kept
// the resource compiler busy until the memory ran out. Past a bound it stops with an error at
// the line; a script just inside the bound still compiles.
struct MacroCase {
    int levels;
    bool compiles;
};

std::string DoublingScript(int levels) {
    std::string script;
    for (int i = 0; i < levels; ++i)
        script += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " + M" +
                  std::to_string(i + 1) + "\n";
    script += "#define M" + std::to_string(levels) + " 1\n";
    script += "STRINGTABLE\nBEGIN\n  M0 \"text\"\nEND\n";
    return script;
}

TEST(FuzzFindings, MacrosThatDoubleAtEveryLevelStopTheCompilerWithAnError) {
    const MacroCase cases[] = {{3, true}, {12, true}, {16, false}, {40, false}};
    for (const MacroCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels");
        const std::string script = DoublingScript(c.levels);
        if (c.compiles) {
            const rc::Compiled out = rc::compileText(script, "doubling.rc", {});
            ASSERT_EQ(out.resources.size(), 1u);
            // The sum of 2^levels ones names the string's identifier: block id / 16 + 1.
            EXPECT_EQ(out.resources[0].name.ordinal, (1 << c.levels) / 16 + 1);
            continue;
        }
        try {
            rc::compileText(script, "doubling.rc", {});
            ADD_FAILURE() << "compiled";
        } catch (const rc::Error& e) {
            EXPECT_EQ(e.loc().line, c.levels + 4) << e.what();
            EXPECT_NE(e.message().find("expand to more than"), std::string::npos) << e.what();
        }
    }
}

// A NUL inside a string the resources keep zero-terminated (a version block's key, a menu
// item, a dialog's caption) cut the string for the program and threw the rest of the resource
// out of place. The compiler refuses it at its line; a NUL spelled out at the end is the
// terminator, written once.
struct NulCase {
    const char* what;
    const char* script;
    int line;        // of the error, 0 when it compiles
    uint16_t type;   // of the resource made
};

TEST(FuzzFindings, ANulInsideAZeroTerminatedStringIsRefused) {
    const NulCase cases[] = {
        {"version block key",
         "1 VERSIONINFO\nBEGIN\n BLOCK \"String\\0FileInfo\"\n BEGIN\n END\nEND\n", 3, 0},
        {"menu item", "1 MENU\nBEGIN\n  MENUITEM \"Op\\0en\", 5\nEND\n", 3, 0},
        {"dialog caption", "1 DIALOG 0, 0, 10, 10\nCAPTION \"A\\0B\"\nBEGIN\nEND\n", 2, 0},
        {"menu item ending in one", "1 MENU\nBEGIN\n  MENUITEM \"Open\\0\", 5\nEND\n", 0, 4},
        {"version value ending in one",
         "1 VERSIONINFO\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"040904b0\"\n"
         "  BEGIN\n   VALUE \"FileVersion\", \"1.0\\0\"\n  END\n END\nEND\n",
         0, 16},
    };
    for (const NulCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.line == 0) {
            const rc::Compiled out = rc::compileText(c.script, "nul.rc", {});
            ASSERT_EQ(out.resources.size(), 1u);
            EXPECT_EQ(out.resources[0].type.ordinal, c.type);
            if (c.type == 4) {
                std::string why;
                HMENU menu = pl::menu::LoadMenuTemplate(out.resources[0].data, &why);
                ASSERT_NE(menu, nullptr) << why;
                char text[16] = {};
                EXPECT_EQ(GetMenuStringA(menu, 5, text, sizeof text, MF_BYCOMMAND), 4);
                EXPECT_STREQ(text, "Open");
                DestroyMenu(menu);
            }
            continue;
        }
        try {
            rc::compileText(c.script, "nul.rc", {});
            ADD_FAILURE() << "compiled";
        } catch (const rc::Error& e) {
            EXPECT_EQ(e.loc().line, c.line) << e.what();
            EXPECT_NE(e.message().find("NUL"), std::string::npos) << e.what();
        }
    }
}

} // namespace
