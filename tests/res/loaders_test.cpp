// The loaders on their own: modules and stale handles, the menu API, LoadString's truncation,
// and damaged resources, which are refused without reading past their end.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "compiled_module.h"
#include "platform/win/accel.h"
#include "platform/win/menu.h"
#include "platform/win/res/dialog_template.h"
#include "platform/win/res/dib.h"
#include "platform/win/res/dlginit.h"
#include "platform/win/res/icon_group.h"
#include "platform/win/res/image_bits.h"
#include "platform/win/res/string_table.h"
#include "platform/win/res/toolbar_resource.h"
#include "platform/win/res/version_resource.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"
#include "platform/win/user/accel_table.h"
#include "platform/win/user/menu_model.h"
#include "platform/win/user/menu_template.h"

namespace {

using Bytes = std::vector<BYTE>;

// Both handles are declared outside the inner scope so that they outlive the module that issued
// them.
TEST(Modules, UnregisteredModuleAndItsResourcesGoStale) {
    HRSRC res;
    HMODULE module;
    {
        CompiledModule m("5 RCDATA BEGIN 1, 2, 3 END");
        module = m.module;
        res = FindResourceA(m.module, MAKEINTRESOURCE(5), RT_RCDATA);
        ASSERT_NE(res, nullptr);
        // A plain number in raw data takes 16 bits, so three of them make 6 bytes: 1, 0, 2, 0, 3,
        // 0. Byte 2 is therefore the low byte of the second number.
        EXPECT_EQ(SizeofResource(m.module, res), 6u);
        const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(m.module, res)));
        EXPECT_EQ(p[2], 2);
        // The type is part of the lookup: the same number under another type finds nothing.
        EXPECT_EQ(FindResourceA(m.module, MAKEINTRESOURCE(5), RT_BITMAP), nullptr);
    }
    // The closing brace has run the destructor of m, so each call below works with handles of an
    // unregistered module and has to report failure without touching the freed data.
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCE(5), RT_RCDATA), nullptr);
    EXPECT_EQ(LoadResource(module, res), nullptr);
    EXPECT_EQ(LockResource(res), nullptr);
    EXPECT_EQ(SizeofResource(module, res), 0u);
    // A new module in the same slot does not revive the old handles.
    CompiledModule again("5 RCDATA BEGIN 1, 2, 3 END");
    EXPECT_EQ(LockResource(res), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, nullptr, RT_RCDATA), nullptr);
}

// The buffer size counts the terminating zero, and a character that does not fit whole is dropped.
// With 6 bytes, 5 are left for text: the first two characters take 3, the third would make it 6,
// so 3 bytes are copied. With 3 bytes, 2 are left and the two-byte character would end at 3, so
// just the first letter fits.
TEST(LoadString, TruncatesOnWholeCharacters) {
    // "aé€" is 1 + 2 + 3 bytes in UTF-8.
    CompiledModule m("STRINGTABLE BEGIN 1 \"a\xC3\xA9\xE2\x82\xAC\" END");
    struct Case {
        int buffer;
        int copied;
        const char* text;
    } cases[] = {{100, 6, "a\xC3\xA9\xE2\x82\xAC"},
                 {7, 6, "a\xC3\xA9\xE2\x82\xAC"},
                 {6, 3, "a\xC3\xA9"},
                 {3, 1, "a"},
                 {2, 1, "a"},
                 {1, 0, ""}};
    for (const Case& c : cases) {
        char buf[100];
        // Filling the buffer first means that the zero ending the text can only have come from the
        // call.
        std::memset(buf, 'Z', sizeof buf);
        EXPECT_EQ(LoadStringA(m.module, 1, buf, c.buffer), c.copied) << "buffer " << c.buffer;
        EXPECT_STREQ(buf, c.text) << "buffer " << c.buffer;
    }
    char buf[4] = "xyz";
    EXPECT_EQ(LoadStringA(m.module, 2, buf, 4), 0); // none: empty, terminated
    EXPECT_STREQ(buf, "");
    // A null buffer is refused with 0, although string 1 exists.
    EXPECT_EQ(LoadStringA(m.module, 1, nullptr, 10), 0);

    // The wide form, and its read-only pointer form.
    char16_t w[3];
    // The wide form counts UTF-16 units. Three units hold two characters and the terminator, so
    // the third character is left out.
    EXPECT_EQ(LoadStringW(m.module, 1, w, 3), 2);
    EXPECT_EQ(std::u16string(w), u"a\u00e9");
    const char16_t* p = nullptr;
    // A size of 0 changes the meaning of the buffer argument: it receives a pointer to the stored
    // string instead of a copy. The stored text carries a count and need not end in a zero, so the
    // string below is built from the returned length of 3.
    EXPECT_EQ(LoadStringW(m.module, 1, reinterpret_cast<LPWSTR>(&p), 0), 3);
    EXPECT_EQ(std::u16string(p, 3), u"a\u00e9\u20ac");
    EXPECT_EQ(pl::res::LoadStringUtf8(m.module, 1), "a\xC3\xA9\xE2\x82\xAC");
}

