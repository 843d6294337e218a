// The program's own resources, as linked into it: what the framework and the system will load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/win/accel.h"
#include "platform/win/menu.h"
#include "platform/win/res/dialog_template.h"
#include "platform/win/res/dib.h"
#include "platform/win/res/dlginit.h"
#include "platform/win/res/icon_group.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/res/string_table.h"
#include "platform/win/res/toolbar_resource.h"
#include "platform/win/res/version_resource.h"
#include "platform/win/resources.h"

namespace {

// LoadStringA returns the number of characters it copied, without the closing zero, so the result
// is cut by that count and not by searching for a terminator. An id with no string gives 0 and so
// an empty text, which the Strings test relies on for its absent ids. Text beyond 511 characters
// would be cut off.
std::string loadString(UINT id) {
    char buffer[512];
    const int n = LoadStringA(nullptr, id, buffer, sizeof buffer);
    return std::string(buffer, n);
}

// A pop-up's entries as "text=id", "-" for a separator, "text>" for a pop-up; "(grayed)" added.
std::vector<std::string> entries(HMENU menu) {
    // Goes through one level only, by position, because separators have no id of their own to ask
    // by. Deeper levels take a further call with the handle from GetSubMenu, as the menu bar test
    // does.
    std::vector<std::string> out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // For a pop-up with 8 entries, such as the one kFileShort describes, the high byte makes
        // 0x0800, the very bit of MF_SEPARATOR. That is why GetSubMenu is asked before this flag
        // is believed.
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        // A pop-up's state holds its item count in the high byte, which can look like flags.
        if (!GetSubMenu(menu, i) && (state & MF_SEPARATOR)) {
            out.push_back("-");
            continue;
        }
        char text[128];
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        std::string e = text;
        // A pop-up has no command id, GetMenuItemID gives -1 for it, so it is marked with ">"
        // instead of a number.
        if (GetSubMenu(menu, i))
            e += ">";
        else
            e += "=" + std::to_string(GetMenuItemID(menu, i));
        // MF_GRAYED lies in the low byte, which a pop-up's item count does not reach, so this test
        // holds for pop-ups and plain entries alike.
        if (state & MF_GRAYED) e += " (grayed)";
        out.push_back(e);
    }
    return out;
}

// These lists use the notation of entries(). Ids are written as plain numbers and not as the
// constants of the resource headers, so a constant that changes its value makes the comparison
// fail instead of changing both sides together. The tab stands between the label and its key text,
// and both must match exactly.
const std::vector<std::string> kFileShort = {"&New\tCtrl+N=57600",
                                             "&Open...\tCtrl+O=57601",
                                             "-",
                                             "P&rint Setup...=57606",
                                             "-",
                                             "Recent File=57616 (grayed)",
                                             "-",
                                             "E&xit=57665"};
// Serves both the document type's menu and the in-place menu, so an entry added to one File pop-up
// has to be added to the other as well, or the two need separate lists. kWindow is shared in the
// same way.
const std::vector<std::string> kFileFull = {"&New\tCtrl+N=57600",
                                            "&Open...\tCtrl+O=57601",
                                            "&Close=57602",
                                            "&Save\tCtrl+S=57603",
                                            "Save &As...=57604",
                                            "-",
                                            "&Print...\tCtrl+P=57607",
                                            "Print Pre&view=57609",
                                            "P&rint Setup...=57606",
                                            "-",
                                            "Recent File=57616 (grayed)",
                                            "-",
                                            "E&xit=57665"};
const std::vector<std::string> kView = {"&Toolbar=59392", "&Format Bar=59400",
                                        "&Status Bar=59393"};
const std::vector<std::string> kFormat = {"&Font...=32800",
                                          "&Bold\tCtrl+B=32801",
                                          "&Italic\tCtrl+I=32802",
                                          "&Underline\tCtrl+U=32803",
                                          "-",
                                          "&Left\tCtrl+L=32804",
                                          "&Center\tCtrl+E=32805",
                                          "&Right\tCtrl+R=32806",
                                          "&Justify\tCtrl+J=32807",
                                          "-",
                                          "Bullet &Style=32808",
                                          "&Paragraph...=32809",
                                          "&Tabs...=32810"};
const std::vector<std::string> kHelp = {"&About Pellorin...=57664"};
const std::vector<std::string> kWindow = {"&New Window=57648", "&Cascade=57650", "&Tile=57651",
                                          "&Arrange Icons=57649"};
