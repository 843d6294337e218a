// VERSIONINFO: the fixed file information and the tree of string and variable blocks, each node
// written as length, value length, type, key, then its value and children on 4-byte boundaries.

#include "tools/rc/parser.h"

namespace rc {
namespace {

// Builds the version resource as nested nodes in a single buffer. beginNode writes a node's head
// with a zero length and returns its offset; once the value and children are appended, endNode
// patches the real length at that offset, so the two calls must come in pairs around the content.
// versionInfo writes the root node with the fixed numbers, and versionBlock fills it, calling
// itself for each nested BLOCK. Padding before a node is added ahead of its offset, so it counts
// towards the parent's length and not the node's own.
size_t beginNode(Bytes& b, const std::string& key, uint16_t valueLength, uint16_t type,
                 const SourceLoc& loc) {
    b.align4();
    const size_t at = b.size();
    b.u16(0); // total length, patched when the node is complete
    b.u16(valueLength);
    b.u16(type);
    b.wstr(key, loc);
    b.align4();
    return at;
}

// The length covers everything from the node's first byte to the current end of the buffer, so
// this must run before a sibling is begun. The field has 16 bits, hence the limit of 65535 bytes.
void endNode(Bytes& b, size_t at, const SourceLoc& loc) {
    const size_t length = b.size() - at;
    if (length > 0xFFFF) throw Error(loc, "a version block is larger than 64 KiB");
    b.patch16(at, static_cast<uint32_t>(length));
}

} // namespace

void Parser::versionInfo(const ResId& name, const SourceLoc& loc) {
    memoryOptions();
    uint32_t fileMS = 0, fileLS = 0, productMS = 0, productLS = 0;
    // These values stand for each statement the script leaves out.
    uint32_t flagsMask = 0x3F, flags = 0, os = 0x4, fileType = 0x1, subtype = 0;
    // Packs up to four numbers into two 32-bit halves, with missing ones as 0. 1,2,3,4 gives ms
    // 0x00010002 and ls 0x00030004; 5,1 gives 0x00050001 and 0.
    auto version = [&](uint32_t& ms, uint32_t& ls) {
        uint16_t part[4] = {0, 0, 0, 0};
        part[0] = word("a version number");
        for (int i = 1; i < 4 && acceptPunct(","); ++i)
            part[i] = word("a version number");
        ms = (uint32_t(part[0]) << 16) | part[1];
        ls = (uint32_t(part[2]) << 16) | part[3];
    };
    uint16_t lang = language_;
    for (;;) {
        const Token& t = c_.peek();
        if (t.isKeyword("FILEVERSION"))
            c_.next(), version(fileMS, fileLS);
        else if (t.isKeyword("PRODUCTVERSION"))
            c_.next(), version(productMS, productLS);
        else if (t.isKeyword("FILEFLAGSMASK"))
            c_.next(), flagsMask = dword("the flags mask");
        else if (t.isKeyword("FILEFLAGS"))
            c_.next(), flags = dword("the file flags");
        else if (t.isKeyword("FILEOS"))
            c_.next(), os = dword("the operating system");
        else if (t.isKeyword("FILETYPE"))
            c_.next(), fileType = dword("the file type");
        else if (t.isKeyword("FILESUBTYPE"))
            c_.next(), subtype = dword("the file subtype");
        else if (t.isKeyword("LANGUAGE") || t.isKeyword("CHARACTERISTICS") ||
                 t.isKeyword("VERSION"))
            lang = resourceOptions();
        else
            break;
    }
    Bytes b;
    // 52 is the size in bytes of the 13 values below and must change with them. The head takes 6
    // bytes and the key 32 with its terminator, so the values start at offset 40 after padding.
    const size_t root = beginNode(b, "VS_VERSION_INFO", 52, 0, loc);
    const uint32_t fixed[13] = {0xFEEF04BD, 0x00010000, fileMS, fileLS, productMS,
                                productLS,  flagsMask,  flags,  os,     fileType,
                                subtype,    0,          0};
    for (uint32_t v : fixed)
        b.u32(v);
    versionBlock(b, "", loc);
    endNode(b, root, loc);
    add({type::Version, {}}, name, lang, std::move(b.data()), loc);
}

// The children of a block: BLOCK "key" BEGIN ... END and VALUE "key", values.
void Parser::versionBlock(Bytes& b, const std::string& key, const SourceLoc&) {
    begin(key.empty() ? "the version information" : "the version block");
    while (!atEndOfBlock()) {
        const Token& t = c_.next();
        if (t.isKeyword("BLOCK")) {
            const SourceLoc keyLoc = c_.peek().loc;
            const std::string childKey = string("the block's name");
            // A BLOCK has no value of its own, only children, so its value length is 0.
            const size_t at = beginNode(b, childKey, 0, 1, keyLoc);
            versionBlock(b, childKey, keyLoc);
            endNode(b, at, keyLoc);
        } else if (t.isKeyword("VALUE")) {
            const SourceLoc keyLoc = c_.peek().loc;
            const std::string valueKey = string("the value's name");
            std::string text;
            Bytes binary;
            bool isText = false, isBinary = false;
            // Strings are joined without a separator, so "a", "b" gives ab. Numbers are appended
            // as 16-bit or, with an L, 32-bit items: 0x409, 1200 gives the bytes 09 04 B0 04.
            while (acceptPunct(",")) {
                const Token& v = c_.peek();
                if (v.kind == Token::String) {
                    text += string("a value");
                    isText = true;
                } else {
                    const bool isLong = v.isLong;
                    const SourceLoc vLoc = v.loc;
                    const int64_t n = number("a value");
                    // The range admits signed and unsigned spellings of 16 bits: -1 and 65535 are
                    // both stored as 0xFFFF.
                    if (!isLong && (n < -32768 || n > 65535))
                        throw Error(vLoc, "a 16-bit value is out of range (add an L for 32 bits)");
                    if (isLong)
                        binary.u32(static_cast<uint32_t>(n));
                    else
                        binary.u16(static_cast<uint32_t>(n));
                    isBinary = true;
                }
            }
            // A node has one type field for its whole value, 1 for text or 0 for binary, so a
            // mixture could not be described.
            if (isText && isBinary)
                throw Error(keyLoc, "a VALUE holds either strings or numbers, not both");
            if (isText) {
                // The script may spell the terminator out; it is written once.
                while (!text.empty() && text.back() == '\0')
                    text.pop_back();
                // Converted here only to count: the value length of a text is in UTF-16 units
                // including the terminator, not in bytes. "1.0" gives 4.
                const std::u16string w = Bytes::utf16(text, keyLoc);
                const size_t at =
                    beginNode(b, valueKey, static_cast<uint16_t>(w.size() + 1), 1, keyLoc);
                b.wstr(text, keyLoc);
                endNode(b, at, keyLoc);
            } else {
                // Here the value length is in bytes. A VALUE with nothing after its name also ends
                // up here and becomes a binary node of length 0.
                const size_t at =
                    beginNode(b, valueKey, static_cast<uint16_t>(binary.size()), 0, keyLoc);
                b.raw(binary.data().data(), binary.size());
                endNode(b, at, keyLoc);
            }
        } else {
            throw Error(t.loc, "expected BLOCK, VALUE or END, found " + t.describe());
        }
    }
    endOfBlock();
}

} // namespace rc
