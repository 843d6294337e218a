// DIALOG and DIALOGEX: the template's header and its controls, long form and short forms.

#include <cctype>
#include <cstring>

#include "tools/rc/parser.h"

namespace rc {
namespace {

// Reads a dialog statement and writes its binary template. The optional statements may come in any
// order while the template's order is fixed, so dialog first gathers them in locals, then writes
// the header and calls control once for each control until the block ends. control appends to the
// same buffer, taking class and default style from the short-form table or from the script. The
// number of controls is known only at the end, so its field is written as zero and patched.
constexpr uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                   WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000,
                   WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000, DS_SETFONT = 0x40;

enum : uint16_t {
    kButton = 0x80,
    kEdit = 0x81,
    kStatic = 0x82,
    kListBox = 0x83,
    kScrollBar = 0x84,
    kComboBox = 0x85
};

// One keyword that implies a window class and a default style, so the script need not give them as
// CONTROL does. A form without hasText, such as EDITTEXT, goes straight to its identifier and gets
// an empty text in the template.
struct ShortForm {
    const char* word;
    uint16_t atom;
    uint32_t style;    // besides WS_CHILD | WS_VISIBLE
    uint32_t kindMask; // the bits that hold the control's kind
    bool hasText;
};

constexpr ShortForm kShortForms[] = {
    {"LTEXT", kStatic, 0x0000 | WS_GROUP, 0x1F, true},
    {"CTEXT", kStatic, 0x0001 | WS_GROUP, 0x1F, true},
    {"RTEXT", kStatic, 0x0002 | WS_GROUP, 0x1F, true},
    {"PUSHBUTTON", kButton, 0x0 | WS_TABSTOP, 0xF, true},
    {"DEFPUSHBUTTON", kButton, 0x1 | WS_TABSTOP, 0xF, true},
    {"CHECKBOX", kButton, 0x2 | WS_TABSTOP, 0xF, true},
    {"AUTOCHECKBOX", kButton, 0x3 | WS_TABSTOP, 0xF, true},
    {"RADIOBUTTON", kButton, 0x4, 0xF, true},
    {"STATE3", kButton, 0x5 | WS_TABSTOP, 0xF, true},
    {"AUTO3STATE", kButton, 0x6 | WS_TABSTOP, 0xF, true},
    {"GROUPBOX", kButton, 0x7, 0xF, true},
    {"AUTORADIOBUTTON", kButton, 0x9, 0xF, true},
    {"PUSHBOX", kButton, 0xA | WS_TABSTOP, 0xF, true},
    {"EDITTEXT", kEdit, WS_BORDER | WS_TABSTOP, 0, false},
    {"LISTBOX", kListBox, 0x0001 | WS_BORDER, 0, false},
    {"COMBOBOX", kComboBox, 0x0001 | WS_TABSTOP, 0x3, false},
    {"SCROLLBAR", kScrollBar, 0x0, 0, false},
};

// Gives the atom of a built-in window class, in any letter case, or 0 for other names. Zero is
// free to mean "not found" because the atoms start at 0x80; control relies on this to decide
// between writing an atom and a class name.
uint16_t classAtom(const std::string& name) {
    static const struct {
        const char* name;
        uint16_t atom;
    } known[] = {{"BUTTON", kButton},   {"EDIT", kEdit},           {"STATIC", kStatic},
                 {"LISTBOX", kListBox}, {"SCROLLBAR", kScrollBar}, {"COMBOBOX", kComboBox}};
    std::string upper = name;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const auto& k : known)
        if (upper == k.name) return k.atom;
    return 0;
}

// A string, or 0xFFFF and an ordinal.
void writeNameOrOrdinal(Bytes& b, const ResId& id, const SourceLoc& loc) {
    if (id.isName()) {
        b.wstr(id.name, loc);
    } else {
        b.u16(0xFFFF);
        b.u16(id.ordinal);
    }
}

} // namespace