// The last entry is a placeholder whose literal text is part of the resource. It is compared as it
// was loaded, before any running code could replace it.
const std::vector<std::string> kEdit = {"&Undo\tCtrl+Z=57643",
                                        "-",
                                        "Cu&t\tCtrl+X=57635",
                                        "&Copy\tCtrl+C=57634",
                                        "&Paste\tCtrl+V=57637",
                                        "Paste &Special...=57639",
                                        "Select A&ll\tCtrl+A=57642",
                                        "-",
                                        "&Find...\tCtrl+F=57636",
                                        "F&ind Next\tF3=57640",
                                        "R&eplace\tCtrl+H=57641",
                                        "-",
                                        "Insert &New Object...=57856",
                                        "Lin&ks...=57857",
                                        "Object P&roperties\tAlt+Enter=57860",
                                        "<<OLE VERBS GO HERE>>=57872"};

// The null check must come first: were the program's module not registered, both lookups could
// give null and the comparison by name would pass on two nulls.
TEST(AppResources, ProgramModuleIsRegistered) {
    const HMODULE program = GetModuleHandleA(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleA("pellorin"), program);
    EXPECT_EQ(GetModuleHandleA("no such module"), nullptr);
}

// Each menu is checked in two steps, first its bar and then every pop-up below it. The lists in
// popups run in the order of the bar and need an entry for a separator too, since one index serves
// both.
TEST(AppResources, MenuBarsHoldTheirPopups) {
    struct Case {
        UINT id;
        std::vector<std::string> bar;
        std::vector<std::vector<std::string>> popups; // empty for a separator
    };
    const Case cases[] = {
        {IDR_MAINFRAME, {"&File>", "&View>", "&Help>"}, {kFileShort, kView, kHelp}},
        {IDR_DOCTYPE,
         {"&File>", "&Edit>", "&View>", "F&ormat>", "&Window>", "&Help>"},
         {kFileFull, kEdit, kView, kFormat, kWindow, kHelp}},
        {IDR_CNTR_INPLACE, {"&File>", "-", "-", "&Window>"}, {kFileFull, {}, {}, kWindow}},
    };
    // Each menu is loaded afresh and destroyed at the end of its round, so no round sees the
    // handles or state of another.
    for (const Case& c : cases) {
        SCOPED_TRACE("menu " + std::to_string(c.id));
        const HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCE(c.id));
        ASSERT_TRUE(IsMenu(menu));
        EXPECT_EQ(entries(menu), c.bar);
        for (size_t i = 0; i < c.popups.size(); ++i) {
            // A separator on the bar has no submenu, so null is the right answer where the
            // expected list is empty. For the in-place menu these are positions 1 and 2, between
            // File and Window.
            const HMENU sub = GetSubMenu(menu, static_cast<int>(i));
            if (c.popups[i].empty()) {
                EXPECT_EQ(sub, nullptr);
                continue;
            }
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(entries(sub), c.popups[i]) << "pop-up " << i;
        }
        EXPECT_TRUE(DestroyMenu(menu));
    }
    // Greyed by the template, and found through the pop-ups by command.
    const HMENU doc = LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_DOCTYPE));
    // A command that is not found gives a state with all bits set. Masked with MF_GRAYED (1) and
    // MF_CHECKED (8) that is 9, not 1, so a missing entry fails here instead of passing for a
    // greyed one. In the next check it would leave 1 where 0 is expected.
    EXPECT_EQ(GetMenuState(doc, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED),
              UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(doc, ID_FILE_NEW, MF_BYCOMMAND) & MF_GRAYED, 0u);
    DestroyMenu(doc);
}