// One menu is edited step by step, and each position below depends on the edits before it. By
// identifier, with 0 for the separator, the pop-up goes from 10, 0, 12 to 10, 0, 11, 12, then to
// 10, 0, 11, 12, 14, and ends as 20, 11, 12, 14.
TEST(Menus, EditingAndQueries) {
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(file, MF_STRING, 10, "&Open"));
    ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(file, MF_STRING | MF_GRAYED, 12, "E&xit"));
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
    // By command reaches into pop-ups; inserting by command goes before that item, in its menu.
    ASSERT_TRUE(InsertMenuA(bar, 12, MF_BYCOMMAND, 11, "&Save"));
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetMenuItemID(file, 2), 11u);
    // With no item 99 to insert before, the call fails instead of appending.
    EXPECT_FALSE(InsertMenuA(bar, 99, MF_BYCOMMAND, 13, "x"));
    // By position past the end appends.
    ASSERT_TRUE(InsertMenuA(file, UINT(-1), MF_BYPOSITION, 14, "&Last"));
    EXPECT_EQ(GetMenuItemID(file, 4), 14u);
    EXPECT_EQ(GetMenuItemID(bar, 0), UINT(-1)); // a pop-up
    EXPECT_EQ(GetMenuItemID(file, 1), 0u);      // a separator
    EXPECT_EQ(GetSubMenu(bar, 0), file);

    char text[4];
    // Without a buffer the call returns the text's full length, 5 for "E&xit", with the ampersand
    // counted. With 4 bytes it copies 3 and keeps the last for the terminator.
    EXPECT_EQ(GetMenuStringA(bar, 12, nullptr, 0, MF_BYCOMMAND), 5);
    EXPECT_EQ(GetMenuStringA(bar, 12, text, sizeof text, MF_BYCOMMAND), 3);
    EXPECT_STREQ(text, "E&x");

    // The return value is the state before the change, so the item that was appended as grayed
    // reports MF_GRAYED here and 0 in the query that follows.
    EXPECT_EQ(EnableMenuItem(bar, 12, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_GRAYED));
    EXPECT_EQ(GetMenuState(bar, 12, MF_BYCOMMAND), 0u);
    // MF_BYCOMMAND is 0, so leaving it out still selects by identifier. As above, the old state
    // comes back: unchecked on the first call, checked on the second.
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_UNCHECKED), DWORD(MF_CHECKED));
    // A missing item has to give -1, since 0 is a valid earlier state (enabled, unchecked).
    EXPECT_EQ(EnableMenuItem(bar, 99, MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(bar, 99, MF_CHECKED), DWORD(-1));
    EXPECT_EQ(GetMenuState(bar, 99, MF_BYCOMMAND), UINT(-1));

    // Modifying replaces the identifier and the text in place, so position 0 now answers to 20 and
    // no item answers to 10.
    ASSERT_TRUE(ModifyMenuA(bar, 10, MF_BYCOMMAND | MF_STRING, 20, "&Reopen"));
    EXPECT_EQ(GetMenuItemID(file, 0), 20u);
    // The separator has no identifier of its own, so it is removed by position, which brings the
    // count from 5 back to 4.
    EXPECT_TRUE(RemoveMenu(file, 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(file), 4);

    // A menu cannot open itself or an ancestor.
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "loop"));
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "self"));

    // The model the window manager draws from.
    const pl::menu::Menu* model = pl::menu::FromHandle(file);
    ASSERT_NE(model, nullptr);
    // Being a pop-up is recorded in two places: on the menu, for one made by CreatePopupMenu, and
    // on the item that opens it, as the bar's first item shows below.
    EXPECT_TRUE(model->isPopup);
    EXPECT_EQ(model->items[0].text, "&Reopen");
    EXPECT_TRUE(pl::menu::FromHandle(bar)->items[0].isPopup());

    // Removing a pop-up's item keeps the pop-up; deleting it destroys it.
    const HMENU spare = CreatePopupMenu();
    AppendMenuA(spare, MF_STRING, 30, "x");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(spare), "&Spare");
    EXPECT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(spare));
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(spare), "&Spare");
    EXPECT_TRUE(DeleteMenu(bar, 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(spare));

    // Destroying the bar destroys its pop-ups; their handles go stale and calls fail safely.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_EQ(GetMenuItemCount(file), -1);
    EXPECT_FALSE(AppendMenuA(file, MF_STRING, 1, "x"));
    // Destroying the same handle twice fails the second time instead of releasing something else.
    EXPECT_FALSE(DestroyMenu(bar));
    // The new menu is created after the bar is gone and must get a different handle value. With an
    // equal one, the old bar handle would pass IsMenu again and act on the new menu.
    const HMENU reused = CreateMenu();
    EXPECT_NE(reused, bar);
    EXPECT_FALSE(IsMenu(bar));
    DestroyMenu(reused);
}

