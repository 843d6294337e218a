// Top-level statements, the shared pieces of syntax, and the simpler resource kinds.

#include "tools/rc/parser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rc {

// Gives the words for a resource type in a message; add() uses them to report a duplicate. A type
// known by name is returned as the ResId holds it, so the switch sees only numeric types.
// GroupIcon takes the keyword ICON, which leaves the separate Icon type to be called an icon
// image. String is called a block because the name printed beside it is a block number, not a
// string's identifier. A number outside the list gives text such as "type 300".
std::string typeName(const ResId& type) {
    if (type.isName()) return type.name;
    switch (type.ordinal) {
    case type::Bitmap:
        return "BITMAP";
    case type::Icon:
        return "icon image";
    case type::Menu:
        return "MENU";
    case type::Dialog:
        return "DIALOG";
    case type::String:
        return "string block";
    case type::Accelerator:
        return "ACCELERATORS";
    case type::RCData:
        return "RCDATA";
    case type::GroupIcon:
        return "ICON";
    case type::Version:
        return "VERSIONINFO";
    case type::DlgInit:
        return "DLGINIT";
    case type::Toolbar:
        return "TOOLBAR";
    }
    return "type " + std::to_string(type.ordinal);
}

Parser::Parser(const std::vector<Token>& tokens, std::string baseDir,
               std::vector<std::string> includeDirs)
    : c_(tokens), baseDir_(std::move(baseDir)), includeDirs_(std::move(includeDirs)) {}

// Reads statements until the tokens run out, then builds the string blocks. The strings have to
// wait because one block can take its sixteen entries from several STRINGTABLE statements, while
// accelerators, toolbars and raw data go through add() as they are read. The result is moved out
// of out_, so a parser is good for one run.
Compiled Parser::run() {
    while (!c_.atEnd())
        statement();
    // Strings are stored sixteen to a block; block n holds the identifiers 16 (n - 1) to
    // 16 n - 1, each as a length and that many UTF-16 units, missing ones with length 0.
    std::map<std::pair<uint16_t, uint16_t>, std::vector<const StringEntry*>> blocks;
    // Identifier 35 goes to block (35 >> 4) + 1 = 3, which covers 32 to 47, at slot 35 & 15 = 3.
    // Identifier 65535 gives block 4096, so the block number fits in 16 bits. The language is part
    // of the key, so two languages never share a block.
    for (const auto& [key, entry] : strings_) {
        auto& block = blocks[{key.first, static_cast<uint16_t>((key.second >> 4) + 1)}];
        if (block.empty()) block.resize(16);
        // The pointer stays good until the end of run(), as strings_ is a map and no longer
        // changes.
        block[key.second & 15] = &entry;
    }
    for (const auto& [key, entries] : blocks) {
        Bytes b;
        SourceLoc loc;
        for (const StringEntry* e : entries) {
            // An absent string and one with empty text both come out as a single zero length.
            if (!e) {
                b.u16(0);
                continue;
            }
            const std::u16string w = Bytes::utf16(e->text, e->loc);
            // The length is one 16-bit word and counts UTF-16 units, so a character outside the
            // basic plane counts as two.
            if (w.size() > 0xFFFF) throw Error(e->loc, "a string is limited to 65535 units");
            b.u16(static_cast<uint32_t>(w.size()));
            for (char16_t ch : w)
                b.u16(ch);
            // A block has no statement of its own, so it is reported at its last present string.
            // It holds at least one, so loc is set by the end of the loop.
            loc = e->loc;
        }
        add({type::String, {}}, {key.second, {}}, key.first, std::move(b.data()), loc);
    }
    return std::move(out_);
}