TEST(AppResources, AcceleratorTables) {
    // Short names for the flag bits, to keep the rows readable. Flags are compared for equality,
    // so a row must name every bit: V | C is 1 + 8 = 9, and leaving out N where the resource has
    // it is a failure.
    constexpr BYTE V = FVIRTKEY, C = FCONTROL, S = FSHIFT, A = FALT, N = FNOINVERT;
    // Rows are compared by index, so their order must be that of the resource. Several commands
    // appear twice because they have two keys, as Undo has Ctrl+Z and Alt+Backspace.
    const std::vector<ACCEL> mainframe = {
        {V | C, 'N', ID_FILE_NEW},
        {V | C, 'O', ID_FILE_OPEN},
        {V | C, 'S', ID_FILE_SAVE},
        {V | C, 'P', ID_FILE_PRINT},
        {V | C, 'Z', ID_EDIT_UNDO},
        {V | C, 'X', ID_EDIT_CUT},
        {V | C, 'C', ID_EDIT_COPY},
        {V | C, 'V', ID_EDIT_PASTE},
        {V | C, 'A', ID_EDIT_SELECT_ALL},
        {V | C, 'F', ID_EDIT_FIND},
        {V, VK_F3, ID_EDIT_REPEAT},
        {V | C, 'H', ID_EDIT_REPLACE},
        {V | A | N, VK_RETURN, ID_OLE_EDIT_PROPERTIES},
        {V | A, VK_BACK, ID_EDIT_UNDO},
        {V | S, VK_DELETE, ID_EDIT_CUT},
        {V | C, VK_INSERT, ID_EDIT_COPY},
        {V | S, VK_INSERT, ID_EDIT_PASTE},
        {V, VK_F6, ID_NEXT_PANE},
        {V | S, VK_F6, ID_PREV_PANE},
        {V | N, VK_ESCAPE, ID_CANCEL_INPLACE_EDIT},
        {V | C, 'B', ID_CHAR_BOLD},
        {V | C, 'I', ID_CHAR_ITALIC},
        {V | C, 'U', ID_CHAR_UNDERLINE},
        {V | C, 'L', ID_PARA_LEFT},
        {V | C, 'E', ID_PARA_CENTER},
        {V | C, 'R', ID_PARA_RIGHT},
        {V | C, 'J', ID_PARA_JUSTIFY},
        {V | C | S, VK_OEM_PERIOD, ID_FONT_GROW},
        {V | C | S, VK_OEM_COMMA, ID_FONT_SHRINK},
        {V | C, VK_SPACE, ID_CHAR_PLAIN},
    };
    // The shorter table has the file commands, the pane keys and Escape, and none of the editing
    // or formatting keys. Adding a key to the main table does not bring it in here.
    const std::vector<ACCEL> inplace = {
        {V | C, 'N', ID_FILE_NEW},
        {V | C, 'O', ID_FILE_OPEN},
        {V | C, 'S', ID_FILE_SAVE},
        {V | C, 'P', ID_FILE_PRINT},
        {V, VK_F6, ID_NEXT_PANE},
        {V | S, VK_F6, ID_PREV_PANE},
        {V | N, VK_ESCAPE, ID_CANCEL_INPLACE_EDIT},
    };
    // Checks each table twice: first the raw bytes in the resource, then the entries that come
    // back from the loaded table.
    for (const auto& [id, expected] :
         {std::pair{IDR_MAINFRAME, mainframe}, std::pair{IDR_CNTR_INPLACE, inplace}}) {
        SCOPED_TRACE("table " + std::to_string(id));
        // The resource: 8 bytes an entry, the end marker in the last entry's flags only.
        const HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCE(id), RT_ACCELERATOR);
        ASSERT_NE(res, nullptr);
        // The main table's 30 rows make 240 bytes and the in-place table's 7 rows make 56. This
        // stops the test on any other size, so the byte reads below stay inside the resource.
        ASSERT_EQ(SizeofResource(nullptr, res), expected.size() * 8);
        // Byte 8 * i is the low byte of entry i's flags, where the end marker 0x80 sits. In the
        // main table it may be set only at byte 232, the start of entry 29.
        const auto* raw = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, res)));
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ((raw[8 * i] & 0x80) != 0, i + 1 == expected.size()) << "entry " << i;

        const HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(id));
        ASSERT_NE(table, nullptr);
        // With no buffer the call only reports how many entries there are. Knowing that the count
        // is right, the second call can fill a vector of exactly that size.
        ASSERT_EQ(CopyAcceleratorTableA(table, nullptr, 0), static_cast<int>(expected.size()));
        std::vector<ACCEL> got(expected.size());
        ASSERT_EQ(CopyAcceleratorTableA(table, got.data(), static_cast<int>(got.size())),
                  static_cast<int>(got.size()));
        for (size_t i = 0; i < got.size(); ++i) {
            // The end marker must not come through here: the last main entry, with flags 0x89 in
            // the resource, has to read as 0x09.
            EXPECT_EQ(got[i].fVirt, expected[i].fVirt) << "entry " << i;
            EXPECT_EQ(got[i].key, expected[i].key) << "entry " << i;
            EXPECT_EQ(got[i].cmd, expected[i].cmd) << "entry " << i;
        }
        EXPECT_TRUE(DestroyAcceleratorTable(table));
    }
    // There is no table of the document type: the main frame's serves.
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(IDR_DOCTYPE)), nullptr);
}