TEST(Accelerators, CreateCopyDestroy) {
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'A', 1}, {FVIRTKEY, VK_F1, 2}};
    const HACCEL table = CreateAcceleratorTableA(entries, 2);
    ASSERT_NE(table, nullptr);
    // Zeroed so that the second element shows whether the copy kept to its limit: one entry is
    // asked for, so copy[1].key has to stay 0.
    ACCEL copy[2] = {};
    EXPECT_EQ(CopyAcceleratorTableA(table, copy, 1), 1);
    EXPECT_EQ(copy[0].key, 'A');
    EXPECT_EQ(copy[1].key, 0);
    EXPECT_EQ(pl::accel::Entries(table).size(), 2u);
    // A table without entries is not created.
    EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    // On a live table a null destination asks for the number of entries. On a destroyed one the
    // answer is 0.
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 0);
    EXPECT_TRUE(pl::accel::Entries(table).empty());
}

// Each damaged resource names its fault; none is read past its end (the sanitizer build would
// catch a read past these exactly-sized vectors).
TEST(DamagedResources, AreRefusedWithAReason) {
    // This lambda and the ones after it give the parsers one common shape: bytes in, and out comes
    // "ok" or the parser's error text. That lets a single table of cases drive them all.
    auto dlginit = [](const Bytes& b) {
        std::string e;
        return pl::res::ParseDlgInit(b, &e) ? std::string("ok") : e;
    };
    auto toolbar = [](const Bytes& b) {
        std::string e;
        return pl::res::ParseToolbarResource(b, &e) ? std::string("ok") : e;
    };
    auto dialog = [](const Bytes& b) {
        std::string e;
        return pl::res::ParseDialogTemplate(b, &e) ? std::string("ok") : e;
    };
    auto group = [](const Bytes& b) {
        std::string e;
        return pl::res::ParseIconGroup(b, &e) ? std::string("ok") : e;
    };
    auto dib = [](const Bytes& b) {
        std::string e;
        return pl::res::DecodeDib(b, &e) ? std::string("ok") : e;
    };
    auto version = [](const Bytes& b) {
        std::string e;
        return pl::res::ParseVersionResource(b, &e) ? std::string("ok") : e;
    };
    auto menu = [](const Bytes& b) {
        std::string e;
        const HMENU m = pl::menu::LoadMenuTemplate(b, &e);
        // A successful load creates a real menu, which the lambda must destroy because it returns
        // just text.
        if (m) DestroyMenu(m);
        return m ? std::string("ok") : e;
    };
    auto accel = [](const Bytes& b) {
        std::string e;
        std::vector<ACCEL> out;
        return pl::accel::ParseAcceleratorResource(b, out, &e) ? std::string("ok") : e;
    };
    // A 2 x 1 4-bit DIB: header, 16 colours, one row of 4 bytes.
    Bytes goodDib = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 4, 0};
    // 40 bytes of header, 16 colours of 4 bytes and one row make 108 bytes. Two pixels of 4 bits
    // fill a single byte, but rows are padded to a multiple of 4.
    goodDib.resize(40 + 64 + 4, 0);
    // Each variant is the good bitmap with one byte replaced, so a refusal can be traced to that
    // byte. The offsets are those of BITMAPINFOHEADER: the width starts at 4, the height at 8, the
    // planes at 12, the bit count at 14, the compression at 16 and the number of colours used at
    // 32.
    auto withDib = [&](size_t at, BYTE v) {
        Bytes b = goodDib;
        b[at] = v;
        return b;
    };
    Bytes shortDib = goodDib;
    // Two of the row's four bytes remain, the figures quoted in the expected message.
    shortDib.resize(40 + 64 + 2);
    Bytes badIndex = withDib(32, 2); // two palette entries only, pixels use entry 0 and...
    // With two colours of 4 bytes the pixels start at 40 + 8 = 48. The high half of a byte is the
    // left pixel, so 0x05 means entry 0 and then entry 5. The buffer keeps its full length, so the
    // index is the sole fault.
    badIndex[40 + 8] = 0x05;         // ... entry 5, in the row right after those two

    const struct {
        const char* what;
        std::function<std::string(const Bytes&)> parse;
        Bytes data;
        // A part of the message is enough, since the check searches for it. The good inputs show
        // that a parser accepts a sound resource and does not simply refuse everything.
        const char* expected;
    } cases[] = {
        {"dlginit, good", dlginit, {5, 0, 3, 4, 1, 0, 0, 0, 'x', 0, 0}, "ok"},
        {"dlginit, length past end",
         dlginit,
         {5, 0, 3, 4, 200, 0, 0, 0, 'x', 0, 0},
         "declares 200 data bytes, more than are left"},
        {"dlginit, huge length",
         dlginit,
         {5, 0, 3, 4, 255, 255, 255, 255, 0, 0},
         "declares 4294967295 data bytes"},
        {"dlginit, no terminator", dlginit, {5, 0, 3, 4, 1, 0, 0, 0, 'x'}, "no terminating zero"},
        {"dlginit, empty", dlginit, {}, "no terminating zero"},
        {"toolbar, good", toolbar, {1, 0, 16, 0, 15, 0, 1, 0, 7, 0}, "ok"},
        {"toolbar, version",
         toolbar,
         {2, 0, 16, 0, 15, 0, 0, 0},
         "unknown toolbar format version 2"},
        {"toolbar, count",
         toolbar,
         {1, 0, 16, 0, 15, 0, 3, 0, 7, 0},
         "3 entries declared, 1 present"},
        {"toolbar, header", toolbar, {1, 0, 16}, "the header is cut short"},
        {"toolbar, no size", toolbar, {1, 0, 0, 0, 15, 0, 0, 0}, "the buttons have no size"},
        {"dialog, header", dialog, {0xC0, 0, 0, 0x80, 0, 0}, "the dialog's header is cut short"},
        {"dialog, unterminated title",
         dialog,
         {0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'T', 0},
         "the dialog's header is cut short"},
        {"dialog, missing control",
         dialog,
         {0, 0, 0, 0x80, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "control 1 of 1 lies past the template's end"},
        {"icon group, type", group, {0, 0, 2, 0, 0, 0}, "not an icon directory"},
        {"icon group, count",
         group,
         {0, 0, 1, 0, 2, 0, 32, 32, 16, 0, 1, 0, 4, 0, 0, 1, 0, 0, 1, 0},
         "2 images declared, the directory ends sooner"},
        {"dib, good", dib, goodDib, "ok"},
        {"dib, header size", dib, withDib(0, 12), "unsupported bitmap header size 12"},
        {"dib, bits", dib, withDib(14, 3), "unsupported bits per pixel: 3"},
        {"dib, compression", dib, withDib(16, 2), "compressed bitmaps are not supported"},
        {"dib, width", dib, withDib(7, 0x80), "bad bitmap size"},
        {"dib, huge", dib, withDib(6, 0x7F), "bad bitmap size"},
        {"dib, palette count", dib, withDib(32, 17), "17 palette entries for 4 bits per pixel"},
        {"dib, short bits", dib, shortDib, "the pixel data is cut short (2 bytes for 4)"},
        {"dib, palette index", dib, badIndex, "uses palette entry 5 of 2"},
        {"dib, planes", dib, withDib(12, 2), "a bitmap has one plane, not 2"},
        {"version, length", version, {200, 0, 0, 0, 0, 0, 'V', 0, 0, 0}, "bad node length"},
        {"version, value", version, {12, 0, 50, 0, 0, 0, 'V', 0, 0, 0, 0, 0}, "runs past the node"},
        {"version, root",
         version,
         {12, 0, 0, 0, 1, 0, 'X', 0, 0, 0, 0, 0},
         "the root is 'X', not VS_VERSION_INFO"},
        {"menu, good", menu, {0, 0, 0, 0, 0x80, 0, 1, 0, 'a', 0, 0, 0}, "ok"},
        {"menu, no end marker",
         menu,
         {0, 0, 0, 0, 0, 0, 1, 0, 'a', 0, 0, 0},
         "runs past the end (is an MF_END missing?)"},
        {"menu, unterminated text", menu, {0, 0, 0, 0, 0x80, 0, 1, 0, 'a', 0}, "runs past the end"},
        {"menu, version", menu, {1, 0, 4, 0}, "menu template version 1 is not supported"},
        {"menu, offset", menu, {0, 0, 100, 0}, "the items' offset lies past the end"},
        {"menu, empty pop-up", menu, {0, 0, 0, 0, 0x90, 0, 'p', 0, 0, 0}, "runs past the end"},
        {"accelerators, good", accel, {0x81, 0, 'A', 0, 1, 0, 0, 0}, "ok"},
        {"accelerators, no marker",
         accel,
         {0x01, 0, 'A', 0, 1, 0, 0, 0},
         "no entry carries the end marker 0x80"},
        {"accelerators, empty", accel, {}, "the table is empty or cut short"},
        {"accelerators, partial", accel, {0x01, 0, 'A'}, "the table is empty or cut short"},
    };
    for (const auto& c : cases) {
        const std::string got = c.parse(c.data);
        // The case's name is printed on failure because the cases share this one assertion.
        EXPECT_NE(got.find(c.expected), std::string::npos)
            << c.what << ": expected \"" << c.expected << "\", got \"" << got << "\"";
    }
}