void Parser::dialog(const ResId& name, const SourceLoc& loc, bool extended) {
    memoryOptions();
    const int16_t x = shortValue("the dialog's x");
    comma("after the dialog's x");
    const int16_t y = shortValue("the dialog's y");
    comma("after the dialog's y");
    const int16_t cx = shortValue("the dialog's width");
    comma("after the dialog's width");
    const int16_t cy = shortValue("the dialog's height");
    uint32_t helpId = 0;
    if (extended && acceptPunct(",")) helpId = dword("the dialog's help identifier");

    // Holds only when the script has no STYLE statement: STYLE starts from 0 and replaces these
    // bits as a whole.
    uint32_t styleBits = WS_POPUP | WS_BORDER | WS_SYSMENU;
    uint32_t exStyle = 0;
    std::string caption;
    bool hasCaption = false, hasFont = false;
    SourceLoc captionLoc, fontLoc;
    uint16_t pointSize = 0, weight = 0;
    uint8_t italic = 0, charset = 1;
    std::string face;
    ResId menu, windowClass;
    bool hasMenu = false, hasClass = false;
    uint16_t lang = language_;
    // Each turn looks at the next token without taking it. The first one that starts none of these
    // statements ends the loop and stays unread for begin.
    for (;;) {
        const Token& t = c_.peek();
        if (t.isKeyword("STYLE")) {
            c_.next();
            styleBits = style(0, 0, "the dialog's style");
        } else if (t.isKeyword("EXSTYLE")) {
            c_.next();
            exStyle = style(0, 0, "the dialog's extended style");
        } else if (t.isKeyword("CAPTION")) {
            c_.next();
            // Noted before string() takes the token, because the caption is written much later and
            // wstr still needs its place in the script.
            captionLoc = c_.peek().loc;
            caption = string("the caption");
            hasCaption = true;
        } else if (t.isKeyword("FONT")) {
            c_.next();
            fontLoc = c_.peek().loc;
            pointSize = word("the font's point size");
            comma("after the font's point size");
            face = string("the font's name");
            hasFont = true;
            if (extended && acceptPunct(",")) {
                weight = word("the font's weight");
                if (acceptPunct(",")) {
                    italic = static_cast<uint8_t>(word("the italic flag"));
                    if (acceptPunct(",")) charset = static_cast<uint8_t>(word("the character set"));
                }
            }
        } else if (t.isKeyword("MENU")) {
            c_.next();
            menu = Parser::nameOrOrdinal("the dialog's menu");
            hasMenu = true;
        } else if (t.isKeyword("CLASS")) {
            c_.next();
            windowClass = Parser::nameOrOrdinal("the dialog's window class");
            hasClass = true;
        } else if (t.isKeyword("LANGUAGE") || t.isKeyword("CHARACTERISTICS") ||
                   t.isKeyword("VERSION")) {
            // The keyword is not taken here, unlike in the other branches, since resourceOptions
            // reads it itself.
            lang = resourceOptions();
        } else {
            break;
        }
    }
    // Done after the loop so that a STYLE coming after CAPTION or FONT cannot wipe these bits.
    // With the default style, a caption turns 0x80880000 into 0x80C80000.
    if (hasCaption) styleBits |= WS_CAPTION;
    if (hasFont) styleBits |= DS_SETFONT;

    Bytes b;
    size_t countAt;
    // The two layouts differ in order as well as in fields: the extended one puts the extended
    // style before the style, the plain one after it.
    if (extended) {
        b.u16(1);      // template version
        b.u16(0xFFFF); // marks the extended form
        b.u32(helpId);
        b.u32(exStyle);
        b.u32(styleBits);
    } else {
        b.u32(styleBits);
        b.u32(exStyle);
    }
    // Remembers where the count goes; the zero written next holds its place until the controls
    // have been read.
    countAt = b.size();
    b.u16(0);
    // The casts keep the bit pattern, so a negative coordinate survives: -5 is stored as 0xFFFB.
    b.u16(static_cast<uint16_t>(x));
    b.u16(static_cast<uint16_t>(y));
    b.u16(static_cast<uint16_t>(cx));
    b.u16(static_cast<uint16_t>(cy));
    if (hasMenu)
        writeNameOrOrdinal(b, menu, loc);
    else
        b.u16(0);
    if (hasClass)
        writeNameOrOrdinal(b, windowClass, loc);
    else
        b.u16(0);
    b.wstr(caption, captionLoc);
    // Tests the style bit and not hasFont, because the bit is what tells a reader that font fields
    // follow. A STYLE that sets it without a FONT statement therefore still gets the fields, with
    // size 0 and an empty name.
    if (styleBits & DS_SETFONT) {
        b.u16(pointSize);
        if (extended) {
            b.u16(weight);
            b.u8(italic);
            b.u8(charset);
        }
        b.wstr(face, fontLoc);
    }

    begin("the dialog's controls");
    uint32_t count = 0;
    while (!atEndOfBlock()) {
        // Every item must start on a 4-byte boundary. Padding before each item, not after it,
        // leaves none behind the last one.
        b.align4();
        control(b, extended);
        ++count;
    }
    endOfBlock();
    // The template's count has 16 bits, so 65535 controls are the most it can state.
    if (count > 0xFFFF) throw Error(loc, "too many controls");
    b.patch16(countAt, count);
    add({type::Dialog, {}}, name, lang, std::move(b.data()), loc);
}