TEST(AppResources, Strings) {
    // Where a text has a newline, the part before it is the status bar prompt and the part after
    // it the tooltip. Ranges are tested at their ends: 57616 and 57631 bound the 16 recent files,
    // and 57872 and 57875 the object verbs. The ids just past such entries, 57876 and 57645 (57632
    // + 13), are expected to be empty further down.
    const std::pair<UINT, const char*> cases[] = {
        {IDS_OLE_INIT_FAILED,
         "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {IDS_CREATE_OBJECT_FAILED,
         "Failed to create object.  Make sure the object is entered in the system registry."},
        {IDR_MAINFRAME, "Pellorin"},
        {ID_DATE, "Date\nDate"},
        {AFX_IDS_APP_TITLE, "Pellorin"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},
        {57600, "Create a new document\nNew (Ctrl+N)"},
        {57605, "Change the printing options\nPage Setup"},
        {57609, "Display full pages\nPrint Preview"},
        {57616, "Open this document"},
        {57631, "Open this document"},
        {57638, "Insert Clipboard contents and a link to its source\nPaste Link"},
        {57644, "Redo the previously undone action\nRedo"},
        {57651, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {57652, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {57653, "Split the active window into panes\nSplit"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {57681, "Switch back to the previous window pane\nPrevious Pane"},
        {57858, "Convert object to different type\nConvert Object"},
        {57872, "Activate embedded or linked object"},
        {57875, "Activate embedded or linked object"},
        {59393, "Show or hide the status bar\nToggle StatusBar"},
        {AFX_IDS_SCSIZE, "Change the window size"},
        {AFX_IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
        {AFX_IDS_SCRESTORE, "Restore the window to normal size"},
        {AFX_IDS_SCTASKLIST, "Activate Task List"},
        {AFX_IDS_MDICHILD, "Activate this window"},
        {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
    };
    // Every text in the table is non-empty, so a string that is absent, and therefore loads as
    // empty, fails its row.
    for (const auto& [id, text] : cases)
        EXPECT_EQ(loadString(id), text) << "string " << id;

    // Commands without a prompt, and neighbours of the ranges.
    for (UINT id : {UINT(ID_FILE_PRINT_DIRECT), UINT(ID_OLE_EDIT_PROPERTIES),
                    UINT(ID_CANCEL_INPLACE_EDIT), UINT(ID_WINDOWS_DIALOG), 57876u, 57632u + 13})
        EXPECT_EQ(loadString(id), "") << "string " << id;
}

// The framework picks these fields out by position, so an empty field still counts and must keep
// its newline. Six newlines make seven fields.
TEST(AppResources, DocumentTemplateStringHasSevenFields) {
    const std::string s = loadString(IDR_DOCTYPE);
    std::vector<std::string> fields;
    size_t start = 0;
    // The text starts with a newline, so the first round finds nl = 0 and stores an empty field
    // before moving start to 1. Dropping empty pieces would shift all the later fields by one.
    for (size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1)
        fields.push_back(s.substr(start, nl - start));
    // The last field has no newline after it, so the loop ends before storing it.
    fields.push_back(s.substr(start));
    const std::vector<std::string> expected = {
        "", "NewFile", "Zemb", "Document Files (*.rtf)", ".rtf", "Zemb.Document", "Zemb Document"};
    EXPECT_EQ(fields, expected);
}

// One expected control of a dialog template. The ordinal is looked at only when text is null, so
// rows with a text put 0 there. Position and size are in dialog units, not pixels.
struct ItemCase {
    DWORD id;
    const char* cls;
    const char* text; // nullptr: an ordinal
    WORD ordinal;
    DWORD style;
    short x, y, cx, cy;
};

// Controls are compared in template order, which is also their tab order. A failed ASSERT in here
// leaves only this function, and the calling test carries on with its next statement.
void expectItems(const pl::res::DialogTemplate& t, const std::vector<ItemCase>& expected) {
    ASSERT_EQ(t.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& item = t.items[i];
        const ItemCase& e = expected[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(item.className(), e.cls);
        // A control's text is either a string or the number of a resource, and which of the two it
        // is gets checked before the value, since the other member says nothing then.
        if (e.text) {
            EXPECT_FALSE(item.text.isOrdinal);
            EXPECT_EQ(item.text.name, e.text);
        } else {
            EXPECT_TRUE(item.text.isOrdinal);
            EXPECT_EQ(item.text.ordinal, e.ordinal);
        }
        EXPECT_EQ(item.style, e.style) << std::hex << item.style;
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.x, e.x);
        EXPECT_EQ(item.y, e.y);
        EXPECT_EQ(item.cx, e.cx);
        EXPECT_EQ(item.cy, e.cy);
        // Static texts take no tab stop.
        if (e.id == 0xFFFF) {
            // WS_TABSTOP is 0x00010000, so a style of 0x50020000 passes and 0x50010000 would not.
            // The id 0xFFFF is -1 in 16 bits, shared by controls that are not addressed by id.
            EXPECT_EQ(item.style & WS_TABSTOP, 0u);
        }
    }
}

TEST(AppResources, AboutDialogTemplate) {
    const auto t = pl::res::LoadDialogTemplate(nullptr, MAKEINTRESOURCE(IDD_ABOUTBOX));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->style, 0x80C800C0u);
    EXPECT_EQ(t->exStyle, 0u);
    EXPECT_TRUE(t->menu.empty());
    EXPECT_TRUE(t->windowClass.empty());
    EXPECT_EQ(t->title, "About Pellorin");
    // Comparing the four numbers as one vector makes a failure print the whole rectangle at once.
    EXPECT_EQ((std::vector<int>{t->x, t->y, t->cx, t->cy}), (std::vector<int>{0, 0, 235, 55}));
    EXPECT_TRUE(t->hasFont);
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->faceName, "MS Sans Serif");
    // This line's wording is not fixed by the test: it is taken from the template and handed back
    // as the expected value, and only has to be non-empty. The size is tested here because
    // expectItems has not yet checked it. The named string also keeps the pointer given to the row
    // valid during the call.
    const std::string second = t->items.size() > 2 ? t->items[2].text.name : "";
    expectItems(*t, {
                        {0xFFFF, "STATIC", nullptr, IDR_MAINFRAME, 0x50000003, 11, 17, 20, 20},
                        {0xFFFF, "STATIC", "Pellorin Version 1.0", 0, 0x50020080, 40, 10, 119, 8},
                        {0xFFFF, "STATIC", second.c_str(), 0, 0x50020000, 40, 25, 119, 8},
                        {IDOK, "BUTTON", "OK", 0, 0x50030001, 178, 7, 50, 14},
                        {IDC_ABOUT_COMBO, "COMBOBOX", "", 0, 0x50210102, 178, 29, 50, 12},
                    });
    EXPECT_FALSE(second.empty());
}

TEST(AppResources, WindowListDialogTemplateIsLanguageNeutral) {
    // Asks by language: the window list is found under 0 and not under 0x409. The About box, found
    // under 0x409, shows that the null before it comes from the dialog and not from a lookup that
    // fails for that language.
    EXPECT_NE(FindResourceExA(nullptr, RT_DIALOG, MAKEINTRESOURCE(IDD_WINDOWS), 0), nullptr);
    EXPECT_EQ(FindResourceExA(nullptr, RT_DIALOG, MAKEINTRESOURCE(IDD_WINDOWS), 0x409), nullptr);
    EXPECT_NE(FindResourceExA(nullptr, RT_DIALOG, MAKEINTRESOURCE(IDD_ABOUTBOX), 0x409), nullptr);

    const auto t = pl::res::LoadDialogTemplate(nullptr, MAKEINTRESOURCE(IDD_WINDOWS));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->style, 0x80C800C0u);
    EXPECT_EQ(t->exStyle, 0u);
    EXPECT_EQ(t->title, "Windows");
    EXPECT_EQ((std::vector<int>{t->x, t->y, t->cx, t->cy}), (std::vector<int>{0, 0, 301, 165}));
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->faceName, "MS Sans Serif");
    constexpr DWORD kButton = 0x50010000;
    // Go by the ids and not the labels: the button labelled OK is IDCANCEL, while IDOK is labelled
    // Activate. The buttons stand 17 units apart, from y = 7 to y = 126, so a new one in between
    // moves all those below it.
    expectItems(*t,
                {
                    {0xFFFF, "STATIC", "Select &window:", 0, 0x50020000, 7, 7, 64, 8},
                    {IDC_WINDOW_LIST, "LISTBOX", "", 0, 0x50B10953, 7, 17, 216, 140},
                    {IDOK, "BUTTON", "&Activate", 0, 0x50030001, 233, 7, 61, 14},
                    {IDCANCEL, "BUTTON", "OK", 0, kButton, 233, 24, 61, 14},
                    {IDC_SAVE, "BUTTON", "&Save", 0, kButton, 233, 41, 61, 14},
                    {IDC_CLOSE_WINDOWS, "BUTTON", "&Close Window(s)", 0, kButton, 233, 58, 61, 14},
                    {IDC_CASCADE, "BUTTON", "Casca&de", 0, kButton, 233, 75, 61, 14},
                    {IDC_TILE_HORZ, "BUTTON", "Tile &Horizontally", 0, kButton, 233, 92, 61, 14},
                    {IDC_TILE_VERT, "BUTTON", "Tile &Vertically", 0, kButton, 233, 109, 61, 14},
                    {IDC_MINIMIZE, "BUTTON", "&Minimize", 0, kButton, 233, 126, 61, 14},
                });
}

TEST(AppResources, AboutBoxInitialisationData) {
    const HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCE(IDD_ABOUTBOX), RT_DLGINIT);
    ASSERT_NE(res, nullptr);
    // Each record has a 2-byte control id, a 2-byte message, a 4-byte length and its data. "Item
    // 1" with its closing zero is 7 bytes, so a record takes 15, three take 45, and a 2-byte zero
    // ends the list: 47. The literal 47 passed to the parser rests on this check.
    ASSERT_EQ(SizeofResource(nullptr, res), 47u);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, res)));
    std::string error;
    const auto records = pl::res::ParseDlgInit({data, 47}, &error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& r = (*records)[i];
        EXPECT_EQ(r.controlId, IDC_ABOUT_COMBO);
        EXPECT_EQ(r.message, 0x0403);
        // The closing zero is part of the stored data. It is added as a string of one character
        // because appending the literal "\0" would add nothing.
        const std::string expected = "Item " + std::to_string(i + 1) + std::string(1, '\0');
        EXPECT_EQ(std::string(r.data.begin(), r.data.end()), expected);
    }
}

