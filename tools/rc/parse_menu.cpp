// MENU: a menu bar of pop-ups and items, written as the standard menu template.

#include "tools/rc/parser.h"

namespace rc {
namespace {

// Writes a menu as one flat run of entries behind a two-word header. menu writes the header, and
// menuItems appends the entries of one block, calling itself for a pop-up so that the pop-up's
// items follow its text directly. The format stores no counts, so the last entry of each level
// carries kEnd, which can be set only when the block's END has been reached.
constexpr uint16_t kPopup = 0x10, kEnd = 0x80;
constexpr int kMaxDepth = 16;

struct Option {
    const char* word;
    uint16_t flag;
};
constexpr Option kOptions[] = {{"GRAYED", 0x01},       {"INACTIVE", 0x02},  {"CHECKED", 0x08},
                               {"MENUBARBREAK", 0x20}, {"MENUBREAK", 0x40}, {"HELP", 0x4000}};

} // namespace

void Parser::menu(const ResId& name, const SourceLoc& loc) {
    memoryOptions();
    const uint16_t lang = resourceOptions();
    Bytes b;
    b.u16(0); // version
    b.u16(0); // header size
    menuItems(b, 0);
    add({type::Menu, {}}, name, lang, std::move(b.data()), loc);
}

// Depth 0 is the menu itself, so sixteen pop-ups inside one another pass and a seventeenth is
// refused, which also bounds the recursion.
void Parser::menuItems(Bytes& out, int depth) {
    const SourceLoc blockLoc = c_.peek().loc;
    if (depth > kMaxDepth) throw Error(blockLoc, "menus nest more than 16 deep");
    begin(depth == 0 ? "the menu" : "the pop-up's items");
    size_t lastFlagsAt = 0;
    uint16_t lastFlags = 0;
    bool any = false;
    // Adds up option flags until a token that is no option, which stays unread. Commas between
    // options may be left out, but a comma must be followed by an option. GRAYED, CHECKED on an
    // item gives 0x01 | 0x08 = 0x09.
    auto options = [&](uint16_t flags) {
        for (;;) {
            const bool sawComma = acceptPunct(",");
            const Token& t = c_.peek();
            const Option* found = nullptr;
            for (const Option& o : kOptions)
                if (t.isKeyword(o.word)) found = &o;
            if (!found) {
                if (sawComma)
                    throw Error(t.loc, "expected a menu option (GRAYED, INACTIVE, CHECKED, "
                                       "MENUBARBREAK, MENUBREAK, HELP), found " +
                                           t.describe());
                return flags;
            }
            c_.next();
            flags |= found->flag;
        }
    };
    while (!atEndOfBlock()) {
        const Token& t = c_.next();
        // Any entry may prove to be the last, so the place of its flags is kept. Nested calls have
        // their own copy and cannot disturb it.
        lastFlagsAt = out.size();
        any = true;
        if (t.isKeyword("POPUP")) {
            const SourceLoc textLoc = c_.peek().loc;
            const std::string text = string("the pop-up's text");
            lastFlags = options(kPopup);
            out.u16(lastFlags);
            out.wstr(text, textLoc);
            menuItems(out, depth + 1);
        } else if (t.isKeyword("MENUITEM")) {
            if (acceptKeyword("SEPARATOR")) {
                // A separator is an item with no flags, no identifier and no text.
                lastFlags = 0;
                out.u16(0);
                out.u16(0);
                out.u16(0);
                continue;
            }
            const SourceLoc textLoc = c_.peek().loc;
            const std::string text = string("the menu item's text");
            comma("after the menu item's text");
            const uint16_t id = word("the menu item's command identifier");
            lastFlags = options(0);
            out.u16(lastFlags);
            out.u16(id);
            out.wstr(text, textLoc);
        } else {
            throw Error(t.loc, "expected POPUP, MENUITEM or END, found " + t.describe());
        }
    }
    endOfBlock();
    if (!any)
        throw Error(blockLoc, depth == 0 ? "a menu needs at least one item"
                                         : "a pop-up needs at least one item");
    // Needs at least one entry: with none, offset 0 would be patched, which is the header. A final
    // pop-up without options becomes 0x10 | 0x80 = 0x90.
    out.patch16(lastFlagsAt, lastFlags | kEnd);
}

} // namespace rc