// Reads one control statement and appends its item to b, which dialog has already aligned. All
// parts are parsed before the first byte is written, since the script gives text and identifier
// first while the item starts with styles and position.
void Parser::control(Bytes& b, bool extended) {
    const Token& kw = c_.next();
    const ShortForm* form = nullptr;
    for (const ShortForm& f : kShortForms)
        if (kw.isKeyword(f.word)) form = &f;
    const bool isControl = kw.isKeyword("CONTROL");
    const bool isIcon = kw.isKeyword("ICON");
    if (!form && !isControl && !isIcon)
        throw Error(kw.loc, "expected a control (CONTROL, LTEXT, PUSHBUTTON, LISTBOX, ...) or "
                            "END, found " +
                                kw.describe());

    // Text: a string, or for icons and CONTROL a resource ordinal or name.
    std::string text;
    bool textIsOrdinal = false;
    uint16_t textOrdinal = 0;
    const SourceLoc textLoc = c_.peek().loc;
    if (isControl || isIcon) {
        if (c_.peek().kind == Token::String) {
            text = string("the control's text");
        } else {
            const ResId r = Parser::nameOrOrdinal("the control's text or icon");
            // A name goes into text and is written like any string; only an ordinal takes the
            // 0xFFFF form at the end.
            textIsOrdinal = !r.isName();
            textOrdinal = r.ordinal;
            text = r.name;
        }
        comma("after the control's text");
    } else if (form->hasText) {
        text = string("the control's text");
        comma("after the control's text");
    }
    const uint16_t id = word("the control's identifier");
    comma("after the control's identifier");

    // ICON has no row in the table: it is a static control whose kind bits are set below. For
    // CONTROL this value is replaced once the class is read.
    uint16_t atom = form ? form->atom : uint16_t(kStatic);
    std::string className;
    // DEFPUSHBUTTON, for example, starts as 0x50000000 | 0x00010001 = 0x50010001.
    uint32_t styleBits = WS_CHILD | WS_VISIBLE | (form ? form->style : 0);
    if (isIcon) styleBits |= 0x3; // SS_ICON
    if (isControl) {
        const Token& cls = c_.next();
        if (cls.kind != Token::String && cls.kind != Token::Identifier)
            throw Error(cls.loc, "expected the control's window class, found " + cls.describe());
        atom = classAtom(cls.text);
        // A bare word must be a built-in class, so a slip like BUTTN fails the build. In quotes
        // the same word is accepted as the program's own class and written by name.
        if (!atom) {
            if (cls.kind != Token::String)
                throw Error(cls.loc, "unknown window class '" + cls.text +
                                         "' (put a class of your own in quotes)");
            className = cls.text;
        }
        comma("after the control's class");
        styleBits = style(styleBits, 0, "the control's style");
        comma("after the control's style");
    }
    int16_t pos[4] = {0, 0, 0, 0};
    static const char* const what[4] = {"the control's x", "the control's y", "the control's width",
                                        "the control's height"};
    for (int i = 0; i < 4; ++i) {
        // An icon's size is optional: it takes the picture's.
        if (isIcon && i == 2 && !acceptPunct(",")) break;
        // For an icon, the comma before the width was already taken by the test above; asking for
        // it again would reject a correct script. An icon that stops after y keeps width and
        // height 0.
        if (i > 0 && !(isIcon && i == 2)) comma("between the control's position and size");
        pos[i] = shortValue(what[i]);
    }
    uint32_t exStyle = 0, helpId = 0;
    // CONTROL has given its style before the position, so its next optional value is the extended
    // style. The other forms may give a style here, combined with their defaults and the mask of
    // their kind bits.
    if (!isControl && acceptPunct(",")) {
        styleBits = style(styleBits, form ? form->kindMask : 0x1F, "the control's style");
    }
    if (acceptPunct(",")) exStyle = style(0, 0, "the control's extended style");
    if (extended && acceptPunct(",")) helpId = dword("the control's help identifier");

    if (extended) {
        b.u32(helpId);
        b.u32(exStyle);
        b.u32(styleBits);
    } else {
        b.u32(styleBits);
        b.u32(exStyle);
    }
    for (int16_t v : pos)
        b.u16(static_cast<uint16_t>(v));
    // The extended layout has a 32-bit field for the identifier, though the script's value is
    // still read as 16 bits.
    if (extended)
        b.u32(id);
    else
        b.u16(id);
    // 0xFFFF announces an atom in place of a name: a PUSHBUTTON is written as 0xFFFF, 0x0080.
    if (atom) {
        b.u16(0xFFFF);
        b.u16(atom);
    } else {
        b.wstr(className, kw.loc);
    }
    if (textIsOrdinal) {
        b.u16(0xFFFF);
        b.u16(textOrdinal);
    } else {
        b.wstr(text, textLoc);
    }
    b.u16(0); // no creation data
}

} // namespace rc