TEST(AppResources, ToolbarAndItsBitmap) {
    const auto t = pl::res::LoadToolbarResource(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->buttonWidth, 16);
    EXPECT_EQ(t->buttonHeight, 16);
    // A 0 is a separator and has no picture, so these 14 entries need only 10 images. Undo, for
    // example, is entry 10 here but image 7 in the bitmap.
    const std::vector<WORD> expected = {
        ID_FILE_NEW,  ID_FILE_OPEN, ID_FILE_SAVE,  0, ID_FILE_PRINT, 0,
        ID_EDIT_CUT,  ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_UNDO,  0,
        ID_EDIT_FIND, ID_DATE};
    EXPECT_EQ(t->commands, expected);
    ASSERT_EQ(t->imageCount(), 10);

    const auto dib = pl::res::FindResourceData(nullptr, RT_BITMAP, MAKEINTRESOURCE(IDR_MAINFRAME));
    std::string error;
    const auto image = pl::res::DecodeDib(dib, &error);
    ASSERT_TRUE(image) << error;
    // The first check ties the bitmap to the toolbar, 10 images of 16 pixels, and the second fixes
    // the product. A button added without its picture fails the first.
    EXPECT_EQ(image->width, t->imageCount() * t->buttonWidth);
    EXPECT_EQ(image->width, 160);
    EXPECT_EQ(image->height, 16);
    EXPECT_EQ(image->bitsPerPixel, 4);
    // The standard palette: its light grey is the toolbar's button face.
    ASSERT_EQ(image->palette.size(), 16u);
    EXPECT_EQ(image->palette[0], RGB(0, 0, 0));
    EXPECT_EQ(image->palette[7], RGB(192, 192, 192));
    EXPECT_EQ(image->palette[8], RGB(128, 128, 128));
    EXPECT_EQ(image->palette[15], RGB(255, 255, 255));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        // Each image stands on the button face and draws something.
        EXPECT_EQ(image->at(16 * i, 0), RGB(192, 192, 192));
        EXPECT_EQ(image->at(16 * i + 15, 15), RGB(192, 192, 192));
        // Counts the pixels that differ from the button face. More than 20 of the 256 must, so an
        // image left blank is caught while a redrawn one still passes.
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += image->at(16 * i + x, y) != RGB(192, 192, 192);
        EXPECT_GT(drawn, 20);
    }
}