// Handles one statement and leaves the cursor after it. LANGUAGE and STRINGTABLE have no name in
// front, so they are tried first; otherwise nameOrOrdinal() would take the keyword as a resource's
// name. The rest begin with a name and a type, and the type picks the method that reads the body.
void Parser::statement() {
    const Token& first = c_.peek();
    if (first.isKeyword("LANGUAGE")) {
        c_.next();
        const uint16_t primary = word("the primary language");
        comma("between the primary language and the sublanguage");
        const uint16_t sub = word("the sublanguage");
        // The language word keeps the primary language in its low 10 bits and the sublanguage in
        // the 6 above, so these limits stop one from spilling into the other. LANGUAGE 9, 1 gives
        // (1 << 10) | 9 = 0x409.
        if (primary > 0x3FF || sub > 0x3F)
            throw Error(first.loc, "language or sublanguage out of range");
        // Stays in force until another LANGUAGE statement; resourceOptions() starts from it and
        // can override it for one resource.
        language_ = static_cast<uint16_t>((sub << 10) | primary);
        return;
    }
    if (first.isKeyword("STRINGTABLE")) {
        c_.next();
        stringTable();
        return;
    }
    // Taken from the name, so errors about the whole resource point at where its statement starts.
    const SourceLoc loc = first.loc;
    const ResId name = nameOrOrdinal("a resource name or a statement");
    const Token& kind = c_.next();
    auto is = [&](const char* k) { return kind.isKeyword(k); };
    if (is("MENU"))
        menu(name, loc);
    else if (is("ACCELERATORS"))
        accelerators(name, loc);
    else if (is("TOOLBAR"))
        toolbar(name, loc);
    else if (is("DIALOG"))
        dialog(name, loc, false);
    else if (is("DIALOGEX"))
        dialog(name, loc, true);
    else if (is("VERSIONINFO"))
        versionInfo(name, loc);
    else if (is("DLGINIT"))
        dlgInit(name, loc);
    else if (is("BITMAP"))
        bitmap(name, loc);
    else if (is("ICON"))
        icon(name, loc);
    else if (is("RCDATA"))
        userData({type::RCData, {}}, name, loc);
    else if (kind.kind == Token::Number)
        userData({static_cast<uint16_t>(kind.value), {}}, name, loc);
    else if (kind.kind == Token::Identifier) {
        // Without this check these types would fall through to userData() and be stored under a
        // type named, say, "CURSOR", instead of giving an error.
        if (is("MENUEX") || is("CURSOR") || is("FONT") || is("MESSAGETABLE") || is("HTML") ||
            is("TEXTINCLUDE") || is("DLGINCLUDE"))
            throw Error(kind.loc, "the resource type " + kind.text + " is not supported");
        // Type names are folded to upper case just as nameOrOrdinal() folds resource names, so
        // MyType and MYTYPE are one type to the duplicate check in add().
        std::string upper = kind.text;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        userData({0, upper}, name, loc);
    } else {
        throw Error(kind.loc, "expected a resource type after the name " + name.str() + ", found " +
                                  kind.describe());
    }
}

// ---- pieces ---------------------------------------------------------------------------------

const Token& Parser::expectPunct(const char* p, const char* context) {
    const Token& t = c_.next();
    if (!t.isPunct(p))
        throw Error(t.loc,
                    std::string("expected '") + p + "' " + context + ", found " + t.describe());
    return t;
}

// For optional punctuation: on a mismatch the cursor does not move, so the caller can carry on
// from the same token. stringTable() and rawData() use it to let commas be left out.
bool Parser::acceptPunct(const char* p) {
    if (!c_.peek().isPunct(p)) return false;
    c_.next();
    return true;
}

void Parser::comma(const char* context) {
    expectPunct(",", context);
}

bool Parser::acceptKeyword(const char* k) {
    if (!c_.peek().isKeyword(k)) return false;
    c_.next();
    return true;
}

// BEGIN and '{' are interchangeable, as are END and '}' in atEndOfBlock(). The two styles are not
// matched up, so a block opened by BEGIN may be closed by '}'.
void Parser::begin(const char* context) {
    const Token& t = c_.next();
    if (!t.isKeyword("BEGIN") && !t.isPunct("{"))
        throw Error(t.loc, std::string("expected BEGIN (or '{') to open ") + context + ", found " +
                               t.describe());
}

// The test of the block loops. It only peeks, so the closing token is still there for
// endOfBlock(). Throwing at the end of the input gives a missing END its own message and keeps the
// loops from asking for more tokens.
bool Parser::atEndOfBlock() {
    const Token& t = c_.peek();
    if (t.kind == Token::End)
        throw Error(t.loc, "the file ends inside a BEGIN ... END block (END missing?)");
    return t.isKeyword("END") || t.isPunct("}");
}