TEST(DamagedResources, StringBlockAndDeepMenusAreRefused) {
    // A string whose length runs past its block.
    const Bytes block = {3, 0, 'a', 0};
    EXPECT_FALSE(pl::res::StringInBlock(block, 0));
    // A block has sixteen strings, numbered 0 to 15, so 16 is out of range whatever the block
    // holds.
    EXPECT_FALSE(pl::res::StringInBlock(block, 16));
    // Pop-ups nested deeper than any menu needs.
    Bytes deep = {0, 0, 0, 0};
    for (int i = 0; i < 20; ++i)
        deep.insert(deep.end(), {0x90, 0, 'p', 0, 0, 0});
    std::string why;
    EXPECT_EQ(pl::menu::LoadMenuTemplate(deep, &why), nullptr);
    EXPECT_NE(why.find("nest more than 16 deep"), std::string::npos) << why;
}

// Pixels are addressed as column, row from the top left, whatever order the rows are stored in.
TEST(Dib, DecodesEachDepthBottomUpAndTopDown) {
    // A 2 x 2 image at 24 bits: bottom-up rows of 6 bytes padded to 8.
    Bytes b24 = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
    b24.resize(40, 0);
    // Each pixel is stored as blue, green, red, so 0, 0, 255 is red. The last two bytes of each
    // row are padding, and skipping them is what keeps the second row aligned.
    b24.insert(b24.end(), {0, 0, 255, 0, 255, 0, 0, 0,       // bottom row: red, green
                           255, 0, 0, 255, 255, 255, 0, 0}); // top row: blue, white
    std::string error;
    auto img = pl::res::DecodeDib(b24, &error);
    ASSERT_TRUE(img) << error;
    // The top left pixel comes from the second stored row, because a positive height means that
    // the bottom row is stored first.
    EXPECT_EQ(img->at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(img->at(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(img->at(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(img->at(1, 1), RGB(0, 255, 0));
    // Negative height: rows top first.
    Bytes top = b24;
    // The four height bytes become FE FF FF FF, which is -2. The pixel bytes stay the same, so the
    // first stored row, which starts with red, is now the top one.
    top[8] = 0xFE;
    top[9] = top[10] = top[11] = 0xFF;
    img = pl::res::DecodeDib(top, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->at(0, 0), RGB(255, 0, 0));

    // 1 bit with a two-colour palette, and a 32-bit icon image whose mask clears one pixel.
    Bytes b1 = {40, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0};
    b1.resize(40, 0);
    // The number of colours used is 0 in the header, which stands for the full palette of 2 at 1
    // bit. 0xA0 is 1010 0000, so the three pixels take entries 1, 0, 1: white, black, white.
    b1.insert(b1.end(), {0, 0, 0, 0, 255, 255, 255, 0, 0xA0, 0, 0, 0});
    img = pl::res::DecodeDib(b1, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->at(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(img->at(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(img->at(2, 0), RGB(255, 255, 255));

    // An icon's header gives twice the picture's height, as it counts the colour rows and the mask
    // rows together. The 2 here therefore decodes to a height of 1.
    Bytes icon = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0};
    icon.resize(40, 0);
    icon.insert(icon.end(), {1, 2, 3, 0, 4, 5, 6, 0}); // colour: one row of two pixels
    icon.insert(icon.end(), {0x40, 0, 0, 0});          // mask: the second pixel clear
    img = pl::res::DecodeIconImage(icon, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->height, 1);
    EXPECT_EQ(img->at(0, 0), RGB(3, 2, 1));
    // The fourth byte of both colour pixels is 0, yet just one of them is transparent. The mask
    // decides: 0x40 is 0100 0000, which sets the bit of the second pixel.
    EXPECT_FALSE(img->transparent(0, 0));
    EXPECT_TRUE(img->transparent(1, 0));
}

TEST(IconGroups, ChooseTheBestFit) {
    // Entries 1 and 2 share a size and differ in colour depth, so the choice between them rests on
    // depth alone.
    std::vector<pl::res::IconGroupEntry> e(4);
    e[0].width = e[0].height = 16, e[0].bitCount = 4;
    e[1].width = e[1].height = 32, e[1].bitCount = 4;
    e[2].width = e[2].height = 32, e[2].bitCount = 8;
    e[3].width = e[3].height = 48, e[3].bitCount = 4;
    EXPECT_EQ(pl::res::ChooseIconImage(e, 16, 16), 0);
    EXPECT_EQ(pl::res::ChooseIconImage(e, 32, 32), 2); // more colours
    // No entry is 24 wide. The choice goes up to 32 instead of down to 16, and the deeper of the
    // two at that size wins.
    EXPECT_EQ(pl::res::ChooseIconImage(e, 24, 24), 2); // the next larger
    EXPECT_EQ(pl::res::ChooseIconImage(e, 64, 64), 3); // the largest
    // An empty group has to give -1, because 0 is the index of a real entry.
    EXPECT_EQ(pl::res::ChooseIconImage({}, 16, 16), -1);
}

} // namespace

namespace {

TEST(ImageBits, ColourAndMaskLayouts) {
    pl::res::DecodedImage img;
    img.width = 17; // a mask row of 17 pixels takes 4 bytes: two 16-bit units
    img.height = 2;
    // 17 x 2 pixels make 34 elements, stored row by row, so the pixel at column x of row y is
    // element 17 * y + x.
    img.pixels.assign(34, RGB(1, 2, 3));
    img.mask.assign(34, 0);
    // The three masked pixels are column 0 and column 16 of the first row, and column 8 of the
    // second. They test the first bit, the second 16-bit unit and the second byte of a unit.
    img.mask[0] = 1;
    img.mask[16] = 1;
    img.mask[17 + 8] = 1;
    const auto colour = pl::res::ColourBits32(img);
    // The order of the channels is swapped: RGB(1, 2, 3) is 0x00030201 with red lowest, while here
    // blue is lowest. The pixel is masked, yet it keeps its colour.
    EXPECT_EQ(colour[0], 0x00010203u);
    const auto mask = pl::res::MaskBits1(img);
    ASSERT_EQ(mask.size(), 8u);
    // The leftmost pixel is the highest bit of its byte. Columns 0 and 16 set 0x80 in bytes 0 and
    // 2. Column 8 of the second row sets it in byte 1 of that row, which is byte 4 + 1 = 5
    // overall.
    EXPECT_EQ(mask, (std::vector<BYTE>{0x80, 0, 0x80, 0, 0, 0x80, 0, 0}));
}

} // namespace