TEST(AppResources, IconsHaveBothSizesWithMasks) {
    for (UINT id : {IDR_MAINFRAME, IDR_DOCTYPE}) {
        const auto group = pl::res::FindResourceData(nullptr, RT_GROUP_ICON, MAKEINTRESOURCE(id));
        std::string error;
        // Within this loop the name hides the entries() function above, which is about menus.
        const auto entries = pl::res::ParseIconGroup(group, &error);
        ASSERT_TRUE(entries) << error;
        ASSERT_EQ(entries->size(), 2u);
        for (int size : {32, 16}) {
            SCOPED_TRACE("icon " + std::to_string(id) + " at " + std::to_string(size));
            // A negative index means that no image was chosen, so it is ruled out before being
            // used as a subscript.
            const int index = pl::res::ChooseIconImage(*entries, size, size);
            ASSERT_GE(index, 0);
            EXPECT_EQ((*entries)[index].width, size);
            EXPECT_EQ((*entries)[index].colorCount, 16);
            const auto image = pl::res::LoadIconImage(nullptr, MAKEINTRESOURCE(id), size, size);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->width, size);
            EXPECT_EQ(image->height, size);
            EXPECT_EQ(image->bitsPerPixel, 4);
            // Summing the mask counts the transparent pixels as long as it holds 0 or 1 for each.
            // Bounds on both sides catch a mask that is missing, full or inverted.
            size_t clear = 0;
            for (BYTE m : image->mask)
                clear += m;
            EXPECT_GT(clear, 0u);                     // the corners show through
            EXPECT_LT(clear, image->mask.size() / 2); // the picture covers most of it
            EXPECT_TRUE(image->transparent(0, 0));
        }
    }
    // The document icon: a white page with a red heading.
    const auto doc = pl::res::LoadIconImage(nullptr, MAKEINTRESOURCE(IDR_DOCTYPE), 32, 32);
    ASSERT_TRUE(doc);
    // Loose lower limits out of 1024 pixels, so that small changes to the drawing pass but a wrong
    // or empty picture does not.
    int red = 0, white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A transparent pixel still has a colour stored under the mask, and counting it could
            // reach the limits with pixels that are never seen.
            if (doc->transparent(x, y)) continue;
            red += doc->at(x, y) == RGB(255, 0, 0);
            white += doc->at(x, y) == RGB(255, 255, 255);
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 200);
}