// Drops the next token without looking at it, so call it only once atEndOfBlock() has returned
// true.
void Parser::endOfBlock() {
    c_.next();
}

// Base of word(), shortValue() and dword(). It checks that an expression can start here, so that
// the message can say what was expected, then lets evaluate() read it. An identifier is let
// through to evaluate() as well. No range is checked at this level.
int64_t Parser::number(const char* what) {
    const Token& t = c_.peek();
    if (!startsExpression(t) && t.kind != Token::Identifier)
        throw Error(t.loc, std::string("expected ") + what + ", found " + t.describe());
    return evaluate(c_, ExprMode::Script);
}

// Accepts both the signed and the unsigned 16-bit range, so -1 and 65535 give the same word
// 0xFFFF. The location is copied before number() moves the cursor, so the error points at the
// start of the expression.
uint16_t Parser::word(const char* what) {
    const SourceLoc loc = c_.peek().loc;
    const int64_t v = number(what);
    if (v < -32768 || v > 65535)
        throw Error(loc, std::string(what) + " " + std::to_string(v) + " does not fit in 16 bits");
    return static_cast<uint16_t>(v);
}

// Unlike word(), this refuses 40000, which would turn negative in an int16_t.
int16_t Parser::shortValue(const char* what) {
    const SourceLoc loc = c_.peek().loc;
    const int64_t v = number(what);
    if (v < -32768 || v > 32767)
        throw Error(loc, std::string(what) + " " + std::to_string(v) + " is out of range");
    return static_cast<int16_t>(v);
}

// Works like word() at 32 bits: -1 becomes 0xFFFFFFFF. The check is possible because number()
// returns 64 bits.
uint32_t Parser::dword(const char* what) {
    const SourceLoc loc = c_.peek().loc;
    const int64_t v = number(what);
    if (v < INT32_MIN || v > int64_t(UINT32_MAX))
        throw Error(loc, std::string(what) + " does not fit in 32 bits");
    return static_cast<uint32_t>(v);
}

// Because neighbours join, a list of strings needs commas between its items: "a" "b" is read as
// the one string "ab", while "a", "b" stops at the comma after the first.
std::string Parser::string(const char* what) {
    const Token& t = c_.next();
    if (t.kind != Token::String)
        throw Error(t.loc, std::string("expected ") + what +
                               " (a string in double quotes), found " + t.describe());
    std::string s = t.text;
    while (c_.peek().kind == Token::String)
        s += c_.next().text; // adjacent strings join
    return s;
}

// Whatever can start an expression gives an ordinal with an empty name; an identifier or a quoted
// string gives a name. Upper case makes names compare without regard to case, so About and ABOUT
// clash in add(). Only one token is taken for a name, so neighbouring strings are not joined here.
ResId Parser::nameOrOrdinal(const char* what) {
    const Token& t = c_.peek();
    if (startsExpression(t)) return {word(what), {}};
    if (t.kind == Token::Identifier || t.kind == Token::String) {
        c_.next();
        ResId id;
        id.name = t.text;
        for (char& ch : id.name)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (id.name.empty()) throw Error(t.loc, "a resource name cannot be empty");
        return id;
    }
    throw Error(t.loc, std::string("expected ") + what + ", found " + t.describe());
}

// A style is the control's defaults, then each '|' term ORed in; "NOT term" clears bits. A term
// that names a kind (bits under kindMask) replaces the default kind rather than mixing with it.
uint32_t Parser::style(uint32_t initial, uint32_t kindMask, const char* what) {
    // With initial 0x50010001 and kindMask 0xF, the text "2 | NOT 0x10000" goes to 0x50010002 and
    // then to 0x50000002. With a kindMask of 0, plain terms only add bits.
    uint32_t s = initial;
    for (;;) {
        if (acceptKeyword("NOT")) {
            // Evaluation starts at the xor level so that it stops before '|', which this loop
            // handles itself. Otherwise NOT would also take in the terms after it.
            s &= ~static_cast<uint32_t>(evaluate(c_, ExprMode::Script, kLevelXor));
        } else {
            const Token& t = c_.peek();
            if (!startsExpression(t) && t.kind != Token::Identifier)
                throw Error(t.loc, std::string("expected ") + what + ", found " + t.describe());
            const uint32_t v = static_cast<uint32_t>(evaluate(c_, ExprMode::Script, kLevelXor));
            if (v & kindMask) s &= ~kindMask;
            s |= v;
        }
        if (!acceptPunct("|")) return s;
    }
}

