// The resource compiler: what it makes of the language's forms, checked through the platform's
// loaders, and the message a bad script gets.

#include <gtest/gtest.h>

#include <string>

#include "compiled_module.h"
#include "platform/win/accel.h"
#include "platform/win/menu.h"
#include "platform/win/res/dialog_template.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"
#include "tools/rc/compiler.h"

namespace {

// Compiles a script that is expected to fail and returns the message. The name bad.rc is what the
// expected places start with, and the include directory is the one CompiledModule uses, so quoted
// files are looked up the same way. Just rc::Error is caught: another kind of exception fails the
// test itself.
std::string errorOf(const std::string& script) {
    rc::Options options;
    options.includeDirs.push_back(PELLORIN_SOURCE_DIR);
    try {
        rc::compileText(script, "bad.rc", options);
    } catch (const rc::Error& e) {
        return e.what();
    }
    // Text that matches none of the expected messages, so a script that compiles by mistake fails
    // its case.
    return "(no error)";
}

TEST(RcCompiler, PreprocessorConditionsAndMacros) {
    // The raw string hands the backslashes and doubled quotes to the resource compiler as they
    // stand. The #error lines sit in branches that must be skipped, so taking one of them would
    // throw and end the test.
    CompiledModule m(R"(
#define BASE 100
#define TWICE(x) ((x) * 2)
#define NAME_OF(x) x
#if defined(BASE) && BASE > 50 && !defined(NOT_THERE)
STRINGTABLE BEGIN TWICE(BASE) "taken" END
#elif 1
STRINGTABLE BEGIN 1 "elif" END
#else
#error not reached
#endif
#ifndef BASE
STRINGTABLE BEGIN 2 "skipped" END
#endif
#undef BASE
#ifdef BASE
#error undef failed
#endif
STRINGTABLE
BEGIN
    NAME_OF(3) "a" "b"   // adjacent strings join
    4, "tab\there ""quoted"" \x41\101"
END
)");
    char buf[64];
    // TWICE(BASE) expands to ((100) * 2), so the string is stored under 200, which shows that an
    // identifier may be an expression.
    EXPECT_EQ(LoadStringA(m.module, 200, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "taken");
    // The condition of the #elif is true, but an earlier branch was taken, so string 1 must not
    // exist.
    EXPECT_EQ(LoadStringA(m.module, 1, buf, sizeof buf), 0);
    EXPECT_EQ(LoadStringA(m.module, 2, buf, sizeof buf), 0);
    LoadStringA(m.module, 3, buf, sizeof buf);
    EXPECT_STREQ(buf, "ab");
    LoadStringA(m.module, 4, buf, sizeof buf);
    // The hexadecimal \x41 and the octal \101 are both 65, the letter A, and a doubled quote
    // inside a string stands for one quote.
    EXPECT_STREQ(buf, "tab\there \"quoted\" AA");
}

TEST(RcCompiler, StringBlocksHoldSixteenCountedStrings) {
    CompiledModule m("STRINGTABLE BEGIN 17 \"x\" 31 \"\xC3\xA9t\xC3\xA9\" END");
    // Identifiers 16..31 share block 2; the others of it are empty.
    const rc::Resource* block = m.find(6, 2);
    ASSERT_NE(block, nullptr);
    std::vector<uint8_t> expected(32, 0);
    expected[2] = 1;
    expected[4] = 'x';
    // An empty string takes just its 2-byte count. Slot 0 takes 2 bytes, slot 1 a count and one
    // character, and slots 2 to 14 are 13 empty ones: 6 + 26 = 32 bytes before slot 15.
    expected.resize(2 + 2 + 2 + 13 * 2);
    // The count is in UTF-16 units: the word is 5 bytes long in the script but 3 units here.
    expected.insert(expected.end(), {3, 0, 0xE9, 0, 't', 0, 0xE9, 0});
    EXPECT_EQ(block->data, expected);
    char buf[8];
    LoadStringA(m.module, 31, buf, sizeof buf);
    EXPECT_STREQ(buf, "\xC3\xA9t\xC3\xA9");
}

// A LANGUAGE statement holds for the resources after it until the next one, while a LANGUAGE
// clause inside a resource applies to that resource. The two tables numbered 7 are no duplicates,
// because their languages differ.
TEST(RcCompiler, NamedResourcesAndLanguages) {
    CompiledModule m(R"(
LANGUAGE 9, 1
MyTable ACCELERATORS BEGIN "A", 1, VIRTKEY END
LANGUAGE 0, 0
7 ACCELERATORS BEGIN "B", 2, VIRTKEY END
7 ACCELERATORS LANGUAGE 7, 1 BEGIN "C", 3, VIRTKEY END
)");
    // Names are upper case and found without regard to case; "#7" is the ordinal 7.
    EXPECT_NE(FindResourceA(m.module, "mytable", RT_ACCELERATOR), nullptr);
    EXPECT_NE(FindResourceA(m.module, "#7", RT_ACCELERATOR), nullptr);
    EXPECT_EQ(FindResourceA(m.module, "#8", RT_ACCELERATOR), nullptr);
    // A language identifier is the sublanguage shifted left by 10 plus the primary language:
    // LANGUAGE 7, 1 gives 0x0400 + 7 = 0x0407.
    EXPECT_NE(FindResourceExA(m.module, RT_ACCELERATOR, MAKEINTRESOURCE(7), 0x0407), nullptr);
    // Asking for a language is exact. 0x0409 was in force just for MyTable, and the neutral table
    // 7 is not offered in its place.
    EXPECT_EQ(FindResourceExA(m.module, RT_ACCELERATOR, MAKEINTRESOURCE(7), 0x0409), nullptr);
    // Without a language, neutral is preferred over another language.
    const HACCEL a = LoadAcceleratorsA(m.module, MAKEINTRESOURCE(7));
    ACCEL e{};
    ASSERT_EQ(CopyAcceleratorTableA(a, &e, 1), 1);
    // The neutral table holds B and the one in the other language holds C, so the key tells which
    // of them was loaded.
    EXPECT_EQ(e.key, 'B');
    DestroyAcceleratorTable(a);
}

TEST(RcCompiler, AcceleratorForms) {
    CompiledModule m(R"(
1 ACCELERATORS
BEGIN
    "a", 10
    "^C", 11
    65, 12, VIRTKEY, SHIFT, CONTROL, ALT, NOINVERT
    "Q", 13, ASCII, ALT
END
)");
    // The stored bytes are compared, and not a loaded table, so that the padding and the end
    // marker are checked as well.
    const rc::Resource* r = m.find(9, 1);
    ASSERT_NE(r, nullptr);
    // Each entry takes 8 bytes. The third one's flags add up as VIRTKEY 1, NOINVERT 2, SHIFT 4,
    // CONTROL 8 and ALT 0x10, which makes 0x1F. The last one has ALT and the end marker 0x80.
    const std::vector<uint8_t> expected = {
        0,           0, 'a', 0, 10, 0, 0, 0, // ASCII entries carry no flags
        0,           0, 3,   0, 11, 0, 0, 0, // ^C is the control character 3
        0x1F,        0, 65,  0, 12, 0, 0, 0, // all modifiers
        0x10 | 0x80, 0, 'Q', 0, 13, 0, 0, 0, // the last one ends the table
    };
    EXPECT_EQ(r->data, expected);
}

TEST(RcCompiler, MenuTemplateBytes) {
    CompiledModule m(R"(
1 MENU
BEGIN
    POPUP "&A"
    BEGIN
        MENUITEM "x", 5, CHECKED GRAYED
        MENUITEM SEPARATOR
        POPUP "s", HELP
        BEGIN
            MENUITEM "y", 6, MENUBREAK
        END
    END
    MENUITEM "z", 7, INACTIVE
END
)");
    const rc::Resource* r = m.find(4, 1);
    ASSERT_NE(r, nullptr);
    // Each item starts with 16 bits of flags, and 0x80 marks the last item of its own level, so it
    // occurs once per menu. CHECKED 8 and GRAYED 1 give 0x09, and MENUBREAK 0x40 with the marker
    // gives 0xC0. A pop-up has no identifier: its text follows the flags, and its items follow the
    // text.
    const std::vector<uint8_t> expected = {
        0,    0,    0,   0,               // version, offset
        0x10, 0,    '&', 0, 'A', 0, 0, 0, // POPUP "&A"
        0x09, 0,    5,   0, 'x', 0, 0, 0, // "x", 5, CHECKED GRAYED
        0,    0,    0,   0, 0,   0,       // separator
        0x90, 0x40, 's', 0, 0,   0,       // POPUP "s", HELP, last of "&A"
        0xC0, 0,    6,   0, 'y', 0, 0, 0, // "y", MENUBREAK, last of "s"
        0x82, 0,    7,   0, 'z', 0, 0, 0, // "z", INACTIVE, last of the bar
    };
    EXPECT_EQ(r->data, expected);

    // The same resource is now loaded, to show that the loader reads those bytes back as the menu
    // the script describes.
    const HMENU menu = LoadMenuA(m.module, MAKEINTRESOURCE(1));
    ASSERT_TRUE(IsMenu(menu));
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    const HMENU a = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(a), 3);
    EXPECT_EQ(GetMenuState(a, 5, MF_BYCOMMAND), UINT(MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(GetMenuState(a, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
    // The search starts at the bar and finds item 6 two pop-ups down. The end marker stored with
    // this item and with item 7 is not part of the state that comes back.
    EXPECT_EQ(GetMenuState(menu, 6, MF_BYCOMMAND), UINT(MF_MENUBREAK));
    EXPECT_EQ(GetMenuState(menu, 7, MF_BYCOMMAND), UINT(MF_DISABLED));
    // A pop-up: its flags in the low byte, its item count above.
    EXPECT_EQ(GetMenuState(a, 2, MF_BYPOSITION), UINT(0x100 | MF_POPUP));
    // This destroys the pop-ups too, so the handle a is not valid after it.
    DestroyMenu(menu);
}

// The script leaves out what the short forms fill in and overrides some defaults, so the checks
// show which style bits come from the statement and which from the script.
TEST(RcCompiler, DialogShortFormsAndDefaults) {
    CompiledModule m(R"(
#include "platform/win/styles.h"
1 DIALOGEX 1, 2, 30, 40, 77
CAPTION "c"
FONT 9, "Face", 700, 1, 2
MENU 5
CLASS "MyDialog"
EXSTYLE WS_EX_TOOLWINDOW
BEGIN
    EDITTEXT 10, 1, 2, 3, 4, ES_MULTILINE | NOT WS_BORDER
    AUTOCHECKBOX "box", 11, 1, 2, 3, 4, BS_LEFTTEXT, WS_EX_CLIENTEDGE, 99
    CONTROL "", 12, "msctls_trackbar32", 0x10, 5, 6, 7, 8
    CONTROL 129, 13, STATIC, SS_ICON, 0, 0, 0, 0
    ICON "named", 14, 9, 9
    GROUPBOX "g", 15, 0, 0, 1, 1, BS_CHECKBOX
END
)");
    // Loading the template through the platform's parser checks the compiler's output and the
    // parser against each other.
    const auto t = pl::res::LoadDialogTemplate(m.module, MAKEINTRESOURCE(1));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->extended);
    EXPECT_EQ(t->helpId, 77u);
    // The default frame, with a caption and a font: WS_POPUP | WS_BORDER | WS_SYSMENU.
    EXPECT_EQ(t->style, 0x80880000u | WS_CAPTION | DS_SETFONT);
    EXPECT_EQ(t->exStyle, DWORD(WS_EX_TOOLWINDOW));
    EXPECT_EQ(t->menu.ordinal, 5);
    // A quoted class name for the dialog is turned into upper case, while the class name of a
    // control, checked further down, keeps its spelling.
    EXPECT_EQ(t->windowClass.name, "MYDIALOG");
    // The three numbers after the typeface in FONT are the weight, the italic flag and the
    // character set, in that order.
    EXPECT_EQ(t->weight, 700);
    EXPECT_EQ(t->italic, 1);
    EXPECT_EQ(t->charset, 2);
    ASSERT_EQ(t->items.size(), 6u);
    const auto& edit = t->items[0];
    EXPECT_EQ(edit.className(), "EDIT");
    // An edit control has a border by default. NOT WS_BORDER takes that bit away from the default
    // style, and the other default bits stay.
    EXPECT_EQ(edit.style, DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE));
    const auto& box = t->items[1];
    EXPECT_EQ(box.style, DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFTTEXT));
    EXPECT_EQ(box.exStyle, DWORD(WS_EX_CLIENTEDGE));
    // The extended style and the help identifier are optional and come last in the statement, in
    // that order.
    EXPECT_EQ(box.helpId, 99u);
    const auto& custom = t->items[2];
    EXPECT_EQ(custom.className(), "msctls_trackbar32");
    // CONTROL adds just the child and visible bits to the given style. Unlike the short forms
    // above, it sets no tab stop.
    EXPECT_EQ(custom.style, DWORD(WS_CHILD | WS_VISIBLE | 0x10));
    // In a CONTROL statement the position and size follow the class and the style, and not the
    // identifier.
    EXPECT_EQ(custom.x, 5);
    EXPECT_EQ(custom.cy, 8);
    EXPECT_FALSE(custom.text.isOrdinal);
    EXPECT_EQ(custom.text.name, "");
    // A number in place of the text is kept as an ordinal, here the picture that the static
    // control shows.
    EXPECT_TRUE(t->items[3].text.isOrdinal);
    EXPECT_EQ(t->items[3].text.ordinal, 129);
    EXPECT_EQ(t->items[4].text.name, "named"); // quoted: kept as written
    EXPECT_EQ(t->items[4].cx, 0);              // an icon's size comes from its picture
    // A kind named explicitly replaces the default kind.
    EXPECT_EQ(t->items[5].style & BS_TYPEMASK, DWORD(BS_CHECKBOX));
}

TEST(RcCompiler, EmittedSourceRegistersTheTable) {
    rc::Options options;
    const rc::Compiled c =
        rc::compileText("1 TOOLBAR 16, 15 BEGIN BUTTON 5 SEPARATOR END", "x.rc", options);
    const std::string cpp = rc::emitCpp(c, "Mod", "x.rc");
    EXPECT_NE(cpp.find("RegisterProgramResources(table)"), std::string::npos);
    // The script can be read off the bytes, with each value in two bytes, low byte first: the
    // button size 16 and 15, the count 2, the button 5, and 0 for the separator.
    EXPECT_NE(cpp.find("1,0,16,0,15,0,2,0,5,0,0,0,"), std::string::npos);
    EXPECT_NE(cpp.find("\"Mod\""), std::string::npos);
    const std::string dep = rc::depfile("out.cpp", c);
    // Searching backwards from position 0 can match just at the start, so this checks that the
    // target name and its colon come first, as a makefile rule requires.
    EXPECT_EQ(dep.rfind("out.cpp:", 0), 0u);
}

TEST(RcCompiler, BadScriptsFailWithPlaceAndReason) {
    const struct {
        const char* script;
        const char* message; // the whole "file:line:column: error: ..." prefix that matters
    } cases[] = {
        {"1 MENU\nBEGIN\n  MENUITEM \"a\" 5\nEND",
         "bad.rc:3:16: error: expected ',' after the menu item's text, found the number 5"},
        {"1 MENU BEGIN END", "bad.rc:1:8: error: a menu needs at least one item"},
        {"1 MENU BEGIN POPUP \"p\" BEGIN END END", "error: a pop-up needs at least one item"},
        {"1 MENU BEGIN MENUITEM \"a\", 1, BOLD END", "bad.rc:1:31: error: expected a menu option"},
        {"1 MENU BEGIN MENUITEM \"a\", 1", "error: the file ends inside a BEGIN ... END block"},
        {"STRINGTABLE BEGIN 1 \"a\" 1 \"b\" END",
         "bad.rc:1:25: error: string 1 is defined twice (first at bad.rc:1:19)"},
        {"STRINGTABLE BEGIN 70000 \"a\" END",
         "error: a string identifier 70000 does not fit in 16 bits"},
        {"STRINGTABLE BEGIN IDS_UNKNOWN \"a\" END",
         "bad.rc:1:19: error: 'IDS_UNKNOWN' is not defined"},
        {"STRINGTABLE BEGIN 1 \"open", "bad.rc:1:21: error: unterminated string"},
        {"STRINGTABLE BEGIN 1 \"bad \\q\" END",
         "bad.rc:1:26: error: unknown escape sequence '\\q'"},
        {"STRINGTABLE BEGIN 1 \"\xff\" END", "error: the string is not valid UTF-8"},
        {"1 ACCELERATORS BEGIN \"a\", 1, VIRTKEY END",
         "error: a VIRTKEY letter is upper case (\"A\")"},
        {"1 ACCELERATORS BEGIN \"A\", 1, CONTROL END",
         "error: SHIFT and CONTROL apply only to VIRTKEY accelerators"},
        {"1 ACCELERATORS BEGIN \"AB\", 1 END", "error: an accelerator's key is one character"},
        {"1 ACCELERATORS BEGIN END", "error: an accelerator table needs at least one entry"},
        {"1 TOOLBAR 16 BEGIN END",
         "error: expected ',' between the toolbar's button width and height"},
        {"1 TOOLBAR 16, 16 BEGIN KNOB 1 END", "error: expected BUTTON or SEPARATOR, found 'KNOB'"},
        {"1 DIALOG 0, 0, 10 BEGIN END", "error: expected ',' after the dialog's width"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN SLIDER 1, 2 END",
         "error: expected a control (CONTROL, LTEXT, PUSHBUTTON, LISTBOX, ...) or END, found "
         "'SLIDER'"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN CONTROL \"\", 1, SLIDER, 0, 0, 0, 1, 1 END",
         "error: unknown window class 'SLIDER'"},
        {"1 DIALOG 0, 0, 40000, 10 BEGIN END", "error: the dialog's width 40000 is out of range"},
        {"1 DIALOG 0, 0, 10, 10 STYLE (1 | 2 BEGIN END", "error: expected ')' to close the '('"},
        {"1 DIALOG 0, 0, 10, 10 STYLE 1 / 0 BEGIN END", "error: division by zero"},
        {"1 DLGINIT BEGIN 5, 0x403, 9L, \"abc\" 0 END",
         "error: DLGINIT 1: the record at offset 0 declares 9 data bytes, more than are left"},
        {"1 DLGINIT BEGIN 5, 0x403, 1L, \"a\" END",
         "error: DLGINIT 1: the initialisation data has no terminating zero"},
        {"1 RCDATA BEGIN 70000 END",
         "error: raw data item 70000 does not fit in 16 bits (add an L for 32 bits)"},
        {"1 BITMAP \"no/such.bmp\"", "bad.rc:1:10: error: cannot find the file 'no/such.bmp'"},
        {"1 BITMAP \"app/Pellorin.rc\"",
         "error: 'app/Pellorin.rc' is not a bitmap file (no BM header)"},
        {"1 ICON \"app/res/Toolbar.bmp\"", "error: 'app/res/Toolbar.bmp' is not an icon file"},
        {"1 MENUEX BEGIN END", "error: the resource type MENUEX is not supported"},
        {"1 MENU BEGIN MENUITEM \"a\", 1 END\n1 MENU BEGIN MENUITEM \"b\", 2 END",
         "bad.rc:2:1: error: MENU 1 is defined twice (first at bad.rc:1:1)"},
        {"#include \"missing.h\"", "bad.rc:1:10: error: cannot find the included file 'missing.h'"},
        {"#if 1\n1 RCDATA BEGIN 1 END", "bad.rc:1:2: error: this conditional has no #endif"},
        {"#endif", "error: #endif without #if"},
        {"#error stop here", "bad.rc:1:2: error: #error stop here"},
        {"#frobnicate", "error: unknown directive '#frobnicate'"},
        {"#define F(a, b) a\nSTRINGTABLE BEGIN F(1) \"x\" END",
         "error: 'F' takes 2 arguments, given 1"},
        {"/* never closed", "bad.rc:1:1: error: unterminated comment"},
        {"1 RCDATA BEGIN 12ab END", "error: malformed number '12ab'"},
        {"@", "bad.rc:1:1: error: unexpected character '@'"},
        {"\"name\"",
         "error: expected a resource type after the name NAME, found the end of the file"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf(c.script);
        // The script is printed with the message, since it is what identifies a case.
        EXPECT_NE(error.find(c.message), std::string::npos)
            << "script: " << c.script << "\n got: " << error;
    }
}

} // namespace