TEST(AppResources, VersionResource) {
    const auto data =
        pl::res::FindResourceData(nullptr, RT_VERSION, MAKEINTRESOURCE(VS_VERSION_INFO));
    std::string error;
    const auto root = pl::res::ParseVersionResource(data, &error);
    ASSERT_TRUE(root) << error;
    const auto fixed = pl::res::FixedFileInfo(*root);
    ASSERT_TRUE(fixed);
    // Each value packs two 16-bit numbers, the higher part first: 0x00010000 is 1.0 and 0x00000001
    // is 0.1, together version 1.0.0.1. File and product version are stored separately, so both
    // need changing.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    // The path goes down one nested block at each slash. The product name only has to be present,
    // its wording is not fixed here.
    const auto* product = pl::res::FindVersionNode(*root, "StringFileInfo/040904B0/ProductName");
    ASSERT_NE(product, nullptr);
    EXPECT_FALSE(product->text().empty());
    const auto* translation = pl::res::FindVersionNode(*root, "VarFileInfo/Translation");
    ASSERT_NE(translation, nullptr);
    // Two 16-bit words, low byte first: 0x0409 and 0x04B0. Together they spell the block name
    // 040904B0 used above, and the two must agree for a reader that builds the name from this
    // entry to find the strings.
    EXPECT_EQ(translation->value, (std::vector<BYTE>{0x09, 0x04, 0xB0, 0x04}));
}

} // namespace