// Reads past the memory keywords in whatever order and however often they come; nothing is kept of
// them.
void Parser::memoryOptions() {
    static const char* const options[] = {"DISCARDABLE", "MOVEABLE", "FIXED",
                                          "PURE",        "IMPURE",   "PRELOAD",
                                          "LOADONCALL",  "SHARED",   "NONSHARED"};
    for (;;) {
        bool any = false;
        // Once a keyword is accepted, `any` short-circuits the rest of this pass, and the next
        // pass starts again from the first option. The method ends after a pass that accepts none.
        for (const char* o : options)
            any = any || acceptKeyword(o);
        if (!any) return;
    }
}

// LANGUAGE, CHARACTERISTICS and VERSION before a block; returns the resource's language.
uint16_t Parser::resourceOptions() {
    // A LANGUAGE read here changes only this local copy, so the next resource starts from
    // language_ again. The values of CHARACTERISTICS and VERSION are checked to fit in 32 bits and
    // then dropped.
    uint16_t lang = language_;
    for (;;) {
        const Token& t = c_.peek();
        if (t.isKeyword("LANGUAGE")) {
            c_.next();
            const uint16_t p = word("the primary language");
            comma("between the primary language and the sublanguage");
            const uint16_t s = word("the sublanguage");
            lang = static_cast<uint16_t>((s << 10) | p);
        } else if (t.isKeyword("CHARACTERISTICS") || t.isKeyword("VERSION")) {
            c_.next();
            dword("a number");
        } else {
            return lang;
        }
    }
}

// Looks in baseDir_ first and then in includeDirs_ in order; the first regular file wins. The
// result is absolute, so a dependency recorded from it does not rely on the current directory.
std::string Parser::resolveFile(const std::string& file, const SourceLoc& loc) {
    std::vector<fs::path> candidates{fs::path(baseDir_) / file};
    for (const std::string& d : includeDirs_)
        candidates.push_back(fs::path(d) / file);
    // An absolute path names one file, so the search directories do not apply.
    if (fs::path(file).is_absolute()) candidates = {fs::path(file)};
    for (const fs::path& p : candidates) {
        // With the error_code form a path that cannot be examined counts as not found, and the
        // search goes on instead of ending in a filesystem exception.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return fs::absolute(p).lexically_normal().string();
    }
    throw Error(loc, "cannot find the file '" + file + "'");
}

// The file is listed as a dependency only after it has been opened and read, and a file used by
// two resources is listed twice. An empty file gives empty data, not an error.
std::vector<uint8_t> Parser::readFile(const std::string& file, const SourceLoc& loc) {
    const std::string path = resolveFile(file, loc);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(loc, "cannot read '" + path + "'");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    out_.dependencies.push_back(path);
    return data;
}

// Type, name and language together must be unique, so a name may be used again in another language
// or for another type. The new resource is compared with those already stored, and a clash throws
// before out_ changes.
void Parser::add(ResId type, ResId name, uint16_t language, std::vector<uint8_t> data,
                 const SourceLoc& loc) {
    for (const Resource& r : out_.resources) {
        if (r.type == type && r.name == name && r.language == language)
            throw Error(loc, typeName(type) + " " + name.str() + " is defined twice (first at " +
                                 r.loc.str() + ")");
    }
    out_.resources.push_back({std::move(type), std::move(name), language, std::move(data), loc});
}

// ---- string tables ----------------------------------------------------------------------------

void Parser::stringTable() {
    memoryOptions();
    const uint16_t lang = resourceOptions();
    begin("the string table");
    while (!atEndOfBlock()) {
        const SourceLoc loc = c_.peek().loc;
        const uint16_t id = word("a string identifier");
        acceptPunct(",");
        std::string text = string("the string's text");
        // try_emplace leaves an existing entry alone, so on a repeat `it` still leads to the first
        // definition and its location.
        auto [it, fresh] = strings_.try_emplace({lang, id}, StringEntry{text, loc});
        if (!fresh)
            throw Error(loc, "string " + std::to_string(id) + " is defined twice (first at " +
                                 it->second.loc.str() + ")");
    }
    endOfBlock();
}

// ---- accelerators -----------------------------------------------------------------------------

void Parser::accelerators(const ResId& name, const SourceLoc& loc) {
    memoryOptions();
    const uint16_t lang = resourceOptions();
    begin("the accelerator table");
    struct Entry {
        uint16_t flags, key, id;
    };
    std::vector<Entry> entries;
    while (!atEndOfBlock()) {
        const Token& event = c_.peek();
        uint32_t key = 0;
        bool caret = false;
        if (event.kind == Token::String) {
            c_.next();
            // The key is measured in UTF-16 units, so a character that needs two of them is
            // refused. A lone "^" is one unit and means the caret itself.
            std::u16string w = Bytes::utf16(event.text, event.loc);
            if (w.size() == 2 && w[0] == u'^') {
                caret = true;
                // "^C" and "^c" both give 'C' - '@' = 67 - 64 = 3, the code of Ctrl+C. Units from
                // 128 up become 0 before toupper(), which is defined only for unsigned char values
                // and EOF, and 0 then fails the range test. The range '@' to '_' yields the
                // control codes 0 to 31.
                const char16_t ch = static_cast<char16_t>(std::toupper(w[1] < 128 ? w[1] : 0));
                if (ch < u'@' || ch > u'_')
                    throw Error(event.loc, "\"^x\" needs a letter after the caret");
                key = ch - u'@';
            } else if (w.size() == 1) {
                key = w[0];
            } else {
                throw Error(event.loc, "an accelerator's key is one character, \"^\" and a "
                                       "letter, or a virtual-key code");
            }
        } else {
            key = word("an accelerator's key");
        }
        comma("after the accelerator's key");
        const uint16_t id = word("the accelerator's command identifier");
        uint16_t flags = 0;
        // ASCII sets no bit in the entry; it is noted just to catch a clash with VIRTKEY.
        bool ascii = false;
        auto isOption = [](const Token& t) {
            for (const char* k : {"VIRTKEY", "ASCII", "NOINVERT", "SHIFT", "CONTROL", "ALT"})
                if (t.isKeyword(k)) return true;
            return false;
        };
        // The comma before an option can be left out, but after a comma an option must follow, so
        // a trailing comma is an error.
        while (acceptPunct(",") || isOption(c_.peek())) {
            const Token& o = c_.next();
            if (o.isKeyword("VIRTKEY"))
                flags |= 0x01;
            else if (o.isKeyword("ASCII"))
                ascii = true;
            else if (o.isKeyword("NOINVERT"))
                flags |= 0x02;
            else if (o.isKeyword("SHIFT"))
                flags |= 0x04;
            else if (o.isKeyword("CONTROL"))
                flags |= 0x08;
            else if (o.isKeyword("ALT"))
                flags |= 0x10;
            else
                throw Error(o.loc, "expected an accelerator option (VIRTKEY, ASCII, NOINVERT, "
                                   "SHIFT, CONTROL, ALT), found " +
                                       o.describe());
        }
        if (ascii && (flags & 0x01))
            throw Error(event.loc, "an accelerator cannot be both VIRTKEY and ASCII");
        // The mask 0x0C covers SHIFT and CONTROL. ALT is 0x10, outside it, and so is allowed with
        // character keys too.
        if (!(flags & 0x01) && (flags & 0x0C))
            throw Error(event.loc, "SHIFT and CONTROL apply only to VIRTKEY accelerators");
        if ((flags & 0x01) && caret)
            throw Error(event.loc, "\"^x\" names a control character, which is not a VIRTKEY");
        // Letter keys have the virtual-key codes of the upper-case letters. Lower-case 'a' is
        // 0x61, which is the code of 1 on the numeric keypad, so it would bind another key. A key
        // given as a number is not tested, since 0x61 may then be what is meant.
        if ((flags & 0x01) && event.kind == Token::String && key >= 'a' && key <= 'z')
            throw Error(event.loc, "a VIRTKEY letter is upper case (\"" +
                                       std::string(1, static_cast<char>(key - 32)) + "\")");
        entries.push_back({flags, static_cast<uint16_t>(key), id});
    }
    endOfBlock();
    // An empty table would have no entry to hold the end marker.
    if (entries.empty()) throw Error(loc, "an accelerator table needs at least one entry");
    Bytes b;
    // If the last entry has VIRTKEY and CONTROL, its flags are written as 0x09 | 0x80 = 0x89.
    for (size_t i = 0; i < entries.size(); ++i) {
        // The last entry's flags carry the format's end marker.
        b.u16(entries[i].flags | (i + 1 == entries.size() ? 0x80 : 0));
        b.u16(entries[i].key);
        b.u16(entries[i].id);
        // Pads the entry to 8 bytes.
        b.u16(0);
    }
    add({type::Accelerator, {}}, name, lang, std::move(b.data()), loc);
}

// ---- toolbar ----------------------------------------------------------------------------------

void Parser::toolbar(const ResId& name, const SourceLoc& loc) {
    memoryOptions();
    const uint16_t width = word("the button width");
    comma("between the toolbar's button width and height");
    const uint16_t height = word("the button height");
    const uint16_t lang = resourceOptions();
    if (width == 0 || height == 0) throw Error(loc, "a toolbar's buttons need a size");
    begin("the toolbar's buttons");
    // Gathered first because their number is written in front of them.
    std::vector<uint16_t> items;
    while (!atEndOfBlock()) {
        const Token& t = c_.next();
        if (t.isKeyword("SEPARATOR"))
            items.push_back(0);
        else if (t.isKeyword("BUTTON"))
            items.push_back(word("the button's command identifier"));
        else
            throw Error(t.loc, "expected BUTTON or SEPARATOR, found " + t.describe());
    }
    endOfBlock();
    Bytes b;
    b.u16(1); // format version
    b.u16(width);
    b.u16(height);
    b.u16(static_cast<uint32_t>(items.size()));
    for (uint16_t id : items)
        b.u16(id);
    add({type::Toolbar, {}}, name, lang, std::move(b.data()), loc);
}

// ---- raw data ---------------------------------------------------------------------------------

// Numbers are 16-bit items (32-bit with an L suffix); strings are their bytes, no terminator.
void Parser::rawData(Bytes& out) {
    // Items follow one another in script order, and the commas between them are optional. The data
    // 1, "ab", 2L takes 2 + 2 + 4 = 8 bytes.
    begin("the data");
    while (!atEndOfBlock()) {
        const Token& t = c_.peek();
        // The length comes from the token's text, so a zero byte inside a narrow string is kept.
        if (t.kind == Token::String) {
            c_.next();
            if (t.wide)
                out.wstr(t.text, t.loc, false);
            else
                out.raw(t.text.data(), t.text.size());
        } else {
            bool isLong = t.isLong;
            const SourceLoc loc = t.loc;
            // number() is used rather than word() because the permitted range depends on the L
            // suffix.
            const int64_t v = number("a number or a string");
            if (!isLong && (v < -32768 || v > 65535))
                throw Error(loc, "raw data item " + std::to_string(v) +
                                     " does not fit in 16 bits (add an L for 32 bits)");
            if (isLong)
                out.u32(static_cast<uint32_t>(v));
            else
                out.u16(static_cast<uint32_t>(v));
        }
        acceptPunct(",");
    }
    endOfBlock();
}

// Serves RCDATA, numeric types and named types alike; they differ only in the type passed in.
void Parser::userData(const ResId& type, const ResId& name, const SourceLoc& loc) {
    memoryOptions();
    const uint16_t lang = resourceOptions();
    Bytes b;
    // A string straight after the options names a file whose bytes become the data; otherwise a
    // BEGIN block must follow. Inline strings can therefore appear only inside the block.
    if (c_.peek().kind == Token::String)
        b.data() = readFile(string("a file name"), loc);
    else
        rawData(b);
    add(type, name, lang, std::move(b.data()), loc);
    // add() either appends the resource or throws, so back() is the one just added.
    out_.resources.back().userData = true;
}

} // namespace rc
